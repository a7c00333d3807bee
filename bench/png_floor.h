#pragma once
// libpng alone, the floor of our PNG reader: the corner reads rows 0 to 477 and stops,
// turning the first 638 pixels of each into the RGB32 corner, the least that gives the
// picture shown; the whole picture decodes every row. An interlaced corner goes through
// a band of the rows wanted, as little as libpng can do. No transformation is asked of
// libpng, which would apply it to the whole width of every row.

#include "pictures/picture_loader.h"

#include <QFile>
#include <QImage>
#include <QString>

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <vector>

namespace ravnalo::bench {

namespace png_floor {

// The first count pixels of a decoded row as RGB32, for the layouts make_pictures writes.
inline bool toRgb32(const png_byte* row, int type, int depth, const png_colorp palette, QRgb* out,
                    int count) {
    const int step = depth / 8; // a 16-bit sample's high byte comes first
    switch (type) {
    case PNG_COLOR_TYPE_GRAY:
        for (int x = 0; x < count; ++x) {
            const png_byte v = row[x * step];
            out[x] = qRgb(v, v, v);
        }
        return depth >= 8;
    case PNG_COLOR_TYPE_RGB:
        for (int x = 0; x < count; ++x) {
            const png_byte* p = row + x * 3 * step;
            out[x] = qRgb(p[0], p[step], p[2 * step]);
        }
        return depth >= 8;
    case PNG_COLOR_TYPE_PALETTE:
        for (int x = 0; x < count; ++x) {
            const png_color c = palette[row[x]];
            out[x] = qRgb(c.red, c.green, c.blue);
        }
        return depth == 8;
    default:
        return false;
    }
}

inline bool readRows(png_structp png, png_infop info, std::FILE* file, QImage* corner,
                     std::vector<png_byte>& band, std::vector<png_byte>& scratch) {
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    const int width = int(png_get_image_width(png, info));
    const int height = int(png_get_image_height(png, info));
    const int type = png_get_color_type(png, info);
    const int depth = png_get_bit_depth(png, info);
    png_colorp palette = nullptr;
    int colours = 0;
    png_get_PLTE(png, info, &palette, &colours);
    const int last = corner == nullptr ? height - 1 : std::min(kVisibleHeight, height) - 1;
    const int bandRows = passes > 1 ? last + 1 : 1;
    band.assign(rowBytes * std::size_t(bandRows), 0);
    scratch.assign(rowBytes, 0);
    if (corner != nullptr) {
        *corner = QImage(std::min(kVisibleWidth, width), last + 1, QImage::Format_RGB32);
    }
    const auto bandRow = [&](int y) {
        return passes > 1 ? band.data() + rowBytes * std::size_t(y) : band.data();
    };
    const auto keep = [&](int y) {
        return corner == nullptr ||
               toRgb32(bandRow(y), type, depth, palette,
                       reinterpret_cast<QRgb*>(corner->scanLine(y)), corner->width());
    };
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < height; ++y) {
            const bool lastPass = pass == passes - 1;
            if (lastPass && y > last) {
                return true;
            }
            png_read_row(png, y <= last ? bandRow(y) : scratch.data(), nullptr);
            if (lastPass && y <= last && !keep(y)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace png_floor

// The corner into corner when it is given, else every row of the whole picture.
inline bool pngFloor(const QString& path, QImage* corner) {
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (file == nullptr) {
        return false;
    }
    std::vector<png_byte> band;
    std::vector<png_byte> scratch;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    const bool read =
        info != nullptr && png_floor::readRows(png, info, file, corner, band, scratch);
    png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
    std::fclose(file);
    return read;
}

} // namespace ravnalo::bench

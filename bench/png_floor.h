#pragma once
// The floor of our PNG reader. An 8-bit grey or RGB corner: zlib's inflate of rows 0 to
// 477 with only the corner's columns unfiltered (Adam7: the raw passes), the least that
// gives the picture shown (inflatedCorner). Other corners: libpng reads rows 0 to 477 and
// stops, turning the first 638 pixels of each into the RGB32 corner; a region likewise
// reads every row down to its last, its columns turned; the whole picture decodes every
// row. No transformation is asked of libpng, which would apply it to the whole width.

#include "files/read_only_file.h"
#include "pictures/picture_loader.h"
#include "pictures/readers/png_rows.h"

#include <QFile>
#include <QImage>
#include <QString>

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <optional>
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

// The rows of the region wanted (a null one: every row, none kept), its pixels into out;
// a region that is empty once the size is known is the corner.
inline bool readRows(png_structp png, png_infop info, std::FILE* file, QRect wanted, QImage* out,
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
    if (out != nullptr && wanted.isEmpty()) {
        wanted = QRect(0, 0, std::min(kVisibleWidth, width), std::min(kVisibleHeight, height));
    }
    const int first = out == nullptr ? 0 : wanted.top();
    const int last = out == nullptr ? height - 1 : wanted.bottom();
    const int bandRows = passes > 1 ? last + 1 - first : 1;
    band.assign(rowBytes * std::size_t(bandRows), 0);
    scratch.assign(rowBytes, 0);
    if (out != nullptr) {
        *out = QImage(wanted.size(), QImage::Format_RGB32);
    }
    const std::size_t pixelBytes = rowBytes / std::size_t(width);
    const auto bandRow = [&](int y) {
        return passes > 1 ? band.data() + rowBytes * std::size_t(y - first) : band.data();
    };
    const auto keep = [&](int y) {
        return out == nullptr ||
               toRgb32(bandRow(y) + pixelBytes * std::size_t(wanted.left()), type, depth, palette,
                       reinterpret_cast<QRgb*>(out->scanLine(y - first)), out->width());
    };
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < height; ++y) {
            const bool lastPass = pass == passes - 1;
            if (lastPass && y > last) {
                return true;
            }
            const bool inBand = y >= first && y <= last;
            png_read_row(png, inBand ? bandRow(y) : scratch.data(), nullptr);
            if (lastPass && inBand && !keep(y)) {
                return false;
            }
        }
    }
    return true;
}

inline bool decode(const QString& path, QRect wanted, QImage* out) {
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (file == nullptr) {
        return false;
    }
    std::vector<png_byte> band;
    std::vector<png_byte> scratch;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    const bool read = info != nullptr && readRows(png, info, file, wanted, out, band, scratch);
    png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
    std::fclose(file);
    return read;
}

// The least that gives the corner of an 8-bit PNG of make_pictures: zlib inflates the
// rows down to the corner's last (whole rows: deflate cannot skip), and only the corner's
// columns are unfiltered, since no PNG filter reads to the right of its pixel; Adam7 takes
// the raw passes, each pass row inflated and unfiltered at its own width, its pixels in
// the corner placed. Nothing when the file is another kind (then libpng's rows are the
// floor).
inline std::optional<bool> inflatedCorner(const QString& path, QImage& out) {
    QString reason;
    const std::optional<files::ReadOnlyFile> file =
        files::ReadOnlyFile::open(QFile::encodeName(path), reason);
    if (!file) {
        return false;
    }
    const std::optional<pictures::PngRows> rows = pictures::findPngRows(*file, true);
    std::uint8_t head[29];
    if (!rows || file->readAt(0, head, sizeof head, reason) != qint64(sizeof head) ||
        rows->bitDepth != 8 || (head[25] != 0 && head[25] != 2)) {
        return std::nullopt;
    }
    const bool adam7 = head[28] != 0;
    const int w = std::min(kVisibleWidth, rows->width);
    const int h = std::min(kVisibleHeight, rows->height);
    const int bytes = rows->channels;
    out = QImage(w, h, QImage::Format_RGB32);
    const auto put = [&](int x, int y, const std::uint8_t* p) {
        reinterpret_cast<QRgb*>(out.scanLine(y))[x] =
            bytes == 1 ? qRgb(p[0], p[0], p[0]) : qRgb(p[0], p[1], p[2]);
    };
    pictures::RowInflater inflater(*file, *rows);
    if (!inflater.start()) {
        return false;
    }
    if (!adam7) {
        std::vector<std::uint8_t> raw(rows->rowBytes + 1);
        std::vector<std::uint8_t> prior(std::size_t(w) * std::size_t(bytes));
        for (int y = 0; y < h; ++y) {
            if (!inflater.next(raw.data()) ||
                !pictures::unfilterRow(raw[0], raw.data() + 1, y > 0 ? prior.data() : nullptr,
                                       prior.size(), rows->filterUnit)) {
                return false;
            }
            std::copy(raw.begin() + 1, raw.begin() + 1 + std::ptrdiff_t(prior.size()),
                      prior.begin());
            for (int x = 0; x < w; ++x) {
                put(x, y, prior.data() + std::size_t(x) * std::size_t(bytes));
            }
        }
        return true;
    }
    static constexpr int kStartX[7] = {0, 4, 0, 2, 0, 1, 0};
    static constexpr int kStartY[7] = {0, 0, 4, 0, 2, 0, 1};
    static constexpr int kStepX[7] = {8, 8, 4, 4, 2, 2, 1};
    static constexpr int kStepY[7] = {8, 8, 8, 4, 4, 2, 2};
    std::vector<std::uint8_t> raw;
    std::vector<std::uint8_t> prior;
    for (int pass = 0; pass < 7; ++pass) {
        const int columns = (rows->width - kStartX[pass] + kStepX[pass] - 1) / kStepX[pass];
        const int passRows = (rows->height - kStartY[pass] + kStepY[pass] - 1) / kStepY[pass];
        if (columns <= 0 || passRows <= 0) {
            continue;
        }
        const std::size_t rowBytes = std::size_t(columns) * std::size_t(bytes);
        raw.resize(rowBytes + 1);
        prior.assign(rowBytes, 0);
        for (int r = 0; r < passRows; ++r) {
            const int y = kStartY[pass] + r * kStepY[pass];
            if (pass == 6 && y >= h) {
                return true; // the last pass is read only down to the corner's last row
            }
            if (!inflater.fill(raw.data(), raw.size()) ||
                !pictures::unfilterRow(raw[0], raw.data() + 1, r > 0 ? prior.data() : nullptr,
                                       rowBytes, rows->filterUnit)) {
                return false;
            }
            std::copy(raw.begin() + 1, raw.end(), prior.begin());
            if (y < h) {
                for (int x = kStartX[pass], k = 0; x < w; x += kStepX[pass], ++k) {
                    put(x, y, prior.data() + std::size_t(k) * std::size_t(bytes));
                }
            }
        }
    }
    return true;
}

} // namespace png_floor

// The corner into corner when it is given, else every row of the whole picture.
inline bool pngFloor(const QString& path, QImage* corner) {
    if (corner != nullptr) {
        if (const std::optional<bool> read = png_floor::inflatedCorner(path, *corner)) {
            return *read;
        }
    }
    return png_floor::decode(path, QRect(), corner);
}

// The region's rows and columns into out: every row down to its last decoded, its
// columns turned into RGB32.
inline bool pngRegionFloor(const QString& path, QRect region, QImage& out) {
    return png_floor::decode(path, region, &out);
}

} // namespace ravnalo::bench

#pragma once
// libjpeg alone, the floor of our JPEG reader: the corner is libjpeg's own cropped
// decode of just its rows (skipped to for a turned picture), in RGB32 and upright, the
// least that gives the picture shown; the whole picture is every row decoded at a scale
// (1/8, libjpeg's least work for a picture scaled down that far, or 1 for a full decode).

#include "pictures/picture_loader.h"

#include <QFile>
#include <QImage>
#include <QString>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace ravnalo::bench {

// What a floor asks of libjpeg: the corner's rows and columns, or every row at a scale.
struct JpegFloorRead {
    bool corner = true;
    bool turned = false; // EXIF orientation 6: the corner is the stored bottom-left
    unsigned int scaleDenominator = 1;
};

namespace jpeg_floor {

struct Error : jpeg_error_mgr {
    std::jmp_buf jump;
};

extern "C" inline void onError(j_common_ptr info) {
    std::longjmp(static_cast<Error*>(info->err)->jump, 1);
}

// libjpeg with its defaults, but for the corner's output in Qt's RGB32 words.
inline bool decode(j_decompress_ptr info, Error& error, const JpegFloorRead& want,
                   std::vector<JSAMPLE>& row, QImage& corner) {
    if (setjmp(error.jump) != 0) {
        return false;
    }
    jpeg_read_header(info, TRUE);
    info->scale_num = 1;
    info->scale_denom = want.scaleDenominator;
    if (want.corner) {
        info->out_color_space = JCS_EXT_BGRX;
    }
    jpeg_start_decompress(info);
    row.resize(std::size_t(info->output_width) * std::size_t(info->output_components));
    JSAMPROW rows[1] = {row.data()};
    if (!want.corner) {
        for (JDIMENSION y = 0; y < info->output_height; ++y) {
            jpeg_read_scanlines(info, rows, 1);
        }
        return true;
    }
    // Upright, the corner of a picture turned a quarter clockwise is its stored
    // bottom-left: 478 columns of its last 638 rows, each stored row a column.
    JDIMENSION left = 0;
    JDIMENSION width = std::min<JDIMENSION>(
        JDIMENSION(want.turned ? kVisibleHeight : kVisibleWidth), info->output_width);
    const JDIMENSION count = std::min<JDIMENSION>(
        JDIMENSION(want.turned ? kVisibleWidth : kVisibleHeight), info->output_height);
    jpeg_crop_scanline(info, &left, &width);
    jpeg_skip_scanlines(info, want.turned ? info->output_height - count : 0);
    const int shownWidth = int(want.turned ? count : width);
    const int shownHeight = int(want.turned ? width : count);
    corner = QImage(shownWidth, shownHeight, QImage::Format_RGB32);
    for (JDIMENSION y = 0; y < count; ++y) {
        if (!want.turned) {
            rows[0] = corner.scanLine(int(y));
            jpeg_read_scanlines(info, rows, 1);
            continue;
        }
        jpeg_read_scanlines(info, rows, 1);
        const auto* pixels = reinterpret_cast<const QRgb*>(row.data());
        const int x = int(count - 1 - y);
        for (int c = 0; c < shownHeight; ++c) {
            reinterpret_cast<QRgb*>(corner.scanLine(c))[x] = pixels[c];
        }
    }
    return true;
}

} // namespace jpeg_floor

// The corner into corner, or every row of the whole picture at the scale asked for.
inline bool jpegFloor(const QString& path, const JpegFloorRead& want, QImage& corner) {
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (file == nullptr) {
        return false;
    }
    jpeg_decompress_struct info{};
    jpeg_floor::Error error{};
    info.err = jpeg_std_error(&error);
    error.error_exit = jpeg_floor::onError;
    std::vector<JSAMPLE> row;
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    const bool read = jpeg_floor::decode(&info, error, want, row, corner);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return read;
}

} // namespace ravnalo::bench

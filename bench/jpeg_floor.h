#pragma once
// libjpeg alone, the floor of our JPEG reader: the corner is libjpeg's own cropped
// decode of just its rows (skipped to for a turned picture), in RGB32 and upright, the
// least that gives the picture shown, and a region likewise (from a frame cut to its
// rows, for a progressive file above its last rows: the least libjpeg can do for it);
// the whole picture is every row decoded at a scale (1/8, libjpeg's least work for a
// picture scaled down that far, or 1 for a full decode).

#include "pictures/picture_loader.h"

#include <QFile>
#include <QImage>
#include <QRect>
#include <QString>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <jpeglib.h>

namespace ravnalo::bench {

// What a floor asks of libjpeg: the corner's rows and columns, or every row at a scale;
// or, when region is set, that part of the upright picture at natural size, its frame
// cut to the rows it needs when cutFrame is (for a progressive file: libjpeg then holds
// the coefficients of those rows only).
struct JpegFloorRead {
    bool corner = true;
    bool turned = false; // EXIF orientation 6: the corner is the stored bottom-left
    unsigned int scaleDenominator = 1;
    QRect region = {};
    bool cutFrame = false;
};

namespace jpeg_floor {

struct Error : jpeg_error_mgr {
    std::jmp_buf jump;
};

extern "C" inline void onError(j_common_ptr info) {
    std::longjmp(static_cast<Error*>(info->err)->jump, 1);
}

// A frame cut short leaves the rest of every scan as extraneous bytes, which libjpeg
// would report on the standard error.
extern "C" inline void onMessage(j_common_ptr, int) {}

// libjpeg's stdio reading, but for the frame's height, which says rows instead.
struct CutSource : jpeg_source_mgr {
    std::FILE* file = nullptr;
    long heightAt = -1; // the offset of the height's two bytes
    unsigned rows = 0;
    long offset = 0;
    JOCTET buffer[65536];
};

extern "C" inline void cutInit(j_decompress_ptr) {}
extern "C" inline void cutTerm(j_decompress_ptr) {}

extern "C" inline boolean cutFill(j_decompress_ptr info) {
    auto* source = static_cast<CutSource*>(info->src);
    std::size_t got = std::fread(source->buffer, 1, sizeof source->buffer, source->file);
    if (got == 0) {
        source->buffer[0] = 0xFF;
        source->buffer[1] = JPEG_EOI;
        got = 2;
    }
    for (int i = 0; i < 2; ++i) {
        const long at = source->heightAt + i - source->offset;
        if (at >= 0 && at < long(got)) {
            source->buffer[at] = JOCTET(source->rows >> (i == 0 ? 8 : 0));
        }
    }
    source->offset += long(got);
    source->next_input_byte = source->buffer;
    source->bytes_in_buffer = got;
    return TRUE;
}

extern "C" inline void cutSkip(j_decompress_ptr info, long count) {
    auto* source = static_cast<CutSource*>(info->src);
    while (count > long(source->bytes_in_buffer)) {
        count -= long(source->bytes_in_buffer);
        cutFill(info);
    }
    source->next_input_byte += count;
    source->bytes_in_buffer -= std::size_t(count);
}

// Where the first frame header's height lies: after its marker, length and precision.
inline long frameHeightAt(std::FILE* file) {
    std::vector<unsigned char> head(1 << 20);
    const std::size_t got = std::fread(head.data(), 1, head.size(), file);
    std::rewind(file);
    for (std::size_t i = 2; i + 9 < got;) {
        if (head[i] != 0xFF) {
            return -1;
        }
        const int marker = head[i + 1];
        if (marker >= 0xC0 && marker <= 0xC2) {
            return long(i + 5);
        }
        i += 2 + std::size_t(head[i + 2] << 8 | head[i + 3]);
    }
    return -1;
}

// The region's stored rows, skipped to and cropped, turned upright into out.
inline bool decodeRegion(j_decompress_ptr info, Error& error, const JpegFloorRead& want,
                         std::vector<JSAMPLE>& row, QImage& out) {
    if (setjmp(error.jump) != 0) {
        return false;
    }
    jpeg_read_header(info, TRUE);
    info->out_color_space = JCS_EXT_BGRX;
    const QRect r = want.region;
    // Stored columns and rows: upright ones as they are, or turned a quarter clockwise.
    const QRect stored =
        want.turned ? QRect(r.top(), int(info->image_height) - 1 - r.right(), r.height(), r.width())
                    : r;
    jpeg_start_decompress(info);
    JDIMENSION left = JDIMENSION(stored.left());
    JDIMENSION width = JDIMENSION(stored.width());
    jpeg_crop_scanline(info, &left, &width);
    jpeg_skip_scanlines(info, JDIMENSION(stored.top()));
    row.resize(std::size_t(info->output_width) * 4);
    out = QImage(r.size(), QImage::Format_RGB32);
    JSAMPROW rows[1] = {row.data()};
    const std::size_t offset = std::size_t(JDIMENSION(stored.left()) - left);
    for (int y = 0; y < stored.height(); ++y) {
        jpeg_read_scanlines(info, rows, 1);
        const auto* pixels = reinterpret_cast<const QRgb*>(row.data()) + offset;
        if (!want.turned) {
            std::memcpy(out.scanLine(y), pixels, std::size_t(r.width()) * sizeof(QRgb));
            continue;
        }
        // Stored row y is upright column r.width() - 1 - y.
        const int x = r.width() - 1 - y;
        for (int c = 0; c < r.height(); ++c) {
            reinterpret_cast<QRgb*>(out.scanLine(c))[x] = pixels[c];
        }
    }
    jpeg_abort_decompress(info);
    return true;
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

// The corner into corner, or every row of the whole picture at the scale asked for, or
// the region asked for into corner.
inline bool jpegFloor(const QString& path, const JpegFloorRead& want, QImage& corner) {
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (file == nullptr) {
        return false;
    }
    jpeg_decompress_struct info{};
    jpeg_floor::Error error{};
    info.err = jpeg_std_error(&error);
    error.error_exit = jpeg_floor::onError;
    error.emit_message = jpeg_floor::onMessage;
    std::vector<JSAMPLE> row;
    jpeg_create_decompress(&info);
    bool read = false;
    if (want.region.isEmpty()) {
        jpeg_stdio_src(&info, file);
        read = jpeg_floor::decode(&info, error, want, row, corner);
    } else {
        // The rows down to three MCU rows past the region's, as our reader cuts them.
        auto source = std::make_unique<jpeg_floor::CutSource>();
        source->file = file;
        source->heightAt = want.cutFrame ? jpeg_floor::frameHeightAt(file) : -1;
        source->rows = unsigned((want.region.bottom() + 16) / 16 * 16 + 48);
        source->init_source = jpeg_floor::cutInit;
        source->fill_input_buffer = jpeg_floor::cutFill;
        source->skip_input_data = jpeg_floor::cutSkip;
        source->resync_to_restart = jpeg_resync_to_restart;
        source->term_source = jpeg_floor::cutTerm;
        source->bytes_in_buffer = 0;
        info.src = source.get();
        read = jpeg_floor::decodeRegion(&info, error, want, row, corner);
        info.src = nullptr;
    }
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return read;
}

} // namespace ravnalo::bench

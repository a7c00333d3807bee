#include "pictures/readers/jpeg_source.h"

#include "files/read_only_file.h"

#include <algorithm>

#include <jerror.h>

namespace ravnalo::pictures {

namespace {

constexpr qint64 kBlockBytes = 64 * 1024;

JpegFileSource& sourceOf(j_decompress_ptr info) {
    return *static_cast<JpegFileSource*>(info->src);
}

extern "C" void initSource(j_decompress_ptr) {}

extern "C" boolean fillBlock(j_decompress_ptr info) {
    JpegFileSource& source = sourceOf(info);
    const qint64 room = source.limit - source.next;
    if (room <= 0 && source.next < source.file->size()) {
        source.pastLimit = true;
        ERREXIT(info, JERR_FILE_READ);
    }
    const qint64 got = room <= 0
                           ? 0
                           : source.file->readAt(source.next, source.block.data(),
                                                 std::min(room, kBlockBytes), source.readReason);
    if (got < 0) {
        ERREXIT(info, JERR_FILE_READ);
    }
    if (got == 0) {
        // The end of the file: whatever libjpeg still wants is missing.
        WARNMS(info, JWRN_JPEG_EOF);
        source.next_input_byte = source.endOfImage;
        source.bytes_in_buffer = sizeof source.endOfImage;
        return TRUE;
    }
    source.next += got;
    source.next_input_byte = source.block.data();
    source.bytes_in_buffer = std::size_t(got);
    return TRUE;
}

// Skips without reading: a long segment costs nothing.
extern "C" void skipBytes(j_decompress_ptr info, long count) {
    JpegFileSource& source = sourceOf(info);
    if (count <= 0) {
        return;
    }
    if (std::size_t(count) <= source.bytes_in_buffer) {
        source.next_input_byte += count;
        source.bytes_in_buffer -= std::size_t(count);
        return;
    }
    const bool inEndMarker = source.next_input_byte >= source.endOfImage &&
                             source.next_input_byte < source.endOfImage + 2;
    if (!inEndMarker) {
        source.next += qint64(count) - qint64(source.bytes_in_buffer);
    }
    source.bytes_in_buffer = 0;
}

extern "C" void termSource(j_decompress_ptr) {}

} // namespace

void attachSource(j_decompress_ptr info, JpegFileSource& source, const files::ReadOnlyFile& file,
                  qint64 limit) {
    source.file = &file;
    source.next = 0;
    source.limit = limit;
    source.block.resize(std::size_t(kBlockBytes));
    source.init_source = initSource;
    source.fill_input_buffer = fillBlock;
    source.skip_input_data = skipBytes;
    source.resync_to_restart = jpeg_resync_to_restart;
    source.term_source = termSource;
    source.next_input_byte = nullptr;
    source.bytes_in_buffer = 0;
    info->src = &source;
}

} // namespace ravnalo::pictures

/*
 * Feeds libjpeg from a file by offset and, apart from that, walks a file's markers to find where
 * the frame height is stored. attachSource installs the callbacks and resets their shared state in
 * JpegFileSource; libjpeg then calls fillBlock when its buffer runs out and skipBytes to jump
 * ahead. Both keep next at the file offset just after the buffered bytes. A replacement height
 * must be set after attachSource, which clears heightAt. The marker walk has its own buffer and
 * leaves the source untouched.
 */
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
    // A limit at or past the file's end is no error: that case falls through as a read of 0 bytes.
    if (room <= 0 && source.next < source.file->size()) {
        // A refused read raises the same libjpeg error, so this flag is what tells the two apart.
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
    // Runs before next moves on, since the offsets count from this block's start. The height is
    // stored high byte first and may straddle two blocks, so each byte is tested alone: with
    // heightAt 65535 and full blocks, the first call sets the high byte and the second the low
    // one.
    for (int i = 0; i < 2 && source.heightAt >= 0; ++i) {
        const qint64 at = source.heightAt + i - source.next;
        if (at >= 0 && at < got) {
            source.block[std::size_t(at)] = JOCTET(source.height >> (i == 0 ? 8 : 0));
        }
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
    // The end marker's bytes are not from the file, so they must not move next. Otherwise the
    // buffered part is already counted: skipping 1000 with 100 buffered adds 900.
    if (!inEndMarker) {
        source.next += qint64(count) - qint64(source.bytes_in_buffer);
    }
    source.bytes_in_buffer = 0;
}

extern "C" void termSource(j_decompress_ptr) {}

// A file read forward a block at a time, up to a limit: -1 past it.
class ByteWalk {
public:
    ByteWalk(const files::ReadOnlyFile& file, qint64 limit) : file_(file), limit_(limit) {}

    int next() {
        if (used_ == buffered_) {
            QString reason;
            const qint64 room = std::min(limit_ - offset_, qint64(sizeof buffer_));
            const qint64 got = room <= 0 ? 0 : file_.readAt(offset_, buffer_, room, reason);
            if (got <= 0) {
                return -1;
            }
            offset_ += got;
            buffered_ = int(got);
            used_ = 0;
        }
        return buffer_[used_++];
    }
    qint64 position() const { return offset_ - (buffered_ - used_); }
    // Uses up the buffer first, then moves the offset without reading. With 96 bytes left and
    // offset_ at 4096, skipping 1000 gives 5000, and next() refills from there.
    void skip(qint64 count) {
        const qint64 inBuffer = std::min<qint64>(count, buffered_ - used_);
        used_ += int(inBuffer);
        offset_ += count - inBuffer;
    }

private:
    const files::ReadOnlyFile& file_;
    qint64 limit_;
    JOCTET buffer_[4096];
    qint64 offset_ = 0;
    int buffered_ = 0;
    int used_ = 0;
};

// C4, C8 and CC lie in the frame range but are Huffman tables, a reserved marker and arithmetic
// conditioning.
bool isFrameMarker(int marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

} // namespace

qint64 frameHeightOffset(const files::ReadOnlyFile& file, qint64 limit) {
    ByteWalk in(file, limit);
    if (in.next() != 0xFF || in.next() != 0xD8) {
        return -1;
    }
    while (true) {
        // As libjpeg: anything up to a 0xFF is skipped, then the 0xFF fill bytes; a 0 is
        // a stuffed byte of data, no marker.
        int c = 0;
        do {
            do {
                c = in.next();
            } while (c >= 0 && c != 0xFF);
            do {
                c = in.next();
            } while (c == 0xFF);
        } while (c == 0);
        if (c < 0 || c == JPEG_EOI || c == 0xDA) {
            return -1;
        }
        if ((c >= 0xD0 && c <= 0xD7) || c == 0x01) {
            continue; // markers without a segment
        }
        const qint64 segment = in.position();
        const int high = in.next();
        const int low = in.next();
        const qint64 length = qint64(high << 8 | low);
        // The length counts its own two bytes, so less than 2 is invalid and would make the skip
        // below negative.
        if (low < 0 || length < 2) {
            return -1;
        }
        if (isFrameMarker(c)) {
            return segment + 3; // its length, its precision, then its height
        }
        in.skip(length - 2);
    }
}

void attachSource(j_decompress_ptr info, JpegFileSource& source, const files::ReadOnlyFile& file,
                  qint64 limit) {
    // Only pointers are kept, so file and source must outlive the decoding.
    source.file = &file;
    source.next = 0;
    source.limit = limit;
    source.heightAt = -1;
    source.readReason.clear();
    source.pastLimit = false;
    source.block.resize(std::size_t(kBlockBytes));
    source.init_source = initSource;
    source.fill_input_buffer = fillBlock;
    source.skip_input_data = skipBytes;
    source.resync_to_restart = jpeg_resync_to_restart;
    source.term_source = termSource;
    // An empty buffer makes libjpeg call fillBlock before it takes its first byte.
    source.next_input_byte = nullptr;
    source.bytes_in_buffer = 0;
    info->src = &source;
}

} // namespace ravnalo::pictures

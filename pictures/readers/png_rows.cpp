/*
 * Reads the packed, still filtered rows of a PNG straight from its IDAT chunks with zlib, and can
 * begin partway down the picture. findPngRows walks the chunks to the first IDAT, and RowInflater
 * then inflates row after row, with the filters left for unfilterRow to undo. PngIndexBuilder runs
 * through the whole picture once and stores points at deflate block ends, each with what a
 * RowInflater needs to resume there. nearestBefore picks the point for a row. The file position,
 * the chunk's remaining bytes and the CRC move together with zlib's input.
 */
#include "pictures/readers/png_rows.h"

#include "pictures/picture_limits.h"
#include "pictures/read_control.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace ravnalo::pictures {

namespace {

constexpr std::size_t kReadAhead = 64 * 1024;
// The furthest back that deflate can refer, so this much earlier output is enough to resume from.
constexpr std::size_t kWindow = 32 * 1024;
// The chunks before the first IDAT looked at, at the most.
constexpr int kMostHeaderChunks = 100000;
constexpr std::uint8_t kIdat[4] = {'I', 'D', 'A', 'T'};

// The cast before each shift keeps a high first byte from shifting into the sign of an int.
quint32 bigEndian(const std::uint8_t* p) {
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
}

// Samples per pixel for a PNG colour type. A palette pixel is a single index, hence 1, and 0 marks
// a type that findPngRows refuses.
int channelsOf(int colourType) {
    switch (colourType) {
    case 0:
    case 3:
        return 1;
    case 2:
        return 3;
    case 4:
        return 2;
    case 6:
        return 4;
    default:
        return 0;
    }
}

// Returns whichever neighbour lies closest to a + b - c. Ties go to a, then b, then c, and the
// order matters because the encoder used the same one: 2, 14 and 10 give p = 6 with distances 4, 8
// and 4, so the answer is 2.
int paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

} // namespace

// Rounds up to whole bytes, as PNG pads the end of a row: 10 columns of one 1-bit channel are 10
// bits, and (10 + 7) / 8 gives 2 bytes.
std::size_t PngRows::bytesOfColumns(int columns) const {
    return (std::size_t(columns) * std::size_t(channels) * std::size_t(bitDepth) + 7) / 8;
}

std::optional<PngRows> findPngRows(const files::ReadOnlyFile& file, bool interlacedToo) {
    // The 8-byte signature, then the whole IHDR chunk: length 4, type 4, data 13, CRC 4.
    std::uint8_t head[33];
    QString reason;
    if (file.readAt(0, head, sizeof head, reason) != qint64(sizeof head) ||
        std::memcmp(head + 12, "IHDR", 4) != 0 || bigEndian(head + 8) != 13) {
        return std::nullopt;
    }
    PngRows rows;
    const quint32 width = bigEndian(head + 16);
    const quint32 height = bigEndian(head + 20);
    rows.bitDepth = head[24];
    rows.channels = channelsOf(head[25]);
    const int interlace = head[28];
    if (width == 0 || height == 0 || width > quint32(INT32_MAX) || height > quint32(INT32_MAX) ||
        rows.channels == 0 || (interlace != 0 && !interlacedToo) ||
        (rows.bitDepth != 1 && rows.bitDepth != 2 && rows.bitDepth != 4 && rows.bitDepth != 8 &&
         rows.bitDepth != 16)) {
        return std::nullopt;
    }
    rows.width = int(width);
    rows.height = int(height);
    rows.rowBytes = rows.bytesOfColumns(rows.width);
    // The distance in bytes to the matching byte of the pixel on the left. Pixels smaller than a
    // byte use 1: one 1-bit channel gives 1 / 8 = 0, raised to 1, while three 16-bit channels give
    // 6.
    rows.filterUnit = std::max(1, rows.channels * rows.bitDepth / 8);
    if (!fitsBufferLimit(qint64(rows.rowBytes) + 1, 4)) {
        return std::nullopt;
    }
    // Just past the signature, so the walk steps over IHDR like any other chunk.
    qint64 at = 8;
    for (int chunk = 0; chunk < kMostHeaderChunks; ++chunk) {
        std::uint8_t header[8];
        if (file.readAt(at, header, sizeof header, reason) != qint64(sizeof header)) {
            return std::nullopt;
        }
        const quint32 length = bigEndian(header);
        if (length > quint32(INT32_MAX)) {
            return std::nullopt;
        }
        if (std::memcmp(header + 4, kIdat, 4) == 0) {
            rows.idatAt = at + 8;
            rows.idatLength = length;
            return rows;
        }
        // Length, type and CRC take 12 bytes besides the data: from 8, an IHDR of 13 bytes leads
        // to 33. The 64-bit sum can't overflow on long chunks.
        at += 12 + qint64(length);
    }
    return std::nullopt;
}

// Undoes one row's filter in place. The row comes without its filter byte, and prior must be the
// row above already unfiltered, or null for the first row, where it counts as zeros. Sums wrap
// modulo 256, as PNG defines them. An unknown type returns false and leaves the row as it was.
bool unfilterRow(std::uint8_t type, std::uint8_t* row, const std::uint8_t* prior, std::size_t bytes,
                 int unit) {
    const std::size_t u = std::size_t(unit);
    switch (type) {
    case 0:
        return true;
    case 1:
        // Starts at the second pixel, since the first has no left neighbour and stays as stored.
        // Going upwards matters: row[i - u] must already be unfiltered.
        for (std::size_t i = u; i < bytes; ++i) {
            row[i] = std::uint8_t(row[i] + row[i - u]);
        }
        return true;
    case 2:
        if (prior != nullptr) {
            for (std::size_t i = 0; i < bytes; ++i) {
                row[i] = std::uint8_t(row[i] + prior[i]);
            }
        }
        return true;
    case 3:
        for (std::size_t i = 0; i < bytes; ++i) {
            const int left = i >= u ? row[i - u] : 0;
            const int up = prior != nullptr ? prior[i] : 0;
            // The sum is taken as int, so it keeps its ninth bit before halving: 200 and 101 give
            // 150.
            row[i] = std::uint8_t(row[i] + (left + up) / 2);
        }
        return true;
    case 4:
        for (std::size_t i = 0; i < bytes; ++i) {
            const int left = i >= u ? row[i - u] : 0;
            const int up = prior != nullptr ? prior[i] : 0;
            const int corner = prior != nullptr && i >= u ? prior[i - u] : 0;
            row[i] = std::uint8_t(row[i] + paeth(left, up, corner));
        }
        return true;
    default:
        return false;
    }
}

RowInflater::RowInflater(const files::ReadOnlyFile& file, const PngRows& rows)
    : file_(file), rows_(rows), buffer_(kReadAhead) {}

RowInflater::~RowInflater() {
    // inflateEnd may only follow an inflateInit that succeeded.
    if (open_) {
        inflateEnd(&z_);
    }
}

// Begins at the first IDAT, with the zlib header still to come. An object is started once, by
// either overload, because neither resets the buffer counters.
bool RowInflater::start() {
    bufferAt_ = rows_.idatAt;
    chunkLeft_ = rows_.idatLength;
    chunkWhole_ = true;
    // A PNG chunk's CRC covers its type as well as its data, so the type goes in first.
    crc_ = crc32(crc32(0, nullptr, 0), kIdat, 4);
    open_ = inflateInit(&z_) == Z_OK;
    return open_;
}

// Resumes at an index point: restores the leftover bits and the window, then discards output until
// the next byte is the filter byte of point.row.
bool RowInflater::start(const PngIndexPoint& point) {
    bufferAt_ = point.fileOffset;
    chunkLeft_ = point.chunkLeft;
    // The chunk's earlier bytes were never read here, so its CRC can't be checked. nextChunk turns
    // the check on again from the following chunk.
    chunkWhole_ = false;
    // Negative window bits mean raw deflate: the zlib header lies far behind this point, and
    // inflateInit would look for one.
    open_ = inflateInit2(&z_, -15) == Z_OK;
    if (!open_ ||
        (point.bits > 0 &&
         inflatePrime(&z_, point.bits, point.lastByte >> (8 - point.bits)) != Z_OK) ||
        inflateSetDictionary(&z_, point.window.data(), uInt(point.window.size())) != Z_OK) {
        return false;
    }
    std::uint8_t scratch[4096];
    for (std::uint64_t left = point.skip; left > 0;) {
        const std::size_t part = std::size_t(std::min<std::uint64_t>(left, sizeof scratch));
        if (!fill(scratch, part)) {
            return false;
        }
        left -= part;
    }
    return true;
}

// Gives the filter byte followed by the filtered row, so raw needs rowBytes + 1 bytes. Undoing the
// filter is up to the caller, who holds the row above.
bool RowInflater::next(std::uint8_t* raw) {
    return fill(raw, rows_.rowBytes + 1);
}

// Copies file bytes past zlib, through the same buffer and used_ that slice works with. It runs
// only between chunks, when zlib has no input left, and a field may straddle two buffer loads.
bool RowInflater::take(std::uint8_t* out, std::size_t length) {
    while (length > 0) {
        if (used_ == buffered_) {
            bufferAt_ += qint64(buffered_);
            const qint64 got = file_.readAt(bufferAt_, buffer_.data(), qint64(kReadAhead), reason_);
            if (got <= 0) {
                return false;
            }
            buffered_ = std::size_t(got);
            used_ = 0;
        }
        const std::size_t part = std::min(length, buffered_ - used_);
        std::memcpy(out, buffer_.data() + used_, part);
        used_ += part;
        out += part;
        length -= part;
    }
    return true;
}

// Past a chunk's end: its CRC, then the next chunk, which must be an IDAT.
bool RowInflater::nextChunk() {
    // A loop, because an IDAT may be empty and is then followed directly by another tail.
    while (chunkLeft_ == 0) {
        // This chunk's CRC, then the next chunk's length and type, 4 bytes each.
        std::uint8_t tail[12];
        if (!take(tail, sizeof tail)) {
            return false;
        }
        if (chunkWhole_ && bigEndian(tail) != quint32(crc_)) {
            return false;
        }
        const quint32 length = bigEndian(tail + 4);
        if (std::memcmp(tail + 8, kIdat, 4) != 0 || length > quint32(INT32_MAX)) {
            ended_ = true;
            return false;
        }
        chunkLeft_ = length;
        chunkWhole_ = true;
        crc_ = crc32(crc32(0, nullptr, 0), kIdat, 4);
    }
    return true;
}

// Hands zlib the next bytes of the chunk's data that the buffer holds.
bool RowInflater::slice() {
    if (chunkLeft_ == 0 && !nextChunk()) {
        return false;
    }
    if (used_ == buffered_) {
        bufferAt_ += qint64(buffered_);
        const qint64 got = file_.readAt(bufferAt_, buffer_.data(), qint64(kReadAhead), reason_);
        if (got <= 0) {
            // With both at zero, another call asks for the same offset again instead of moving
            // past it.
            buffered_ = 0;
            used_ = 0;
            return false;
        }
        buffered_ = std::size_t(got);
        used_ = 0;
    }
    z_.next_in = buffer_.data() + used_;
    // Input stops at the chunk's end even when the buffer holds more, so zlib never sees a CRC or
    // chunk header as data.
    z_.avail_in = uInt(std::min<std::size_t>(chunkLeft_, buffered_ - used_));
    return true;
}

// Inflates exactly length bytes. Input left over from one call stays in z_ for the next, so rows
// may end anywhere within a chunk or deflate block.
bool RowInflater::fill(std::uint8_t* out, std::size_t length) {
    z_.next_out = out;
    z_.avail_out = uInt(length);
    while (z_.avail_out > 0) {
        if (z_.avail_in == 0 && !slice()) {
            return false;
        }
        const Bytef* from = z_.next_in;
        const int status = inflate(&z_, Z_NO_FLUSH);
        // How far zlib moved next_in is what it consumed; the CRC, used_ and chunkLeft_ must all
        // advance by that same amount, or the next chunk's header would be looked for in the wrong
        // place.
        const std::size_t used = std::size_t(z_.next_in - from);
        if (chunkWhole_) {
            crc_ = crc32(crc_, from, uInt(used));
        }
        used_ += used;
        chunkLeft_ -= quint32(used);
        // A stream that ends before the output is full means missing rows, and fails.
        if (status == Z_STREAM_END) {
            return z_.avail_out == 0;
        }
        // Z_BUF_ERROR with the input used up only asks for more, which slice brings on the next
        // round.
        if (status != Z_OK && (status != Z_BUF_ERROR || z_.avail_in > 0)) {
            return false;
        }
    }
    return true;
}

class PngIndexBuilder {
public:
    static std::shared_ptr<const PngIndex> build(const files::ReadOnlyFile& file,
                                                 ReadControl* control, std::uint64_t leastBytes);
};

std::shared_ptr<const PngIndex> PngIndex::build(const files::ReadOnlyFile& file,
                                                ReadControl* control, std::uint64_t leastBytes) {
    return PngIndexBuilder::build(file, control, leastBytes);
}

// Drives the inflater's z_ itself instead of calling next, because it has to stop at block ends,
// and keeps the same accounts as fill. Returns null for a picture too small to be worth it, a
// failed read or inflate, a cancel, or when no point came out.
std::shared_ptr<const PngIndex> PngIndexBuilder::build(const files::ReadOnlyFile& file,
                                                       ReadControl* control,
                                                       std::uint64_t leastBytes) {
    const std::optional<PngRows> found = findPngRows(file);
    if (!found) {
        return nullptr;
    }
    const std::size_t rawRow = found->rowBytes + 1;
    const std::uint64_t total = std::uint64_t(rawRow) * std::uint64_t(found->height);
    const std::size_t pointBytes = kWindow + found->rowBytes + sizeof(PngIndexPoint);
    const std::size_t mostPoints = PngIndex::kMostBytes / pointBytes;
    if (total < leastBytes || mostPoints < 2) {
        return nullptr;
    }
    // Output bytes between points, rounded up so that the points stay within mostPoints: 1,000,000
    // bytes and 10 points give 100,001, which fits nine times.
    const std::uint64_t span = total / mostPoints + 1;

    auto index = std::make_shared<PngIndex>();
    index->rows_ = *found;
    RowInflater in(file, index->rows_);
    if (!in.start()) {
        return nullptr;
    }
    z_stream& z = in.z_;
    std::vector<std::uint8_t> window(kWindow);
    std::vector<std::uint8_t> current(rawRow);
    std::vector<std::uint8_t> prior(found->rowBytes);
    std::size_t inRow = 0;
    int rowsDone = 0;
    std::optional<PngIndexPoint> pending;
    std::uint64_t out = 0;
    std::uint64_t lastPoint = 0;
    std::uint8_t lastByte = 0;
    const auto keep = [&index](PngIndexPoint&& point) {
        index->bytes_ += point.window.size() + point.prior.size() + sizeof(PngIndexPoint);
        index->points_.push_back(std::move(point));
    };

    while (rowsDone < found->height) {
        // The window is a ring: once full, output starts over at its front, so it holds the last
        // 32 KiB.
        if (z.avail_out == 0) {
            z.next_out = window.data();
            z.avail_out = uInt(kWindow);
        }
        if (z.avail_in == 0 && !in.slice()) {
            return nullptr;
        }
        const Bytef* from = z.next_in;
        Bytef* const written = z.next_out;
        // Z_BLOCK makes inflate return at each block's end, the places where a point can be taken.
        const int status = inflate(&z, Z_BLOCK);
        const std::size_t used = std::size_t(z.next_in - from);
        if (in.chunkWhole_) {
            in.crc_ = crc32(in.crc_, from, uInt(used));
        }
        // Remembered here because the buffer may be refilled before a point needs the partly used
        // byte.
        if (used > 0) {
            lastByte = z.next_in[-1];
        }
        in.used_ += used;
        in.chunkLeft_ -= quint32(used);
        // The rows the new output completes, unfiltered one after another.
        const std::uint8_t* produced = written;
        std::size_t count = std::size_t(z.next_out - written);
        out += count;
        // One round may finish several rows or only part of one; inRow carries the part over to
        // the next.
        while (count > 0 && rowsDone < found->height) {
            const std::size_t part = std::min(count, rawRow - inRow);
            std::memcpy(current.data() + inRow, produced, part);
            inRow += part;
            produced += part;
            count -= part;
            if (inRow == rawRow) {
                if (!unfilterRow(current[0], current.data() + 1,
                                 rowsDone > 0 ? prior.data() : nullptr, found->rowBytes,
                                 found->filterUnit)) {
                    return nullptr;
                }
                std::memcpy(prior.data(), current.data() + 1, found->rowBytes);
                inRow = 0;
                ++rowsDone;
                // The pending point's row starts here, so the row just finished is the one above
                // it that its filter will need.
                if (pending && pending->row == rowsDone) {
                    pending->prior = prior;
                    keep(std::move(*pending));
                    pending.reset();
                }
                if (control != nullptr && rowsDone % 64 == 0) {
                    if (control->cancelled()) {
                        return nullptr;
                    }
                    control->report(double(rowsDone) / found->height);
                }
            }
        }
        if (status == Z_STREAM_END) {
            break;
        }
        if (status != Z_OK && (status != Z_BUF_ERROR || z.avail_in > 0)) {
            return nullptr;
        }
        // A block ends here: the state is the window and the bits still unread.
        const bool blockEnd = (z.data_type & 128) != 0 && (z.data_type & 64) == 0;
        if (blockEnd && !pending && out - lastPoint >= span) {
            // The first row starting at or after this output. With rawRow 101 and out 250, that is
            // 350 / 101 = 3, which starts at 303, so skip is 53.
            const std::uint64_t row = (out + rawRow - 1) / rawRow;
            if (row < std::uint64_t(found->height)) {
                PngIndexPoint point;
                point.fileOffset = in.bufferAt_ + qint64(in.used_);
                point.chunkLeft = in.chunkLeft_;
                point.bits = z.data_type & 7;
                point.lastByte = lastByte;
                point.row = int(row);
                point.skip = row * rawRow - out;
                const std::size_t have = std::size_t(std::min<std::uint64_t>(out, kWindow));
                const std::size_t at = kWindow - z.avail_out; // written this round
                point.window.resize(have);
                // Unrolls the ring, oldest bytes first. After 40,000 bytes at is 7,232: bytes
                // 7,232 to the end come first, then the 7,232 newest from the front.
                if (out >= kWindow) {
                    std::copy(window.begin() + std::ptrdiff_t(at), window.end(),
                              point.window.begin());
                    std::copy(window.begin(), window.begin() + std::ptrdiff_t(at),
                              point.window.begin() + std::ptrdiff_t(kWindow - at));
                } else {
                    std::copy(window.begin(), window.begin() + std::ptrdiff_t(have),
                              point.window.begin());
                }
                // The block ended exactly between rows, so prior is already the row above.
                // Otherwise the point waits until the row it falls in is finished.
                if (point.skip == 0) {
                    point.prior = prior;
                    keep(std::move(point));
                } else {
                    pending = std::move(point);
                }
                lastPoint = out;
            }
        }
    }
    if (rowsDone < found->height || index->points_.empty()) {
        return nullptr;
    }
    return index;
}

// The last point at or above the row, a point on the row itself included: with points at 3, 9 and
// 20, row 9 gets 9 and row 2 gets null, meaning a start from the top. It relies on points_ being
// in row order, as build appends them, and the pointer lives no longer than the index.
const PngIndexPoint* PngIndex::nearestBefore(int row) const {
    const auto after = std::upper_bound(points_.begin(), points_.end(), row,
                                        [](int r, const PngIndexPoint& p) { return r < p.row; });
    return after == points_.begin() ? nullptr : &*(after - 1);
}

} // namespace ravnalo::pictures

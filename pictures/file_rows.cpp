/*
 * Reads the stored rows of an uncompressed picture from their offsets and passes the needed part
 * of each to a sink. deliverNeededRows() turns the sink's rectangle into a byte range, checks the
 * bounds, and then pulls rows from a FileRows until it gives nullptr. FileRows must be prepared
 * before the first next(), which refills a block of whole rows or reads one partial row. Both ways
 * share one buffer, so a row's pointer holds only until the next call.
 */
#include "pictures/file_rows.h"

#include "files/read_only_file.h"
#include "pictures/picture_limits.h"
#include "pictures/row_sink.h"

#include <algorithm>

namespace ravnalo::pictures {

namespace {

// A whole picture is read in blocks about this large.
constexpr qint64 kBlockBytes = qint64(1) << 20;

} // namespace

FileRows::FileRows(const files::ReadOnlyFile& file, qint64 start, qint64 stride, int height,
                   bool topDown, CutRow cutRow)
    : file_(file), start_(start), stride_(stride), height_(height), topDown_(topDown),
      cutRow_(cutRow) {}

// Call it once for each object: it does not reset the loaded block or the ended flag.
bool FileRows::prepare(int top, int bottom, qint64 first, qint64 length) {
    first_ = first;
    length_ = length;
    // Bottom-up files mirror the range. With height 10, rows 0 to 3 lie at file rows 6 to 9, and
    // the end becomes 10.
    firstFileRow_ = topDown_ ? top : height_ - 1 - bottom;
    endFileRow_ = (topDown_ ? bottom : height_ - 1 - top) + 1;
    nextFileRow_ = firstFileRow_;
    // Reading whole rows wastes little when most of each row is needed.
    wholeRows_ = 2 * length_ >= stride_;
    if (wholeRows_) {
        // A stride of 40 would allow 26214 rows, cut to those needed; a stride above 1 MiB still
        // gets one row.
        rowsPerBlock_ = int(std::clamp<qint64>(kBlockBytes / std::max<qint64>(stride_, 1), 1,
                                               endFileRow_ - firstFileRow_));
        if (!fitsBufferLimit(rowsPerBlock_, stride_)) {
            return false;
        }
        buffer_.resize(std::size_t(rowsPerBlock_) * std::size_t(stride_));
        return true;
    }
    if (!fitsBufferLimit(length_, 1)) {
        return false;
    }
    buffer_.resize(std::size_t(length_));
    return true;
}

bool FileRows::fillBlock() {
    const int rows = std::min(rowsPerBlock_, endFileRow_ - nextFileRow_);
    const qint64 bytes = qint64(rows) * stride_;
    const qint64 got =
        file_.readAt(start_ + qint64(nextFileRow_) * stride_, buffer_.data(), bytes, reason_);
    if (got < 0) {
        return false;
    }
    // With a stride of 40, 140 bytes make 3 complete rows and 20 bytes over. ShownAsFar clears
    // bytes 140 to 159 and counts a fourth row, which then becomes the last.
    blockRows_ = int(got / stride_);
    // A row cut short: what the file holds of it, or nothing.
    if (blockRows_ < rows && got > qint64(blockRows_) * stride_ && cutRow_ == CutRow::ShownAsFar) {
        std::fill(buffer_.begin() + got, buffer_.begin() + (qint64(blockRows_) + 1) * stride_, 0);
        ++blockRows_;
        endFileRow_ = nextFileRow_ + blockRows_;
    }
    blockFirst_ = nextFileRow_;
    return blockRows_ > 0;
}

bool FileRows::readOne(qint64 fileRow) {
    const qint64 rowStart = start_ + fileRow * stride_;
    // Whether the file holds the whole row, its padding included, as Qt's reader reads it.
    const qint64 held = file_.size() - rowStart;
    qint64 want = length_;
    if (held < stride_) {
        if (cutRow_ == CutRow::Dropped || held <= first_) {
            return false;
        }
        // With first 10, length 12 and 15 bytes held, 5 are read and the other 7 cleared below.
        want = std::min(length_, held - first_);
        endFileRow_ = int(fileRow) + 1;
    }
    const qint64 got = file_.readAt(rowStart + first_, buffer_.data(), want, reason_);
    if (got != want) {
        return false;
    }
    std::fill(buffer_.begin() + want, buffer_.end(), 0);
    return true;
}

const uchar* FileRows::next() {
    if (ended_ || nextFileRow_ >= endFileRow_) {
        return nullptr;
    }
    const uchar* row = nullptr;
    if (wholeRows_) {
        if (nextFileRow_ >= blockFirst_ + blockRows_) {
            if (!fillBlock()) {
                ended_ = true;
                return nullptr;
            }
        }
        row = buffer_.data() + std::size_t(nextFileRow_ - blockFirst_) * std::size_t(stride_) +
              std::size_t(first_);
    } else {
        if (!readOne(nextFileRow_)) {
            ended_ = true;
            return nullptr;
        }
        row = buffer_.data();
    }
    // The file is read forwards either way, so a bottom-up picture is handed over from its lowest
    // needed row upwards.
    storedRow_ = topDown_ ? nextFileRow_ : height_ - 1 - nextFileRow_;
    ++nextFileRow_;
    return row;
}

int deliverNeededRows(const files::ReadOnlyFile& file, const RowsInFile& layout, RowSink& sink,
                      const RowConverter& convert, QString& reason) {
    const QRect needed = sink.needed();
    // At one bit a pixel, columns 13 to 22 start in byte 1 and end before byte 3. The converter
    // gets the column as well, to find the bit within the first byte.
    const qint64 firstByte = qint64(needed.left()) * layout.bitsPerPixel / 8;
    const qint64 endByte =
        firstByte + bytesOfColumns(needed.left(), needed.width(), layout.bitsPerPixel);
    FileRows rows(file, layout.start, layout.stride, layout.height, layout.topDown, layout.cutRow);
    // Checked before prepare(), so a picture past the bound allocates no row buffer.
    if (!fitsDecodeBound(needed.height(), needed.width(), endByte - firstByte)) {
        reason = sink.pastDecodeBoundReason();
        return -1;
    }
    // Room for a pixel of 8 bytes, the widest a sink takes.
    if (!rows.prepare(needed.top(), needed.bottom(), firstByte, endByte - firstByte) ||
        !fitsBufferLimit(needed.width(), sizeof(quint64))) {
        reason = tooLargeReason();
        return -1;
    }
    // Elements of 8 bytes also keep the output aligned for the widest pixel.
    std::vector<quint64> converted(std::size_t(needed.width()));
    auto* out = reinterpret_cast<uchar*>(converted.data());
    int delivered = 0;
    while (const uchar* bytes = rows.next()) {
        if (!sink.carryOn(delivered, needed.height())) {
            return kRowsCancelled;
        }
        if (convert) {
            convert(bytes, needed.left(), needed.width(), out);
            sink.putRow(rows.storedRow(), out);
        } else {
            sink.putRow(rows.storedRow(), bytes);
        }
        ++delivered;
    }
    // A refused read also ends the loop with nullptr; only the reason tells it from a file that
    // ended early, whose rows still count.
    if (!rows.reason().isEmpty()) {
        reason = rows.reason();
        return -1;
    }
    return delivered;
}

} // namespace ravnalo::pictures

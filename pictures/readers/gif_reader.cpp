#include "pictures/readers/gif_reader.h"

#include "files/read_only_file.h"
#include "pictures/picture_limits.h"
#include "pictures/readers/gif_frame_decoder.h"
#include "pictures/readers/gif_header.h"
#include "pictures/readers/gif_index.h"
#include "pictures/row_sink.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace ravnalo::pictures {

namespace {

// Qt's reader reads the file in blocks of this size, and shows what a damaged frame
// gave only when the damage lies in the file's last block.
constexpr qint64 kQtBlockBytes = 4096;
// Rows an interlaced pass shows of a row in the rows below it, until later passes come.
constexpr int kMostRepeatedRows = 7;

// At natural size or enlarged: the part of the canvas shown, kept whole until the frame's
// rows are in, from as many rows above it as an interlaced pass may repeat into it.
class RegionCanvas : public GifCanvas {
public:
    RegionCanvas(QImage& band, QPoint at) : band_(band), at_(at) {}
    QRgb* row(int y) override {
        const int k = y - at_.y();
        return k >= 0 && k < band_.height() ? reinterpret_cast<QRgb*>(band_.scanLine(k)) : nullptr;
    }
    int keptLeft() const override { return at_.x(); }
    int keptEnd() const override { return at_.x() + band_.width(); }
    void leave(int) override {}
    void repeat(int y, int count, int left, int right) override {
        const int k = y - at_.y();
        left = std::max(left, keptLeft()) - at_.x();
        right = std::min(right, keptEnd() - 1) - at_.x();
        if (k < 0 || k >= band_.height() || left > right) {
            return;
        }
        const QRgb* from = reinterpret_cast<const QRgb*>(band_.constScanLine(k)) + left;
        for (int i = 1; i <= count && k + i < band_.height(); ++i) {
            std::memcpy(reinterpret_cast<QRgb*>(band_.scanLine(k + i)) + left, from,
                        std::size_t(right - left + 1) * sizeof(QRgb));
        }
    }

private:
    QImage& band_;
    QPoint at_; // the canvas pixel of the band's first
};

// Reduced: each needed row goes to the sink as the decoder leaves it. Passes that show
// early rows in the rows below them matter only for a file cut short, and are left out
// here.
class StreamedCanvas : public GifCanvas {
public:
    StreamedCanvas(RowSink& sink, QRgb fill)
        : sink_(sink), needed_(sink.needed()), fill_(std::size_t(needed_.width()), fill),
          line_(fill_.size()), handed_(std::size_t(needed_.height())) {}
    QRgb* row(int y) override {
        if (y < needed_.top() || y > needed_.bottom() || handed_[std::size_t(y - needed_.top())]) {
            return nullptr;
        }
        if (y != current_) {
            current_ = y;
            line_ = fill_;
        }
        return line_.data();
    }
    int keptLeft() const override { return needed_.left(); }
    int keptEnd() const override { return needed_.right() + 1; }
    void leave(int y) override {
        if (y == current_) {
            hand(y, line_);
            current_ = -1;
        }
    }
    void repeat(int, int, int, int) override {}

    // The row being decoded as it is, and every row not reached as the canvas was.
    void finish(bool fillMatters) {
        if (current_ >= 0) {
            hand(current_, line_);
        }
        for (std::size_t k = 0; fillMatters && k < handed_.size(); ++k) {
            if (!handed_[k]) {
                hand(needed_.top() + int(k), fill_);
            }
        }
    }

private:
    void hand(int y, const std::vector<QRgb>& pixels) {
        handed_[std::size_t(y - needed_.top())] = true;
        sink_.putRow(y, reinterpret_cast<const uchar*>(pixels.data()));
    }

    RowSink& sink_;
    QRect needed_;
    std::vector<QRgb> fill_;
    std::vector<QRgb> line_;
    std::vector<bool> handed_;
    int current_ = -1;
};

enum class Decoded { Complete, Cut, Damaged, Cancelled };

// Feeds the frame's data sub-blocks to the decoder, until their terminator or until no
// pixel to come lands on a row up to stopAfterRow.
Decoded decodeData(GifByteReader& in, GifFrameDecoder& decoder, int stopAfterRow, qint64 fileSize,
                   RowSink& sink, bool& anyData) {
    uchar size = 0;
    // A cancel is looked for every few hundred kilobytes of data.
    constexpr int kBlocksBetweenLooks = 1024;
    int blocks = 0;
    while (in.next(size)) {
        if (blocks++ % kBlocksBetweenLooks == 0 && !sink.carryOn(in.offset(), fileSize)) {
            return Decoded::Cancelled;
        }
        if (size == 0) {
            return Decoded::Complete;
        }
        for (int left = size; left > 0;) {
            const uchar* data = nullptr;
            const int part = in.take(data, left);
            if (part == 0) {
                return Decoded::Cut;
            }
            const qint64 at = in.offset() - part;
            if (!decoder.decode(data, part)) {
                // Qt shows what it has only when the damage lies in the file's last block.
                const qint64 bad = at + decoder.failedAt();
                const bool lastBlock = (bad / kQtBlockBytes + 1) * kQtBlockBytes >= fileSize;
                anyData = anyData || decoder.failedAt() > 0;
                return anyData && lastBlock ? Decoded::Complete : Decoded::Damaged;
            }
            anyData = true;
            left -= part;
            if (decoder.settled(stopAfterRow)) {
                return Decoded::Complete;
            }
        }
    }
    return Decoded::Cut;
}

} // namespace

ReadOutcome readGif(const files::ReadOnlyFile& file, RowSink& sink) {
    GifByteReader in(file);
    GifFrameSetup setup;
    if (!readFirstFrameHeader(in, setup)) {
        return ReadOutcome::refused(in.failure().isEmpty() ? damagedReason() : in.failure());
    }
    uchar codeSize = 0;
    if (!in.next(codeSize)) {
        return ReadOutcome::refused(damagedReason());
    }
    const GifFrame& frame = setup.frame;
    if (!sink.begin({QSize(frame.screenWidth, frame.screenHeight), 1, setup.format, {}})) {
        return ReadOutcome::refused(sink.reason());
    }
    const QRect needed = sink.needed();
    // Past lastRow no pixel lands on a row that is shown.
    const int lastRow = needed.bottom();
    const qint64 rowPixels = std::min(qint64(frame.height), qint64(lastRow) + 1) * frame.width;
    const qint64 decodedPixels =
        frame.interlaced ? qint64(frame.width) * frame.height / 2 + rowPixels / 2 : rowPixels;
    const qint64 shownPixels = sink.reducing() ? qint64(needed.width()) * needed.height() : 0;
    // A decode goes through every pixel before the last one it needs, all earlier passes
    // for an interlaced frame, and a reduced view fills every needed row. A tiny file may
    // claim far more than a map, and its LZW codes may repeat runs of thousands.
    if (!fitsPixelBound(std::max(decodedPixels, shownPixels))) {
        return ReadOutcome::refused(sink.pastDecodeBoundReason());
    }
    // Reduced, rows stream into the sink as they are decoded. Otherwise the canvas's
    // needed part is kept, as Qt keeps its whole canvas.
    const bool streamed = sink.reducing();
    const QPoint bandAt(needed.left(), std::max(0, needed.top() - kMostRepeatedRows));
    QImage band;
    if (!streamed) {
        band = QImage(needed.width(), needed.bottom() + 1 - bandAt.y(), setup.format);
        if (band.isNull()) {
            return ReadOutcome::refused(noMemoryReason());
        }
        band.fill(setup.fill);
    }
    RegionCanvas region(band, bandAt);
    StreamedCanvas rows(sink, setup.fill);
    GifCanvas& canvas = streamed ? static_cast<GifCanvas&>(rows) : region;

    GifFrameDecoder decoder(frame, canvas);
    if (!decoder.start(codeSize)) {
        return ReadOutcome::refused(damagedReason());
    }
    bool anyData = false;
    // A part deep in a frame of rows in order: from the index's nearest state above it.
    if (const GifIndex* index = sink.prepared().gif; index != nullptr && !frame.interlaced) {
        if (const GifIndexPoint* point = index->nearestBefore(needed.top())) {
            in.seek(point->dataAt);
            decoder.resume(point->state);
            anyData = true;
        }
    }
    const Decoded decoded = decodeData(in, decoder, lastRow, file.size(), sink, anyData);
    if (decoded == Decoded::Cancelled) {
        return ReadOutcome::cancelled();
    }
    if (!in.failure().isEmpty()) {
        return ReadOutcome::refused(in.failure());
    }
    if (decoded == Decoded::Damaged || (decoded == Decoded::Cut && !anyData)) {
        return ReadOutcome::refused(damagedReason());
    }
    if (streamed) {
        // Unreached rows of black need no handing over: the sink counts them as black.
        rows.finish(setup.fill != 0 || setup.format != QImage::Format_RGB32);
        return ReadOutcome::shown();
    }
    for (int y = needed.top(); y <= needed.bottom(); ++y) {
        sink.putRow(y, band.constScanLine(y - bandAt.y()));
    }
    return ReadOutcome::shown();
}

} // namespace ravnalo::pictures

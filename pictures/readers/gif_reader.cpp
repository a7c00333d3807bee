#include "pictures/readers/gif_reader.h"

#include "files/read_only_file.h"
#include "pictures/picture_limits.h"
#include "pictures/readers/gif_frame_decoder.h"
#include "pictures/readers/gif_header.h"
#include "pictures/row_sink.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace ravnalo::pictures {

namespace {

// Qt's reader reads the file in blocks of this size, and shows what a damaged frame
// gave only when the damage lies in the file's last block.
constexpr qint64 kQtBlockBytes = 4096;
// The corner: a band of the canvas's top-left, kept whole until the frame's rows are in.
class CornerCanvas : public GifCanvas {
public:
    explicit CornerCanvas(QImage& band) : band_(band) {}
    QRgb* row(int y) override {
        return y < band_.height() ? reinterpret_cast<QRgb*>(band_.scanLine(y)) : nullptr;
    }
    int keptWidth() const override { return band_.width(); }
    void leave(int) override {}
    void repeat(int y, int count, int left, int right) override {
        right = std::min(right, band_.width() - 1);
        if (y >= band_.height() || left > right) {
            return;
        }
        const QRgb* from = reinterpret_cast<const QRgb*>(band_.constScanLine(y)) + left;
        for (int i = 1; i <= count && y + i < band_.height(); ++i) {
            std::memcpy(reinterpret_cast<QRgb*>(band_.scanLine(y + i)) + left, from,
                        std::size_t(right - left + 1) * sizeof(QRgb));
        }
    }

private:
    QImage& band_;
};

// The whole picture: each row goes to the sink as the decoder leaves it. Passes that
// show early rows in the rows below them matter only for a file cut short, and are
// left out here.
class WholeCanvas : public GifCanvas {
public:
    WholeCanvas(RowSink& sink, int height, QRgb fill)
        : sink_(sink), fill_(std::size_t(sink.needed().width()), fill), line_(fill_.size()),
          handed_(std::size_t(height)) {}
    QRgb* row(int y) override {
        if (y >= int(handed_.size()) || handed_[std::size_t(y)]) {
            return nullptr;
        }
        if (y != current_) {
            current_ = y;
            line_ = fill_;
        }
        return line_.data();
    }
    int keptWidth() const override { return int(line_.size()); }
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
        for (std::size_t y = 0; fillMatters && y < handed_.size(); ++y) {
            if (!handed_[y]) {
                hand(int(y), fill_);
            }
        }
    }

private:
    void hand(int y, const std::vector<QRgb>& pixels) {
        handed_[std::size_t(y)] = true;
        sink_.putRow(y, reinterpret_cast<const uchar*>(pixels.data()));
    }

    RowSink& sink_;
    std::vector<QRgb> fill_;
    std::vector<QRgb> line_;
    std::vector<bool> handed_;
    int current_ = -1;
};

enum class Decoded { Complete, Cut, Damaged };

// Feeds the frame's data sub-blocks to the decoder, until their terminator or until no
// pixel to come lands on a row up to stopAfterRow.
Decoded decodeData(GifByteReader& in, GifFrameDecoder& decoder, int stopAfterRow, qint64 fileSize,
                   bool& anyData) {
    uchar size = 0;
    while (in.next(size)) {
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
    // Past lastRow no pixel lands on a row that is shown.
    const bool wholeFit = sink.fit() == PictureFit::Whole;
    const int lastRow =
        wholeFit ? frame.screenHeight - 1 : std::min(frame.screenHeight, kVisibleHeight) - 1;
    const qint64 rowPixels = std::min(qint64(frame.height), qint64(lastRow) + 1) * frame.width;
    const qint64 decodedPixels =
        frame.interlaced ? qint64(frame.width) * frame.height / 2 + rowPixels / 2 : rowPixels;
    const qint64 canvasPixels = wholeFit ? qint64(frame.screenWidth) * frame.screenHeight : 0;
    // A decode goes through every pixel before the last one it needs: the whole canvas
    // for Whole, all earlier passes for an interlaced corner. A tiny file may claim far
    // more than a map, and its LZW codes may repeat runs of thousands.
    if (!fitsPixelBound(std::max(decodedPixels, canvasPixels))) {
        return ReadOutcome::refused(pastDecodeBoundReason(sink.fit()));
    }
    if (!sink.begin({QSize(frame.screenWidth, frame.screenHeight), 1, setup.format, {}})) {
        return ReadOutcome::refused(sink.reason());
    }
    const QRect needed = sink.needed();
    // Whole, larger than the area: rows stream into the sink as they are decoded.
    // Otherwise the canvas's needed part is kept, as Qt keeps its whole canvas.
    const bool whole = sink.fit() == PictureFit::Whole &&
                       (frame.screenWidth > kVisibleWidth || frame.screenHeight > kVisibleHeight);

    QImage band;
    if (!whole) {
        band = QImage(needed.size(), setup.format);
        if (band.isNull()) {
            return ReadOutcome::refused(noMemoryReason());
        }
        band.fill(setup.fill);
    }
    CornerCanvas corner(band);
    WholeCanvas rows(sink, whole ? frame.screenHeight : 0, setup.fill);
    GifCanvas& canvas = whole ? static_cast<GifCanvas&>(rows) : corner;

    GifFrameDecoder decoder(frame, canvas);
    if (!decoder.start(codeSize)) {
        return ReadOutcome::refused(damagedReason());
    }
    bool anyData = false;
    const Decoded decoded = decodeData(in, decoder, lastRow, file.size(), anyData);
    if (!in.failure().isEmpty()) {
        return ReadOutcome::refused(in.failure());
    }
    if (decoded == Decoded::Damaged || (decoded == Decoded::Cut && !anyData)) {
        return ReadOutcome::refused(damagedReason());
    }
    if (whole) {
        // Unreached rows of black need no handing over: the sink counts them as black.
        rows.finish(setup.fill != 0 || setup.format != QImage::Format_RGB32);
        return ReadOutcome::shown();
    }
    for (int y = 0; y < band.height(); ++y) {
        sink.putRow(y, band.constScanLine(y));
    }
    return ReadOutcome::shown();
}

} // namespace ravnalo::pictures

#include "forms/pictures/gif_reader.h"

#include "forms/pictures/gif_frame_decoder.h"
#include "forms/pictures/picture_file.h"
#include "forms/pictures/picture_limits.h"
#include "forms/pictures/row_sink.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace ravnalo::pictures {

namespace {

// What Qt shows for an index past the colour table: white with no alpha.
constexpr QRgb kPastTable = 0x00FFFFFF;
// Qt's reader reads the file in blocks of this size, and shows what a damaged frame
// gave only when the damage lies in the file's last block.
constexpr qint64 kQtBlockBytes = 4096;
// A decode goes through every pixel before the last one it needs: the whole canvas for
// Whole, all earlier passes for an interlaced corner. A 20000 x 15000 map takes about
// 2 s; a tiny file may claim far more, and its LZW codes may repeat runs of thousands.
constexpr qint64 kDecodedPixelLimit = qint64(20000) * 15000;

// Reads a file forward through a buffer of its own.
class ByteReader {
public:
    explicit ByteReader(const PictureFile& file) : file_(file), buffer_(64 * 1024) {}

    // Up to count bytes, at most what is buffered; 0 at the end of the file (or when a
    // read failed: failure() then says why).
    int take(const uchar*& data, int count) {
        if (used_ == buffered_ && !refill()) {
            return 0;
        }
        const int part = std::min(count, buffered_ - used_);
        data = buffer_.data() + used_;
        used_ += part;
        return part;
    }

    bool read(uchar* out, int count) {
        while (count > 0) {
            const uchar* data = nullptr;
            const int part = take(data, count);
            if (part == 0) {
                return false;
            }
            std::memcpy(out, data, std::size_t(part));
            out += part;
            count -= part;
        }
        return true;
    }

    bool next(uchar& byte) { return read(&byte, 1); }

    // The offset in the file of the next byte.
    qint64 offset() const { return bufferOffset_ + used_; }
    const QString& failure() const { return failure_; }

private:
    bool refill() {
        bufferOffset_ += buffered_;
        const qint64 got =
            file_.readAt(bufferOffset_, buffer_.data(), qint64(buffer_.size()), failure_);
        buffered_ = got > 0 ? int(got) : 0;
        used_ = 0;
        return buffered_ > 0;
    }

    const PictureFile& file_;
    std::vector<uchar> buffer_;
    qint64 bufferOffset_ = 0;
    int buffered_ = 0;
    int used_ = 0;
    QString failure_;
};

int little16(const uchar* bytes) {
    return bytes[0] | bytes[1] << 8;
}

// Passes over sub-blocks up to their terminator; false when the file ends first.
bool skipSubBlocks(ByteReader& in) {
    uchar size = 0;
    while (in.next(size) && size != 0) {
        for (int left = size; left > 0;) {
            const uchar* data = nullptr;
            const int part = in.take(data, left);
            if (part == 0) {
                return false;
            }
            left -= part;
        }
    }
    return size == 0;
}

// The state of the file before the first frame's pixels, kept as Qt's reader keeps it:
// its extensions read a shared header buffer, so a block shorter than its kind takes
// the rest from the one before.
struct Header {
    std::array<uchar, 16> hold{};
    int screenWidth = 0;
    int screenHeight = 0;
    bool globalTable = false;
    int globalCount = 0;
    int background = -1;
    std::array<QRgb, 257> globalColours{};
    int transparent = -1;
};

enum class Parsed { Frame, Damaged, Ended };

Parsed readScreen(ByteReader& in, Header& h) {
    uchar bytes[13];
    if (!in.read(bytes, 13)) {
        return Parsed::Ended;
    }
    std::copy(bytes + 6, bytes + 13, h.hold.begin());
    h.screenWidth = little16(bytes + 6);
    h.screenHeight = little16(bytes + 8);
    h.globalTable = (bytes[10] & 0x80) != 0;
    h.globalCount = 2 << (bytes[10] & 0x07);
    h.background = h.globalTable ? bytes[11] : -1;
    h.globalColours[std::size_t(h.globalCount)] = kPastTable;
    for (int i = 0; h.globalTable && i < h.globalCount; ++i) {
        uchar rgb[3];
        if (!in.read(rgb, 3)) {
            return Parsed::Ended;
        }
        h.globalColours[std::size_t(i)] = qRgb(rgb[0], rgb[1], rgb[2]);
    }
    return Parsed::Frame;
}

// A block whose size comes first, read into the header buffer from hold[0] on (at most
// kept bytes of it); false when the file ends first.
bool readSizedBlock(ByteReader& in, Header& h, int kept, int first = 0) {
    uchar size = 0;
    if (!in.next(size)) {
        return false;
    }
    h.hold[std::size_t(first)] = size;
    for (int count = 1; count <= size; ++count) {
        uchar byte = 0;
        if (!in.next(byte)) {
            return false;
        }
        if (count < kept) {
            h.hold[std::size_t(first + count)] = byte;
        }
    }
    return true;
}

Parsed readExtension(ByteReader& in, Header& h) {
    uchar label = 0;
    if (!in.next(label)) {
        return Parsed::Ended;
    }
    if (label == 0xF9) { // graphic control: the transparent index
        if (!readSizedBlock(in, h, 5)) {
            return Parsed::Ended;
        }
        h.transparent = (h.hold[1] & 0x01) != 0 ? h.hold[4] : -1;
    } else if (label == 0xFF) { // application: the loop count of an animation
        if (!readSizedBlock(in, h, 11)) {
            return Parsed::Ended;
        }
        if (std::memcmp(h.hold.data() + 1, "NETSCAPE", 8) == 0) {
            uchar size = 0;
            if (!in.next(size)) {
                return Parsed::Ended;
            }
            if (size == 0) {
                return Parsed::Frame;
            }
            for (int count = 0; count < size; ++count) {
                uchar byte = 0;
                if (!in.next(byte)) {
                    return Parsed::Ended;
                }
                if (count < 3) {
                    h.hold[std::size_t(count)] = byte;
                }
            }
        }
    }
    return skipSubBlocks(in) ? Parsed::Frame : Parsed::Ended;
}

// Reads up to the first image descriptor (whose nine bytes are then in hold[1..9]).
Parsed readToFirstFrame(ByteReader& in, Header& h) {
    Parsed parsed = readScreen(in, h);
    while (parsed == Parsed::Frame) {
        uchar introducer = 0;
        if (!in.next(introducer)) {
            return Parsed::Ended;
        }
        h.hold[0] = introducer;
        if (introducer == ',') {
            return in.read(h.hold.data() + 1, 9) ? Parsed::Frame : Parsed::Ended;
        }
        if (introducer != '!') {
            return Parsed::Damaged; // the trailer, or garbage, before any frame
        }
        parsed = readExtension(in, h);
    }
    return parsed;
}

// The colour Qt shows for an index, with the table it has at that moment.
QRgb colourOf(int index, const QRgb* table, int count, int transparent) {
    QRgb colour = index > count ? kPastTable : table != nullptr ? table[index] : 0;
    if (index == transparent) {
        colour &= kPastTable;
    }
    return colour;
}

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

struct FrameSetup {
    GifFrame frame;
    QImage::Format format = QImage::Format_RGB32;
    QRgb fill = 0; // what the canvas holds where the frame leaves it
};

// The first frame's place and colours from its descriptor (and its local colour
// table, read here), as Qt's reader takes them.
bool setUpFrame(ByteReader& in, Header& h, FrameSetup& setup) {
    const uchar* d = h.hold.data() + 1;
    GifFrame& f = setup.frame;
    f.left = little16(d);
    f.top = little16(d + 2);
    f.width = little16(d + 4);
    f.height = little16(d + 6);
    // Qt disbelieves a screen ten times larger than a frame of up to 16384.
    if (h.screenWidth / 10 > std::max(f.width, 16384)) {
        h.screenWidth = -1;
    }
    if (h.screenHeight / 10 > std::max(f.height, 16384)) {
        h.screenHeight = -1;
    }
    f.screenWidth = h.screenWidth > 0 ? h.screenWidth : f.left + f.width;
    f.screenHeight = h.screenHeight > 0 ? h.screenHeight : f.top + f.height;
    f.interlaced = (d[8] & 0x40) != 0;
    f.transparent = h.transparent >= 0;
    setup.format = f.transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32;

    const bool localTable = (d[8] & 0x80) != 0;
    const int count = localTable ? 2 << (d[8] & 0x07) : h.globalCount;
    // A local table is not read yet when Qt fills the canvas: its colours are unset.
    std::array<QRgb, 257> local{};
    local[std::size_t(count)] = kPastTable;
    const QRgb* table = localTable      ? local.data()
                        : h.globalTable ? h.globalColours.data()
                                        : nullptr;
    if (f.left != 0 || f.top != 0 || f.width < f.screenWidth || f.height < f.screenHeight) {
        const int index = h.transparent >= 0 ? h.transparent : h.background;
        if (index >= 0) {
            setup.fill = colourOf(index, table, count, h.transparent);
        }
    }
    for (int i = 0; localTable && i < count; ++i) {
        uchar rgb[3];
        if (!in.read(rgb, 3)) {
            return false;
        }
        local[std::size_t(i)] = qRgb(rgb[0], rgb[1], rgb[2]);
    }
    for (int i = 0; i < 256; ++i) {
        f.colours[std::size_t(i)] = colourOf(i, table, count, h.transparent);
    }
    return true;
}

enum class Decoded { Complete, Cut, Damaged };

// Feeds the frame's data sub-blocks to the decoder, until their terminator or until no
// pixel to come lands on a row up to stopAfterRow.
Decoded decodeData(ByteReader& in, GifFrameDecoder& decoder, int stopAfterRow, qint64 fileSize,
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

ReadOutcome readGif(const PictureFile& file, RowSink& sink) {
    ByteReader in(file);
    Header header;
    const Parsed parsed = readToFirstFrame(in, header);
    FrameSetup setup;
    if (parsed != Parsed::Frame || !setUpFrame(in, header, setup)) {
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
    if (std::max(decodedPixels, canvasPixels) > kDecodedPixelLimit) {
        return ReadOutcome::refused(tooLargeReason());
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

#include "pictures/readers/gif_header.h"

#include "files/read_only_file.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace ravnalo::pictures {

namespace {

// What Qt shows for an index past the colour table: white with no alpha.
constexpr QRgb kPastTable = 0x00FFFFFF;

int little16(const uchar* bytes) {
    return bytes[0] | bytes[1] << 8;
}

// Passes over sub-blocks up to their terminator; false when the file ends first.
bool skipSubBlocks(GifByteReader& in) {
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

Parsed readScreen(GifByteReader& in, Header& h) {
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
bool readSizedBlock(GifByteReader& in, Header& h, int kept, int first = 0) {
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

Parsed readExtension(GifByteReader& in, Header& h) {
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
Parsed readToFirstFrame(GifByteReader& in, Header& h) {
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

// The first frame's place and colours from its descriptor (and its local colour
// table, read here), as Qt's reader takes them.
bool setUpFrame(GifByteReader& in, Header& h, GifFrameSetup& setup) {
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

} // namespace

int GifByteReader::take(const uchar*& data, int count) {
    if (used_ == buffered_ && !refill()) {
        return 0;
    }
    const int part = std::min(count, buffered_ - used_);
    data = buffer_.data() + used_;
    used_ += part;
    return part;
}

bool GifByteReader::read(uchar* out, int count) {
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

bool GifByteReader::refill() {
    bufferOffset_ += buffered_;
    const qint64 got =
        file_.readAt(bufferOffset_, buffer_.data(), qint64(buffer_.size()), failure_);
    buffered_ = got > 0 ? int(got) : 0;
    used_ = 0;
    return buffered_ > 0;
}

bool readFirstFrameHeader(GifByteReader& in, GifFrameSetup& setup) {
    Header header;
    return readToFirstFrame(in, header) == Parsed::Frame && setUpFrame(in, header, setup);
}

} // namespace ravnalo::pictures

#include "pictures/readers/bmp_reader.h"

#include "files/read_only_file.h"
#include "pictures/file_rows.h"
#include "pictures/packed_pixels.h"
#include "pictures/picture_limits.h"
#include "pictures/row_sink.h"

#include <QImage>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace ravnalo::pictures {

namespace {

constexpr int kFileHeader = 14;
constexpr int kInfoHeader = 40;
constexpr int kCompressionNone = 0;
constexpr int kCompressionBitfields = 3;

quint32 little16(const uchar* p) {
    return quint32(p[0]) | quint32(p[1]) << 8;
}

quint32 little32(const uchar* p) {
    return little16(p) | little16(p + 2) << 16;
}

// One channel of a packed pixel: its bits under mask, brought to 8 bits as Qt's reader
// brings them, by a whole factor: 5 bits become 0 to 248, more than 8 bits become 0.
struct Channel {
    quint32 mask = 0;
    int shift = 0;
    quint32 scale = 0;

    static Channel of(quint32 mask) {
        Channel c;
        c.mask = mask;
        while (mask != 0 && (mask & 1) == 0) {
            mask >>= 1;
            ++c.shift;
        }
        c.scale = mask == 0xFFFFFFFFu ? 0 : 256 / (mask + 1);
        return c;
    }

    int level(quint32 pixel) const { return int(((pixel & mask) >> shift) * scale); }
};

struct BmpLayout {
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bitCount = 0;
    qint64 stride = 0;
    qint64 dataStart = 0;
    Channel red, green, blue, alpha;
    bool hasAlpha = false;
    bool plainBytes = false; // 24 or 32 bits without masks
    QList<QRgb> colours;
};

// Turns the bytes of one stored row, from column first, into the sink's format.
void convertRow(const BmpLayout& bmp, const uchar* bytes, int first, int count, uchar* out) {
    switch (bmp.bitCount) {
    case 1:
    case 4: {
        const int perByte = 8 / bmp.bitCount;
        const int mask = (1 << bmp.bitCount) - 1;
        for (int k = 0; k < count; ++k) {
            const int x = first + k;
            const int inByte = x % perByte;
            const int byte = x / perByte - first / perByte;
            out[k] = uchar((bytes[byte] >> (8 - bmp.bitCount * (inByte + 1))) & mask);
        }
        return;
    }
    case 8:
        std::memcpy(out, bytes, std::size_t(count));
        return;
    default:
        break;
    }
    const int size = bmp.bitCount / 8;
    auto* pixels = reinterpret_cast<QRgb*>(out);
    if (bmp.plainBytes) {
        bgrToRgb32(bytes, count, size, pixels);
        return;
    }
    for (int k = 0; k < count; ++k) {
        const uchar* p = bytes + std::size_t(k) * std::size_t(size);
        const quint32 word = size == 2   ? little16(p)
                             : size == 3 ? (little16(p) | quint32(p[2]) << 16)
                                         : little32(p);
        pixels[k] =
            qRgba(int(bmp.red.level(word)), int(bmp.green.level(word)), int(bmp.blue.level(word)),
                  bmp.hasAlpha ? int(bmp.alpha.level(word)) : 0xFF);
    }
}

// Parses the headers as far as the reader of ours takes them; anything else (RLE, old
// OS/2 headers, odd header sizes) is left to Qt's reader.
ReadOutcome parse(const files::ReadOnlyFile& file, BmpLayout& bmp) {
    uchar head[kFileHeader + 124 + 4 * 256] = {};
    QString reason;
    const qint64 got = file.readAt(0, head, sizeof head, reason);
    if (got < 0) {
        return ReadOutcome::refused(reason);
    }
    if (got < kFileHeader + kInfoHeader) {
        return ReadOutcome::handToQt();
    }
    const quint32 offset = little32(head + 10);
    const quint32 headerSize = little32(head + 14);
    const uchar* info = head + kFileHeader;
    const qint32 width = qint32(little32(info + 4));
    const qint32 height = qint32(little32(info + 8));
    const quint32 planes = little16(info + 12);
    bmp.bitCount = int(little16(info + 14));
    const quint32 compression = little32(info + 16);
    const quint32 coloursUsed = little32(info + 32);

    const bool indexed = bmp.bitCount == 1 || bmp.bitCount == 4 || bmp.bitCount == 8;
    const bool packed = bmp.bitCount == 16 || bmp.bitCount == 24 || bmp.bitCount == 32;
    const bool headerOurs =
        headerSize == 40 || (!indexed && (headerSize == 108 || headerSize == 124));
    const bool compressionOurs =
        compression == kCompressionNone ||
        (compression == kCompressionBitfields && (bmp.bitCount == 16 || bmp.bitCount == 32));
    if (!headerOurs || planes != 1 || !(indexed || packed) || !compressionOurs) {
        return ReadOutcome::handToQt();
    }
    if (width <= 0 || height == 0 || height == std::numeric_limits<qint32>::min()) {
        return ReadOutcome::refused(damagedReason());
    }
    bmp.width = width;
    bmp.topDown = height < 0;
    bmp.height = height < 0 ? -height : height;
    bmp.stride = (qint64(bmp.width) * bmp.bitCount + 31) / 32 * 4;

    // Where Qt's reader looks for the colour table and, failing a sane offset, the rows.
    qint64 position = kFileHeader + kInfoHeader;
    if (indexed) {
        const quint32 colours = coloursUsed != 0 ? coloursUsed : 1u << bmp.bitCount;
        if (colours > 256) {
            return ReadOutcome::refused(damagedReason());
        }
        // The file must go on past the table.
        if (got <= position + qint64(colours) * 4) {
            return ReadOutcome::refused(damagedReason());
        }
        for (quint32 i = 0; i < colours; ++i) {
            const uchar* entry = head + position + i * 4;
            bmp.colours.append(qRgb(entry[2], entry[1], entry[0]));
        }
        // Qt's decode gives an index past a short table no colour: it shows as transparent.
        while (bmp.colours.size() < 256) {
            bmp.colours.append(0);
        }
        position += qint64(colours) * 4;
    } else if (compression == kCompressionBitfields) {
        // The masks follow the 40-byte header, or are its continuation in V4 and V5.
        if (got < kFileHeader + std::max<qint64>(headerSize, kInfoHeader + 12)) {
            return ReadOutcome::refused(damagedReason());
        }
        const uchar* masks = head + kFileHeader + kInfoHeader;
        bmp.red = Channel::of(little32(masks));
        bmp.green = Channel::of(little32(masks + 4));
        bmp.blue = Channel::of(little32(masks + 8));
        if (headerSize >= 108) {
            bmp.alpha = Channel::of(little32(masks + 12));
            bmp.hasAlpha = bmp.alpha.mask != 0;
        }
    } else if (bmp.bitCount == 16) {
        bmp.red = Channel::of(0x7C00);
        bmp.green = Channel::of(0x03E0);
        bmp.blue = Channel::of(0x001F);
    } else {
        bmp.plainBytes = true;
        bmp.red = Channel::of(0xFF0000);
        bmp.green = Channel::of(0x00FF00);
        bmp.blue = Channel::of(0x0000FF);
    }
    bmp.dataStart = qint64(offset) > position ? qint64(offset) : position;
    // Every row's offset must be a number.
    if (bmp.stride > (std::numeric_limits<qint64>::max() - bmp.dataStart) / bmp.height) {
        return ReadOutcome::refused(tooLargeReason());
    }
    return ReadOutcome::shown();
}

} // namespace

ReadOutcome readBmp(const files::ReadOnlyFile& file, RowSink& sink) {
    BmpLayout bmp;
    const ReadOutcome parsed = parse(file, bmp);
    if (parsed.kind != ReadOutcome::Kind::Shown) {
        return parsed;
    }
    const bool indexed = bmp.bitCount <= 8;
    // 24-bit rows without masks are Qt's BGR888 as they stand: a reduced view takes them
    // without any conversion. At natural size they are turned into RGB32 words here,
    // faster than Qt's conversion of the part shown would.
    const bool asStored = bmp.plainBytes && bmp.bitCount == 24 &&
                          sink.viewFor(QSize(bmp.width, bmp.height)).scale > 1;
    const QImage::Format format = indexed        ? QImage::Format_Indexed8
                                  : asStored     ? QImage::Format_BGR888
                                  : bmp.hasAlpha ? QImage::Format_ARGB32
                                                 : QImage::Format_RGB32;
    if (!sink.begin({QSize(bmp.width, bmp.height), 1, format, bmp.colours})) {
        return ReadOutcome::refused(sink.reason());
    }
    // Qt's reader reads rows of 1 and 8 bits straight into its picture, so a row cut
    // short shows what the file holds of it; the other depths go through a row buffer,
    // and a row cut short (even in its padding) shows nothing.
    const CutRow cutRow =
        bmp.bitCount == 1 || bmp.bitCount == 8 ? CutRow::ShownAsFar : CutRow::Dropped;
    const RowsInFile rows{bmp.dataStart, bmp.stride, bmp.height, bmp.topDown, bmp.bitCount, cutRow};
    QString reason;
    RowConverter convert;
    if (!asStored) {
        convert = [&bmp](const uchar* bytes, int first, int count, uchar* out) {
            convertRow(bmp, bytes, first, count, out);
        };
    }
    const int delivered = deliverNeededRows(file, rows, sink, convert, reason);
    if (delivered == kRowsCancelled) {
        return ReadOutcome::cancelled();
    }
    if (delivered < 0) {
        return ReadOutcome::refused(reason);
    }
    // A file cut short shows what it holds, as Qt's reader shows it; one that holds
    // none of the rows needed is no picture.
    return delivered > 0 ? ReadOutcome::shown() : ReadOutcome::refused(damagedReason());
}

} // namespace ravnalo::pictures

/*
 * Assembles WebP files from RIFF chunks. Qt encodes pictures as still files, imageChunks() cuts
 * their image data out, and webpFile() wraps it again with an extended header plus EXIF or
 * animation frames. chunk() and riff() write the size fields and padding, so callers pass bare
 * payloads. Two functions write VP8L data by hand instead, one with a complete picture and one
 * with just a header.
 */
#include "tests/support/webp_samples.h"

#include "tests/support/picture_samples.h"

#include <QImage>
#include <QPoint>
#include <QRect>

#include <cmath>
#include <cstdlib>

namespace ravnalo::samples {

namespace {

void putLittle(QByteArray& out, quint32 value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// The size field leaves out the padding byte that keeps chunks at even offsets: 5 bytes of payload
// give a size of 5 and 14 bytes in all.
QByteArray chunk(const char* tag, const QByteArray& payload) {
    QByteArray out(tag, 4);
    putLittle(out, quint32(payload.size()), 4);
    out += payload;
    if (payload.size() % 2 != 0) {
        out += '\0';
    }
    return out;
}

// The size counts "WEBP" and the chunks, but not the eight bytes up to its own end.
QByteArray riff(const QByteArray& chunks) {
    QByteArray out("RIFF");
    putLittle(out, quint32(4 + chunks.size()), 4);
    return out + "WEBP" + chunks;
}

constexpr quint32 kAnimationFlag = 0x02;
constexpr quint32 kExifFlag = 0x08;
constexpr quint32 kAlphaFlag = 0x10;

// Ten payload bytes: the flags, then width and height less one in 24 bits each, so 16 is stored as
// 15. imageChunks() relies on this length.
QByteArray extendedHeader(quint32 flags, int width, int height) {
    QByteArray payload;
    putLittle(payload, flags, 4);
    putLittle(payload, quint32(width - 1), 3);
    putLittle(payload, quint32(height - 1), 3);
    return chunk("VP8X", payload);
}

// The image chunks (ALPH and VP8, or VP8L) of a still WebP.
QByteArray imageChunks(const QByteArray& still) {
    // Skips the 12 bytes of RIFF header, then a VP8X chunk of 8 + 10 if the encoder wrote one; the
    // image has to follow it directly.
    QByteArray chunks = still.mid(12);
    if (chunks.startsWith("VP8X")) {
        chunks = chunks.mid(8 + 10);
    }
    return chunks;
}

QByteArray exifChunk(int orientation) {
    // The length is given because the bytes hold NULs, where a plain C string would end. With the
    // orientation and six zeros the payload is 26 bytes, even, so chunk() adds no padding.
    QByteArray tiff("MM\0*\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0", 19);
    tiff += static_cast<char>(orientation);
    tiff += QByteArray(6, '\0');
    return chunk("EXIF", tiff);
}

// Offsets are stored halved, so x and y must be even to survive: (10, 6) is written as 5 and 3.
// Flag 0x02 turns blending off.
QByteArray frameChunk(QRect rect, bool blend, const QByteArray& still) {
    QByteArray payload;
    putLittle(payload, quint32(rect.x() / 2), 3);
    putLittle(payload, quint32(rect.y() / 2), 3);
    putLittle(payload, quint32(rect.width() - 1), 3);
    putLittle(payload, quint32(rect.height() - 1), 3);
    putLittle(payload, 100, 3); // duration, ms
    payload += static_cast<char>(blend ? 0x00 : 0x02);
    return chunk("ANMF", payload + imageChunks(still));
}

// Land and sea on either side of a wavy coast, a dark coastline and a grid.
QImage mapImage(QSize size, bool alpha) {
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const double coast =
                size.height() * (0.45 + 0.1 * std::sin(x * 0.01) + 0.03 * std::sin(x * 0.13));
            const double distance = y - coast;
            QRgb colour = std::abs(distance) <= 2 ? qRgb(30, 30, 30)
                          : distance < 0          ? qRgb(232, 220, 180 + (x + y) % 24)
                                                  : qRgb(150, 190 + (x / 7 + y / 5) % 16, 230);
            if (x % 500 < 2 || y % 500 < 2) {
                colour = qRgb(qRed(colour) / 2, qGreen(colour) / 2, qBlue(colour) / 2);
            }
            // Alpha climbs from 0 at the left edge to just under 255: at a width of 16 the last
            // column gets 15 * 255 / 16 = 239.
            row[x] = alpha ? (colour & 0xFFFFFF) | quint32(x * 255 / size.width()) << 24 : colour;
        }
    }
    return alpha ? image : image.convertToFormat(QImage::Format_RGB32);
}

QImage frameImage(QSize size, const WebpRecipe& r) {
    if (r.map) {
        return mapImage(size, r.alpha);
    }
    return pattern(size.width(), size.height(),
                   r.alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

// Bits packed from the lowest of each byte up, as VP8L reads them.
class LowBitsFirst {
public:
    // A new byte starts at every eighth bit, and bits left over in the last one stay 0. A field
    // may span bytes.
    void put(quint32 value, int bits) {
        for (int i = 0; i < bits; ++i, ++count_) {
            if (count_ % 8 == 0) {
                bytes_ += '\0';
            }
            if ((value >> i) & 1) {
                bytes_[count_ / 8] = char(uchar(bytes_[count_ / 8]) | uchar(1 << (count_ % 8)));
            }
        }
    }
    const QByteArray& bytes() const { return bytes_; }

private:
    QByteArray bytes_;
    qint64 count_ = 0;
};

} // namespace

// The header takes 43 bits and the five codes 11 each, 98 in all or 13 bytes. The chunk header, a
// padding byte and the 12 bytes of RIFF make that 34. Width and height must be 1 to 16384 to fit
// 14 bits.
QByteArray losslessWebpOfOneColour(int width, int height, QRgb colour) {
    LowBitsFirst bits;
    bits.put(0x2F, 8); // the VP8L signature
    bits.put(quint32(width - 1), 14);
    bits.put(quint32(height - 1), 14);
    bits.put(0, 1); // no alpha
    bits.put(0, 3); // version 0
    bits.put(0, 1); // no transform
    bits.put(0, 1); // no colour cache
    bits.put(0, 1); // no meta prefix codes
    // Green, red, blue, alpha and distance: each a simple code of one symbol, which takes
    // no bits to read.
    for (const quint32 symbol :
         {quint32(qGreen(colour)), quint32(qRed(colour)), quint32(qBlue(colour)), 255u, 0u}) {
        bits.put(1, 1); // simple code
        bits.put(0, 1); // of one symbol
        bits.put(1, 1); // in 8 bits
        bits.put(symbol, 8);
    }
    return riff(chunk("VP8L", bits.bytes()));
}

QByteArray webpFile(const WebpRecipe& r) {
    using Frame = WebpRecipe::Frame;
    const QSize canvas(r.width, r.height);
    if (r.frame == Frame::Still) {
        const QByteArray still = encoded(frameImage(canvas, r), "webp", r.quality);
        // Without an orientation Qt's own file is returned as it is. An EXIF chunk needs the
        // extended header to announce it, so the file is rebuilt around the same image data.
        if (r.orientation == 0 || still.isEmpty()) {
            return still;
        }
        const quint32 flags = kExifFlag | (r.alpha ? kAlphaFlag : 0);
        return riff(extendedHeader(flags, r.width, r.height) + imageChunks(still) +
                    exifChunk(r.orientation));
    }
    QRect first(QPoint(0, 0), canvas);
    // A 100 x 80 canvas gets a 70 x 60 inset at (10, 6); max() keeps at least one pixel on small
    // canvases. Beside needs a canvas at least 660 wide to hold its frame.
    if (r.frame == Frame::Inset || r.frame == Frame::InsetInPlace) {
        first = QRect(10, 6, std::max(1, r.width - 30), std::max(1, r.height - 20));
    } else if (r.frame == Frame::Beside) {
        first = QRect(640, 0, 20, std::max(1, r.height / 2));
    }
    const QByteArray firstStill = encoded(frameImage(first.size(), r), "webp", r.quality);
    const QByteArray second = encoded(pattern(4, 4), "webp", r.quality);
    if (firstStill.isEmpty() || second.isEmpty()) {
        return {};
    }
    QByteArray animation;
    putLittle(animation, 0xFF2040A0, 4); // background colour, which Qt does not use
    putLittle(animation, 0, 2);          // loop for ever
    const quint32 flags = kAnimationFlag | (r.alpha ? kAlphaFlag : 0);
    return riff(extendedHeader(flags, r.width, r.height) + chunk("ANIM", animation) +
                frameChunk(first, r.frame != Frame::InsetInPlace, firstStill) +
                frameChunk(QRect(0, 0, 4, 4), true, second));
}

QByteArray webpClaiming(int width, int height) {
    // VP8L: signature, 14 bits of width - 1, 14 of height - 1, alpha, version 0.
    const quint32 bits = quint32(width - 1) | quint32(height - 1) << 14;
    QByteArray lossless(1, '\x2F');
    putLittle(lossless, bits, 4);
    lossless += QByteArray(16, '\0');
    return riff(chunk("VP8L", lossless));
}

QByteArray webpWithEmptyChunks(int count) {
    const QByteArray still = encoded(pattern(32, 16), "webp", 50);
    QByteArray empties;
    for (int i = 0; i < count; ++i) {
        empties += chunk("JUNK", {});
    }
    // The 32 x 16 in the header has to match the pattern encoded above. Each empty chunk adds
    // eight bytes, a tag and a size of 0.
    return riff(extendedHeader(0, 32, 16) + empties + imageChunks(still));
}

} // namespace ravnalo::samples

#include "tests/support/picture_samples.h"
#include "tests/support/deflated_zeros.h"

#include "tests/support/gif_samples.h"

#include <QBuffer>
#include <QImageWriter>

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <bit>

namespace ravnalo::samples {

namespace {

void putLittle16(QByteArray& out, quint32 value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void putLittle32(QByteArray& out, quint32 value) {
    putLittle16(out, value & 0xFFFF);
    putLittle16(out, value >> 16);
}

void putBig16(QByteArray& out, quint32 value) {
    out += static_cast<char>((value >> 8) & 0xFF);
    out += static_cast<char>(value & 0xFF);
}

void putBig32(QByteArray& out, quint32 value) {
    putBig16(out, value >> 16);
    putBig16(out, value & 0xFFFF);
}

quint32 crc32(const QByteArray& data) {
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : data) {
        crc ^= static_cast<uchar>(byte);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// Index into the 6 x 6 x 6 colour cube.
int cubeIndex(QRgb colour) {
    const auto level = [](int c) { return (c * 5 + 127) / 255; };
    return level(qRed(colour)) * 36 + level(qGreen(colour)) * 6 + level(qBlue(colour));
}

// LZW without compression: a clear code before the table would grow past nine-bit
// codes, so that every code is a pixel and every decoder agrees.
QByteArray gifPixels(const QList<int>& indices) {
    constexpr int kClear = 256;
    constexpr int kEnd = 257;
    constexpr int kCodesPerClear = 250;
    GifCodeWriter writer;
    int sinceClear = kCodesPerClear;
    for (const int index : indices) {
        if (sinceClear == kCodesPerClear) {
            writer.put(kClear, 9);
            sinceClear = 0;
        }
        writer.put(index, 9);
        ++sinceClear;
    }
    writer.put(kEnd, 9);
    QByteArray out(1, 8); // minimum code size
    out += writer.blocks();
    return out;
}

QByteArray gifFrame(int left, int top, int width, int height, const QList<int>& indices) {
    QByteArray out("\x21\xF9\x04\x00\x01\x00\x00\x00", 8); // control: no disposal, 10 ms
    out += '\x2C';
    putLittle16(out, left);
    putLittle16(out, top);
    putLittle16(out, width);
    putLittle16(out, height);
    out += '\0'; // no local colour table, not interlaced
    out += gifPixels(indices);
    return out;
}

QByteArray pngChunk(const char* type, const QByteArray& data) {
    QByteArray body(type, 4);
    body += data;
    QByteArray out;
    putBig32(out, static_cast<quint32>(data.size()));
    out += body;
    putBig32(out, crc32(body));
    return out;
}

// A directory entry of a little-endian TIFF. A single SHORT is stored in the first
// half of the value field; anything else is a LONG or the offset of the values.
struct TiffEntry {
    quint16 tag;
    quint16 type; // 3 SHORT, 4 LONG
    quint32 count;
    quint32 value;
};

// Where the data after a directory of entries entries starts.
constexpr quint32 tiffDataOffset(quint32 entries) {
    return 8 + 2 + entries * 12 + 4;
}

// The header, one directory at offset 8, and then data at tiffDataOffset.
QByteArray tiffFile(const QList<TiffEntry>& entries, const QByteArray& data) {
    QByteArray out("II*\0", 4);
    putLittle32(out, 8);
    putLittle16(out, static_cast<quint32>(entries.size()));
    for (const TiffEntry& e : entries) {
        putLittle16(out, e.tag);
        putLittle16(out, e.type);
        putLittle32(out, e.count);
        if (e.type == 3 && e.count == 1) {
            putLittle16(out, e.value);
            putLittle16(out, 0);
        } else {
            putLittle32(out, e.value);
        }
    }
    putLittle32(out, 0); // no further directory
    return out + data;
}

// size bytes of 0x80 as a zlib stream. Runs compress best as matches one byte back.
QByteArray deflatedGrey(qint64 size) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15, 9, Z_RLE) != Z_OK) {
        return {};
    }
    const QByteArray chunk(1 << 20, '\x80');
    char buffer[1 << 16];
    QByteArray out;
    int flush = Z_NO_FLUSH;
    while (flush != Z_FINISH) {
        const qint64 now = std::min<qint64>(size, chunk.size());
        size -= now;
        flush = size == 0 ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = reinterpret_cast<const Bytef*>(chunk.constData());
        stream.avail_in = static_cast<uInt>(now);
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer);
            stream.avail_out = sizeof buffer;
            deflate(&stream, flush);
            out.append(buffer, static_cast<qsizetype>(sizeof buffer - stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return out;
}

QByteArray jpegSegment(uchar marker, const QByteArray& body) {
    QByteArray out("\xFF", 1);
    out += static_cast<char>(marker);
    putBig16(out, static_cast<quint32>(body.size() + 2));
    return out + body;
}

// Entropy-coded JPEG data: most significant bit first, a zero byte after every 0xFF,
// the last byte filled up with ones.
class JpegBitWriter {
public:
    void put(quint32 bits, int count) {
        for (int i = count - 1; i >= 0; --i) {
            byte_ = static_cast<quint8>(byte_ << 1 | ((bits >> i) & 1));
            if (++filled_ == 8) {
                data_ += static_cast<char>(byte_);
                if (byte_ == 0xFF) {
                    data_ += '\0';
                }
                byte_ = 0;
                filled_ = 0;
            }
        }
    }
    QByteArray finished() {
        if (filled_ > 0) {
            put(0xFF, 8 - filled_);
        }
        return data_;
    }

private:
    QByteArray data_;
    quint8 byte_ = 0;
    int filled_ = 0;
};

// A scan of one component over coefficients first to last, without refinement.
QByteArray jpegScan(char component, int first, int last, const QByteArray& data) {
    QByteArray header(1, '\1');
    header += component;
    header += '\0'; // Huffman tables 0 and 0
    header += static_cast<char>(first);
    header += static_cast<char>(last);
    header += '\0';
    return jpegSegment(0xDA, header) + data;
}

} // namespace

QImage pattern(int width, int height, QImage::Format format) {
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int alpha =
                format == QImage::Format_ARGB32 ? (x * 255 / std::max(1, width - 1)) : 255;
            image.setPixel(
                x, y, qRgba((x * 40) % 256, (y * 60) % 256, ((x / 4 + y / 4) % 2) * 255, alpha));
        }
    }
    return format == QImage::Format_ARGB32 ? image : image.convertToFormat(format);
}

QByteArray encoded(const QImage& image, const char* format, int quality, int compression,
                   bool progressive) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (quality != -1) {
        writer.setQuality(quality);
    }
    if (compression != -1) {
        writer.setCompression(compression);
    }
    writer.setProgressiveScanWrite(progressive);
    if (!writer.write(image)) {
        return {};
    }
    return bytes;
}

QByteArray gif(const QImage& image, int frames) {
    QByteArray out("GIF89a");
    putLittle16(out, image.width());
    putLittle16(out, image.height());
    out += '\xF7'; // a global table of 256 colours
    out += '\0';
    out += '\0';
    for (int i = 0; i < 256; ++i) {
        const int index = std::min(i, 215);
        out += static_cast<char>(index / 36 * 51);
        out += static_cast<char>(index / 6 % 6 * 51);
        out += static_cast<char>(index % 6 * 51);
    }
    if (frames > 1) {
        out += QByteArray("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    }
    QList<int> indices;
    indices.reserve(image.width() * image.height());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            indices.append(cubeIndex(image.pixel(x, y)));
        }
    }
    out += gifFrame(0, 0, image.width(), image.height(), indices);
    for (int k = 1; k < frames; ++k) {
        out += gifFrame(k % image.width(), k / image.width() % image.height(), 1, 1, {k % 216});
    }
    out += '\x3B';
    return out;
}

QByteArray plainNetpbm(const QImage& image, char kind) {
    QByteArray out = QByteArray("P") + kind + '\n' + QByteArray::number(image.width()) + ' ' +
                     QByteArray::number(image.height()) + '\n';
    if (kind != '1') {
        out += "255\n";
    }
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (kind == '1') {
                out += qGray(c) < 128 ? "1 " : "0 ";
            } else if (kind == '2') {
                out += QByteArray::number(qGray(c)) + ' ';
            } else {
                out += QByteArray::number(qRed(c)) + ' ' + QByteArray::number(qGreen(c)) + ' ' +
                       QByteArray::number(qBlue(c)) + ' ';
            }
        }
        out += '\n';
    }
    return out;
}

QByteArray pngClaiming(quint32 width, quint32 height, bool adam7, int colourType) {
    QByteArray header;
    putBig32(header, width);
    putBig32(header, height);
    header += char(8); // 8-bit samples
    header += char(colourType);
    header += QByteArray(2, '\0');
    header += char(adam7 ? 1 : 0);
    // A few rows of real data, far fewer than claimed.
    const QByteArray rows = qCompress(QByteArray(4 * 64, '\x40')).mid(4);
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", rows) +
           pngChunk("IEND", {});
}

QByteArray pngOfZeros(quint32 width, quint32 height, int colourType, int bitDepth) {
    const int channels = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
    const qint64 rowBytes = (qint64(width) * channels * bitDepth + 7) / 8;
    QByteArray header;
    putBig32(header, width);
    putBig32(header, height);
    header += char(bitDepth);
    header += char(colourType);
    header += QByteArray(3, '\0'); // deflate, adaptive filters, no interlacing
    // Each row is its filter byte (0, none) and its zeros.
    const QByteArray rows = deflatedZeros(qint64(height) * (rowBytes + 1), qint64(1) << 20);
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", rows) +
           pngChunk("IEND", {});
}

QByteArray jpegClaiming(quint16 width, quint16 height) {
    QByteArray bytes = encoded(pattern(16, 16), "jpeg", 90);
    // Start of frame: marker, length (2), precision (1), height (2), width (2).
    const qsizetype frame = bytes.indexOf(QByteArray("\xFF\xC0", 2));
    if (frame < 0) {
        return {};
    }
    bytes[frame + 5] = static_cast<char>(height >> 8);
    bytes[frame + 6] = static_cast<char>(height & 0xFF);
    bytes[frame + 7] = static_cast<char>(width >> 8);
    bytes[frame + 8] = static_cast<char>(width & 0xFF);
    return bytes;
}

QByteArray tiffClaiming(quint32 width, quint32 height) {
    // One strip of 64 grey bytes.
    constexpr quint32 kStrip = tiffDataOffset(9);
    return tiffFile(
        {
            {256, 4, 1, width},
            {257, 4, 1, height},
            {258, 3, 1, 8},
            {259, 3, 1, 1},
            {262, 3, 1, 1},
            {273, 4, 1, kStrip},
            {277, 3, 1, 1},
            {278, 4, 1, height},
            {279, 4, 1, 64},
        },
        QByteArray(64, '\x80'));
}

QByteArray deflateTiffInOneStrip(quint32 width, quint32 height) {
    const QByteArray strip = deflatedGrey(qint64{width} * height * 3);
    constexpr quint32 kEntries = 10;
    constexpr quint32 kBitsPerSample = tiffDataOffset(kEntries);
    constexpr quint32 kStrip = kBitsPerSample + 6;
    QByteArray data;
    for (int sample = 0; sample < 3; ++sample) {
        putLittle16(data, 8);
    }
    return tiffFile(
        {
            {256, 4, 1, width},
            {257, 4, 1, height},
            {258, 3, 3, kBitsPerSample},
            {259, 3, 1, 8}, // Deflate
            {262, 3, 1, 2}, // RGB
            {273, 4, 1, kStrip},
            {277, 3, 1, 3},
            {278, 4, 1, height},
            {279, 4, 1, static_cast<quint32>(strip.size())},
            {284, 3, 1, 1}, // samples of a pixel together
        },
        data + strip);
}

QByteArray withExifOrientation(QByteArray jpeg, int orientation) {
    QByteArray tiff("MM\0*\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01", 18);
    tiff += '\0';
    tiff += static_cast<char>(orientation);
    tiff += QByteArray(6, '\0');
    const int length = 2 + 6 + static_cast<int>(tiff.size());
    QByteArray segment("\xFF\xE1", 2);
    segment += static_cast<char>(length >> 8);
    segment += static_cast<char>(length & 0xFF);
    segment += QByteArray("Exif\0\0", 6) + tiff;
    return jpeg.insert(2, segment);
}

QByteArray svgDrawing(bool xmlProlog) {
    return QByteArray(xmlProlog ? "<?xml version=\"1.0\"?>\n" : "") +
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\"><rect "
           "width=\"64\" height=\"64\" fill=\"red\"/></svg>\n";
}

QByteArray icnsIcon() {
    // An icon family holding one 128 x 128 PNG element.
    const QByteArray png = encoded(pattern(128, 128), "png");
    QByteArray element("ic07", 4);
    putBig32(element, static_cast<quint32>(8 + png.size()));
    element += png;
    QByteArray out("icns", 4);
    putBig32(out, static_cast<quint32>(8 + element.size()));
    return out + element;
}

QByteArray icnsHeaderAlone() {
    return QByteArray("icns\0\0\0\x08", 8);
}

QByteArray jpegWithComments(int count) {
    QByteArray comments;
    comments.reserve(qsizetype{count} * 4);
    for (int k = 0; k < count; ++k) {
        comments += QByteArray("\xFF\xFE\0\x02", 4);
    }
    return encoded(pattern(64, 48), "jpeg", 90).insert(2, comments);
}

QByteArray progressiveJpegWithScans(quint16 width, quint16 height, int scans) {
    // Qt's own progressive JPEG up to its frame header, which gets the size asked for.
    QImage grey(16, 16, QImage::Format_Grayscale8);
    grey.fill(100);
    const QByteArray real = encoded(grey, "jpeg", 75, -1, true);
    const qsizetype frame = real.indexOf(QByteArray("\xFF\xC2", 2));
    if (frame < 0 || real[frame + 9] != 1) {
        return {}; // not a progressive JPEG of one component
    }
    const int frameLength =
        static_cast<uchar>(real[frame + 2]) << 8 | static_cast<uchar>(real[frame + 3]);
    QByteArray out = real.left(frame + 2 + frameLength);
    out[frame + 5] = static_cast<char>(height >> 8);
    out[frame + 6] = static_cast<char>(height & 0xFF);
    out[frame + 7] = static_cast<char>(width >> 8);
    out[frame + 8] = static_cast<char>(width & 0xFF);
    const char component = real[frame + 10];

    // Tables of our own: for DC the one difference 0, with a one-bit code; for AC the
    // runs of blocks whose band ends at once, EOB0 to EOB14, each with a four-bit code
    // equal to its number.
    QByteArray dc("\x00\x01", 2);
    dc += QByteArray(15, '\0');
    dc += '\0';
    QByteArray ac(1, '\x10');
    ac += QByteArray(3, '\0');
    ac += '\x0F';
    ac += QByteArray(12, '\0');
    for (int r = 0; r < 15; ++r) {
        ac += static_cast<char>(r << 4);
    }
    out += jpegSegment(0xC4, dc + ac);

    const qint64 blocks = qint64{(width + 7) / 8} * ((height + 7) / 8);
    JpegBitWriter dcBits;
    for (qint64 b = 0; b < blocks; ++b) {
        dcBits.put(0, 1);
    }
    out += jpegScan(component, 0, 0, dcBits.finished());

    JpegBitWriter acBits;
    for (qint64 left = blocks; left > 0;) {
        // EOBr ends the band of 2^r blocks and as many more as its r extra bits say.
        const int run = static_cast<int>(std::min<qint64>(left, 32767));
        const int r = std::bit_width(static_cast<unsigned>(run)) - 1;
        acBits.put(static_cast<quint32>(r), 4);
        acBits.put(static_cast<quint32>(run - (1 << r)), r);
        left -= run;
    }
    const QByteArray emptyScan = jpegScan(component, 1, 63, acBits.finished());
    for (int scan = 1; scan < scans; ++scan) {
        out += emptyScan;
    }
    return out + QByteArray("\xFF\xD9", 2);
}

QByteArray truncated(const QByteArray& bytes) {
    return bytes.left(bytes.size() / 2);
}

} // namespace ravnalo::samples

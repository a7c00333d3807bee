#include "tests/support/picture_samples.h"

#include "tests/support/gif_samples.h"

#include <QBuffer>
#include <QImageWriter>

#include <algorithm>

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

void putBig32(QByteArray& out, quint32 value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out += static_cast<char>((value >> shift) & 0xFF);
    }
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

QByteArray pngClaiming(quint32 width, quint32 height) {
    QByteArray header;
    putBig32(header, width);
    putBig32(header, height);
    header += QByteArray("\x08\x02\x00\x00\x00", 5); // 8-bit RGB
    // A few rows of real data, far fewer than claimed.
    const QByteArray rows = qCompress(QByteArray(4 * 64, '\x40')).mid(4);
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
    // Little-endian, one directory of nine entries, one strip of 64 grey bytes.
    struct Entry {
        quint16 tag;
        quint16 type; // 3 SHORT, 4 LONG
        quint32 value;
    };
    constexpr quint32 kDirectory = 8;
    constexpr quint32 kEntries = 9;
    constexpr quint32 kStrip = kDirectory + 2 + kEntries * 12 + 4;
    const Entry entries[kEntries] = {
        {256, 4, width},  {257, 4, height}, {258, 3, 8},      {259, 3, 1},  {262, 3, 1},
        {273, 4, kStrip}, {277, 3, 1},      {278, 4, height}, {279, 4, 64},
    };
    QByteArray out("II*\0", 4);
    putLittle32(out, kDirectory);
    putLittle16(out, kEntries);
    for (const Entry& e : entries) {
        putLittle16(out, e.tag);
        putLittle16(out, e.type);
        putLittle32(out, 1);
        if (e.type == 3) {
            putLittle16(out, e.value);
            putLittle16(out, 0);
        } else {
            putLittle32(out, e.value);
        }
    }
    putLittle32(out, 0); // no further directory
    out += QByteArray(64, '\x80');
    return out;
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

QByteArray svgDrawing() {
    return "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" "
           "height=\"64\"><rect width=\"64\" height=\"64\" fill=\"red\"/></svg>\n";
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

QByteArray truncated(const QByteArray& bytes) {
    return bytes.left(bytes.size() / 2);
}

} // namespace ravnalo::samples

/*
 * Builds BMP and Netpbm files in memory, byte by byte, from small recipes. Pixel values come from
 * a fixed formula of the coordinates, so a recipe gives the same bytes on every run. bmpFile()
 * appends its rows to what bmpHeader() returns, and both take the row length from bmpRowBytes(),
 * which keeps the sizes in the header equal to the data that follows. The RLE sample writes its
 * own header after its data, because the header states the data's length.
 */
#include "tests/support/bmp_samples.h"

#include <algorithm>

namespace ravnalo::samples {

namespace {

// Low byte first, as BMP stores numbers; bits above the sixteenth are dropped.
void put16(QByteArray& out, quint32 value) {
    out += char(value & 0xFF);
    out += char((value >> 8) & 0xFF);
}

void put32(QByteArray& out, quint32 value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// Always 0 to 255; for example level(1, 2, 0) is 37 + 118 + 0 + 2 = 157.
quint32 level(int x, int y, int c) {
    return quint32(x * 37 + y * 59 + c * 83 + (x * y) % 17) & 0xFFu;
}

// Every bit of the pixel changes across the pattern, masked or not.
quint32 pixelBits(int x, int y, int bits) {
    const quint32 word = level(x, y, 0) | level(x, y, 1) << 8 | level(x, y, 2) << 16 |
                         (level(x, y, 3) ^ quint32(x % 5 == 0 ? 0 : 0xFF)) << 24;
    // 32 bits return early because shifting 1u by 32 is undefined.
    return bits == 32 ? word : word & ((1u << bits) - 1u);
}

} // namespace

qint64 bmpRowBytes(const BmpRecipe& r) {
    // Rows are padded to a multiple of 4 bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 =
    // 3 words, 12 bytes. Widening first keeps the product from overflowing an int.
    return (qint64(r.width) * r.bitCount + 31) / 32 * 4;
}

QByteArray bmpFile(const BmpRecipe& r) {
    const qint64 stride = bmpRowBytes(r);
    QByteArray out = bmpHeader(r);
    for (int row = 0; row < r.height; ++row) {
        // The pattern follows the picture's row, not the stored one, so both row orders show the
        // same picture.
        const int y = r.topDown ? row : r.height - 1 - row;
        QByteArray line(stride, '\0');
        for (int x = 0; x < r.width; ++x) {
            const quint32 value = pixelBits(x, y, r.bitCount);
            if (r.bitCount < 8) {
                const qint64 bit = qint64(x) * r.bitCount;
                // The leftmost pixel takes the highest bits: at 4 bits, x = 0 shifts by 4 and x =
                // 1 by 0. The OR relies on the line starting as zeros.
                line[bit / 8] =
                    char(uchar(line[bit / 8]) | uchar(value << (8 - r.bitCount - int(bit % 8))));
            } else {
                for (int b = 0; b < r.bitCount / 8; ++b) {
                    line[qint64(x) * (r.bitCount / 8) + b] = char((value >> (8 * b)) & 0xFF);
                }
            }
        }
        out += line;
    }
    return out;
}

QByteArray bmpHeader(const BmpRecipe& r) {
    const bool bitfields = r.redMask != 0 || r.greenMask != 0 || r.blueMask != 0;
    const int colours =
        r.bitCount <= 8 ? (r.coloursUsed != 0 ? r.coloursUsed : 1 << r.bitCount) : 0;
    // Only a 40-byte header has its three masks after it; a longer one counts them in its own
    // size. A 16-bit file with masks thus starts its data at 14 + 40 + 12 = 66.
    const int masks = bitfields && r.headerSize == 40 ? 12 : 0;
    const quint32 dataStart = quint32(14 + r.headerSize + masks + colours * 4);
    const qint64 stride = bmpRowBytes(r);

    QByteArray out("BM");
    put32(out, dataStart + quint32(stride * r.height));
    put32(out, 0);
    put32(out, dataStart);
    put32(out, quint32(r.headerSize));
    put32(out, quint32(r.width));
    // A negative height marks rows stored top down; the cast keeps its two's complement bits.
    put32(out, quint32(r.topDown ? -r.height : r.height));
    put16(out, 1);
    put16(out, quint32(r.bitCount));
    put32(out, bitfields ? 3 : 0);
    put32(out, quint32(stride * r.height));
    put32(out, 2835);
    put32(out, 2835);
    put32(out, quint32(r.coloursUsed));
    put32(out, 0);
    // A longer header has these fields even when no mask is set, and then they are zeros.
    if (r.headerSize > 40 || bitfields) {
        put32(out, r.redMask);
        put32(out, r.greenMask);
        put32(out, r.blueMask);
    }
    if (r.headerSize > 40) {
        put32(out, r.alphaMask);
        // 40 bytes and four masks make 56, so a 108-byte header needs 52 more.
        out += QByteArray(r.headerSize - 56, '\0');
    }
    for (int i = 0; i < colours; ++i) {
        const QRgb colour = bmpPaletteColour(i);
        out += char(qBlue(colour));
        out += char(qGreen(colour));
        out += char(qRed(colour));
        out += char(0x55); // the reserved byte, which readers ignore
    }
    return out;
}

QRgb bmpPaletteColour(int i) {
    // The products are taken before the masking: entry 5 is (35, 250, 9), as 265 & 0xFF is 9.
    return qRgb(i * 7 & 0xFF, (255 - i) & 0xFF, i * 53 & 0xFF);
}

QByteArray rleBmpWithJumpPastTheEnd(int width, int height) {
    QByteArray data;
    const auto run = [&](int index) {
        // A run's count is one byte, so a width of 700 becomes runs of 255, 255 and 190.
        for (int left = width; left > 0; left -= 255) {
            data += char(std::min(left, 255));
            data += char(index);
        }
    };
    run(5);
    // The explicit lengths keep the zero bytes, at which a plain C string would end.
    data += QByteArray("\0\0", 2);               // end of the line
    data += QByteArray("\0\2\0", 3) + char(250); // a jump 250 rows up
    run(9);
    data += QByteArray("\0\1", 2); // end of the picture
    const quint32 dataStart = 14 + 40 + 256 * 4;

    QByteArray out("BM");
    put32(out, dataStart + quint32(data.size()));
    put32(out, 0);
    put32(out, dataStart);
    put32(out, 40);
    put32(out, quint32(width));
    put32(out, quint32(height));
    put16(out, 1);
    put16(out, 8);
    put32(out, 1); // BI_RLE8
    put32(out, quint32(data.size()));
    put32(out, 2835);
    put32(out, 2835);
    // Zero colours used means the full table, the 256 entries counted in dataStart.
    put32(out, 0);
    put32(out, 0);
    for (int i = 0; i < 256; ++i) {
        const QRgb colour = bmpPaletteColour(i);
        out += char(qBlue(colour));
        out += char(qGreen(colour));
        out += char(qRed(colour));
        out += char(0);
    }
    return out + data;
}

QByteArray pnmFile(const PnmRecipe& r) {
    QByteArray out = QByteArray("P") + r.kind + "\n# made in memory\n" +
                     QByteArray::number(r.width) + "  " + QByteArray::number(r.height) + "\n";
    // PBM has no maximum value in its header.
    if (r.kind != '4') {
        out += QByteArray::number(r.maxValue) + "\n";
    }
    const int channels = r.kind == '6' ? 3 : 1;
    for (int y = 0; y < r.height; ++y) {
        if (r.kind == '4') {
            QByteArray line((r.width + 7) / 8, '\0');
            for (int x = 0; x < r.width; ++x) {
                if (level(x, y, 0) & 0x10) {
                    // The leftmost pixel is the high bit, and each row fills whole bytes.
                    line[x / 8] = char(uchar(line[x / 8]) | uchar(0x80 >> (x % 8)));
                }
            }
            out += line;
            continue;
        }
        for (int x = 0; x < r.width; ++x) {
            for (int c = 0; c < channels; ++c) {
                // Samples up to the maximum, and a few past it, as careless writers leave.
                const quint32 wide = level(x, y, c) << 8 | level(y, x, c);
                const quint32 value =
                    (x + y) % 31 == 0 ? quint32(r.maxValue) + 3 : wide % quint32(r.maxValue + 1);
                // Two-byte samples go high byte first, the reverse of BMP.
                if (r.maxValue > 255) {
                    out += char((value >> 8) & 0xFF);
                }
                out += char(value & 0xFF);
            }
        }
    }
    return out;
}

} // namespace ravnalo::samples

/*
 * Builds GIF files byte by byte in memory. gifFile() writes the screen header, an optional global
 * table and then the frames, each from frameBlock(), which makes up the pixels and passes them in
 * file order through lzw(). gifOfOneColour() skips the pixel list and works out its codes from run
 * lengths alone. Both coders pack their codes with a GifCodeWriter, which takes the codes first
 * and is asked for its blocks once at the end.
 */
#include "tests/support/gif_samples.h"

#include <QList>
#include <QRect>

#include <algorithm>
#include <unordered_map>

namespace ravnalo::samples {

namespace {

void putLittle16(QByteArray& out, int value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

// Real LZW: the table grows to 12-bit codes, then starts again after a clear code, or
// with deferredClear stays full.
QByteArray lzw(const QList<int>& pixels, int minimumCodeSize, bool deferredClear) {
    const int clear = 1 << minimumCodeSize;
    GifCodeWriter writer;
    std::unordered_map<quint32, int> table;
    int codeSize = minimumCodeSize + 1;
    int next = clear + 2;
    writer.put(clear, codeSize);
    // A pixel's index is its own code, so the first pixel is already a prefix. Without pixels, -1
    // leaves just the clear and end codes.
    int prefix = pixels.isEmpty() ? -1 : pixels.first();
    for (qsizetype i = 1; i < pixels.size(); ++i) {
        // The pixel takes the low 8 bits of the key, so indices must stay below 256 or different
        // strings would share an entry.
        const quint32 key = quint32(prefix) << 8 | quint32(pixels[i]);
        const auto found = table.find(key);
        if (found != table.end()) {
            prefix = found->second;
            continue;
        }
        writer.put(prefix, codeSize);
        if (next < 4096) {
            table.emplace(key, next++);
            // The decoder adds each entry one code later than this side, hence > and not >=. With
            // a minimum code size of 2, entry 7 leaves next at 8 and the width at 3; entry 8 makes
            // next 9 and the width 4.
            if (next > (1 << codeSize) && codeSize < 12) {
                ++codeSize;
            }
        }
        // The clear code still goes out at the old width; the table, width and numbering start
        // again after it. The pending pixel becomes the prefix below and is written at the new
        // width.
        if (next == 4096 && !deferredClear) {
            writer.put(clear, codeSize);
            table.clear();
            codeSize = minimumCodeSize + 1;
            next = clear + 2;
        }
        prefix = pixels[i];
    }
    if (prefix >= 0) {
        writer.put(prefix, codeSize);
    }
    writer.put(clear + 1, codeSize);
    return QByteArray(1, static_cast<char>(minimumCodeSize)) + writer.blocks();
}

QByteArray colourTable(int size, int shift) {
    QByteArray out;
    for (int i = 0; i < size; ++i) {
        out += static_cast<char>((i * 37 + shift) & 0xFF);
        out += static_cast<char>((255 - i * 11) & 0xFF);
        out += static_cast<char>((i * 91 + 3 * shift) & 0xFF);
    }
    return out;
}

// The size field of a GIF colour table, which stands for 2 << bits colours: 2 gives 0, 16 gives 3
// and 256 gives 7.
int tableBits(int size) {
    int bits = 0;
    while ((2 << bits) < size) {
        ++bits;
    }
    return bits;
}

// The rows of the frame in the order the file holds them.
QList<int> rowOrder(int height, bool interlaced) {
    QList<int> rows;
    if (!interlaced) {
        for (int y = 0; y < height; ++y) {
            rows.append(y);
        }
        return rows;
    }
    // The four passes of GIF interlacing. A height of 10 gives rows 0, 8, then 4, then 2, 6, then
    // 1, 3, 5, 7, 9.
    const int starts[] = {0, 4, 2, 1};
    const int steps[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        for (int y = starts[pass]; y < height; y += steps[pass]) {
            rows.append(y);
        }
    }
    return rows;
}

QByteArray frameBlock(const GifRecipe& r, QRect rect, int seed, bool graphicControl) {
    QByteArray out;
    if (graphicControl) {
        out += QByteArray("\x21\xF9\x04", 3);
        out += static_cast<char>(r.transparent >= 0 ? 0x01 : 0x00);
        putLittle16(out, 10);
        out += static_cast<char>(std::max(0, r.transparent));
        out += '\0';
    }
    out += ',';
    putLittle16(out, rect.x());
    putLittle16(out, rect.y());
    putLittle16(out, rect.width());
    putLittle16(out, rect.height());
    const int bits = tableBits(r.tableSize);
    out += static_cast<char>((r.localTable ? 0x80 | bits : 0) | (r.interlaced ? 0x40 : 0));
    if (r.localTable) {
        out += colourTable(r.tableSize, 100 + seed);
    }
    QList<int> pixels;
    for (const int y : rowOrder(rect.height(), r.interlaced)) {
        for (int x = 0; x < rect.width(); ++x) {
            // Runs and repeats for the table to grow on, and changes on every row.
            const int run = (x / 3 + y * 7 + seed) % 11 == 0 ? x : x / 4;
            // y is the row on the picture, not its place in the file, so an interlaced frame shows
            // the same picture as a plain one.
            pixels.append((run * 5 + y * 3 + (x * y) % 7 + seed) % r.indices);
        }
    }
    // The codes must hold the highest index, even past the table: 200 indices with a table of 16
    // need 8 bits. GIF allows no minimum code size under 2.
    int codeBits = 2;
    while ((1 << codeBits) < std::max(r.indices, r.tableSize)) {
        ++codeBits;
    }
    return out + lzw(pixels, codeBits, r.deferredClear);
}

} // namespace

// At most 7 bits wait between calls, so a 12-bit code fits in bits_. Codes 4, 1 and 5 at width 3
// make 0x14C: byte 0x4C goes out and one bit waits. A code wider than width would spill into the
// next one.
void GifCodeWriter::put(int code, int width) {
    bits_ |= quint32(code) << count_;
    count_ += width;
    while (count_ >= 8) {
        data_ += static_cast<char>(bits_ & 0xFF);
        bits_ >>= 8;
        count_ -= 8;
    }
}

QByteArray GifCodeWriter::blocks() {
    if (count_ > 0) {
        data_ += static_cast<char>(bits_ & 0xFF);
        count_ = 0;
    }
    QByteArray out;
    // A block's length is a single byte, hence 255 at most: 600 bytes become blocks of 255, 255
    // and 90.
    for (qsizetype at = 0; at < data_.size(); at += 255) {
        const QByteArray block = data_.mid(at, 255);
        out += static_cast<char>(block.size());
        out += block;
    }
    return out + '\0';
}

QByteArray gifFile(const GifRecipe& r) {
    QByteArray out("GIF89a");
    putLittle16(out, r.width);
    putLittle16(out, r.height);
    const int bits = tableBits(r.tableSize);
    out += static_cast<char>(r.globalTable ? 0x80 | 0x70 | bits : 0x70);
    out += static_cast<char>(r.background);
    out += '\0';
    if (r.globalTable) {
        out += colourTable(r.tableSize, 0);
    }
    if (r.frames > 1) {
        // The length is given because the block holds zero bytes, which would end a plain string
        // early. Its loop count of 0 means repeat forever.
        out += QByteArray("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    }
    const QRect first = r.frameWidth == 0
                            ? QRect(0, 0, r.width, r.height)
                            : QRect(r.frameLeft, r.frameTop, r.frameWidth, r.frameHeight);
    out += frameBlock(r, first, 0, r.transparent >= 0 || r.frames > 1);
    for (int k = 1; k < r.frames; ++k) {
        out += frameBlock(r, QRect(k % 5, k % 3, 6, 4), k, true);
    }
    return out + ';';
}

QByteArray gifOfOneColour(int width, int height) {
    QByteArray out("GIF89a");
    putLittle16(out, width);
    putLittle16(out, height);
    out += static_cast<char>(0x80 | 0x70); // a global table of two colours
    out += QByteArray(2, '\0');
    out += QByteArray("\x20\x60\xA0\xFF\xFF\xFF", 6);
    out += ',';
    putLittle16(out, 0);
    putLittle16(out, 0);
    putLittle16(out, width);
    putLittle16(out, height);
    out += '\0';

    const int clear = 4;
    GifCodeWriter writer;
    int codeSize = 3;
    int next = clear + 2;
    writer.put(clear, codeSize);
    // Code 0 is one pixel; code clear + 2 + k, a run of k + 2.
    qint64 longest = 1;
    // The product is taken in 64 bits, as 65535 x 65535 overflows int. Ten pixels go out as runs
    // of 1, 2, 3 and 4, that is codes 0, 6, 7 and 8, the last at width 4.
    for (qint64 left = qint64(width) * height; left > 0;) {
        const qint64 run = std::min(longest, left);
        writer.put(run == 1 ? 0 : int(clear + run), codeSize);
        left -= run;
        // As an encoder does, an entry for the run and the pixel after it, if any.
        if (left > 0 && next < 4096) {
            ++next;
            // The table fills at next = 4096 with longest at 4091, whose code is 4095. A shorter
            // last run has an entry already, since the lengths grew one by one.
            longest = std::max(longest, run + 1);
            if (next > (1 << codeSize) && codeSize < 12) {
                ++codeSize;
            }
        }
    }
    writer.put(clear + 1, codeSize);
    return out + char(2) + writer.blocks() + ';';
}

} // namespace ravnalo::samples

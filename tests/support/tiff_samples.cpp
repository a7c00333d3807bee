/*
 * Builds TIFF files in memory along two paths. One hands a recipe's tags and patterned samples to
 * libtiff, which writes a temporary file that is read back as bytes; the other lays out header,
 * directory and data byte by byte, so that tags can contradict the data. On the first path the
 * tags must be set before the samples, since libtiff sizes rows, strips and tiles from them. On
 * the second, handMadeTiff() and tailOffset() must agree on the layout, because the strip offset
 * in the directory comes from the latter.
 */
#include "tests/support/tiff_samples.h"
#include "tests/support/deflated_zeros.h"
#include "tests/support/sample_pattern.h"

#include <QFile>
#include <QTemporaryDir>

#include <tiffio.h>

#include <algorithm>
#include <cstring>

namespace ravnalo::samples {

namespace {

// The sample of channel c at (x, y). A palette picture has indices instead, wrapped to the size of
// its table: with 4 bits, x = 10 and y = 2 give 10 + 6 + 2 = 18, stored as 2.
unsigned value(const TiffRecipe& r, int x, int y, int c) {
    if (r.photometric == PHOTOMETRIC_PALETTE) {
        return unsigned(x + 3 * y + x / 5) % (1u << r.bitsPerSample);
    }
    const unsigned alpha = patternAlpha(x, y, r.bitsPerSample);
    if (r.extraSample >= 0 && c == r.samplesPerPixel - 1) {
        return alpha;
    }
    const unsigned colour = patternSample(x, y, c, r.bitsPerSample);
    // Associated alpha: the colours are premultiplied, so never above the alpha.
    const unsigned opaque = (1u << r.bitsPerSample) - 1;
    // In 8 bits, colour 200 under alpha 128 becomes 200 * 128 / 255 = 100. The largest 16-bit
    // product, 65535 * 65535, still fits in 32 unsigned bits.
    return r.extraSample == EXTRASAMPLE_ASSOCALPHA ? colour * alpha / opaque : colour;
}

// The samples of columns [first, first + count) of row y (of plane plane, or all when
// -1), packed; first starts a byte.
std::vector<unsigned char> packedRow(const TiffRecipe& r, int y, int first, int count, int plane) {
    std::vector<unsigned> values;
    for (int x = first; x < first + count; ++x) {
        for (int c = 0; c < r.samplesPerPixel; ++c) {
            if (plane < 0 || c == plane) {
                // Pixels past the picture (the rest of a tile) stay 0.
                values.push_back(x < r.width && y < r.height ? value(r, x, y, c) : 0u);
            }
        }
    }
    std::vector<unsigned char> row;
    if (r.bitsPerSample == 32) {
        for (const unsigned v : values) {
            const float f = float(v) / 255.0f;
            const auto* bytes = reinterpret_cast<const unsigned char*>(&f);
            row.insert(row.end(), bytes, bytes + 4);
        }
        return row;
    }
    if (r.bitsPerSample == 16) {
        for (const unsigned v : values) {
            const auto word = std::uint16_t(v);
            const auto* bytes = reinterpret_cast<const unsigned char*>(&word);
            row.insert(row.end(), bytes, bytes + 2);
        }
        return row;
    }
    // Depths that divide 8 are packed from the high bit down, so no sample straddles two bytes.
    // With 4 bits, sample 0 is shifted by 4 and sample 1 by 0; three samples take (12 + 7) / 8 = 2
    // bytes, the last four bits 0.
    row.assign((values.size() * std::size_t(r.bitsPerSample) + 7) / 8, 0);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::size_t bit = i * std::size_t(r.bitsPerSample);
        row[bit / 8] |=
            static_cast<unsigned char>(values[i] << (8 - r.bitsPerSample - int(bit % 8)));
    }
    return row;
}

// The order matters to libtiff: the predictor and JPEG colour mode exist only once the compression
// has picked its codec, the colour map's length comes from the bits per sample, and the default
// strip size from the size of a row. The first refused tag ends the chain, and the caller then
// writes no samples.
bool setTags(TIFF* tiff, const TiffRecipe& r) {
    bool ok = TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, std::uint32_t(r.width)) &&
              TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, std::uint32_t(r.height)) &&
              TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, std::uint16_t(r.bitsPerSample)) &&
              TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, std::uint16_t(r.samplesPerPixel)) &&
              TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, std::uint16_t(r.photometric)) &&
              TIFFSetField(tiff, TIFFTAG_PLANARCONFIG,
                           r.planesApart ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG) &&
              TIFFSetField(tiff, TIFFTAG_COMPRESSION, std::uint16_t(r.compression)) &&
              TIFFSetField(tiff, TIFFTAG_SAMPLEFORMAT,
                           r.floating ? SAMPLEFORMAT_IEEEFP : SAMPLEFORMAT_UINT);
    if (r.predictor > 1) {
        ok = ok && TIFFSetField(tiff, TIFFTAG_PREDICTOR, std::uint16_t(r.predictor));
    }
    if (r.orientation > 0) {
        ok = ok && TIFFSetField(tiff, TIFFTAG_ORIENTATION, std::uint16_t(r.orientation));
    }
    if (r.extraSample >= 0) {
        const std::uint16_t extra = std::uint16_t(r.extraSample);
        ok = ok && TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
    if (r.photometric == PHOTOMETRIC_PALETTE) {
        const int entries = 1 << r.bitsPerSample;
        std::vector<std::uint16_t> red(static_cast<std::size_t>(entries));
        std::vector<std::uint16_t> green(static_cast<std::size_t>(entries));
        std::vector<std::uint16_t> blue(static_cast<std::size_t>(entries));
        for (int i = 0; i < entries; ++i) {
            // Low bytes that differ from the high ones: a reader that keeps them shows it.
            red[std::size_t(i)] = std::uint16_t(((i * 37) & 0xFF) << 8 | ((i * 11) & 0xFF));
            green[std::size_t(i)] = std::uint16_t(((i * 91 + 40) & 0xFF) << 8 | 0x7F);
            blue[std::size_t(i)] = std::uint16_t(((255 - i * 5) & 0xFF) << 8 | 0xFF);
        }
        ok = ok && TIFFSetField(tiff, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
    }
    // libtiff assumes 2 x 2 chroma subsampling for YCbCr unless told; packedRow() gives each pixel
    // its own Cb and Cr, which needs 1 x 1.
    if (r.photometric == PHOTOMETRIC_YCBCR && r.compression != COMPRESSION_JPEG) {
        ok = ok && TIFFSetField(tiff, TIFFTAG_YCBCRSUBSAMPLING, 1, 1);
    }
    if (r.compression == COMPRESSION_JPEG && r.jpegFromRgb) {
        ok = ok && TIFFSetField(tiff, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
    }
    if (r.tileSize > 0) {
        return ok && TIFFSetField(tiff, TIFFTAG_TILEWIDTH, std::uint32_t(r.tileSize)) &&
               TIFFSetField(tiff, TIFFTAG_TILELENGTH, std::uint32_t(r.tileSize));
    }
    const std::uint32_t rows =
        r.rowsPerStrip > 0 ? std::uint32_t(r.rowsPerStrip) : TIFFDefaultStripSize(tiff, 0);
    return ok && TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, rows);
}

// Rows go from top to bottom, one whole plane after the other when planes are apart, because
// compressed strips have to be written in sequence. Interleaved samples count as a single plane 0,
// and packedRow() then gets -1 to take all channels.
bool writeStrips(TIFF* tiff, const TiffRecipe& r) {
    const int planes = r.planesApart ? r.samplesPerPixel : 1;
    for (int plane = 0; plane < planes; ++plane) {
        for (int y = 0; y < r.height; ++y) {
            std::vector<unsigned char> row =
                packedRow(r, y, 0, r.width, r.planesApart ? plane : -1);
            if (TIFFWriteScanline(tiff, row.data(), std::uint32_t(y), std::uint16_t(plane)) != 1) {
                return false;
            }
        }
    }
    return true;
}

// Writes whole tiles even where they overhang the picture, as TIFF stores no partial ones: a
// picture 20 pixels wide in tiles of 16 gets a second column with 4 real pixels a row and 12 zeros
// from packedRow().
bool writeTiles(TIFF* tiff, const TiffRecipe& r) {
    const int planes = r.planesApart ? r.samplesPerPixel : 1;
    const int size = r.tileSize;
    for (int plane = 0; plane < planes; ++plane) {
        for (int top = 0; top < r.height; top += size) {
            for (int left = 0; left < r.width; left += size) {
                std::vector<unsigned char> tile;
                for (int y = top; y < top + size; ++y) {
                    const std::vector<unsigned char> row =
                        packedRow(r, y, left, size, r.planesApart ? plane : -1);
                    tile.insert(tile.end(), row.begin(), row.end());
                }
                if (TIFFWriteTile(tiff, tile.data(), std::uint32_t(left), std::uint32_t(top), 0,
                                  std::uint16_t(plane)) < 0) {
                    return false;
                }
            }
        }
    }
    return true;
}

// Runs write on a new file in a temporary folder and returns the file's bytes, or none when
// opening, writing or reading back fails. The folder is declared first, so it is removed last,
// after the QFile has closed.
QByteArray writtenBy(const char* mode, const auto& write) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sample.tif"));
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), mode);
    if (tiff == nullptr) {
        return {};
    }
    const bool ok = write(tiff);
    // Closing writes out the directory and buffered data, so it must come before the read; it also
    // follows a failed write, to release the handle.
    TIFFClose(tiff);
    QFile file(path);
    if (!ok || !file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

} // namespace

QByteArray tiffFile(const TiffRecipe& recipe) {
    return writtenBy(recipe.bigEndian ? "wb" : "wl", [&recipe](TIFF* tiff) {
        return setTags(tiff, recipe) &&
               (recipe.tileSize > 0 ? writeTiles(tiff, recipe) : writeStrips(tiff, recipe));
    });
}

QByteArray bigTiffFile(const TiffRecipe& recipe) {
    return writtenBy(recipe.bigEndian ? "wb8" : "wl8", [&recipe](TIFF* tiff) {
        return setTags(tiff, recipe) &&
               (recipe.tileSize > 0 ? writeTiles(tiff, recipe) : writeStrips(tiff, recipe));
    });
}

// The compressed strip is stored by TIFFWriteRawStrip() as it is, past libtiff's encoder. That one
// strip must cover the picture, so rowsPerStrip is the height; qint64 keeps width * 3 * height
// from overflowing int.
QByteArray deflatedZerosTiff(int width, int height) {
    const qint64 rowBytes = qint64(width) * 3;
    const QByteArray strip = deflatedZeros(rowBytes * height, rowBytes * 16);
    return writtenBy("wl", [&](TIFF* tiff) {
        TiffRecipe recipe{.width = width,
                          .height = height,
                          .rowsPerStrip = height,
                          .compression = COMPRESSION_ADOBE_DEFLATE};
        return !strip.isEmpty() && setTags(tiff, recipe) &&
               TIFFWriteRawStrip(tiff, 0, const_cast<char*>(strip.constData()), strip.size()) >= 0;
    });
}

// Sums the header (8), entry count (2), 12 bytes an entry, the next-directory offset (4) and the
// values too long to sit in place. One entry of three SHORTs gives 8 + 2 + 12 + 4 + 6 = 32; with
// two SHORTs, which fit, it is 26.
std::uint32_t tailOffset(const std::vector<TiffEntry>& entries) {
    std::uint32_t offset = 8 + 2 + 12 * std::uint32_t(entries.size()) + 4;
    for (const TiffEntry& entry : entries) {
        const std::uint32_t bytes = std::uint32_t(entry.values.size()) * (entry.type == 3 ? 2 : 4);
        if (bytes > 4) {
            offset += bytes;
        }
    }
    return offset;
}

// Collects the directory in head and the long values in outside, so the offset of a long value is
// the end of the directory plus what outside holds so far. Entries keep the order given; TIFF
// wants them by rising tag, which is left to the caller.
QByteArray handMadeTiff(const std::vector<TiffEntry>& entries, const QByteArray& tail) {
    QByteArray head("II*\0", 4);
    QByteArray outside;
    const auto put = [](QByteArray& to, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            to.append(char((v >> (8 * i)) & 0xFF));
        }
    };
    put(head, 8, 4);
    put(head, std::uint32_t(entries.size()), 2);
    std::uint32_t outsideOffset = 8 + 2 + 12 * std::uint32_t(entries.size()) + 4;
    for (const TiffEntry& entry : entries) {
        const int size = entry.type == 3 ? 2 : 4;
        put(head, entry.tag, 2);
        put(head, entry.type, 2);
        put(head, std::uint32_t(entry.values.size()), 4);
        QByteArray values;
        for (const std::uint32_t v : entry.values) {
            put(values, v, size);
        }
        if (values.size() <= 4) {
            head += values.leftJustified(4, '\0');
        } else {
            put(head, outsideOffset + std::uint32_t(outside.size()), 4);
            outside += values;
        }
    }
    put(head, 0, 4); // no further directory
    return head + outside + tail;
}

} // namespace ravnalo::samples

namespace ravnalo::samples {

QByteArray handMadeTiffInOneStrip(std::vector<TiffEntry> entries, const QByteArray& strip) {
    std::uint32_t height = 1;
    for (const TiffEntry& entry : entries) {
        if (entry.tag == 257 && !entry.values.empty()) {
            height = entry.values.front();
        }
    }
    // The placeholder has to be there before tailOffset() counts the entries. One LONG sits in its
    // entry, so the value set later moves nothing: six single-value entries from the caller plus
    // these three put the strip at 8 + 2 + 108 + 4 = 122.
    entries.push_back({273, 4, {0}}); // strip offsets, set below
    entries.push_back({278, 4, {height}});
    entries.push_back({279, 4, {std::uint32_t(strip.size())}});
    std::sort(entries.begin(), entries.end(),
              [](const TiffEntry& a, const TiffEntry& b) { return a.tag < b.tag; });
    const std::uint32_t offset = tailOffset(entries);
    for (TiffEntry& entry : entries) {
        if (entry.tag == 273) {
            entry.values = {offset};
        }
    }
    return handMadeTiff(entries, strip);
}

// For a width of 10 a row holds 20 bytes, where true 16-bit RGB takes 60. Plain samples go in low
// byte first, to match the little-endian header.
QByteArray rgb16ClaimingOneSampleTiff(int width, int height, bool deflated) {
    const qint64 rowBytes = qint64(width) * 2;
    QByteArray strip;
    if (deflated) {
        strip = deflatedZeros(rowBytes * height, std::min<qint64>(rowBytes * 16, 1 << 20));
    } else {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const unsigned sample = patternSample(x, y, 0, 16);
                strip += char(sample & 0xFF);
                strip += char(sample >> 8);
            }
        }
    }
    return handMadeTiffInOneStrip({{256, 4, {std::uint32_t(width)}},
                                   {257, 4, {std::uint32_t(height)}},
                                   {258, 3, {16}},
                                   {259, 3, {deflated ? 8u : 1u}},
                                   {262, 3, {2}}, // RGB
                                   {277, 3, {1}}},
                                  strip);
}

// The strip is 200 filler bytes whatever the tags ask for; 8 bits and 3 samples would use 4 * 4 *
// 3 = 48 of them.
QByteArray tiffOfBitsAndSamples(std::uint16_t bits, std::uint16_t samples) {
    return handMadeTiffInOneStrip({{256, 4, {4}},
                                   {257, 4, {4}},
                                   {258, 3, {bits}},
                                   {259, 3, {1}},
                                   {262, 3, {2}},
                                   {277, 3, {samples}}},
                                  QByteArray(200, '\x5A'));
}

QByteArray whiteGroup4Tiff(std::uint32_t width, std::uint32_t height) {
    // Against a white line above it, a white line is one vertical-mode code "1"; the
    // end of the data is two EOL codes.
    const qint64 bits = qint64(height) + 24;
    // Each EOL is eleven 0 bits and a 1, so only its last bit is set below. A height of 4 gives 28
    // bits in 4 bytes, with bits 0 to 3, 15 and 27 set: F0 01 00 10.
    QByteArray strip((bits + 7) / 8, '\0');
    for (qint64 bit = 0; bit < height; ++bit) {
        strip[bit / 8] = char(uchar(strip[bit / 8]) | uchar(0x80 >> (bit % 8)));
    }
    for (const qint64 eol : {qint64(height) + 11, qint64(height) + 23}) {
        strip[eol / 8] = char(uchar(strip[eol / 8]) | uchar(0x80 >> (eol % 8)));
    }
    return handMadeTiffInOneStrip({{256, 4, {width}},
                                   {257, 4, {height}},
                                   {258, 3, {1}},
                                   {259, 3, {4}}, // CCITT Group 4
                                   {262, 3, {0}}, // white is 0
                                   {277, 3, {1}}},
                                  strip);
}

} // namespace ravnalo::samples

#pragma once
// TIFF files written with libtiff itself, of every layout a reader must take, and
// hand-made ones whose directory claims what their data does not hold.

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace ravnalo::samples {

struct TiffRecipe {
    int width = 16;
    int height = 16;
    int photometric = 2; // PHOTOMETRIC_*: 0 min-is-white, 1 min-is-black, 2 RGB, 3 palette,
                         // 5 separated (CMYK), 6 YCbCr
    int bitsPerSample = 8;
    int samplesPerPixel = 3;
    int extraSample = -1; // EXTRASAMPLE_* of the last sample, or -1 for none
    bool planesApart = false;
    int tileSize = 0;     // square tiles of this size, or strips when 0
    int rowsPerStrip = 0; // 0: libtiff's default
    int compression = 1;  // COMPRESSION_*
    int predictor = 1;
    int orientation = 0; // 0: no tag
    bool floating = false;
    bool bigEndian = false;
    bool jpegFromRgb = false; // JPEG over YCbCr: hand RGB to libtiff's encoder
};

// A pattern whose every sample and bit changes from pixel to pixel, so that swapped
// samples, a dropped low byte or a misplaced tile shows. Empty when libtiff cannot
// write the recipe.
QByteArray tiffFile(const TiffRecipe& recipe);

// A one-strip RGB picture of zeros, Deflate-compressed at the highest ratio.
QByteArray deflatedZerosTiff(int width, int height);

// One directory entry of a hand-made little-endian TIFF: values that fit in four bytes
// are stored in place, longer ones after the directory.
struct TiffEntry {
    std::uint16_t tag;
    std::uint16_t type; // 3 SHORT, 4 LONG
    std::vector<std::uint32_t> values;
};

// A little-endian TIFF of one directory, then tail (at the offset tailOffset() gives).
QByteArray handMadeTiff(const std::vector<TiffEntry>& entries, const QByteArray& tail = {});
// Where tail starts in the file handMadeTiff(entries, ...) makes.
std::uint32_t tailOffset(const std::vector<TiffEntry>& entries);
// The same with the entries of one strip added: all the rows (the entry of tag 257),
// whose bytes strip holds.
QByteArray handMadeTiffInOneStrip(std::vector<TiffEntry> entries, const QByteArray& strip);

// Files whose tags lie about the rows, hand-made, as no writer makes them.
// 16-bit RGB that claims one sample a pixel, so that its rows are a third as long as
// 16-bit RGB: width x height of pattern bytes, or of zeros in one Deflate stream.
QByteArray rgb16ClaimingOneSampleTiff(int width, int height, bool deflated = false);
// A 4 x 4 RGB picture whose sample size and count are both bits and samples.
QByteArray tiffOfBitsAndSamples(std::uint16_t bits, std::uint16_t samples);
// A CCITT Group 4 bilevel picture of white rows: one bit a row, whatever its width.
QByteArray whiteGroup4Tiff(std::uint32_t width, std::uint32_t height);
// A BigTIFF (64-bit offsets) of the recipe, as libtiff writes it.
QByteArray bigTiffFile(const TiffRecipe& recipe);

} // namespace ravnalo::samples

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

} // namespace ravnalo::samples

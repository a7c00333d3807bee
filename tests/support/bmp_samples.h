#pragma once
// BMP and binary Netpbm files of every depth and row order that the readers of ours
// take, byte by byte: Qt's writers make only 24-bit bottom-up BMP and 8-bit Netpbm.

#include <QByteArray>
#include <QRgb>
#include <QtGlobal>

namespace ravnalo::samples {

struct BmpRecipe {
    int width = 16;
    int height = 16;
    int bitCount = 24; // 1, 4, 8, 16, 24 or 32
    bool topDown = false;
    int headerSize = 40; // 40, or 108 / 124 with masks in the header
    // BI_BITFIELDS with these masks (16 and 32 bits) when any is set.
    quint32 redMask = 0;
    quint32 greenMask = 0;
    quint32 blueMask = 0;
    quint32 alphaMask = 0;
    int coloursUsed = 0; // biClrUsed; 0 for the full table
};

QByteArray bmpFile(const BmpRecipe& recipe);
// The same up to its first row: followed by a sparse tail, a file of any size.
QByteArray bmpHeader(const BmpRecipe& recipe);
// Bytes of one stored row of the recipe's pictures, padding included.
qint64 bmpRowBytes(const BmpRecipe& recipe);

// The colour of palette entry i in the files bmpFile() makes.
QRgb bmpPaletteColour(int i);

// An 8-bit RLE BMP whose bottom row is a run of palette entry 5, then a jump far past
// the top, which Qt's reader ends at the top row, and there a run of entry 9: every row
// between is left to whatever the decode starts from.
QByteArray rleBmpWithJumpPastTheEnd(int width, int height);

struct PnmRecipe {
    int width = 16;
    int height = 16;
    char kind = '6';    // '4' PBM, '5' PGM, '6' PPM
    int maxValue = 255; // above 255: two bytes a sample
};

// With a comment and uneven white space in the header, as files in the wild have.
QByteArray pnmFile(const PnmRecipe& recipe);

} // namespace ravnalo::samples

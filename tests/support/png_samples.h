#pragma once
// PNG files of every colour type, bit depth and interlacing, written with libpng
// itself: Qt's writer makes only a few of the variants that readers must take.

#include <QByteArray>

namespace ravnalo::samples {

struct PngRecipe {
    int width = 16;
    int height = 16;
    int colourType = 2; // PNG_COLOR_TYPE_*: 0 grey, 2 RGB, 3 palette, 4 grey + alpha, 6 RGBA
    int bitDepth = 8;
    bool adam7 = false;
    bool transparency = false; // a tRNS chunk: some palette alphas, or one transparent colour
    double gamma = 0.0;        // a gAMA chunk when not 0
    int paletteSize = 256;     // palette only: fewer entries than indices leave some past its end
    bool smallBlocks = false;  // deflate blocks of a few hundred symbols, as noisy scans have
};

// A pattern whose every channel and bit changes from pixel to pixel, so that a decoder
// that drops a low byte, swaps channels or misplaces an interlaced pass shows it.
QByteArray pngFile(const PngRecipe& recipe);

} // namespace ravnalo::samples

#pragma once
// WebP files of every kind the reader takes: Qt's writer makes the still ones (lossy,
// lossless, with alpha); animations and EXIF chunks are put together here around them.

#include <QByteArray>
#include <QRgb>

namespace ravnalo::samples {

struct WebpRecipe {
    enum class Frame {
        Still,        // no animation
        Whole,        // an animation whose first frame covers the canvas
        Inset,        // ... a frame inside the canvas, drawn over it
        InsetInPlace, // ... the same, replacing the canvas under it (no blending)
        Beside,       // ... a frame right of the area's corner
    };
    int width = 16;
    int height = 16;
    int quality = 75; // 100: lossless
    bool alpha = false;
    int orientation = 0; // an EXIF chunk with this orientation when not 0
    Frame frame = Frame::Still;
    // A map's smooth colours and lines in place of the pattern whose colours jump from
    // pixel to pixel: libwebp scales lossy pictures in YUV, which no smooth scale in RGB
    // matches on such a pattern.
    bool map = false;
};

QByteArray webpFile(const WebpRecipe& recipe);

// A RIFF WebP whose VP8X header claims width x height and whose lossless image chunk
// holds only a header saying the same: all its data is missing.
QByteArray webpClaiming(int width, int height);

// A lossless WebP of one colour, every pixel coded in no bits: 34 bytes at any size.
QByteArray losslessWebpOfOneColour(int width, int height, QRgb colour);

// A still WebP with count empty chunks between its VP8X header and its image.
QByteArray webpWithEmptyChunks(int count);

} // namespace ravnalo::samples

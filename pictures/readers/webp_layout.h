#pragma once
// Where the picture lies in a WebP file, found by walking its RIFF chunks from the file
// (never past what the RIFF header says it holds): the canvas, and the image chunks of
// the still picture or of an animation's first frame.

#include "files/read_only_file.h"
#include <QRect>
#include <QSize>
#include <QString>
#include <QtGlobal>

namespace ravnalo::pictures {

inline constexpr qint64 kWebpChunkHeaderBytes = 8;

// A number of count bytes, little-endian as RIFF stores it.
quint32 riffNumber(const uchar* bytes, int count);

// One picture for libwebp to decode: the bytes of an optional ALPH chunk and the VP8 or
// VP8L chunk after it, and where it lies on the canvas.
struct WebpImage {
    qint64 begin = 0;
    qint64 end = 0;
    qint64 bitstream = 0; // the VP8 or VP8L chunk
    bool alphaChunk = false;
    QRect rect;
    bool animated = false;
    bool blend = true; // a frame drawn over the canvas, not in place of it
};

struct WebpPicture {
    QSize canvas;
    bool alpha = false; // Qt decodes into Format_ARGB32 when the file says so
    bool lossless = false;
    bool imageAlpha = false; // the image itself has alpha (an ALPH chunk, or VP8L's own)
    WebpImage image;
};

// Reads where the picture is and what it is; false with reason (or none, for damage)
// when it cannot be shown.
bool locateWebp(const files::ReadOnlyFile& file, WebpPicture& picture, QString& reason);

} // namespace ravnalo::pictures

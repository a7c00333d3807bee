#pragma once
// Picture files made in memory: small valid ones of every format the program reads,
// and hostile ones whose headers lie. The fuzzer's seed corpus and the hostile-input
// tests are both made from these, so that no binary sample is kept in the repository.

#include <QByteArray>
#include <QImage>
#include <QList>

namespace ravnalo::samples {

// A colourful pattern with hard edges and gradients, so that every decoder has work.
QImage pattern(int width, int height, QImage::Format format = QImage::Format_RGB32);

// The picture written by Qt's own writer for format ("png", "jpeg", "tiff", ...).
// quality and compression go to QImageWriter when not -1.
QByteArray encoded(const QImage& image, const char* format, int quality = -1, int compression = -1,
                   bool progressive = false);

// A GIF89a of frames frames: the first is image in a 6 x 6 x 6 colour cube, every
// further one a single pixel, so that thousands of frames stay small.
QByteArray gif(const QImage& image, int frames = 1);

// Netpbm in its plain (ASCII) form: "P1", "P2" or "P3".
QByteArray plainNetpbm(const QImage& image, char kind);

// Headers that claim far more pixels than the file holds.
QByteArray pngClaiming(quint32 width, quint32 height, bool adam7 = false, int colourType = 2);
QByteArray jpegClaiming(quint16 width, quint16 height);
QByteArray tiffClaiming(quint32 width, quint32 height);
// A PNG of width x height whose rows (of a colour type and depth) are all zeros, in one
// zlib stream at the highest ratio: it inflates to about a thousand times its size.
QByteArray pngOfZeros(quint32 width, quint32 height, int colourType = 2, int bitDepth = 8);

// A JPEG with an EXIF orientation (1 to 8) in an APP1 segment.
QByteArray withExifOrientation(QByteArray jpeg, int orientation);

// Files that cost a decoder far more than their size says.
// A JPEG whose start is followed by count empty comment (COM) segments.
QByteArray jpegWithComments(int count);
// A grey progressive JPEG of width x height in scans scans: the scan of the DC
// coefficients, then scans of the AC coefficients that set none, a few bytes each.
QByteArray progressiveJpegWithScans(quint16 width, quint16 height, int scans);
// An RGB TIFF of width x height in one Deflate strip, every pixel the same grey, so
// that it takes about a thousandth of its decoded size.
QByteArray deflateTiffInOneStrip(quint32 width, quint32 height);

// Formats the program refuses.
QByteArray svgDrawing(bool xmlProlog = true);
QByteArray icnsIcon();
// The 8-byte header of an icon family that holds nothing.
QByteArray icnsHeaderAlone();

// The first half of bytes.
QByteArray truncated(const QByteArray& bytes);

} // namespace ravnalo::samples

#pragma once
// Qt's own decode of a picture file, the reference the readers are held to, and the
// picture as the area shows it.

#include <QByteArray>
#include <QColor>
#include <QImage>

#include <string>

namespace ravnalo::samples {

// Qt's whole decode, upright, with no allocation limit.
QImage qtWhole(const QByteArray& bytes);

// image in Format_RGB32 as the area shows it, transparency over background. An index
// past a short colour table has no colour in Qt's decode: pixel() gives it as
// transparent (Qt's own conversions make it black, and its painter reads past the table).
QImage shownOver(QImage image, QColor background);

// "same" when the pixels are, else where they first differ; QImage's own == also
// compares the colour space, which a gAMA chunk sets and which nothing on screen uses.
std::string firstDifference(const QImage& got, const QImage& want);

} // namespace ravnalo::samples

#pragma once
// The EXIF orientation of a JPEG, read from its APP1 segments exactly as Qt's JPEG
// reader reads it: the data of every APP1 segment before the first scan, taken
// together, must start with an EXIF header; the first orientation entry in up to ten
// image directories counts, and anything out of order or out of range means none.

#include <QByteArrayView>

#include <optional>

namespace ravnalo::pictures {

// 1 to 8, or 1 when the data holds no orientation Qt would use.
int exifOrientation(QByteArrayView app1Data);

// The resolution the first image directory gives (its X and Y resolution in its unit),
// in dots per inch, or none.
std::optional<double> exifDotsPerInch(QByteArrayView app1Data);

} // namespace ravnalo::pictures

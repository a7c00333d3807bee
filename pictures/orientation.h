#pragma once
// EXIF / TIFF orientation (1 to 8): how a stored picture is turned upright, exactly as
// Qt's reader does with autoTransform: mirrored and flipped first, then turned a
// quarter clockwise.

#include <QImage>
#include <QRect>
#include <QSize>

namespace ravnalo::pictures {

struct Orientation {
    bool mirror = false; // left and right swapped
    bool flip = false;   // top and bottom swapped
    bool turn = false;   // then a quarter turn clockwise

    // Values outside 1 to 8 count as 1, as for Qt.
    static Orientation fromExif(int value);
};

QSize uprightSize(QSize stored, Orientation orientation);

// The rectangle of the stored picture that becomes the part of the upright picture,
// which lies within the upright picture.
QRect storedPart(QSize stored, Orientation orientation, QRect part);

// stored (Format_RGB32) turned upright.
QImage uprightImage(const QImage& stored, Orientation orientation);

} // namespace ravnalo::pictures

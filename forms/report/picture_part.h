#pragma once
// The part of a measurement's picture its passes walk, read at the picture's own pixels
// (reduced by a whole factor only past a bound on its pixels), from wherever the picture
// came: its file, an example drawn again, a vector line drawn again from the trace.

#include "core/record/pass_rows.h"
#include "core/walk/lab_contents.h"

#include <QImage>
#include <QRect>
#include <QString>

namespace ravnalo {

struct PicturePart {
    QImage image;      // Format_RGB32; white where the picture could not be read
    QRect onPicture;   // the picture pixels it shows
    int reduction = 1; // picture pixels per pixel of the image, each way
    QString problem;   // why the picture is not in it, when it is not
};

// The points of every pass with a margin of a quarter of the largest ruler (and 12 px at
// least), within the picture where it has a size.
QRect walkedPart(const MeasurementParts& measurement);

// The part (picture pixels) of the measurement's picture, at most mostPixels of it: origin
// names its file by an absolute path; digest, when set, is checked against it first.
// Safe on any thread.
PicturePart readPicturePart(const PictureOrigin& origin, const MeasurementParts& measurement,
                            QRect part, qint64 mostPixels, bool checkDigest = false);

} // namespace ravnalo

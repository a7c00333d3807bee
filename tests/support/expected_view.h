#pragma once
// What a view of a picture should show, worked out plainly from the whole upright
// picture (Qt's decode, laid over the background), with no code of the readers: area
// pixel (x, y) covers [left + x * scale, left + (x + 1) * scale) and the same down, and
// shows the exact average of the picture over that part when the view is reduced, the
// pixel under its centre when it is not.

#include "core/walk/Module1.h"

#include <QImage>
#include <QSize>

namespace ravnalo::samples {

// The area pixels a view shows: those whose part starts inside the picture, at most area.
QSize expectedShownSize(const PictureView& view, QSize picture, QSize area);

// The view of picture (Format_RGB32), shown at the size expectedShownSize() gives.
QImage expectedView(const QImage& picture, const PictureView& view, QSize area);

// How far two pictures of the same size are apart, channel by channel.
struct Difference {
    double mean = 0; // over every channel of every pixel
    int largest = 0;
};
Difference differenceOf(const QImage& a, const QImage& b);

} // namespace ravnalo::samples

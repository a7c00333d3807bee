#pragma once
// Where a view falls on the picture. A view (PictureView, core/views/picture_view.h) names
// the picture pixel at the area's top-left, in the upright picture, its scale (picture
// pixels per area pixel) and the area's size; the core's view steps clamp it. Area pixel (x, y)
// shows the picture's [left + x * scale, left + (x + 1) * scale) x [top + y * scale, top + (y + 1)
// * scale): the average of its pixels when the view is reduced (scale above 1), the one pixel under
// its centre when it is enlarged (scale below 1). It shows every area pixel whose part of the
// picture meets the picture; the rest is the area's background.

#include "core/views/picture_view.h"
#include "core/views/view_steps.h"
#include "pictures/picture_fit.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QtGlobal>

namespace ravnalo {

inline constexpr QSize kAreaSize{kVisibleWidth, kVisibleHeight};

// The area of a view as Qt sizes it, and back.
inline QSize areaOf(const PictureView& view) {
    return QSize(view.area.width, view.area.height);
}
inline AreaSize areaSizeOf(QSize area) {
    return AreaSize{area.width(), area.height()};
}
// The most a view enlarges: 8 x.
inline constexpr double kLeastScale = 1.0 / 8;

// The view "Cijela slika" shows: the whole upright picture reduced to fit area with its
// aspect kept, or at natural size when it fits.
PictureView wholeView(QSize upright, QSize area = kAreaSize);

// view as the picture can show it in an area of that size: the core's keptOnPicture.
PictureView clampedView(const PictureView& view, QSize upright, QSize area = kAreaSize);

// The area pixels a clamped view shows of a picture of this upright size.
QSize shownSize(const PictureView& view, QSize upright, QSize area = kAreaSize);

// The upright picture pixels that those area pixels cover.
QRect coveredBy(const PictureView& view, QSize upright, QSize area = kAreaSize);

namespace pictures {

// One axis of a clamped view: area pixel k covers picture [origin + k * scale,
// origin + (k + 1) * scale). Positions are integers in units of 2^-shift of a picture
// pixel, so that every weight of an average is an integer whatever the scale.
class ViewAxis {
public:
    // The shift at which cells() is decided, the same for every use of a view.
    static constexpr int kExactShift = 16;

    ViewAxis(int origin, double scale, int length, int most);

    // The area pixels shown: those whose part starts inside the picture, at most most.
    int cells() const { return cells_; }
    // Where area pixel k starts (k = cells(): where the last ends), within the picture.
    qint64 boundary(int k, int shift) const;
    // The picture pixel under area pixel k's centre.
    int sample(int k) const;
    // The picture pixels the shown area pixels need: [first(), end()).
    int first() const { return origin_; }
    int end() const;

private:
    qint64 unclipped(int k, int shift) const;

    int origin_;
    double scale_;
    int length_;
    int cells_ = 0;
};

// The view (scale 1 or less) of shown area pixels, taken from natural: the upright
// picture's pixels from origin on, which must hold every pixel the view shows.
QImage sampledView(const QImage& natural, QPoint origin, const PictureView& view, QSize shown);

} // namespace pictures
} // namespace ravnalo

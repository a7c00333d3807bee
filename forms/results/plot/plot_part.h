#pragma once
// RepaintedPart, the part of the Richardson plot a paint covers: after a step of the walk
// that is the place of one mark, and only what reaches it is drawn; the grid's long lines are
// drawn as their piece within it.

#include <QPainter>
#include <QRectF>
#include <QRegion>

namespace ravnalo::plot {

class RepaintedPart {
public:
    explicit RepaintedPart(const QRegion& region)
        : region_(region), piece_(QRectF(region.boundingRect()).adjusted(-3, -3, 3, 3)) {}

    // Whether anything drawn within bounds shows in the part.
    bool reaches(const QRectF& bounds) const {
        return region_.intersects(bounds.toAlignedRect().adjusted(-2, -2, 2, 2));
    }
    // A line that reaches the part; one along an axis only as its piece within it.
    void drawLine(QPainter& painter, QPointF from, QPointF to) const;

private:
    const QRegion& region_;
    QRectF piece_;
};

} // namespace ravnalo::plot

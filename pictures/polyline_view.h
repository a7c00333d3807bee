#pragma once
// A long line in picture pixels as a view shows it: the stretches of it in sight, in the
// area's positions, cut where it leaves the area and without the points that would change
// no pixel the pen can show. Its points are kept in blocks with their bounds, so that a
// view deep inside a coast of a million points looks only at the blocks it shows, and the
// whole line seen at once is stroked through a few thousand points instead of every one
// (Qt strokes a million in over a second).

#include "core/views/picture_view.h"

#include <QColor>
#include <QPolygonF>

#include <cstddef>
#include <vector>

class QPainter;

namespace ravnalo {

class PolylineView {
public:
    PolylineView() = default;
    // The points in picture positions (pixel (x, y)'s middle at (x, y)); a closed line
    // runs back to its first point.
    PolylineView(std::vector<PicturePoint> points, bool closed);

    std::size_t size() const { return levels_.empty() ? 0 : levels_.front().points.size(); }

    // The stretches of the line over an area of the view's size grown by margin on every
    // side, in area positions, each of two points or more: a segment leaving that area is
    // cut at its edge, and a point within `apart` of the last one kept (either way) is left
    // out unless it ends a stretch. A reduced view starts from a thinned copy of the line
    // whose points lie within half of `apart` of it on the view.
    std::vector<QPolygonF> onView(const PictureView& view, double margin = 2.0,
                                  double apart = 0.25) const;

private:
    struct Bounds {
        double left, top, right, bottom;
    };
    // The line, or a thinned copy of it: block b holds the segments from point b * kBlock to
    // point (b + 1) * kBlock (or the last point), both included, so that consecutive blocks
    // share a point.
    struct Level {
        double within = 0; // picture pixels its points may stray from the line's
        std::vector<PicturePoint> points;
        std::vector<Bounds> blocks;
    };
    static constexpr std::size_t kBlock = 64;

    static Level level(std::vector<PicturePoint> points, double within);

    // The whole line first, then copies each thinned twice as far as the one before.
    std::vector<Level> levels_;
};

// Strokes the stretches in a line `width` pixels of the painter's device wide (up to 2),
// as Qt's one-pixel stroke does (antialiased, tens of times quicker than a wider pen's
// outline for a long line): once for a width up to 1, else three times shifted.
void strokeStretches(QPainter& painter, const std::vector<QPolygonF>& stretches, QColor colour,
                     double width);

} // namespace ravnalo

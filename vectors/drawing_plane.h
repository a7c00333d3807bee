#pragma once
// The picture a vector line is drawn on, whose pixels hold the trace and the walk's points:
// square on the line's plane, north up, the line in the middle. Its whole view shows the
// line filling an area of the size it opened in, with a margin; its natural size goes as
// much finer, by a power of two, as it takes for a picture pixel to be no longer than most
// of the line's segments, so that the walk at natural size steps at the line's own
// resolution. Plain C++, no toolkit.

#include "core/geometry/traced_line.h"

#include <cstdint>

namespace ravnalo {

struct DrawingPlane {
    double metresPerPixel = 1.0;
    // The plane's x and y (metres, y north) at the middle of picture pixel (0, 0).
    double left = 0.0;
    double top = 0.0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Picture pixels per area pixel of the whole view: 1, 2, 4 ... up to kMostFiner.
    std::int32_t finer = 1;
};

// Area pixels kept free around the line at the whole view.
inline constexpr double kDrawingMargin = 12.0;
// At most 1024 picture pixels an area pixel of the whole view: a coast of a million
// points 1000 km across then has some 10 m to a picture pixel, and the picture stays within
// what 32 bits count (653 312 x 489 472 for the area's least size).
inline constexpr std::int32_t kMostFiner = 1024;

// The plane for a line in metres (x east, y north) and an area of that size; a line of no
// finite extent gets the area's size at a metre a pixel.
DrawingPlane drawingPlane(const TracedLine& metres, std::int32_t areaWidth,
                          std::int32_t areaHeight);

// The line's points in the picture's positions (pixel (x, y)'s middle at (x, y)), and back.
LinePoint toDrawing(const DrawingPlane& plane, LinePoint metres);
LinePoint fromDrawing(const DrawingPlane& plane, LinePoint picture);
TracedLine toDrawing(const DrawingPlane& plane, const TracedLine& metres);

} // namespace ravnalo

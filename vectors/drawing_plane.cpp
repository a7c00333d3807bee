/*
 * Fits a line in metres into a picture and converts positions both ways. drawingPlane takes the
 * scale from the line's box and the area, refines it by the typical segment, and then puts the box
 * in the middle. Both forms of toDrawing and fromDrawing work from the plane it returns, and
 * fromDrawing undoes toDrawing.
 */
#include "vectors/drawing_plane.h"

#include <algorithm>
#include <cmath>

namespace ravnalo {

namespace {

// The length most segments are no longer than: the median of those of any length.
double typicalSegment(const TracedLine& line) {
    std::vector<double> lengths;
    lengths.reserve(line.points.size());
    for (std::size_t i = 1; i < line.points.size(); ++i) {
        const double d = distance(line.points[i - 1], line.points[i]);
        if (d > 0.0 && std::isfinite(d)) {
            lengths.push_back(d);
        }
    }
    if (lengths.empty()) {
        return 0.0;
    }
    // With an even count this is the upper of the two middle lengths: of 1, 2, 3 and 4 m, index 2
    // gives 3 m.
    const auto middle = lengths.begin() + static_cast<std::ptrdiff_t>(lengths.size() / 2);
    std::nth_element(lengths.begin(), middle, lengths.end());
    return *middle;
}

} // namespace

DrawingPlane drawingPlane(const TracedLine& metres, std::int32_t areaWidth,
                          std::int32_t areaHeight) {
    DrawingPlane plane;
    const double roomX = std::max(1.0, areaWidth - 2.0 * kDrawingMargin);
    const double roomY = std::max(1.0, areaHeight - 2.0 * kDrawingMargin);
    const LineBox box = boundingBox(metres.points);
    const double width = box.empty() ? 0.0 : box.right - box.left;
    const double height = box.empty() ? 0.0 : box.bottom - box.top;
    // Metres an area pixel of the whole view; a point (or nothing) a metre a pixel.
    double whole = std::max(width / roomX, height / roomY);
    // Written as a negation so that NaN, which fails the comparison, also falls back to 1.
    if (!(whole > 0.0) || !std::isfinite(whole)) {
        whole = 1.0;
    }
    const double segment = typicalSegment(metres);
    // 10 km over 614 pixels is 16.29 m a pixel; against segments of 1.005 m, 16 times finer still
    // leaves 1.018 m, so the doubling ends at 32.
    while (segment > 0.0 && plane.finer < kMostFiner && whole / plane.finer > segment) {
        plane.finer *= 2;
    }
    plane.metresPerPixel = whole / plane.finer;
    plane.width = std::max<std::int32_t>(1, areaWidth) * plane.finer;
    plane.height = std::max<std::int32_t>(1, areaHeight) * plane.finer;
    // The line's box in the middle of the picture.
    const double middleX = box.empty() ? 0.0 : (box.left + box.right) / 2.0;
    const double middleY = box.empty() ? 0.0 : (box.top + box.bottom) / 2.0;
    // Pixel middles run from 0 to width - 1, so the picture's middle is at (width - 1) / 2: 318.5
    // for 638 pixels.
    plane.left = middleX - (plane.width - 1) / 2.0 * plane.metresPerPixel;
    plane.top = middleY + (plane.height - 1) / 2.0 * plane.metresPerPixel;
    return plane;
}

LinePoint toDrawing(const DrawingPlane& plane, LinePoint metres) {
    return {(metres.x - plane.left) / plane.metresPerPixel,
            (plane.top - metres.y) / plane.metresPerPixel};
}

LinePoint fromDrawing(const DrawingPlane& plane, LinePoint picture) {
    return {plane.left + picture.x * plane.metresPerPixel,
            plane.top - picture.y * plane.metresPerPixel};
}

TracedLine toDrawing(const DrawingPlane& plane, const TracedLine& metres) {
    TracedLine picture;
    picture.closed = metres.closed;
    picture.points.reserve(metres.points.size());
    for (const LinePoint& p : metres.points) {
        picture.points.push_back(toDrawing(plane, p));
    }
    return picture;
}

} // namespace ravnalo

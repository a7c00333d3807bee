#pragma once
// A line in picture coordinates (point (x, y) is pixel (x, y)) as an ordered polyline,
// traced from a picture or made in code, and its arc-length geometry.

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace ravnalo {

struct LinePoint {
    double x;
    double y;
    bool operator==(const LinePoint&) const = default;
};

// What a line traced from a picture knows of the drawing it came from, in the line's own
// units; a line made in code has a pixel of 1 and nothing drawn.
struct LineSource {
    double pixel = 1.0;      // one pixel of the picture it was traced on
    double drawnWidth = 0.0; // the drawn line's width; 0 for an area's edge
    // The share of the drawn line's dark pixels that lie near the trace, for a drawn line.
    std::optional<double> coverage;
    int deadEnds = 0;          // walked into and back out of
    double twice = 0.0;        // the length walked twice
    bool tracedAsLine = false; // "Rub područja" found a line too thin to have an edge
    bool edgeOfLine = false;   // "Rub područja" traced the edge of a wider drawn line
    bool operator==(const LineSource&) const = default;
};

// A closed line runs on from its last point back to its first.
struct TracedLine {
    TracedLine() = default;
    TracedLine(std::vector<LinePoint> points_, bool closed_, LineSource source_ = {})
        : points(std::move(points_)), closed(closed_), source(source_) {}

    std::vector<LinePoint> points;
    bool closed = false;
    LineSource source;
    bool operator==(const TracedLine&) const = default;
};

double distance(LinePoint a, LinePoint b);

// Where on the segment from a to b the point nearest to p lies, as a fraction in [0, 1]
// (0 for a segment of no length).
double nearestOnSegment(LinePoint p, LinePoint a, LinePoint b);

// The point at a fraction t of the way from a to b.
inline LinePoint along(LinePoint a, LinePoint b, double t) {
    return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}

// p's distance to the segment from a to b.
double distanceToSegment(LinePoint p, LinePoint a, LinePoint b);

// The line's vertices with the arc length at each, in `rounds` rounds of a closed line
// (its first vertex again at the end of each), so that a walk of one round from any
// start is one run of increasing arcs. Points that are no finite numbers are left
// out; a line whose length is no finite number counts as a single point.
struct ArcLine {
    std::vector<LinePoint> vertices;
    std::vector<double> arcs;
    double length = 0.0; // of one round
    bool closed = false;
};

ArcLine arcLine(const TracedLine& line, int rounds = 1);

// The point at an arc length in [0, arcs.back()] (clamped); the line must have a vertex.
LinePoint pointAtArc(const ArcLine& line, double arc);

// The arc length in [0, length] of the point of the line nearest to p; 0 without a vertex.
double nearestArc(const ArcLine& line, LinePoint p);

double lineLength(const TracedLine& line);

// The mean distance between the line's neighbouring points; 0 with fewer than two.
double pointSpacing(const TracedLine& line);

// The open piece of the line between two arc lengths of its first round (from <= to, each
// clamped into [0, length]), with the points on the way; its source is the line's.
TracedLine subLine(const TracedLine& line, double from, double to);

struct LineBox {
    double left;
    double top;
    double right;
    double bottom;
    bool empty() const { return !(left <= right); }
};

// The bounding box of the points that are finite numbers; empty without one.
LineBox boundingBox(const std::vector<LinePoint>& points);

} // namespace ravnalo

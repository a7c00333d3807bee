/*
 * Turns a polyline into vertices with running arc lengths and answers questions of length and
 * position from them. arcLine does the groundwork: it drops points that are not finite, closes the
 * line and sums the steps. pointAtArc and nearestArc then go from arc to point and back, while
 * lineLength, pointSpacing and subLine build their own ArcLine on each call, so a caller with many
 * queries does better to keep one.
 */
#include "core/geometry/traced_line.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ravnalo {

double distance(LinePoint a, LinePoint b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

// Projects p onto the segment's direction and clamps, so a point beyond an end is nearest to that
// end. The test on span keeps two equal end points from dividing by zero.
double nearestOnSegment(LinePoint p, LinePoint a, LinePoint b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double span = dx * dx + dy * dy;
    return span > 0.0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / span, 0.0, 1.0) : 0.0;
}

double distanceToSegment(LinePoint p, LinePoint a, LinePoint b) {
    return distance(along(a, b, nearestOnSegment(p, a, b)), p);
}

ArcLine arcLine(const TracedLine& line, int rounds) {
    ArcLine result;
    std::vector<LinePoint> points;
    points.reserve(line.points.size() + 1);
    for (const LinePoint& p : line.points) {
        if (std::isfinite(p.x) && std::isfinite(p.y)) {
            points.push_back(p);
        }
    }
    if (points.empty()) {
        return result;
    }
    result.closed = line.closed;
    if (line.closed) {
        // Repeating the first point makes the closing segment an ordinary one. A square's 4 points
        // become 5, and two rounds give 5 + 4 = 9 vertices.
        points.push_back(points.front());
    }
    const std::size_t perRound = points.size();
    const int roundCount = line.closed ? std::max(1, rounds) : 1;
    result.vertices.reserve(perRound * static_cast<std::size_t>(roundCount));
    result.arcs.reserve(result.vertices.capacity());
    // Compensated sums, so that the arcs of a long line lose no more than their last digit.
    double sum = 0.0;
    double carry = 0.0;
    for (int round = 0; round < roundCount; ++round) {
        // Later rounds start at index 1, since the round before already ended on the first vertex.
        for (std::size_t i = round == 0 ? 0 : 1; i < perRound; ++i) {
            if (!result.vertices.empty()) {
                const double step = distance(result.vertices.back(), points[i]);
                const double next = sum + step;
                // Recovers the digits lost in the addition from whichever term is smaller. With
                // sum 1e16 and step 1, next stays 1e16 and carry takes the 1.
                carry += std::fabs(sum) >= step ? (sum - next) + step : (step - next) + sum;
                sum = next;
            }
            result.vertices.push_back(points[i]);
            result.arcs.push_back(sum + carry);
        }
        // length covers one round while arcs may run on through several; nearestArc uses the
        // difference to know where to stop.
        if (round == 0) {
            result.length = sum + carry;
        }
    }
    // An overflowing sum leaves infinity or NaN in the last arc, and isfinite catches both.
    if (!std::isfinite(result.arcs.back())) {
        // Coordinates so far apart that no length is left: the first point alone.
        result.vertices.resize(1);
        result.arcs.assign(1, 0.0);
        result.length = 0.0;
    }
    return result;
}

LinePoint pointAtArc(const ArcLine& line, double arc) {
    const std::vector<double>& arcs = line.arcs;
    // Written as a negation so that a NaN arc also gives the first vertex and does not reach the
    // search.
    if (!(arc > 0.0)) {
        return line.vertices.front();
    }
    if (arc >= arcs.back()) {
        return line.vertices.back();
    }
    // The segment whose start lies at or before the arc and whose end lies past it.
    const std::size_t end =
        static_cast<std::size_t>(std::upper_bound(arcs.begin(), arcs.end(), arc) - arcs.begin());
    // The arc is above arcs[0], which is 0, and below the last, so end is at least 1 and within
    // the vector.
    const std::size_t begin = end - 1;
    const double span = arcs[end] - arcs[begin];
    const double t = span > 0.0 ? std::clamp((arc - arcs[begin]) / span, 0.0, 1.0) : 0.0;
    return along(line.vertices[begin], line.vertices[end], t);
}

double nearestArc(const ArcLine& line, LinePoint p) {
    if (line.vertices.empty()) {
        return 0.0;
    }
    double best = distance(line.vertices.front(), p);
    double bestArc = 0.0;
    // One round only: its segments end where the arc reaches the length.
    for (std::size_t i = 1; i < line.vertices.size() && line.arcs[i - 1] < line.length; ++i) {
        const LinePoint a = line.vertices[i - 1];
        const LinePoint b = line.vertices[i];
        const double t = nearestOnSegment(p, a, b);
        const double d = distance(along(a, b, t), p);
        // The strict comparison keeps the earliest of equally near places: on a closed line, a
        // point nearest the starting vertex gives 0 and not the full length.
        if (d < best) {
            best = d;
            bestArc = line.arcs[i - 1] + t * (line.arcs[i] - line.arcs[i - 1]);
        }
    }
    return std::clamp(bestArc, 0.0, line.length);
}

double lineLength(const TracedLine& line) {
    return arcLine(line).length;
}

double pointSpacing(const TracedLine& line) {
    const ArcLine arcs = arcLine(line);
    // A closed line counts its closing segment: a square of side 2 gives 8 / 4 = 2.
    const std::size_t segments = arcs.vertices.size() > 1 ? arcs.vertices.size() - 1 : 0;
    return segments > 0 ? arcs.length / static_cast<double>(segments) : 0.0;
}

TracedLine subLine(const TracedLine& line, double from, double to) {
    const ArcLine arcs = arcLine(line);
    TracedLine piece{{}, false, line.source};
    if (arcs.vertices.empty()) {
        return piece;
    }
    const double a = std::isnan(from) ? 0.0 : std::clamp(from, 0.0, arcs.length);
    // An end before the start is raised to it, and a NaN end is taken as the start; the piece is
    // then the same point twice.
    const double b = std::isnan(to) ? a : std::clamp(to, a, arcs.length);
    piece.points.push_back(pointAtArc(arcs, a));
    // Vertices lying exactly at a or b are passed over, as the end points already stand for them.
    // On (0,0), (4,0), (4,4), from 1 to 5 gives (1,0), (4,0), (4,1).
    const auto first = std::upper_bound(arcs.arcs.begin(), arcs.arcs.end(), a);
    for (auto at = first; at != arcs.arcs.end() && *at < b; ++at) {
        piece.points.push_back(arcs.vertices[static_cast<std::size_t>(at - arcs.arcs.begin())]);
    }
    piece.points.push_back(pointAtArc(arcs, b));
    return piece;
}

LineBox boundingBox(const std::vector<LinePoint>& points) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    // Starts inside out, so the first finite point sets all four sides and a box without one stays
    // empty.
    LineBox box{inf, inf, -inf, -inf};
    for (const LinePoint& p : points) {
        if (std::isfinite(p.x) && std::isfinite(p.y)) {
            box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x),
                   std::max(box.bottom, p.y)};
        }
    }
    return box;
}

} // namespace ravnalo

/*
 * Builds lines whose dimension is known in advance and fits each into a given area. A maker lays
 * out its points in unit coordinates, by replacing segments again and again, by turning a string
 * into steps or by walking round a grid path. It then passes them to fitInto, which moves them in
 * place and returns the drawn length of one unit. The rulers are worked out from that scale, so
 * the fitting has to come first. Orders outside a shape's range are clamped, not refused.
 */
#include "core/geometry/known_shapes.h"

#include "core/language/translation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <set>

namespace ravnalo {

namespace {

// Scaled uniformly and centred so that the points' bounding box fills the area within
// its margin; returns the scale.
double fitInto(std::vector<LinePoint>& points, ShapeArea area) {
    const auto [left, top, right, bottom] = boundingBox(points);
    const double roomX = std::max(area.width - 2.0 * area.margin, 0.0);
    const double roomY = std::max(area.height - 2.0 * area.margin, 0.0);
    const double scaleX = right > left ? roomX / (right - left) : 0.0;
    const double scaleY = bottom > top ? roomY / (bottom - top) : 0.0;
    // A box that is flat one way gives 0 on that axis, and the other axis alone decides. A Koch
    // curve of order 0 in 100 x 60 with margin 10 has scales 80 and 0, so 80 is taken.
    const double scale =
        scaleX > 0.0 && scaleY > 0.0 ? std::min(scaleX, scaleY) : std::max(scaleX, scaleY);
    const double shiftX = area.width / 2.0 - scale * (left + right) / 2.0;
    const double shiftY = area.height / 2.0 - scale * (top + bottom) / 2.0;
    for (LinePoint& p : points) {
        p = {shiftX + scale * p.x, shiftY + scale * p.y};
    }
    return scale;
}

// Every segment of the polyline replaced by the generator's polyline over it, `order`
// times over. The generator runs from (0, 0) to (1, 0); y grows downwards, so a
// negative y is a bump upwards.
std::vector<LinePoint> selfSimilar(const std::vector<LinePoint>& generator, int order) {
    std::vector<LinePoint> points = {{0.0, 0.0}, {1.0, 0.0}};
    for (int level = 0; level < order; ++level) {
        std::vector<LinePoint> next;
        next.reserve((points.size() - 1) * (generator.size() - 1) + 1);
        next.push_back(points.front());
        for (std::size_t i = 1; i < points.size(); ++i) {
            const LinePoint a = points[i - 1];
            const double dx = points[i].x - a.x;
            const double dy = points[i].y - a.y;
            // Starts at 1 because the generator's point 0 is a itself, already pushed as the end
            // of the segment before.
            for (std::size_t k = 1; k < generator.size(); ++k) {
                const LinePoint g = generator[k];
                // Turns and scales in one step, so that (1, 0) lands on the segment's own end. On
                // a segment from (0, 0) to (0, 1) the point (0.5, -h) goes to (h, 0.5).
                next.push_back({a.x + g.x * dx - g.y * dy, a.y + g.x * dy + g.y * dx});
            }
        }
        points = std::move(next);
    }
    return points;
}

// The same, each segment's generator mirrored across the segment or not at random.
std::vector<LinePoint> selfSimilarFlipped(const std::vector<LinePoint>& generator, int order,
                                          std::uint64_t seed) {
    std::uint64_t state = seed * 0x9E3779B97F4A7C15ULL + 0x632BE59BD9B4E019ULL;
    const auto flip = [&state]() {
        // splitmix64: the same curve for a seed on every machine.
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return ((z ^ (z >> 31)) & 1) != 0;
    };
    std::vector<LinePoint> points = {{0.0, 0.0}, {1.0, 0.0}};
    for (int level = 0; level < order; ++level) {
        std::vector<LinePoint> next;
        next.reserve((points.size() - 1) * (generator.size() - 1) + 1);
        next.push_back(points.front());
        for (std::size_t i = 1; i < points.size(); ++i) {
            const LinePoint a = points[i - 1];
            const double dx = points[i].x - a.x;
            const double dy = points[i].y - a.y;
            // One draw for each segment, so its bump is mirrored as one piece. The draws follow
            // the segments in order, level after level; an extra draw or another order would
            // change the curve a seed gives.
            const double sign = flip() ? -1.0 : 1.0;
            for (std::size_t k = 1; k < generator.size(); ++k) {
                const LinePoint g{generator[k].x, sign * generator[k].y};
                next.push_back({a.x + g.x * dx - g.y * dy, a.y + g.x * dy + g.y * dx});
            }
        }
        points = std::move(next);
    }
    return points;
}

// Every side of a closed polygon replaced by the generator, `order` times over.
std::vector<LinePoint> selfSimilarRing(std::vector<LinePoint> polygon,
                                       const std::vector<LinePoint>& generator, int order) {
    for (int level = 0; level < order; ++level) {
        std::vector<LinePoint> next;
        next.reserve(polygon.size() * (generator.size() - 1));
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const LinePoint a = polygon[i];
            const LinePoint b = polygon[(i + 1) % polygon.size()];
            const double dx = b.x - a.x;
            const double dy = b.y - a.y;
            // The generator's last point is left out, as it is the next side's first, and the
            // modulo above supplies the closing side. A square under an eight-part generator goes
            // from 4 points to 32.
            for (std::size_t k = 0; k + 1 < generator.size(); ++k) {
                const LinePoint g = generator[k];
                next.push_back({a.x + g.x * dx - g.y * dy, a.y + g.x * dy + g.y * dx});
            }
        }
        polygon = std::move(next);
    }
    return polygon;
}

// Turned about the origin so that the line from the first point to the last runs along x.
void levelled(std::vector<LinePoint>& points) {
    const double angle =
        std::atan2(points.back().y - points.front().y, points.back().x - points.front().x);
    const double c = std::cos(-angle);
    const double s = std::sin(-angle);
    for (LinePoint& p : points) {
        p = {c * p.x - s * p.y, s * p.x + c * p.y};
    }
}

// segment * base^k for k from the whole shape down to one segment.
std::vector<double> powerRulers(double segment, double base, int order) {
    std::vector<double> rulers;
    // Counts down to give the largest first, order + 1 in all: segment 10, base 3 and order 2 give
    // 90, 30, 10.
    for (int k = order; k >= 0; --k) {
        rulers.push_back(segment * std::pow(base, k));
    }
    return rulers;
}

} // namespace

KnownShape circleShape(ShapeArea area, int vertices) {
    // Doubling from 16 rounds up to a power of two, so 100 gives 128; fewer than 16 gives 16, and
    // 2^20 is the most.
    int corners = 16;
    while (corners < vertices && corners < (1 << 20)) {
        corners *= 2;
    }
    KnownShape shape{translated("known_shapes", "kružnica"), {{}, true}, 1.0, "", {}};
    for (int i = 0; i < corners; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / corners;
        shape.line.points.push_back({std::cos(angle), std::sin(angle)});
    }
    const double radius = fitInto(shape.line.points, area);
    for (int sides = 16; sides <= corners; sides *= 2) {
        // The chord between neighbouring corners of a polygon with this many sides. Both counts
        // are powers of two, so its corners are among the circle's own: of 64 corners the 16-gon
        // takes every fourth. At radius 100 its side is about 39.0.
        shape.rulers.push_back(2.0 * radius * std::sin(std::numbers::pi / sides));
    }
    return shape;
}

KnownShape squareShape(ShapeArea area) {
    KnownShape shape{translated("known_shapes", "kvadrat"),
                     {{{0.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}, {0.0, 1.0}}, true},
                     1.0,
                     "",
                     {}};
    const double side = fitInto(shape.line.points, area);
    shape.rulers = powerRulers(side / 64.0, 2.0, 6);
    return shape;
}

KnownShape kochCurve(ShapeArea area, int order) {
    const int n = std::clamp(order, 0, kMaxKochOrder);
    // The height of an equilateral triangle on the middle third, about 0.289. It makes the slanted
    // segments as long as the flat ones, so one ruler fits all four.
    const double h = std::sqrt(3.0) / 6.0;
    KnownShape shape{
        translated("known_shapes", "Kochova krivulja"),
        {selfSimilar({{0, 0}, {1.0 / 3, 0}, {0.5, -h}, {2.0 / 3, 0}, {1, 0}}, n), false},
        std::log(4.0) / std::log(3.0),
        "ln 4 / ln 3",
        {}};
    const double width = fitInto(shape.line.points, area);
    // The ends are one unit apart before the fitting, so the scale is their drawn distance even
    // when the height limits it. A width of 90 at order 2 gives 90, 30, 10.
    shape.rulers = powerRulers(width / std::pow(3.0, n), 3.0, n);
    return shape;
}

KnownShape quadraticKochCurve(ShapeArea area, int order) {
    const int n = std::clamp(order, 0, kMaxQuadraticKochOrder);
    const double q = 0.25;
    KnownShape shape{translated("known_shapes", "kvadratna Kochova krivulja"),
                     {selfSimilar({{0, 0},
                                   {q, 0},
                                   {q, -q},
                                   {2 * q, -q},
                                   {2 * q, 0},
                                   {2 * q, q},
                                   {3 * q, q},
                                   {3 * q, 0},
                                   {1, 0}},
                                  n),
                      false},
                     1.5,
                     "ln 8 / ln 4",
                     {}};
    const double width = fitInto(shape.line.points, area);
    shape.rulers = powerRulers(width / std::pow(4.0, n), 4.0, n);
    return shape;
}

KnownShape cesaroKochCurve(ShapeArea area, double angleDegrees, int order) {
    const int n = std::clamp(order, 0, kMaxCesaroOrder);
    // An angle that is not finite becomes 60 before the clamp, since std::clamp would pass a NaN
    // through. Staying below 90 degrees keeps the ratio above 2 and so the dimension below 2.
    const double angle = std::clamp(std::isfinite(angleDegrees) ? angleDegrees : 60.0, 1.0, 89.0) *
                         std::numbers::pi / 180.0;
    // Two flat segments and two slanted ones span the base, so 1 = s * (2 + 2 cos angle). At 60
    // degrees the ratio is 3 and s is 1/3, as in the Koch curve.
    const double ratio = 2.0 + 2.0 * std::cos(angle); // the whole over one of its segments
    const double s = 1.0 / ratio;
    KnownShape shape{
        translated("known_shapes", "Cesàro–Kochova krivulja"),
        {selfSimilar({{0, 0}, {s, 0}, {0.5, -s * std::sin(angle)}, {1 - s, 0}, {1, 0}}, n), false},
        std::log(4.0) / std::log(ratio),
        "ln 4 / ln(2 + 2 cos θ)",
        {}};
    const double width = fitInto(shape.line.points, area);
    shape.rulers = powerRulers(width / std::pow(ratio, n), ratio, n);
    return shape;
}

KnownShape randomKochCurve(ShapeArea area, int order, std::uint64_t seed) {
    const int n = std::clamp(order, 0, kMaxKochOrder);
    const double h = std::sqrt(3.0) / 6.0;
    KnownShape shape{
        translated("known_shapes", "slučajna Kochova krivulja"),
        {selfSimilarFlipped({{0, 0}, {1.0 / 3, 0}, {0.5, -h}, {2.0 / 3, 0}, {1, 0}}, n, seed),
         false},
        std::log(4.0) / std::log(3.0),
        "ln 4 / ln 3",
        {}};
    const double width = fitInto(shape.line.points, area);
    // Mirroring keeps every segment's length, so the rulers follow the same rule as in kochCurve;
    // only the box, and with it the scale, may vary with the seed.
    shape.rulers = powerRulers(width / std::pow(3.0, n), 3.0, n);
    return shape;
}

KnownShape gosperIsland(ShapeArea area, int order) {
    const int n = std::clamp(order, 0, kMaxGosperOrder);
    // Three steps of 1 / sqrt 7: out at a, back at a - 60 degrees, out at a again, where a
    // turns the three together back onto the side.
    const double a = std::atan(std::sqrt(3.0) / 5.0);
    const double r = 1.0 / std::sqrt(7.0);
    const LinePoint p1{r * std::cos(a), -r * std::sin(a)};
    const double b = a - std::numbers::pi / 3.0;
    // With a about 19.1 degrees, p1 is about (0.357, -0.124) and p2 about (0.643, 0.124). The step
    // left from p2 to (1, 0) then equals the first one.
    const LinePoint p2{p1.x + r * std::cos(b), p1.y - r * std::sin(b)};
    std::vector<LinePoint> hexagon;
    for (int k = 0; k < 6; ++k) {
        const double t = std::numbers::pi / 3.0 * k;
        hexagon.push_back({std::cos(t), std::sin(t)});
    }
    KnownShape shape{translated("known_shapes", "Gosperov otok"),
                     {selfSimilarRing(hexagon, {{0, 0}, p1, p2, {1, 0}}, n), true},
                     2.0 * std::log(3.0) / std::log(7.0),
                     "2 ln 3 / ln 7",
                     {}};
    const double scale = fitInto(shape.line.points, area);
    shape.rulers = powerRulers(scale / std::pow(std::sqrt(7.0), n), std::sqrt(7.0), n);
    return shape;
}

KnownShape heighwayDragonBoundary(ShapeArea area, int order) {
    const int n = std::clamp(order, 1, kMaxDragonOrder);
    // The dragon: 2^n unit steps on the grid, turning right or left as paper folded in two
    // n times turns at its creases.
    constexpr std::array<int, 4> dx = {1, 0, -1, 0};
    constexpr std::array<int, 4> dy = {0, 1, 0, -1};
    using Point = std::pair<int, int>;
    std::set<std::pair<Point, Point>> steps;
    Point at{0, 0};
    // An index into dx and dy: 0 right, 1 down, 2 left, 3 up, so adding 1 turns right on the
    // picture and adding 3 turns left.
    int heading = 0;
    const std::uint64_t count = std::uint64_t{1} << n;
    for (std::uint64_t i = 1; i <= count; ++i) {
        const Point next{at.first + dx[static_cast<std::size_t>(heading)],
                         at.second + dy[static_cast<std::size_t>(heading)]};
        // The smaller end goes first, so a step is found from either end; joined() has to order
        // its pair the same way.
        steps.insert({std::min(at, next), std::max(at, next)});
        at = next;
        // The bit just above the lowest set bit of i decides the turn after step i: clear is
        // right, set is left. It is clear for 1 and 2 and set for 3 (binary 11), so the turns
        // begin right, right, left.
        const bool right = (((i & (~i + 1)) << 1) & i) == 0;
        heading = (heading + (right ? 1 : 3)) % 4;
    }
    const auto joined = [&](Point p, int h) {
        const Point q{p.first + dx[static_cast<std::size_t>(h)],
                      p.second + dy[static_cast<std::size_t>(h)]};
        return steps.count({std::min(p, q), std::max(p, q)}) != 0;
    };
    // Round the outside with the dragon on the right hand: from its top-left point, at each
    // point the leftmost way on, which keeps to the outside.
    const auto above = [](Point u, Point v) {
        return u.second != v.second ? u.second < v.second : u.first < v.first;
    };
    Point start = steps.begin()->first;
    for (const auto& [p, q] : steps) {
        // Topmost, then leftmost: no step leads up or left from such a point, so the walk is sure
        // to begin on the outside.
        start = std::min({start, p, q}, above);
    }
    std::vector<LinePoint> boundary;
    Point p = start;
    int h = 3; // as if arrived going up
    int firstHeading = -1;
    for (std::size_t guard = 0; guard < 8 * steps.size() + 8; ++guard) {
        int out = -1;
        // Left, straight on, right, and back only at a dead end. Order 1, with steps (0, 0) to (1,
        // 0) to (1, 1), gives the ring (0, 0), (1, 0), (1, 1), (1, 0).
        for (const int turn : {3, 0, 1, 2}) {
            if (joined(p, (h + turn) % 4)) {
                out = (h + turn) % 4;
                break;
            }
        }
        if (out < 0) {
            break;
        }
        // The heading is compared too, because the outline can pass through the start another way
        // before it is complete. Stopping ahead of the push keeps the start from being repeated at
        // the end.
        if (p == start && out == firstHeading) {
            break; // round once
        }
        if (firstHeading < 0) {
            firstHeading = out;
        }
        boundary.push_back({static_cast<double>(p.first), static_cast<double>(p.second)});
        p = {p.first + dx[static_cast<std::size_t>(out)],
             p.second + dy[static_cast<std::size_t>(out)]};
        h = out;
    }
    KnownShape shape{translated("known_shapes", "rub Heighwayeva zmaja"),
                     {std::move(boundary), true},
                     1.5236270862,
                     "2 log₂ x, x³ − x² − 2 = 0",
                     {}};
    const double step = fitInto(shape.line.points, area);
    for (int k = n; k >= 0; --k) {
        // Grid steps are one unit long, so the scale is the drawn step. Each order moves the
        // dragon's ends apart by sqrt 2: a step of 10 at order 2 gives 20, about 14.1 and 10.
        shape.rulers.push_back(step * std::pow(std::sqrt(2.0), k));
    }
    return shape;
}

KnownShape minkowskiSausage(ShapeArea area, int order) {
    const int n = std::clamp(order, 0, kMaxMinkowskiOrder);
    const double q = 0.25;
    KnownShape shape{translated("known_shapes", "Minkowskijeva kobasica"),
                     {selfSimilarRing({{0, 0}, {1, 0}, {1, 1}, {0, 1}},
                                      {{0, 0},
                                       {q, 0},
                                       {q, -q},
                                       {2 * q, -q},
                                       {2 * q, 0},
                                       {2 * q, q},
                                       {3 * q, q},
                                       {3 * q, 0},
                                       {1, 0}},
                                      n),
                      true},
                     1.5,
                     "ln 8 / ln 4",
                     {}};
    // The drawn side of the square it began as, not the width of the box, which the bumps widen.
    // At order 1 the box is 1.5 sides wide, so 300 free pixels give rulers of 200 and 50.
    const double side = fitInto(shape.line.points, area);
    shape.rulers = powerRulers(side / std::pow(4.0, n), 4.0, n);
    return shape;
}

KnownShape sierpinskiArrowhead(ShapeArea area, int order) {
    const int n = std::clamp(order, 0, kMaxArrowheadOrder);
    // A -> B-A-B, B -> A+B+A, turning 60 degrees: each step a point.
    std::string rule = "A";
    for (int level = 0; level < n; ++level) {
        std::string next;
        next.reserve(rule.size() * 3);
        for (const char c : rule) {
            // Signs are copied and each letter becomes three, so order 1 is B-A-B and order 2 is
            // A+B+A-B-A-B-A+B+A.
            next += c == 'A' ? "B-A-B" : c == 'B' ? "A+B+A" : std::string(1, c);
        }
        rule = std::move(next);
    }
    std::vector<LinePoint> points = {{0, 0}};
    double heading = 0;
    for (const char c : rule) {
        if (c == '+') {
            heading += std::numbers::pi / 3;
        } else if (c == '-') {
            heading -= std::numbers::pi / 3;
        } else {
            // Both letters draw the same unit step and differ only in how they are replaced.
            // Subtracting the sine makes + a left turn with y growing downwards.
            points.push_back(
                {points.back().x + std::cos(heading), points.back().y - std::sin(heading)});
        }
    }
    // Has to come before the fitting, which measures the box as the points lie. Order 1 ends at
    // about (1, 1.732), 60 degrees off level, and is turned to end at (2, 0).
    levelled(points);
    KnownShape shape{translated("known_shapes", "Sierpińskijeva strelica"),
                     {std::move(points), false},
                     std::log(3.0) / std::log(2.0),
                     "ln 3 / ln 2",
                     {}};
    const double step = fitInto(shape.line.points, area);
    shape.rulers = powerRulers(step, 2.0, n);
    return shape;
}

std::vector<KnownShape> knownShapes(ShapeArea area, int kochOrder, int quadraticKochOrder) {
    return {circleShape(area), squareShape(area), kochCurve(area, kochOrder),
            quadraticKochCurve(area, quadraticKochOrder)};
}

} // namespace ravnalo

#include "core/geometry/known_shapes.h"

#include "core/language/translation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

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
            for (std::size_t k = 1; k < generator.size(); ++k) {
                const LinePoint g = generator[k];
                next.push_back({a.x + g.x * dx - g.y * dy, a.y + g.x * dy + g.y * dx});
            }
        }
        points = std::move(next);
    }
    return points;
}

// segment * base^k for k from the whole shape down to one segment.
std::vector<double> powerRulers(double segment, double base, int order) {
    std::vector<double> rulers;
    for (int k = order; k >= 0; --k) {
        rulers.push_back(segment * std::pow(base, k));
    }
    return rulers;
}

} // namespace

KnownShape circleShape(ShapeArea area, int vertices) {
    int corners = 16;
    while (corners < vertices && corners < (1 << 20)) {
        corners *= 2;
    }
    KnownShape shape{translated("known_shapes", "kružnica"), {{}, true}, 1.0, {}};
    for (int i = 0; i < corners; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / corners;
        shape.line.points.push_back({std::cos(angle), std::sin(angle)});
    }
    const double radius = fitInto(shape.line.points, area);
    for (int sides = 16; sides <= corners; sides *= 2) {
        shape.rulers.push_back(2.0 * radius * std::sin(std::numbers::pi / sides));
    }
    return shape;
}

KnownShape squareShape(ShapeArea area) {
    KnownShape shape{translated("known_shapes", "kvadrat"),
                     {{{0.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}, {0.0, 1.0}}, true},
                     1.0,
                     {}};
    const double side = fitInto(shape.line.points, area);
    shape.rulers = powerRulers(side / 64.0, 2.0, 6);
    return shape;
}

KnownShape kochCurve(ShapeArea area, int order) {
    const int n = std::clamp(order, 0, kMaxKochOrder);
    const double h = std::sqrt(3.0) / 6.0;
    KnownShape shape{
        translated("known_shapes", "Kochova krivulja"),
        {selfSimilar({{0, 0}, {1.0 / 3, 0}, {0.5, -h}, {2.0 / 3, 0}, {1, 0}}, n), false},
        std::log(4.0) / std::log(3.0),
        {}};
    const double width = fitInto(shape.line.points, area);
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
                     {}};
    const double width = fitInto(shape.line.points, area);
    shape.rulers = powerRulers(width / std::pow(4.0, n), 4.0, n);
    return shape;
}

std::vector<KnownShape> knownShapes(ShapeArea area, int kochOrder, int quadraticKochOrder) {
    return {circleShape(area), squareShape(area), kochCurve(area, kochOrder),
            quadraticKochCurve(area, quadraticKochOrder)};
}

} // namespace ravnalo

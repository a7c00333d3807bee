#pragma once
// Lines of known dimension made in code, each filling a given area: the shapes the
// reference walk and box counting are checked against, and the window's examples.

#include "core/geometry/traced_line.h"

#include <string>
#include <vector>

namespace ravnalo {

// The area a shape fills: width x height with `margin` kept free on every side.
struct ShapeArea {
    double width;
    double height;
    double margin;
};

struct KnownShape {
    std::string name; // as the window names it
    TracedLine line;
    double dimension;
    // The rulers that meet the shape's own vertices, largest first: one step for each
    // self-similar piece at every scale the shape is made to.
    std::vector<double> rulers;
};

// Highest orders made; each further order multiplies the points by 4 or 8.
inline constexpr int kMaxKochOrder = 9;
inline constexpr int kMaxQuadraticKochOrder = 6;

// A regular polygon of `vertices` corners (at least 16, a power of two) on a circle:
// D 1, closed; rulers the sides of the inscribed 16- to `vertices`-gons.
KnownShape circleShape(ShapeArea area, int vertices = 1024);

// D 1, closed, from its top-left corner clockwise; rulers the side over 1, 2, ... 64.
KnownShape squareShape(ShapeArea area);

// The Koch curve of an order in [0, kMaxKochOrder], bump upwards: D ln 4 / ln 3,
// open; rulers its segment length times 3^k.
KnownShape kochCurve(ShapeArea area, int order);

// The quadratic Koch curve (type 2: 8 segments of a quarter, as up, down, down, up),
// order in [0, kMaxQuadraticKochOrder]: D 1.5, open; rulers its segment length times 4^k.
KnownShape quadraticKochCurve(ShapeArea area, int order);

// The four above, in that order, the Koch curves of the orders given.
std::vector<KnownShape> knownShapes(ShapeArea area, int kochOrder, int quadraticKochOrder);

} // namespace ravnalo

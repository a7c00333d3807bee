#pragma once
// Lines of known dimension made in code, each filling a given area: the shapes the
// reference walk and box counting are checked against, and the window's examples.

#include "core/geometry/traced_line.h"

#include <cstdint>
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
    // How the dimension comes about, as the window writes it ("ln 4 / ln 3"); "" for a
    // whole number.
    std::string dimensionFormula;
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

// Highest orders made of the shapes below.
inline constexpr int kMaxCesaroOrder = 9;
inline constexpr int kMaxGosperOrder = 8;
inline constexpr int kMaxDragonOrder = 20;
inline constexpr int kMaxMinkowskiOrder = 6;
inline constexpr int kMaxArrowheadOrder = 11;

// The Cesàro–Koch curve of a base angle in degrees (clamped into [1, 89]; 60 is the Koch
// curve): each segment four of 1 / (2 + 2 cos angle), the middle two rising to a point at
// that angle. D ln 4 / ln(2 + 2 cos angle), open; rulers its segment length times the
// generator's ratio to the k.
KnownShape cesaroKochCurve(ShapeArea area, double angleDegrees, int order);

// The Koch curve with each segment's bump turned up or down at random (from `seed`): the
// same D ln 4 / ln 3, but no vertex that a walk off the generator's own points would meet.
KnownShape randomKochCurve(ShapeArea area, int order, std::uint64_t seed);

// The Gosper island: a regular hexagon whose every side becomes three of 1 / sqrt 7, again
// and again. D 2 ln 3 / ln 7, closed; rulers its side over sqrt 7 to the k.
KnownShape gosperIsland(ShapeArea area, int order);

// The boundary of the Heighway dragon of an order (2^order unit steps on a grid): the outer
// boundary walked round. D 1.5236270862 (twice log2 of the real root of x^3 - x^2 - 2), closed;
// rulers its step times sqrt 2 to the k.
KnownShape heighwayDragonBoundary(ShapeArea area, int order);

// The Minkowski sausage: a square whose every side becomes the eight quarters of the
// quadratic Koch generator, again and again. D 1.5, closed; rulers its side over 4 to the k.
KnownShape minkowskiSausage(ShapeArea area, int order);

// The Sierpiński arrowhead curve (3^order steps of 60 degree turns, its ends level): D ln 3
// / ln 2, open; rulers its step times 2 to the k.
KnownShape sierpinskiArrowhead(ShapeArea area, int order);

} // namespace ravnalo

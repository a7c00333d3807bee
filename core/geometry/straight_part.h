#pragma once
// Whether a Richardson plot is straight, and where: a high R² is no evidence of
// self-similarity (Andrle 1996), but a bend in the plot is evidence against it. The bend is
// tested by the quadratic term of a parabola through the points, against what the scatter
// about the parabola and the line's own randomness (its quarters' departures,
// dimension_interval.h) give it by chance; the straight part is the widest run of rulers
// whose points show no bend; a line of two pieces is fitted beside, with the ruler where
// they meet.

#include "core/geometry/log_log_fit.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace ravnalo {

// Points a run must hold, and the factor its rulers must span, to count as a straight part.
inline constexpr std::size_t kLeastStraightPoints = 5;
inline constexpr double kLeastStraightSpan = 4.0;

struct Bend {
    double curvature;     // the quadratic term of ln N against ln r
    double standardError; // from the scatter about the parabola and the quarters
    bool significant;     // beyond Student's t at 5 %
};

// Each of the line's quarters' departures from their mean ln N at each point (one vector
// per quarter, as long as the points); none known when empty.
using Departures = std::vector<std::vector<double>>;

// None with fewer than four points of distinct x.
std::optional<Bend> bendOf(const std::vector<FitPoint>& points, const Departures& departures = {});

struct TwoPieces {
    std::size_t firstCount; // points in the first piece, from the smallest ruler
    double breakRuler;      // where the pieces meet: the geometric mean of the rulers beside
    RichardsonFit first;
    RichardsonFit second;
};

struct StraightPart {
    // Indices [first, last] of the points (ascending in x) of the widest run without a
    // bend; none when no run of kLeastStraightPoints spanning kLeastStraightSpan is straight.
    std::optional<std::size_t> first;
    std::size_t last = 0;
    std::optional<RichardsonFit> fit; // through the straight part
    bool whole = false;               // the straight part is every point
    std::optional<Bend> bend;         // of all the points
    std::optional<TwoPieces> pieces;  // the best fit of two lines, three points each at least
};

// points ascending in x.
StraightPart findStraightPart(const std::vector<FitPoint>& points,
                              const Departures& departures = {});

} // namespace ravnalo

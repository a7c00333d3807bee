#pragma once
// The reference walk: a ruler walked exactly along a traced line by the program, so
// that a student can set the hand walk beside it.

#include "core/geometry/log_log_fit.h"
#include "core/geometry/traced_line.h"

#include <optional>
#include <span>
#include <vector>

namespace ravnalo {

// A walk's steps, its remainder (the straight distance from the last point to the end
// of the walk, over the ruler, in [0, 1)) and its points from the start point on.
struct DividerSteps {
    int steps;
    double remainder;
    std::vector<LinePoint> points;
};

// A walk takes at most this many steps: a ruler that would take more on the line is
// refused like a ruler that is not positive.
inline constexpr int kMaxDividerSteps = 1 << 20;

// From the point at arc length `start` (clamped into [0, length], NaN read as 0), each
// step ends at the first point further along the line at a straight distance of the
// ruler from the step's start: the circle's crossing with the polyline, or a vertex at
// the ruler within rounding. An open line's walk ends where no such point remains
// before its end (forward: its last point, backward: its first), a closed line's
// where none remains before it is back at its start. Without a point: no points; with
// a ruler that is no positive number (or too small, above): the start point alone.
DividerSteps walkDivider(const TracedLine& line, double ruler, double start, bool forward);

// The same from the line's point nearest to `near`.
DividerSteps walkFromNearest(const TracedLine& line, double ruler, LinePoint near, bool forward);

// A walk by hand along the line: its points in the line's coordinates, one ruler apart.
// The direction in which it walks the line: from the line's point nearest its first
// point, the one whose first step ends nearer its second point (forward when the hand
// walk or both walks have fewer than two points).
bool handWalkForward(const TracedLine& line, std::span<const LinePoint> hand, double ruler);

// The reference to compare a hand walk with: walked with its ruler from the line's point
// nearest its first point, in its direction.
DividerSteps referenceForHandWalk(const TracedLine& line, std::span<const LinePoint> hand,
                                  double ruler);

// The covered share of the hand walk's last ruler, as the divider counts it: where the end
// it heads for (the line's end in its direction, or, on a closed line, its own start on the
// line) lies within a ruler of its last point but one, its last step went past that end,
// and the share is that point's distance to the end over the ruler, less one (in (-1, 0]:
// N + f is then the steps the line holds). Otherwise its last point's distance to the end
// over the ruler, not bounded by 1: a student may stop short. 0 without points or ruler.
double handWalkRemainder(const TracedLine& line, std::span<const LinePoint> hand, double ruler);

struct ReferenceRuler {
    double ruler;
    double meanCount;
    double sdCount; // sample standard deviation over the starts; 0 from one start
    int walks;      // starts averaged; 0 for a ruler that cannot be walked
    // The remainders' part of meanCount: a start's remainders together (forward and back
    // on an open line, their mean on a closed one), averaged over the starts.
    double meanRemainder = 0.0;
};

struct ReferenceMeasurement {
    std::vector<ReferenceRuler> rulers;
    std::optional<RichardsonFit> fit; // through (ln r, ln meanCount) of the walked rulers
};

// Starts taken at the most, spread over the line.
inline constexpr int kMaxReferenceStarts = 1000;

// For each ruler, walks from `starts` points spaced evenly by arc length from arc
// length 0 (clamped into [1, kMaxReferenceStarts]). A start's count on an open line is
// the steps and remainders of its walk forward to the end and backward to the
// beginning together; on a closed line the mean of a full round in each direction.
// The walks are independent: they run on `threads` threads (0: one a core), with the
// same result however many.
ReferenceMeasurement measureReference(const TracedLine& line, const std::vector<double>& rulers,
                                      int starts, int threads = 0);

// Rulers in the ratio sqrt(2), ascending, from `smallest` (raised to one pixel and to
// twice the line's mean point spacing) up to a tenth of the line's length.
std::vector<double> suggestedRulers(const TracedLine& line, double smallest);

} // namespace ravnalo

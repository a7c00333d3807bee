#pragma once
// The rulers a line's measurement can trust, from where the line came from: none smaller
// than a few of the picture's pixels, the drawn line's width and twice the trace's point
// spacing (and, on a map, what the map itself leaves out), and none so large that it walks
// fewer than ten steps: a tenth of the line's length as that ruler measures it.

#include "core/geometry/traced_line.h"

#include <vector>

namespace ravnalo {

// Picture pixels below which no ruler is trusted: the trace's own rounding to pixels.
inline constexpr double kFewPixels = 3.0;
// Steps the largest ruler trusted walks at the least.
inline constexpr double kLeastSteps = 10.0;

struct RulerBand {
    double smallest = 0.0;
    double largest = 0.0; // below smallest when no ruler is trusted
    bool contains(double ruler) const {
        // Within rounding of the ratio at either end.
        return ruler >= smallest * (1.0 - 1e-9) && ruler <= largest * (1.0 + 1e-9);
    }
};

// The smallest ruler trusted on the line, in its units: the largest of kFewPixels of its
// pixels, its drawn width, twice its point spacing and `floor` (what a map generalises
// away; 0 without a map).
double smallestTrusted(const TracedLine& line, double floor = 0.0);

// A ruler and the steps (with remainders) a walk of it takes along the line.
struct RulerCount {
    double ruler;
    double count;
};

// The largest ruler that walks kLeastSteps steps, between the rulers measured (ascending),
// where the log-log line through the neighbouring counts meets it; the largest ruler
// measured when all walk as many; 0 when none does.
double largestTrusted(const std::vector<RulerCount>& counts);

} // namespace ravnalo

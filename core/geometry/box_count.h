#pragma once
// Box counting: how many boxes of a grid the line passes through, against the box's
// size, as a second estimate of its dimension beside the divider walk.

#include "core/geometry/log_log_fit.h"
#include "core/geometry/traced_line.h"

#include <optional>
#include <vector>

namespace ravnalo {

struct BoxCountRow {
    double size;
    double meanBoxes;      // 0 for a size that cannot be counted
    int grids = 0;         // the grids averaged over: fewer than asked past the bound, 0 when none
    double minBoxes = 0.0; // the least over the grids: the cover the best-placed grid gives
};

// Grid offsets averaged over at the most.
inline constexpr int kMaxGridOrigins = 256;

// A size is refused when the line would pass through more boxes than this on all its
// grids together: the bound on a count's time.
inline constexpr double kMaxBoxesVisited = 1 << 24;

// The boxes of a grid of `size` with a box corner at `origin` that the polyline's
// segments pass through (each walked through the grid exactly); -1 for a size that is
// no positive number or that would take more than kMaxBoxesVisited boxes.
double boxesOnGrid(const TracedLine& line, double size, LinePoint origin);

// For each size, the boxes averaged over `gridOrigins` grids (clamped into [1,
// kMaxGridOrigins]) whose offsets spread evenly over a box, the first at (0, 0). A size
// whose grids would pass kMaxBoxesVisited boxes together is averaged over as many of the
// first of them as stay within it; one whose single grid would pass it is not counted
// (0 boxes, 0 grids) and is left out of the fit: the record says so.
std::vector<BoxCountRow> countBoxes(const TracedLine& line, const std::vector<double>& sizes,
                                    int gridOrigins);

// How many sizes were left out, uncounted, and how many counted on fewer grids than asked.
struct BoxCountGaps {
    int leftOut = 0;
    int fewerGrids = 0;
};
BoxCountGaps boxCountGaps(const std::vector<BoxCountRow>& rows, int gridOrigins);

// The box dimension: minus the slope of ln boxes against ln size, over the rows counted
// (their mean boxes, or with leastCover their least).
std::optional<RichardsonFit> boxDimension(const std::vector<BoxCountRow>& rows,
                                          bool leastCover = false);

} // namespace ravnalo

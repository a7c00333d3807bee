#pragma once
// D of a line from the reference walk's rulers within the band, and a 95 % interval for it
// whose coverage has been measured (bench/dimension_coverage.cpp): over random lines the
// error of D has two parts, neither of which the scatter about one regression shows.
//  - The line's own randomness: measured on its sixteenths, each walked with the rulers
//    scaled by 16^(-1/D), at which a sixteenth of a self-similar line looks as the whole
//    does at the rulers themselves. Each piece's departure from the pieces' mean count at
//    each ruler, carried through the fit's weights, is one draw of the whole line's error;
//    their spread has 15 degrees of freedom (four quarters' would have 3).
//  - The rulers' placement: where the band's ends fall on the waves that a self-similar
//    shape's counts make about the line (a Koch curve's, every factor of 3). Measured by
//    moving the fit's residuals (averaged with those of its quarters, long enough to show
//    the waves over the band) round the rulers one place at a time and fitting each
//    arrangement: the slopes that waves of that size make wherever they fall.
// The two added: the half-width holding 95 % of a moved slope plus the pieces' error,
// Student's t at their degrees of freedom.

#include "core/geometry/log_log_fit.h"
#include "core/geometry/traced_line.h"

#include <optional>
#include <vector>

namespace ravnalo {

struct DimensionEstimate {
    RichardsonFit fit; // through (ln r, ln N) of the band's rulers
    double low;        // the 95 % interval
    double high;
    double pieceSpread;    // the standard error the sixteenths give
    double residualSpread; // the standard error the moved residuals give
    // Each quarter's departure from the quarters' mean ln N at each ruler (0 where a
    // quarter's ruler is not trusted).
    std::vector<std::vector<double>> departures;
};

// The quarters a line is cut into for its departures and waves, and the pieces for the
// spread of D.
inline constexpr int kLineQuarters = 4;
inline constexpr int kSpreadPieces = 16;

// rulers (ascending) and counts: the band's rulers and the line's mean counts at them (at
// least three); the quarters and sixteenths are walked with `starts` starts each, down to the
// smaller of `smallest` (the smallest ruler trusted) and twice the line's point spacing: below the
// band the pieces share what the pixels do to their counts, and their departures from each other
// are still their own; below that a piece's departure goes on as at the smallest.
std::optional<DimensionEstimate> estimateDimension(const TracedLine& line,
                                                   const std::vector<double>& rulers,
                                                   const std::vector<double>& counts, int starts,
                                                   double smallest);

// The half-width that holds 95 % of D's error: one of `slopes` (each as likely; 0 when none)
// plus `spread` times Student's t at `freedom` degrees of freedom.
double halfWidth95(const std::vector<double>& slopes, double spread, int freedom);

} // namespace ravnalo

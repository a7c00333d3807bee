#pragma once
// D of a line from the reference walk's rulers within the band, and a 95 % interval for it
// whose coverage has been measured (bench/dimension_coverage.cpp): over random lines the
// error of D has two parts, neither of which the scatter about one regression shows.
//  - The line's own randomness: measured on its four quarters, each walked with the rulers
//    scaled by 4^(-1/D), at which a quarter of a self-similar line looks as the whole does
//    at the rulers themselves. Each quarter's departure from the quarters' mean count at each
//    ruler, carried through the fit's weights, is one draw of the whole line's error.
//  - The rulers' placement: where the band's ends fall on the waves that a self-similar
//    shape's counts make about the line (a Koch curve's, every factor of 3). Measured by
//    moving the fit's residuals round the rulers one place at a time and fitting each
//    arrangement: the slopes that waves of that size make wherever they fall.
// The two added, with Student's t at the degrees of freedom they carry between them
// (Welch and Satterthwaite).

#include "core/geometry/log_log_fit.h"
#include "core/geometry/traced_line.h"

#include <optional>
#include <vector>

namespace ravnalo {

struct DimensionEstimate {
    RichardsonFit fit; // through (ln r, ln N) of the band's rulers
    double low;        // the 95 % interval
    double high;
    double quarterSpread;  // the standard error the quarters give
    double residualSpread; // the standard error the moved residuals give
    // Each quarter's departure from the quarters' mean ln N at each ruler (0 where a
    // quarter's ruler is not trusted).
    std::vector<std::vector<double>> departures;
};

// The quarters a line is cut into.
inline constexpr int kLineQuarters = 4;

// rulers (ascending) and counts: the band's rulers and the line's mean counts at them (at
// least three); the quarters are walked with `starts` starts each, down to the smaller of
// `smallest` (the smallest ruler trusted) and twice the line's point spacing: below the band
// the quarters share what the pixels do to their counts, and their departures from each
// other are still their own; below that a quarter's departure goes on as at the smallest.
std::optional<DimensionEstimate> estimateDimension(const TracedLine& line,
                                                   const std::vector<double>& rulers,
                                                   const std::vector<double>& counts, int starts,
                                                   double smallest);

} // namespace ravnalo

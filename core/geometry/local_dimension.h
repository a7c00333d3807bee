#pragma once
// D along the line: the exact divider walk within a window sliding along the line, each
// window's D from the rulers it can trust, so that a line straight in one part and rough in
// another shows where it changes.

#include "core/geometry/log_log_fit.h"
#include "core/geometry/traced_line.h"

#include <optional>
#include <vector>

namespace ravnalo {

struct LocalDimension {
    double from; // the window's arc lengths along the line
    double to;
    LinePoint middle;                 // the line's point halfway through the window
    std::optional<RichardsonFit> fit; // none where the window holds too few rulers
    bool operator==(const LocalDimension&) const = default;
};

// Windows spaced along the line at the most, and the starts each is walked from: the
// reference walk's 20, since with 5 where the walks start moved a window's D on a Koch
// curve by a hundredth either way.
inline constexpr int kMostLocalWindows = 64;
inline constexpr int kLocalStarts = 20;

// Windows of `window` arc length (a quarter of the line when not a positive number), every
// quarter window; each walked with rulers in the ratio sqrt(2) from `smallest` up to those
// that walk ten steps in it. A window's rulers span less than a long line's: on a
// self-similar shape its D still moves with where they fall on the waves its counts make
// about the line (a Koch curve's, every factor of 3), as the whole line's does over a
// narrow band.
std::vector<LocalDimension> localDimensions(const TracedLine& line, double smallest,
                                            double window = 0.0);

// D along the line at each of its points, from the windows about it (the mean of the D of the
// windows holding the point); none where no window holding it has a D.
std::vector<std::optional<double>> dimensionAtPoints(const TracedLine& line,
                                                     const std::vector<LocalDimension>& windows);

} // namespace ravnalo

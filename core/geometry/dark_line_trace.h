#pragma once
// The middle of a drawn dark line traced from a picture's pixels between two clicks, as a
// sub-pixel polyline: traceDarkLineWithReason, traceDarkLine for the line alone, and how far
// from a click the line may start (kLineSnap).

#include "core/geometry/line_trace.h"

#include <optional>

namespace ravnalo {

// The middle of a drawn dark line from a click near its start to a click near its end
// (each within kLineSnap pixels of a dark pixel): the cheapest path through dark pixels,
// cheaper the further from the line's edge, then centred across the line and smoothed.
TraceResult traceDarkLineWithReason(const GreyPicture& picture, LinePoint from, LinePoint to,
                                    int threshold);

// How far from a click a dark pixel may lie.
inline constexpr int kLineSnap = 10;

inline std::optional<TracedLine> traceDarkLine(const GreyPicture& picture, LinePoint from,
                                               LinePoint to, int threshold) {
    return traceDarkLineWithReason(picture, from, to, threshold).line;
}

} // namespace ravnalo

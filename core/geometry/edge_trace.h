#pragma once
// The edge of a dark area traced from a picture's pixels by marching squares, as a
// sub-pixel polyline: traceEdgeWithReason, traceEdge for the line alone, and
// traceEdgeOnTiles over a picture read a tile at a time.

#include "core/geometry/grey_tiles.h"
#include "core/geometry/line_trace.h"

#include <optional>

namespace ravnalo {

// The boundary between dark pixels and the rest nearest to `near`: the line where the
// grey level, interpolated between pixel centres, crosses the threshold (marching
// squares). Closed when it closes; a boundary reaching the picture's border is open
// and ends there.
TraceResult traceEdgeWithReason(const GreyPicture& picture, LinePoint near, int threshold);

inline std::optional<TracedLine> traceEdge(const GreyPicture& picture, LinePoint near,
                                           int threshold) {
    return traceEdgeWithReason(picture, near, threshold).line;
}

// The edge nearest the click within options.edgeReach; a drawn line one or two pixels
// wide, which has no edge worth following (its pixels meet at their corners), is traced as
// traceDarkLineOnTiles would trace it between its own ends (or round it when it is closed).
TraceResult traceEdgeOnTiles(GreyTiles& tiles, LinePoint near, const TraceOptions& options);

} // namespace ravnalo

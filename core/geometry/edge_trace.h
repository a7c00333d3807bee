#pragma once
// The edge of a dark area traced from a picture's pixels by marching squares, as a
// sub-pixel polyline: traceEdgeWithReason, and traceEdge for the line alone.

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

} // namespace ravnalo

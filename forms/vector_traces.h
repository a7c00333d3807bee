#pragma once
// The traces that come from a vector line in degrees, with the line itself: their
// reference walk runs on the WGS84 ellipsoid, rulers turned from the picture's pixels into
// metres by the picture's scale, instead of on the plane the line is drawn in.

#include "core/geometry/ellipsoid_walk.h"
#include "core/geometry/traced_line.h"
#include "core/record/reference_report.h"

#include <memory>

namespace ravnalo {

struct VectorTrace {
    TracedLine trace; // as the measurement holds it, in the picture's pixels
    GeoLine surface;  // the same line on the ellipsoid
    double metresPerPixel = 1.0;
};

// Kept for the run of the program (a few lines; a newer one of the same trace replaces it).
void rememberVectorTrace(std::shared_ptr<const VectorTrace> trace);
// The line a trace was drawn from, when it was one in degrees; safe from any thread.
std::shared_ptr<const VectorTrace> vectorTraceOf(const TracedLine& trace);

// The reference series of such a trace: the walk on the ellipsoid, rulers as the plan's in
// the picture's pixels; box counting on the trace.
ReferenceSeries surfaceSeries(const VectorTrace& line, const ReferencePlan& plan);

} // namespace ravnalo

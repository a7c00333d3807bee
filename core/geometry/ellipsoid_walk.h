#pragma once
// The divider walk along a line in longitude and latitude, on the WGS84 ellipsoid: each
// step ends at the first point further along the line whose distance along the surface
// from the step's start is the ruler, in metres. Beside the walk in a plane
// (`reference_walk`), with the same rules for ends, remainders and starts.

#include "core/geometry/ellipsoid.h"
#include "core/geometry/reference_walk.h"

#include <vector>

namespace ravnalo {

struct GeoLine {
    std::vector<GeoPoint> points;
    bool closed = false;
};

// Rulers longer than this are refused: past it the surface distance strays from the
// geodesic by more than 1e-4.
inline constexpr double kMaxSurfaceRuler = 4.0e6;

// The line's length along the surface, metres; points that are no finite longitude and
// latitude are left out.
double surfaceLength(const GeoLine& line);

struct GeoSteps {
    int steps = 0;
    double remainder = 0.0;
    std::vector<GeoPoint> points; // from the start point on
};

// As walkDivider, from the point at `start` metres along the line.
GeoSteps walkOnSurface(const GeoLine& line, double ruler, double start, bool forward);

// As measureReference, rulers in metres.
ReferenceMeasurement measureSurfaceReference(const GeoLine& line, const std::vector<double>& rulers,
                                             int starts);

} // namespace ravnalo

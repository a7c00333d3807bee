#pragma once
// A line written as GeoJSON, so that a trace from a scan can be carried to a GIS: in the
// picture's own pixels (x to the right, y down) or, with a scale, in metres (x east, y
// north). Neither is longitude and latitude, so the file names no coordinate system
// ("crs": null): a reader asks, as Ravnalo does, what its numbers are.

#include "core/geometry/traced_line.h"

#include <string>
#include <vector>

namespace ravnalo {

struct GeoJsonLine {
    std::vector<LinePoint> points;
    bool closed = false;
    std::string name;  // the "name" property
    std::string units; // the "jedinice" property: "px slike" or "m"
};

// A FeatureCollection of one LineString (a closed line repeats its first point at the
// end); coordinates with 17 significant digits, so that they read back exactly. Text is
// escaped as JSON wants it.
std::string geoJsonText(const GeoJsonLine& line);

} // namespace ravnalo

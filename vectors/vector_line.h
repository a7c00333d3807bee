#pragma once
// The line chosen from a vector file, ready to measure: in metres on a plane (a
// projected system's own, or for degrees the azimuthal equidistant projection about the
// line's middle, for drawing, the hand walk and box counting) and, for degrees, on the
// WGS84 ellipsoid for the reference walk.

#include "core/geometry/ellipsoid_walk.h"
#include "core/geometry/traced_line.h"
#include "vectors/vector_file.h"

#include <optional>
#include <string>
#include <vector>

namespace ravnalo {

struct VectorChoice {
    int layer = 0;
    int feature = 0;                               // its index among the layer's features
    int part = -1;                                 // one part, or -1 for all of them together
    CoordinateKind kind = CoordinateKind::unknown; // for a layer that does not say: the user's
};

struct VectorLine {
    std::string name;   // the file's, the layer's and the feature's
    std::string system; // the coordinate system as the window and the record name it
    CoordinateKind kind = CoordinateKind::metres;
    std::vector<TracedLine> plane; // metres
    std::vector<GeoLine> surface;  // degrees only, the same parts
    GeoPoint centre{0.0, 0.0};     // of the projection, degrees only
    double metresPerUnit = 1.0;    // of the file's coordinates, metres only
    double length = 0.0;           // metres, all parts; on the ellipsoid for degrees
    std::size_t points = 0;
};

// The feature of the longest line of the file (all its parts together): the default.
VectorChoice longestLine(const VectorFile& file);

// What a layer that names no system most likely holds: degrees when every coordinate is
// a longitude and latitude.
CoordinateKind likelyKind(const VectorLayer& layer);

// The chosen line; none for a choice outside the file or a kind still unknown.
std::optional<VectorLine> vectorLine(const VectorFile& file, const VectorChoice& choice);

// Between the file's coordinates and the plane's metres.
LinePoint toPlane(const VectorLine& line, LinePoint file);
LinePoint toFile(const VectorLine& line, LinePoint plane);

} // namespace ravnalo

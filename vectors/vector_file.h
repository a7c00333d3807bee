#pragma once
// A vector file's lines and polygons as GDAL/OGR reads them (GeoJSON, ESRI Shapefile,
// KML/KMZ, GPX, GeoPackage): its layers, their coordinate system and features, each
// feature's parts (a polygon's rings, a multi-line's lines) in the file's coordinates.
// Plain C++ on GDAL: no toolkit.

#include "core/geometry/traced_line.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace ravnalo {

// What a layer's coordinates are: metres (or another length) in a projected system,
// longitude and latitude in degrees, or not said by the file.
enum class CoordinateKind { metres, degrees, unknown };

// A part in the file's coordinates: x the easting or longitude, y the northing or
// latitude. Consecutive repeats are left out; a ring or a line back at its start is
// closed and does not repeat its first point.
struct VectorPart {
    std::vector<LinePoint> points;
    bool closed = false;
};

struct VectorFeature {
    long long id = 0;     // the feature's id in the file
    std::string name;     // its "name" (or first text) attribute, empty without one
    std::string geometry; // "linija", "poligon", ... in Croatian
    std::vector<VectorPart> parts;
    std::size_t pointCount = 0;
};

struct VectorLayer {
    std::string name;
    std::string system; // the coordinate system's name, empty without one
    CoordinateKind kind = CoordinateKind::unknown;
    double metresPerUnit = 1.0; // of a projected system's unit
    std::vector<VectorFeature> features;
    // Features left out, with why ("objekt 4: koordinate koje nisu brojevi").
    std::vector<std::string> refused;
};

struct VectorFile {
    std::string path;
    std::string format;              // the driver's name: "GeoJSON", "ESRI Shapefile", ...
    std::vector<VectorLayer> layers; // only those with lines or polygons
};

struct VectorOpening {
    std::optional<VectorFile> file;
    std::string message; // in Croatian, why it was refused
};

// Reads every line and polygon of a local regular file, within the bounds of
// vector_limits.h. Never throws; a file that cannot be read gives its reason.
VectorOpening openVectorFile(const std::string& path);

// The same for a name GDAL opens as it is (an in-memory /vsimem/ file of the fuzzer):
// no look at the file system first.
VectorOpening openVectorDataset(const std::string& gdalName, const std::string& shownName);

// Whether a file's name ends as a vector format's does (.geojson, .json, .shp, .kml,
// .kmz, .gpx, .gpkg), case aside.
bool looksLikeVectorFile(const std::string& path);

} // namespace ravnalo

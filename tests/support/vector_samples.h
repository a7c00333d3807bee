#pragma once
// Vector files made for the tests, the benchmarks and the fuzzer's seeds: Koch curves of
// known dimension in metres and in degrees, one polygon in several formats, a GPS track
// with repeated and missing points, and files made to cost time or memory.

#include "core/geometry/ellipsoid.h"
#include "core/geometry/traced_line.h"

#include <string>
#include <vector>

namespace ravnalo::samples {

// The Koch curve of an order, `width` metres from its start to its end, bump to the
// north, starting at (0, 0): y grows northwards.
TracedLine kochInMetres(int order, double width);

// The same on the ground about `centre`: each point placed by the azimuthal equidistant
// projection's inverse, so that its distances on the ellipsoid are the plane's.
std::vector<GeoPoint> kochInDegrees(int order, double width, GeoPoint centre);

// A GeoJSON FeatureCollection of one LineString of these coordinates, with a named
// system (EPSG code, or none for the default of longitude and latitude).
std::string lineGeoJson(const std::vector<LinePoint>& points, int epsg);

// Writes `text` to `path`.
void writeText(const std::string& path, const std::string& text);

// One polygon (a star of 12 points about 16° E 45° N, with a hole) written through GDAL's
// drivers as "<stem>.shp", "<stem>.geojson", "<stem>.kml" and "<stem>.gpkg", and the KML packed as
// "<stem>.kmz"; the paths.
std::vector<std::string> writeStarPolygon(const std::string& stem);

// A GPX track of `points` fixes along a gentle curve, every fifth one repeated, and a few
// fixes with no latitude or longitude.
std::string gpxTrack(int points);

// Files that must be refused: written into `folder`, their paths with what each is.
struct HostileVector {
    std::string what;
    std::string path;
};
std::vector<HostileVector> writeHostileVectors(const std::string& folder);

} // namespace ravnalo::samples

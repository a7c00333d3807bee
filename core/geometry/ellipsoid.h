#pragma once
// Points on the WGS84 ellipsoid and the distance between them along its surface, for
// lines given in longitude and latitude. A line in degrees is measured on the Earth,
// never in degrees: at 45° N a degree east is cos 45° as long as a degree north.

#include <array>

namespace ravnalo {

// Degrees, longitude east and latitude north.
struct GeoPoint {
    double lon;
    double lat;
    bool operator==(const GeoPoint&) const = default;
};

// WGS84: the semi-major axis in metres and the flattening.
inline constexpr double kWgs84A = 6378137.0;
inline constexpr double kWgs84F = 1.0 / 298.257223563;

// A point of the surface in Earth-centred Cartesian coordinates, metres.
using SurfacePoint = std::array<double, 3>;

SurfacePoint surfacePoint(GeoPoint p);
GeoPoint geoPoint(const SurfacePoint& p);

// The point of the surface under a point near it, along the line to the centre: the
// chord between two surface points lifted back onto the surface.
SurfacePoint ontoSurface(const SurfacePoint& p);

// The distance along the surface between two of its points, in metres: the chord turned
// into an arc of the normal section's curvature at `from` in the chord's direction. Against
// the geodesic (GeographicLib's), relative: 2e-9 up to 100 km, 2e-6 at 1000 km, 1e-4 at
// 4000 km (the tests hold it to these); never below the chord.
double surfaceDistance(const SurfacePoint& from, const SurfacePoint& to);
double surfaceDistance(GeoPoint from, GeoPoint to);

// The point `metres` along the geodesic from `from` that starts at `azimuth` degrees
// (clockwise from north): Vincenty's direct solution, within a millimetre of the geodesic
// at any distance under half the Earth's circumference.
GeoPoint geodesicEnd(GeoPoint from, double azimuth, double metres);

// A point of the azimuthal equidistant plane about `centre` (x east, y north, metres: the
// distance from the centre along the geodesic in its direction) on the ellipsoid.
GeoPoint fromAzimuthalEquidistant(GeoPoint centre, double x, double y);

// The chord that is surely shorter than an arc of `arc` metres however the surface is
// curved there; a chord of `arc` or more is surely longer.
double shortestChordFor(double arc);

} // namespace ravnalo

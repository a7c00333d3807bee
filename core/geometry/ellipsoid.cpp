/*
 * Converts between longitude and latitude in degrees and Cartesian points on the WGS84 ellipsoid,
 * and measures and lays off distances in metres along its surface. Distances start from the
 * straight chord between two Cartesian points, which the surface's curvature at the first point
 * turns into an arc. The opposite task, finding the point at a given azimuth and distance, is
 * solved by Vincenty's direct series, which the azimuthal equidistant inverse reuses. The
 * functions share only constants and keep no state, so calls need no order.
 */
#include "core/geometry/ellipsoid.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ravnalo {

namespace {

constexpr double kB = kWgs84A * (1.0 - kWgs84F);
// The first eccentricity squared, equal to 1 - b² / a².
constexpr double kE2 = kWgs84F * (2.0 - kWgs84F);
constexpr double kRadians = std::numbers::pi / 180.0;
// The surface's radii of curvature lie between the meridian's at the equator and the
// radius at the poles.
constexpr double kLeastRadius = kWgs84A * (1.0 - kE2);

double dot(const SurfacePoint& a, const SurfacePoint& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

} // namespace

// Here n is the radius of curvature across the meridian. The factor 1 - kE2 flattens z: at a pole
// n * (1 - kE2) comes to exactly the polar radius kB.
SurfacePoint surfacePoint(GeoPoint p) {
    const double lat = p.lat * kRadians;
    const double lon = p.lon * kRadians;
    const double s = std::sin(lat);
    const double c = std::cos(lat);
    const double n = kWgs84A / std::sqrt(1.0 - kE2 * s * s);
    return {n * c * std::cos(lon), n * c * std::sin(lon), n * (1.0 - kE2) * s};
}

// Only the ratios of the coordinates count, so a point off the surface gets the position that
// ontoSurface() would move it to.
GeoPoint geoPoint(const SurfacePoint& p) {
    // On the surface the normal is the gradient of x² / a² + y² / a² + z² / b².
    const double lon = std::atan2(p[1], p[0]);
    const double lat = std::atan2(p[2] / (kB * kB), std::hypot(p[0], p[1]) / (kWgs84A * kWgs84A));
    return {lon / kRadians, lat / kRadians};
}

// Moves p along the ray from the centre, not to the nearest surface point. The quadratic form q
// grows with the square of the scale: a point twice too far out has q = 4 and is halved. The
// centre has no ray and comes back unchanged.
SurfacePoint ontoSurface(const SurfacePoint& p) {
    const double q = (p[0] * p[0] + p[1] * p[1]) / (kWgs84A * kWgs84A) + p[2] * p[2] / (kB * kB);
    if (!(q > 0.0)) {
        return p;
    }
    const double k = 1.0 / std::sqrt(q);
    return {p[0] * k, p[1] * k, p[2] * k};
}

// The curvature is taken at `from` alone, so swapping the points can change the result slightly,
// and the approximation suits points near each other.
double surfaceDistance(const SurfacePoint& from, const SurfacePoint& to) {
    const SurfacePoint d{to[0] - from[0], to[1] - from[1], to[2] - from[2]};
    const double chord = std::sqrt(dot(d, d));
    if (!(chord > 0.0)) {
        return 0.0;
    }
    // The surface's normal, east and north at `from`.
    SurfacePoint up{from[0] / (kWgs84A * kWgs84A), from[1] / (kWgs84A * kWgs84A),
                    from[2] / (kB * kB)};
    const double upLength = std::sqrt(dot(up, up));
    for (double& u : up) {
        u /= upLength;
    }
    const double sinLat = up[2];
    const double horizontal = std::hypot(up[0], up[1]);
    // East is undefined at a pole, where every direction has the same curvature.
    const SurfacePoint east = horizontal > 0.0
                                  ? SurfacePoint{-up[1] / horizontal, up[0] / horizontal, 0.0}
                                  : SurfacePoint{0.0, 1.0, 0.0};
    const SurfacePoint north{up[1] * east[2] - up[2] * east[1], up[2] * east[0] - up[0] * east[2],
                             up[0] * east[1] - up[1] * east[0]};
    // The direction as a unit vector: a chord of a few hundred digits' smallness would
    // lose its squares to underflow.
    const double de = dot(d, east) / chord;
    const double dn = dot(d, north) / chord;
    // The chord dips below the tangent plane, so this is a little under 1; dividing by it makes
    // the north and east weights sum to 1. Near zero the chord has no usable heading, and the
    // meridian's curvature stands in.
    const double flat = de * de + dn * dn;
    const double w2 = 1.0 - kE2 * sinLat * sinLat;
    const double meridian = kWgs84A * (1.0 - kE2) / (w2 * std::sqrt(w2));
    const double prime = kWgs84A / std::sqrt(w2);
    // Euler: the normal section's curvature in the chord's direction.
    const double curvature =
        flat > 1e-12 ? (dn * dn / meridian + de * de / prime) / flat : 1.0 / meridian;
    const double radius = 1.0 / curvature;
    // Inverts chord = 2 R sin(arc / 2R). The clamp keeps asin defined when the chord exceeds the
    // circle's diameter.
    return 2.0 * radius * std::asin(std::min(1.0, chord / (2.0 * radius)));
}

double surfaceDistance(GeoPoint from, GeoPoint to) {
    return surfaceDistance(surfacePoint(from), surfacePoint(to));
}

// Azimuth is in degrees clockwise from north. The geodesic is solved on an auxiliary sphere of
// reduced latitudes, then carried back to the ellipsoid.
GeoPoint geodesicEnd(GeoPoint from, double azimuth, double metres) {
    constexpr double f = kWgs84F;
    const double alpha1 = azimuth * kRadians;
    const double sinAlpha1 = std::sin(alpha1);
    const double cosAlpha1 = std::cos(alpha1);
    const double tanU1 = (1.0 - f) * std::tan(from.lat * kRadians);
    const double cosU1 = 1.0 / std::sqrt(1.0 + tanU1 * tanU1);
    const double sinU1 = tanU1 * cosU1;
    const double sigma1 = std::atan2(tanU1, cosAlpha1);
    // The sine of the geodesic's azimuth where it crosses the equator, constant along the whole
    // line.
    const double sinAlpha = cosU1 * sinAlpha1;
    const double cosSqAlpha = 1.0 - sinAlpha * sinAlpha;
    const double uSq = cosSqAlpha * (kWgs84A * kWgs84A - kB * kB) / (kB * kB);
    const double a = 1.0 + uSq / 16384.0 * (4096.0 + uSq * (-768.0 + uSq * (320.0 - 175.0 * uSq)));
    const double b = uSq / 1024.0 * (256.0 + uSq * (-128.0 + uSq * (74.0 - 47.0 * uSq)));
    double sigma = metres / (kB * a);
    double cos2SigmaM = 0.0;
    double sinSigma = 0.0;
    double cosSigma = 1.0;
    // Fixed-point iteration on the angular distance; a change of 1e-13 radians is under a
    // micrometre on the ground.
    for (int i = 0; i < 100; ++i) {
        cos2SigmaM = std::cos(2.0 * sigma1 + sigma);
        sinSigma = std::sin(sigma);
        cosSigma = std::cos(sigma);
        const double deltaSigma =
            b * sinSigma *
            (cos2SigmaM + b / 4.0 *
                              (cosSigma * (-1.0 + 2.0 * cos2SigmaM * cos2SigmaM) -
                               b / 6.0 * cos2SigmaM * (-3.0 + 4.0 * sinSigma * sinSigma) *
                                   (-3.0 + 4.0 * cos2SigmaM * cos2SigmaM)));
        const double next = metres / (kB * a) + deltaSigma;
        const bool settled = std::fabs(next - sigma) < 1e-13;
        sigma = next;
        if (settled) {
            break;
        }
    }
    // The loop changes sigma after taking these, so they are taken again for the final value.
    cos2SigmaM = std::cos(2.0 * sigma1 + sigma);
    sinSigma = std::sin(sigma);
    cosSigma = std::cos(sigma);
    const double tmp = sinU1 * sinSigma - cosU1 * cosSigma * cosAlpha1;
    const double lat = std::atan2(sinU1 * cosSigma + cosU1 * sinSigma * cosAlpha1,
                                  (1.0 - f) * std::hypot(sinAlpha, tmp));
    const double lambda =
        std::atan2(sinSigma * sinAlpha1, cosU1 * cosSigma - sinU1 * sinSigma * cosAlpha1);
    const double c = f / 16.0 * cosSqAlpha * (4.0 + f * (4.0 - 3.0 * cosSqAlpha));
    const double l =
        lambda -
        (1.0 - c) * f * sinAlpha *
            (sigma +
             c * sinSigma * (cos2SigmaM + c * cosSigma * (-1.0 + 2.0 * cos2SigmaM * cos2SigmaM)));
    // The remainder wraps the longitude into -180 to 180: 181 becomes -179.
    return {std::remainder(from.lon + l / kRadians, 360.0), lat / kRadians};
}

GeoPoint fromAzimuthalEquidistant(GeoPoint centre, double x, double y) {
    const double distance = std::hypot(x, y);
    if (!(distance > 0.0)) {
        return centre;
    }
    // With x east and y north, atan2(x, y) measures from north: x = 1, y = 0 gives 90 degrees.
    return geodesicEnd(centre, std::atan2(x, y) / kRadians, distance);
}

// A lower bound on the chord: 1000 km of arc gives about 998.96 km. Capping the half angle at a
// right angle stops the sine from falling again for longer arcs.
double shortestChordFor(double arc) {
    // An arc on the most curved section the surface has, made a little shorter still.
    const double half = std::min(arc / (2.0 * kLeastRadius), std::numbers::pi / 2.0);
    return 2.0 * kLeastRadius * std::sin(half) * (1.0 - 1e-12);
}

} // namespace ravnalo

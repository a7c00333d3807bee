// The walk along a line in degrees on the WGS84 ellipsoid, set against GeographicLib's
// geodesics and against the same curve walked in metres.

#include "core/geometry/ellipsoid_walk.h"
#include "tests/support/vector_samples.h"
#include "vectors/vector_line.h"
#include "vectors/vector_reference.h"

#include <GeographicLib/Geodesic.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace ravnalo {
namespace {

const GeographicLib::Geodesic& geodesic() {
    return GeographicLib::Geodesic::WGS84();
}

double exactDistance(GeoPoint a, GeoPoint b) {
    double s = 0.0;
    geodesic().Inverse(a.lat, a.lon, b.lat, b.lon, s);
    return s;
}

// Distances from 10 m to 4000 km, anywhere but at the poles, any direction.
TEST(SurfaceDistance, MeetsTheGeodesicWithinItsBound) {
    std::mt19937 random(27);
    std::uniform_real_distribution<double> lat(-88.0, 88.0), lon(-180.0, 180.0), az(0.0, 360.0);
    for (const auto& [range, bound] :
         {std::pair{10.0, 1e-9}, {1e4, 1e-9}, {1e5, 5e-9}, {1e6, 5e-6}, {4e6, 2e-4}}) {
        double worst = 0.0;
        for (int i = 0; i < 2000; ++i) {
            const GeoPoint a{lon(random), lat(random)};
            GeoPoint b{};
            geodesic().Direct(a.lat, a.lon, az(random), range, b.lat, b.lon);
            worst = std::max(worst, std::fabs(surfaceDistance(a, b) - range) / range);
        }
        EXPECT_LT(worst, bound) << range << " m";
    }
}

struct KochLines {
    TracedLine metres;
    GeoLine degrees;
    std::vector<double> rulers;  // the curve's own, largest first
    std::vector<double> between; // rulers between the curve's own
};

// The Koch curve of order 6, 1° of longitude wide at 45° N, in metres and on the ground.
KochLines koch() {
    const double width = exactDistance({15.5, 45.0}, {16.5, 45.0});
    KochLines lines;
    lines.metres = samples::kochInMetres(6, width);
    for (const GeoPoint& p : samples::kochInDegrees(6, width, {16.0, 45.0})) {
        lines.degrees.points.push_back(p);
    }
    for (int k = 1; k <= 6; ++k) {
        lines.rulers.push_back(width / std::pow(3.0, k));
        lines.between.push_back(width / std::pow(3.0, k) * 1.5);
    }
    return lines;
}

TEST(SurfaceWalk, KochInMetresGivesItsDimensionFromItsStart) {
    const KochLines lines = koch();
    const ReferenceMeasurement walked = measureReference(lines.metres, lines.rulers, 1);
    ASSERT_TRUE(walked.fit.has_value());
    EXPECT_NEAR(walked.fit->dimension, std::log(4.0) / std::log(3.0), 0.01);
}

// Each ruler's length (N + f) r within 0.1 % of the walk in metres, from the start and
// averaged over starts, and every step one ruler along the geodesic. The rulers lie
// between the curve's own: at its own a step ends on a vertex exactly one ruler away, a
// tangency that any placement on the ellipsoid (distances within 1e-5 of the plane's)
// breaks one way or the other.
TEST(SurfaceWalk, KochInDegreesWalksAsInMetres) {
    const KochLines lines = koch();
    for (const int starts : {1, 20}) {
        const ReferenceMeasurement plane = measureReference(lines.metres, lines.between, starts);
        const ReferenceMeasurement ground =
            measureSurfaceReference(lines.degrees, lines.between, starts);
        for (std::size_t r = 0; r < lines.between.size(); ++r) {
            EXPECT_NEAR(ground.rulers[r].meanCount / plane.rulers[r].meanCount, 1.0, 1e-3)
                << "ruler " << lines.between[r] << " m, " << starts << " starts";
        }
        ASSERT_TRUE(ground.fit.has_value());
        EXPECT_NEAR(ground.fit->dimension, plane.fit->dimension, 0.002);
    }
    for (const double ruler : lines.rulers) {
        const GeoSteps steps = walkOnSurface(lines.degrees, ruler, 0.0, true);
        ASSERT_GE(steps.points.size(), 4u);
        for (std::size_t i = 1; i < steps.points.size(); ++i) {
            ASSERT_NEAR(exactDistance(steps.points[i - 1], steps.points[i]) / ruler, 1.0, 1e-6)
                << "step " << i << " of ruler " << ruler;
        }
    }
}

// The walk in raw degrees, the fault this measures against: along 45° N a degree east
// is counted as long as a degree north, cos 45° too short a ruler for its length.
TEST(SurfaceWalk, NaiveDegreesAreOffByTheCosineOfTheLatitude) {
    const KochLines lines = koch();
    TracedLine raw;
    for (const GeoPoint& p : lines.degrees.points) {
        raw.points.push_back({p.lon, p.lat});
    }
    const double metresPerDegree = exactDistance({16.0, 44.5}, {16.0, 45.5});
    // The straight base from the curve's start to its end.
    const TracedLine base{{raw.points.front(), raw.points.back()}, false};
    const double naiveBase = lineLength(base) * metresPerDegree;
    const double trueBase =
        exactDistance(lines.degrees.points.front(), lines.degrees.points.back());
    EXPECT_NEAR(trueBase / naiveBase, std::cos(45.0 * std::numbers::pi / 180.0), 0.005);
    const double ruler = lines.rulers[2];
    const double naive = measureReference(raw, {ruler / metresPerDegree}, 1).rulers[0].meanCount;
    const double ground = measureSurfaceReference(lines.degrees, {ruler}, 1).rulers[0].meanCount;
    EXPECT_GT(naive / ground, 1.15);
}

TEST(SurfaceWalk, ClosedLineAndEdgeCases) {
    // A circle of 100 km radius about the pole's neighbourhood and one at the equator:
    // N r approaches 2 pi R for small rulers.
    for (const double lat0 : {0.0, 60.0, 89.0}) {
        GeoLine circle;
        circle.closed = true;
        for (int k = 0; k < 4096; ++k) {
            GeoPoint p{};
            geodesic().Direct(lat0, 10.0, 360.0 * k / 4096, 1e5, p.lat, p.lon);
            circle.points.push_back(p);
        }
        const ReferenceMeasurement walked = measureSurfaceReference(circle, {1000.0}, 4);
        const double perimeter = surfaceLength(circle);
        EXPECT_NEAR(walked.rulers[0].meanCount * 1000.0 / perimeter, 1.0, 1e-4) << lat0;
    }
    GeoLine empty;
    EXPECT_EQ(walkOnSurface(empty, 10.0, 0.0, true).steps, 0);
    GeoLine bad{{{0.0, 0.0}, {std::nan(""), 1.0}, {0.0, 95.0}, {0.01, 0.0}}, false};
    EXPECT_GT(surfaceLength(bad), 0.0);
    for (const double ruler : {0.0, -1.0, std::nan(""), 1e300, 5e6}) {
        const ReferenceMeasurement walked = measureSurfaceReference(bad, {ruler}, 3);
        EXPECT_EQ(walked.rulers[0].walks, 0) << ruler;
    }
}

} // namespace
} // namespace ravnalo

namespace ravnalo {
namespace {

// The plane a line in degrees is drawn in, back on the ellipsoid without GeographicLib:
// Vincenty's direct solution against its geodesic, to a millimetre.
TEST(SurfacePlane, ComesBackOntoTheEllipsoidWithinAMillimetre) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> lat(-80.0, 80.0), lon(-180.0, 180.0), az(-180.0, 180.0),
        distance(1.0, 5e6);
    for (int i = 0; i < 2000; ++i) {
        const GeoPoint from{lon(random), lat(random)};
        const double azimuth = az(random);
        const double metres = distance(random);
        GeoPoint expected{};
        geodesic().Direct(from.lat, from.lon, azimuth, metres, expected.lat, expected.lon);
        const GeoPoint found = geodesicEnd(from, azimuth, metres);
        ASSERT_LT(exactDistance(found, expected), 1e-3) << metres << " m at " << azimuth << "°";
    }
    EXPECT_EQ(fromAzimuthalEquidistant({16.0, 45.0}, 0.0, 0.0), (GeoPoint{16.0, 45.0}));
}

} // namespace
} // namespace ravnalo

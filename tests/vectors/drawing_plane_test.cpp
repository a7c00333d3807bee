// The picture a vector line is drawn on: its whole view fills the area with the line, north
// up, in the middle; its pixel a power of two finer than the whole view's, no longer than
// most segments, up to the most; and its positions back on the line's plane.

#include "tests/support/vector_samples.h"
#include "vectors/drawing_plane.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ravnalo {
namespace {

struct PlaneCase {
    const char* what;
    TracedLine metres;
    std::int32_t finer; // as the line's segments ask
};

void PrintTo(const PlaneCase& c, std::ostream* out) {
    *out << c.what;
}

// A line `width` metres east-west of `points` segments of one length, zigzagging north
// by a tenth of a segment.
TracedLine zigzag(double width, int points) {
    TracedLine line;
    const double step = width / points;
    for (int i = 0; i <= points; ++i) {
        line.points.push_back({500000.0 + step * i, 4000000.0 + (i % 2 == 0 ? 0.0 : step / 10)});
    }
    return line;
}

// 2000 segments of a millimetre, then one across 100 km.
TracedLine tinySteps() {
    TracedLine line = zigzag(2.0, 2000);
    line.points.push_back({600000.0, 4000000.0});
    return line;
}

class Planes : public ::testing::TestWithParam<PlaneCase> {};

TEST_P(Planes, FitTheLineAndStepAtItsResolution) {
    const PlaneCase& c = GetParam();
    const DrawingPlane plane = drawingPlane(c.metres, 638, 478);
    EXPECT_EQ(plane.finer, c.finer);
    EXPECT_EQ(plane.width, 638 * c.finer);
    EXPECT_EQ(plane.height, 478 * c.finer);
    const TracedLine picture = toDrawing(plane, c.metres);
    const LineBox box = boundingBox(picture.points);
    // The whole view (reduced by finer) shows the line in the middle, 12 pixels from the
    // area's edge where it is widest or tallest. The picture's edges lie half a pixel
    // before the first pixel's middle and after the last's.
    const double margin = kDrawingMargin * plane.finer;
    EXPECT_GE(box.left + 0.5, margin - 1e-6);
    EXPECT_GE(box.top + 0.5, margin - 1e-6);
    EXPECT_LE(box.right + 0.5, plane.width - margin + 1e-6);
    EXPECT_LE(box.bottom + 0.5, plane.height - margin + 1e-6);
    EXPECT_NEAR(box.left + box.right, plane.width - 1, 1e-6);
    EXPECT_NEAR(box.top + box.bottom, plane.height - 1, 1e-6);
    EXPECT_TRUE(std::fabs(box.left + 0.5 - margin) < 1e-6 ||
                std::fabs(box.top + 0.5 - margin) < 1e-6);
    // North up: the northernmost point lies at the top.
    std::size_t north = 0;
    for (std::size_t i = 0; i < c.metres.points.size(); ++i) {
        north = c.metres.points[i].y > c.metres.points[north].y ? i : north;
    }
    EXPECT_NEAR(picture.points[north].y, box.top, 1e-6);
    // The plane's metres back, point for point.
    for (std::size_t i = 0; i < picture.points.size(); i += 97) {
        const LinePoint back = fromDrawing(plane, picture.points[i]);
        EXPECT_NEAR(back.x, c.metres.points[i].x, 1e-6);
        EXPECT_NEAR(back.y, c.metres.points[i].y, 1e-6);
    }
    // A picture pixel no longer than most segments, unless at the most.
    const double segment = distance(c.metres.points[1], c.metres.points[2]);
    if (plane.finer < kMostFiner) {
        EXPECT_LE(plane.metresPerPixel, segment);
    }
    if (plane.finer > 1 && plane.finer < kMostFiner) {
        EXPECT_GT(2.0 * plane.metresPerPixel, segment);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Planes,
    ::testing::Values(
        // 78 km in 614 px is 127 m a pixel; segments of 963 m.
        PlaneCase{"a Koch curve coarser than the area", samples::kochInMetres(4, 78000.0), 1},
        // 10 km in 614 px: 16.3 m a pixel; segments of 1.005 m.
        PlaneCase{"a track of a metre a point", zigzag(10000.0, 10000), 32},
        // 100 km in 614 px over millimetres would be 163 000 times finer; the most is 1024.
        PlaneCase{"finer than the most", tinySteps(), kMostFiner}));

TEST(Planes, ALineOfNoExtentGetsTheArea) {
    const DrawingPlane point = drawingPlane(TracedLine{{{3.0, 4.0}, {3.0, 4.0}}, false}, 638, 478);
    EXPECT_EQ(point.finer, 1);
    EXPECT_EQ(point.width, 638);
    EXPECT_EQ(point.metresPerPixel, 1.0);
    const DrawingPlane none = drawingPlane(TracedLine{}, 638, 478);
    EXPECT_EQ(none.width, 638);
    EXPECT_EQ(none.height, 478);
}

} // namespace
} // namespace ravnalo

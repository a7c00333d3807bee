// The test shapes of known dimension and the rasteriser that draws them.

#include "core/geometry/known_shapes.h"
#include "core/geometry/line_raster.h"
#include "core/geometry/random_lines.h"
#include "core/record/reference_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace ravnalo {
namespace {

// One row of the table. The expected numbers are worked out from the area and the construction of
// the shape, not taken from the shape itself, so a wrong scale or order shows up.
struct ShapeCase {
    const char* what;
    KnownShape shape;
    std::size_t points;
    double segment; // the polyline's segment length
    double ratio;   // of the rulers
};

// GoogleTest finds this by argument-dependent lookup and prints the name of a failing case instead
// of its raw bytes, so it must stay in the namespace of the type.
void PrintTo(const ShapeCase& c, std::ostream* out) {
    *out << c.what;
}

// Width, height and margin. The margin leaves 638 - 40 = 598 by 478 - 40 = 438 for a shape,
// centred on (319, 239); the bounds in the tests below follow from these numbers and change with
// them.
constexpr ShapeArea kArea{638, 478, 20};

class KnownShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(KnownShapeTest, FillsTheAreaWithinItsMarginAndHasItsRulers) {
    const ShapeCase& c = GetParam();
    const std::vector<LinePoint>& p = c.shape.line.points;
    // Asserted rather than expected, since the remaining checks mean little for a line with the
    // wrong number of points.
    ASSERT_EQ(p.size(), c.points);
    const auto [left, top, right, bottom] = boundingBox(p);
    EXPECT_GE(left, 20 - 1e-9);
    EXPECT_GE(top, 20 - 1e-9);
    EXPECT_LE(right, 618 + 1e-9);
    EXPECT_LE(bottom, 458 + 1e-9);
    // it touches the margin on one axis at least, and sits in the middle of the other
    EXPECT_TRUE(std::fabs(right - left - 598) < 1e-9 || std::fabs(bottom - top - 438) < 1e-9);
    EXPECT_NEAR((left + right) / 2, 319, 1e-9);
    EXPECT_NEAR((top + bottom) / 2, 239, 1e-9);
    // every segment of one length (the circle's too), the rulers in the shape's ratio
    const std::size_t segments = c.shape.line.closed ? p.size() : p.size() - 1;
    // A closed line has one segment more than an open one of as many points: the modulo joins its
    // last point to the first. The tolerance grows with the segment's length.
    for (std::size_t i = 0; i < segments; ++i) {
        EXPECT_NEAR(distance(p[i], p[(i + 1) % p.size()]), c.segment, 1e-9 * c.segment) << i;
    }
    const std::vector<double>& rulers = c.shape.rulers;
    ASSERT_FALSE(rulers.empty());
    // Rulers run from the largest down, so each quotient is above one. A shape with a single ruler
    // passes here with nothing to compare.
    for (std::size_t i = 1; i < rulers.size(); ++i) {
        EXPECT_NEAR(rulers[i - 1] / rulers[i], c.ratio, 0.01 * c.ratio);
    }
}

const double kKochSegment = 598.0 / 81;

// A circle fitted to the height has radius 438 / 2 = 219, and n points give chords of 2 * 219 *
// sin(pi / n). Each Koch order makes four segments a third as long: order 4 has 4^4 + 1 = 257
// points and segments of 598 / 81. The quadratic curve makes eight of a quarter: 8^2 + 1 = 65
// points and 598 / 16.
INSTANTIATE_TEST_SUITE_P(
    Table, KnownShapeTest,
    ::testing::Values(ShapeCase{"circle", circleShape(kArea, 256), 256,
                                2 * 219 * std::sin(std::numbers::pi / 256), 2.0},
                      ShapeCase{"circle rounded up to a power of two", circleShape(kArea, 100), 128,
                                2 * 219 * std::sin(std::numbers::pi / 128), 2.0},
                      ShapeCase{"square", squareShape(kArea), 4, 438, 2.0},
                      ShapeCase{"Koch curve of order 4", kochCurve(kArea, 4), 257, kKochSegment,
                                3.0},
                      ShapeCase{"Koch curve of order 0", kochCurve(kArea, 0), 2, 598, 3.0},
                      ShapeCase{"quadratic Koch curve of order 2", quadraticKochCurve(kArea, 2), 65,
                                598.0 / 16, 4.0}));

TEST(KnownShapeTest, OrdersOutOfRangeAreClampedAndRulersNamed) {
    // A negative order is drawn as order 0, a bare segment with two points. Too high an order
    // stops at the maximum k, with 4^k + 1 points for Koch and 8^k + 1 for the quadratic curve,
    // written as shifts by 2k and 3k.
    EXPECT_EQ(kochCurve(kArea, -3).line.points.size(), 2u);
    EXPECT_EQ(kochCurve(kArea, 99).line.points.size(),
              std::size_t{1} + (1u << (2 * kMaxKochOrder)));
    EXPECT_EQ(quadraticKochCurve(kArea, 99).line.points.size(),
              std::size_t{1} + (1u << (3 * kMaxQuadraticKochOrder)));
    const KnownShape koch = kochCurve(kArea, 3);
    EXPECT_NEAR(koch.rulers.front(), 598, 1e-9) << "the whole curve first";
    EXPECT_NEAR(koch.rulers.back(), 598.0 / 27, 1e-9) << "one segment last";
    EXPECT_NEAR(koch.dimension, std::log(4.0) / std::log(3.0), 1e-15);
    EXPECT_TRUE(squareShape(kArea).line.closed);
    EXPECT_FALSE(quadraticKochCurve(kArea, 1).line.closed);
}

// ---- the rasteriser ----

std::uint8_t at(const GreyPicture& picture, int x, int y) {
    // Pixels lie row by row. Nothing is checked here, so x and y must be inside the picture.
    return picture.grey[static_cast<std::size_t>(y * picture.width + x)];
}

TEST(LineRasterTest, ALineDarkensWhatLiesWithinHalfItsWidth) {
    GreyPicture picture = whitePicture(40, 20);
    // Half the width is 2, measured from pixel centres at whole coordinates: rows 9 to 11 lie well
    // within it, row 12 exactly on the rim and row 13 outside.
    drawDarkLine(picture, TracedLine{{{5, 10}, {35, 10}}, false}, 4.0);
    EXPECT_EQ(at(picture, 20, 10), 0);
    EXPECT_EQ(at(picture, 20, 9), 0);
    EXPECT_EQ(at(picture, 20, 11), 0);
    EXPECT_EQ(at(picture, 20, 12), 128) << "half covered on the edge, 2 px off the middle";
    EXPECT_EQ(at(picture, 20, 13), 255);
    EXPECT_EQ(at(picture, 3, 10), 128) << "the round cap";
    EXPECT_EQ(at(picture, 20, 2), 255);
    // drawn again beside, nothing grows lighter
    drawDarkLine(picture, TracedLine{{{5, 12}, {35, 12}}, false}, 1.0);
    EXPECT_EQ(at(picture, 20, 10), 0);
    // The thin line blackens the grey rim at row 12, while row 10, which it does not reach, keeps
    // its black.
    EXPECT_EQ(at(picture, 20, 12), 0);
}

TEST(LineRasterTest, AFilledShapeIsDarkInsideWithASmoothEdge) {
    GreyPicture picture = whitePicture(40, 40);
    // The outline runs through the centres of the pixels at 10, so these are half covered; one
    // pixel further in is black and one further out is white.
    fillDarkShape(picture, TracedLine{{{10, 10}, {30, 10}, {30, 30}, {10, 30}}, true});
    EXPECT_EQ(at(picture, 20, 20), 0);
    EXPECT_EQ(at(picture, 11, 11), 0);
    EXPECT_EQ(at(picture, 10, 20), 128) << "on the edge: half";
    EXPECT_EQ(at(picture, 9, 20), 255);
    EXPECT_EQ(at(picture, 35, 20), 255);
    // an open line is filled as though closed
    GreyPicture open = whitePicture(40, 40);
    fillDarkShape(open, TracedLine{{{10, 10}, {30, 10}, {30, 30}, {10, 30}}, false});
    EXPECT_EQ(open.grey, picture.grey);
}

TEST(LineRasterTest, AnythingOffThePictureOrNoNumberDrawsNothingAndBreaksNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // In turn: a line wholly outside, coordinates that are not finite, a triangle far larger than
    // the picture, and a line without points.
    for (const TracedLine& line :
         {TracedLine{{{-100, -100}, {-50, -80}}, false}, TracedLine{{{nan, 3}, {inf, 4}}, true},
          TracedLine{{{1e300, 5}, {-1e300, 5}, {0, -1e300}}, true}, TracedLine{}}) {
        GreyPicture picture = whitePicture(20, 20);
        drawDarkLine(picture, line, 3.0);
        fillDarkShape(picture, line);
        // the huge triangle covers the picture; the rest leaves it white
        EXPECT_TRUE(std::all_of(picture.grey.begin(), picture.grey.end(), [&](std::uint8_t g) {
            // Only the triangle has three points, and for it any grey is accepted; what counts
            // there is that both calls return.
            return g == 255 || line.points.size() == 3;
        }));
    }
    // Five by five needs 25 pixels and only two are given, so drawing by width and height alone
    // would write past the end.
    GreyPicture broken{5, 5, {0, 0}};
    drawDarkLine(broken, TracedLine{{{0, 0}, {4, 4}}, false}, 2.0);
    fillDarkShape(broken, TracedLine{{{0, 0}, {4, 0}, {4, 4}}, true});
    EXPECT_EQ(broken.grey.size(), 2u) << "a picture short of its pixels is left alone";
    GreyPicture picture = whitePicture(20, 20);
    // A width that is zero, negative or not finite leaves every pixel white.
    for (const double width : {0.0, -1.0, nan, inf}) {
        drawDarkLine(picture, TracedLine{{{0, 0}, {19, 19}}, false}, width);
    }
    EXPECT_EQ(picture.grey, whitePicture(20, 20).grey);
    EXPECT_EQ(whitePicture(-4, 3).grey.size(), 0u);
}

} // namespace
} // namespace ravnalo

namespace ravnalo {
namespace {

struct FamilyCase {
    const char* what;
    KnownShape shape;
    double dimension;
    bool closed;
    // Set for each case because the counts of some shapes approach the limit more slowly than
    // others.
    double within; // how near one walk from its beginning comes to the dimension
};

void PrintTo(const FamilyCase& c, std::ostream* out) {
    *out << c.what;
}

class ShapeFamilyTest : public ::testing::TestWithParam<FamilyCase> {};

// Each shape's own rulers, walked once from its beginning through the band of rulers it is
// drawn large enough for, give its dimension.
TEST_P(ShapeFamilyTest, OneWalkFromItsBeginningGivesItsDimension) {
    const FamilyCase& c = GetParam();
    // Compares the dimension the shape states with the table's, before any walking; the walked
    // estimate is checked separately below with the wider tolerance.
    EXPECT_NEAR(c.shape.dimension, c.dimension, 1e-9);
    EXPECT_EQ(c.shape.line.closed, c.closed);
    EXPECT_FALSE(c.shape.dimensionFormula.empty());
    const ReferenceSeries series = referenceSeries(c.shape.line, planForShape(c.shape));
    ASSERT_TRUE(series.fromBeginning.has_value());
    // A straight line always fits two passes exactly, so at least three are needed for the fit to
    // say anything.
    EXPECT_GE(series.fromBeginning->passes, 3);
    EXPECT_NEAR(series.fromBeginning->dimension, c.dimension, c.within);
    const auto [left, top, right, bottom] = boundingBox(c.shape.line.points);
    EXPECT_GE(left, 20 - 1e-6);
    EXPECT_LE(right, 618 + 1e-6);
    EXPECT_GE(top, 20 - 1e-6);
    EXPECT_LE(bottom, 458 + 1e-6);
}

// The Cesaro dimension is log 4 / log(2 + 2 cos a). At 60 degrees the divisor is log 3, which is
// Koch's own value; at 75 degrees it is about log 2.518, giving about 1.501.
INSTANTIATE_TEST_SUITE_P(
    Table, ShapeFamilyTest,
    ::testing::Values(
        FamilyCase{"Cesaro-Koch at 75 degrees", cesaroKochCurve(kArea, 75, 6),
                   std::log(4.0) / std::log(2 + 2 * std::cos(75 * std::numbers::pi / 180)), false,
                   0.01},
        FamilyCase{"Cesaro-Koch at 60 degrees is Koch's", cesaroKochCurve(kArea, 60, 5),
                   std::log(4.0) / std::log(3.0), false, 0.01},
        FamilyCase{"random Koch", randomKochCurve(kArea, 6, 11), std::log(4.0) / std::log(3.0),
                   false, 0.01},
        FamilyCase{"Gosper island", gosperIsland(kArea, 5), 2 * std::log(3.0) / std::log(7.0), true,
                   0.01},
        // its boundary's counts converge slowly with the order
        FamilyCase{"Heighway dragon boundary", heighwayDragonBoundary(kArea, 18), 1.5236270862,
                   true, 0.03},
        FamilyCase{"Minkowski sausage", minkowskiSausage(kArea, 4), 1.5, true, 0.01},
        FamilyCase{"Sierpinski arrowhead", sierpinskiArrowhead(kArea, 8),
                   std::log(3.0) / std::log(2.0), false, 0.01}));

TEST(ShapeFamilyTest, RandomShapesAreTheSameForASeedAndOthersForAnother) {
    EXPECT_EQ(randomKochCurve(kArea, 4, 5).line, randomKochCurve(kArea, 4, 5).line);
    EXPECT_NE(randomKochCurve(kArea, 4, 5).line, randomKochCurve(kArea, 4, 6).line);
    // 4096 steps make 4097 points, and the dimension of the trail is 1 / H = 1 / 0.8 = 1.25.
    const KnownShape trail = brownianTrail(kArea, 0.8, 4096, 2);
    EXPECT_EQ(trail.line, brownianTrail(kArea, 0.8, 4096, 2).line);
    EXPECT_NE(trail.line, brownianTrail(kArea, 0.8, 4096, 3).line);
    EXPECT_EQ(trail.line.points.size(), 4097u);
    EXPECT_NEAR(trail.dimension, 1.25, 1e-12);
    // Its increments have the spread of H = 0.8: a step over 16 points is 16^0.8 times one.
    const std::vector<LinePoint>& p = trail.line.points;
    double one = 0.0;
    double sixteen = 0.0;
    // Both sums run over the same starting points, so their quotient needs no division by a count,
    // and the scale of the drawing cancels out.
    for (std::size_t i = 0; i + 16 < p.size(); ++i) {
        one += std::pow(p[i + 1].x - p[i].x, 2);
        sixteen += std::pow(p[i + 16].x - p[i].x, 2);
    }
    // 16^0.8 is about 9.19, and the 15 % leaves room for the scatter of one random trail.
    // Independent steps would give 16^0.5 = 4, well outside it.
    EXPECT_NEAR(std::sqrt(sixteen / one), std::pow(16.0, 0.8), 0.15 * std::pow(16.0, 0.8));
    // Angles past the family's range are brought into it.
    EXPECT_EQ(cesaroKochCurve(kArea, 120, 3).line, cesaroKochCurve(kArea, 89, 3).line);
}

} // namespace
} // namespace ravnalo

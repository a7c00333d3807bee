// Lines traced from pictures drawn here: the edge of a dark area and the middle of a
// drawn dark line, and the reasons a trace gives when there is none.

#include "core/geometry/dark_line_trace.h"
#include "core/geometry/edge_trace.h"
#include "core/geometry/known_shapes.h"
#include "core/geometry/line_raster.h"
#include "core/geometry/reference_walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace ravnalo {
namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr int kThreshold = 128;

// The furthest any traced point lies from the line drawn.
double furthestFrom(const TracedLine& traced, const TracedLine& drawn) {
    double furthest = 0.0;
    const std::vector<LinePoint>& q = drawn.points;
    for (const LinePoint& p : traced.points) {
        double nearest = std::numeric_limits<double>::infinity();
        for (std::size_t i = 1; i < q.size(); ++i) {
            nearest = std::min(nearest, distanceToSegment(p, q[i - 1], q[i]));
        }
        if (drawn.closed) {
            nearest = std::min(nearest, distanceToSegment(p, q.back(), q.front()));
        }
        furthest = std::max(furthest, nearest);
    }
    return furthest;
}

TracedLine circle(LinePoint centre, double radius) {
    TracedLine line{{}, true};
    for (int i = 0; i < 720; ++i) {
        const double a = 2.0 * std::numbers::pi * i / 720;
        line.points.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return line;
}

// ---- the edge of a dark area ----

TEST(EdgeTraceTest, FilledDiscGivesItsCircleClosed) {
    GreyPicture picture = whitePicture(638, 478);
    const KnownShape disc = circleShape({638, 478, 40});
    fillDarkShape(picture, disc.line);
    const TraceResult traced = traceEdgeWithReason(picture, {319 + 199, 239}, kThreshold);
    ASSERT_TRUE(traced.line.has_value()) << traced.reason;
    EXPECT_TRUE(traced.reason.empty());
    EXPECT_TRUE(traced.line->closed);
    // interpolated between pixel centres, the edge lies well within a pixel
    EXPECT_LT(furthestFrom(*traced.line, disc.line), 0.2);
    EXPECT_NEAR(lineLength(*traced.line), lineLength(disc.line), 0.005 * lineLength(disc.line));
    // and walks as the circle does
    const ReferenceMeasurement m = measureReference(*traced.line, disc.rulers, 1);
    ASSERT_TRUE(m.fit.has_value());
    EXPECT_NEAR(m.fit->dimension, 1.0, 0.01);
}

TEST(EdgeTraceTest, TakesTheBoundaryNearestTheClick) {
    GreyPicture picture = whitePicture(300, 200);
    const TracedLine small = circle({60, 100}, 30);
    const TracedLine square{{{150, 40}, {270, 40}, {270, 160}, {150, 160}}, true};
    fillDarkShape(picture, small);
    fillDarkShape(picture, square);
    const std::optional<TracedLine> left = traceEdge(picture, {100, 100}, kThreshold);
    ASSERT_TRUE(left.has_value());
    EXPECT_LT(furthestFrom(*left, small), 0.2);
    const std::optional<TracedLine> right = traceEdge(picture, {140, 30}, kThreshold);
    ASSERT_TRUE(right.has_value());
    EXPECT_TRUE(right->closed);
    EXPECT_LT(furthestFrom(*right, square), 0.75) << "a sharp corner is rounded within a pixel";
}

TEST(EdgeTraceTest, AnOutlineHasAnEdgeOnEachSide) {
    GreyPicture picture = whitePicture(200, 200);
    drawDarkLine(picture, circle({100, 100}, 60), 4.0);
    const std::optional<TracedLine> outer = traceEdge(picture, {100, 30}, kThreshold);
    const std::optional<TracedLine> inner = traceEdge(picture, {100, 100}, kThreshold);
    ASSERT_TRUE(outer && inner);
    EXPECT_LT(furthestFrom(*outer, circle({100, 100}, 62)), 0.25);
    EXPECT_LT(furthestFrom(*inner, circle({100, 100}, 58)), 0.25);
}

TEST(EdgeTraceTest, LandReachingTheBorderIsOpenAndEndsThere) {
    GreyPicture picture = whitePicture(60, 40);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 60; ++x) {
            // dark left of a boundary that runs from (20, 0) slanting to (35, 39)
            if (x < 20 + 15.0 * y / 39.0) {
                picture.grey[static_cast<std::size_t>(y * 60 + x)] = 0;
            }
        }
    }
    const std::optional<TracedLine> edge = traceEdge(picture, {50, 20}, kThreshold);
    ASSERT_TRUE(edge.has_value());
    EXPECT_FALSE(edge->closed);
    const LinePoint first = edge->points.front();
    const LinePoint last = edge->points.back();
    EXPECT_EQ(std::min(first.y, last.y), 0.0);
    EXPECT_EQ(std::max(first.y, last.y), 39.0);
    // a staircase of whole pixels, so the edge keeps within a pixel of the slant
    EXPECT_LT(furthestFrom(*edge, TracedLine{{{20, 0}, {35, 39}}, false}), 1.0);
    for (std::size_t i = 1; i < edge->points.size(); ++i) {
        EXPECT_LT(distance(edge->points[i - 1], edge->points[i]), 1.5) << "one cell at a time";
    }
}

TEST(EdgeTraceTest, PixelsMeetingAtACornerGiveOneBoundaryEach) {
    // Two dark pixels touching at a corner, on light ground: the cell between them has
    // a light mean, so they stay apart as two small closed edges.
    GreyPicture picture = whitePicture(6, 6);
    picture.grey[2 * 6 + 2] = 0;
    picture.grey[3 * 6 + 3] = 0;
    const std::optional<TracedLine> one = traceEdge(picture, {1.5, 2}, kThreshold);
    ASSERT_TRUE(one.has_value());
    EXPECT_TRUE(one->closed);
    EXPECT_EQ(one->points.size(), 4u);
    // made darker, the light pixels between them join them through the cell
    picture.grey[2 * 6 + 3] = 120;
    picture.grey[3 * 6 + 2] = 130;
    const std::optional<TracedLine> joined = traceEdge(picture, {1.5, 2}, kThreshold);
    ASSERT_TRUE(joined.has_value());
    EXPECT_TRUE(joined->closed);
    EXPECT_GT(joined->points.size(), 4u);
}

// ---- the middle of a drawn line ----

struct DrawnCase {
    const char* what;
    TracedLine line;
    double width;
};

void PrintTo(const DrawnCase& c, std::ostream* out) {
    *out << c.what << ", " << c.width << " px";
}

TracedLine wave() {
    TracedLine line;
    for (int i = 0; i <= 560; ++i) {
        line.points.push_back({40.0 + i, 240 + 100 * std::sin(i / 40.0) + 20 * std::sin(i / 7.0)});
    }
    return line;
}

TracedLine arc() {
    TracedLine line;
    for (int i = 0; i <= 300; ++i) {
        line.points.push_back({319 + 200 * std::cos(i * 0.02), 239 + 200 * std::sin(i * 0.02)});
    }
    return line;
}

class DarkLineTraceTest : public ::testing::TestWithParam<DrawnCase> {};

TEST_P(DarkLineTraceTest, FollowsTheMiddleFromStartToEnd) {
    const TracedLine& drawn = GetParam().line;
    GreyPicture picture = whitePicture(638, 478);
    drawDarkLine(picture, drawn, GetParam().width);
    // clicks a little off the line's ends
    const LinePoint from{drawn.points.front().x - 2, drawn.points.front().y + 3};
    const LinePoint to{drawn.points.back().x + 3, drawn.points.back().y - 1};
    const TraceResult traced = traceDarkLineWithReason(picture, from, to, kThreshold);
    ASSERT_TRUE(traced.line.has_value()) << traced.reason;
    EXPECT_FALSE(traced.line->closed);
    // The ends lie where the clicks meet the drawn line, on its round caps past the
    // polyline's ends; off the caps the trace keeps within a pixel of the middle.
    const double cap = GetParam().width / 2.0 + 0.5;
    const std::vector<LinePoint>& points = traced.line->points;
    EXPECT_LT(distance(points.front(), drawn.points.front()), cap + 0.5);
    EXPECT_LT(distance(points.back(), drawn.points.back()), cap + 0.5);
    TracedLine offCaps;
    std::copy_if(points.begin(), points.end(), std::back_inserter(offCaps.points),
                 [&](LinePoint p) {
                     return distance(p, drawn.points.front()) > cap &&
                            distance(p, drawn.points.back()) > cap;
                 });
    ASSERT_GT(offCaps.points.size(), points.size() - 12);
    EXPECT_LT(furthestFrom(offCaps, drawn), 1.0);
    // in order along the line, without doubling back: about its length
    EXPECT_NEAR(lineLength(*traced.line), lineLength(drawn), 0.1 * lineLength(drawn));
}

INSTANTIATE_TEST_SUITE_P(
    Table, DarkLineTraceTest,
    ::testing::Values(
        DrawnCase{"Koch curve", kochCurve({638, 478, 30}, 3).line, 2.0},
        DrawnCase{"Koch curve", kochCurve({638, 478, 30}, 3).line, 3.0},
        DrawnCase{"quadratic Koch curve", quadraticKochCurve({638, 478, 30}, 3).line, 1.5},
        DrawnCase{"wave", wave(), 3.0},
        // thick: the shortest path would hug the inside of each bend
        DrawnCase{"quadratic Koch curve", quadraticKochCurve({638, 478, 30}, 3).line, 5.0},
        DrawnCase{"arc", arc(), 8.0}));

TEST(DarkLineTraceTest, KeepsToItsOwnLineBesideAnother) {
    // A thick line with a thin one close beside it: the darkness across the thick line
    // ends at its edge, and the thin line's does not count.
    GreyPicture picture = whitePicture(638, 478);
    const TracedLine thick{{{50, 200}, {550, 200}}, false};
    drawDarkLine(picture, thick, 8.0);
    drawDarkLine(picture, TracedLine{{{50, 206.5}, {550, 206.5}}, false}, 2.0);
    const std::optional<TracedLine> traced =
        traceDarkLine(picture, {60, 200}, {540, 200}, kThreshold);
    ASSERT_TRUE(traced.has_value());
    EXPECT_LT(furthestFrom(*traced, thick), 0.1);
}

TEST(DarkLineTraceTest, ALineWithAGapIsNotConnected) {
    GreyPicture picture = whitePicture(638, 478);
    const TracedLine drawn = wave();
    drawDarkLine(picture, drawn, 3.0);
    // a gap of white three pixels wide across the line at x = 300
    for (int y = 0; y < 478; ++y) {
        for (int x = 299; x <= 301; ++x) {
            picture.grey[static_cast<std::size_t>(y * 638 + x)] = 255;
        }
    }
    const TraceResult traced =
        traceDarkLineWithReason(picture, drawn.points.front(), drawn.points.back(), kThreshold);
    EXPECT_FALSE(traced.line.has_value());
    EXPECT_EQ(traced.reason, translated(kLineBroken));
    // either side of the gap traces
    EXPECT_TRUE(traceDarkLine(picture, drawn.points.front(), drawn.points[250], kThreshold));
}

TEST(DarkLineTraceTest, ClicksAwayFromTheLine) {
    GreyPicture picture = whitePicture(638, 478);
    const TracedLine drawn = wave();
    drawDarkLine(picture, drawn, 3.0);
    const LinePoint start = drawn.points.front();
    const LinePoint end = drawn.points.back();
    EXPECT_EQ(traceDarkLineWithReason(picture, {start.x, start.y - 12}, end, kThreshold).reason,
              translated(kNoLineAtStart));
    EXPECT_EQ(traceDarkLineWithReason(picture, {start.x, start.y - 9}, end, kThreshold).reason, "")
        << "within the reach of a click";
    EXPECT_EQ(traceDarkLineWithReason(picture, {start.x + 8, start.y - 9}, end, kThreshold).reason,
              translated(kNoLineAtStart))
        << "over ten pixels away, if less on each axis";
    EXPECT_EQ(traceDarkLineWithReason(picture, start, {end.x + 15, end.y}, kThreshold).reason,
              translated(kNoLineAtEnd));
    EXPECT_EQ(traceDarkLineWithReason(picture, start, {start.x + 0.2, start.y}, kThreshold).reason,
              translated(kEndsTooClose));
}

// ---- pictures that cannot be traced ----

struct RefusalCase {
    const char* what;
    GreyPicture picture;
    LinePoint click;
    int threshold;
    std::string edgeReason;
    std::string lineReason;
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
    *out << c.what;
}

GreyPicture filled(int width, int height, std::uint8_t grey) {
    GreyPicture picture = whitePicture(width, height);
    std::fill(picture.grey.begin(), picture.grey.end(), grey);
    return picture;
}

class TraceRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(TraceRefusalTest, SaysWhy) {
    const RefusalCase& c = GetParam();
    const TraceResult edge = traceEdgeWithReason(c.picture, c.click, c.threshold);
    EXPECT_EQ(edge.line.has_value(), c.edgeReason.empty()) << edge.reason;
    EXPECT_EQ(edge.reason, c.edgeReason);
    const TraceResult line = traceDarkLineWithReason(c.picture, c.click, {0.5, 0.3}, c.threshold);
    EXPECT_EQ(line.line.has_value(), c.lineReason.empty()) << line.reason;
    EXPECT_EQ(line.reason, c.lineReason);
}

GreyPicture oneDarkPixel(int width, int height) {
    GreyPicture picture = whitePicture(width, height);
    picture.grey.back() = 0;
    return picture;
}

INSTANTIATE_TEST_SUITE_P(
    Table, TraceRefusalTest,
    ::testing::Values(
        RefusalCase{"width 0",
                    whitePicture(0, 10),
                    {0, 0},
                    128,
                    translated(kEmptyPicture),
                    translated(kEmptyPicture)},
        RefusalCase{"negative height",
                    GreyPicture{3, -2, {}},
                    {0, 0},
                    128,
                    translated(kEmptyPicture),
                    translated(kEmptyPicture)},
        RefusalCase{"fewer grey levels than pixels",
                    GreyPicture{3, 3, {0, 0, 0}},
                    {0, 0},
                    128,
                    translated(kIncompletePicture),
                    translated(kIncompletePicture)},
        RefusalCase{"too many pixels",
                    filled(4096, 1025, 0),
                    {0, 0},
                    128,
                    translated(kPictureTooLarge),
                    translated(kPictureTooLarge)},
        RefusalCase{"all white",
                    whitePicture(20, 20),
                    {5, 5},
                    128,
                    translated(kNoDarkPixels),
                    translated(kNoDarkPixels)},
        RefusalCase{"threshold 0: nothing is darker",
                    filled(20, 20, 0),
                    {5, 5},
                    0,
                    translated(kNoDarkPixels),
                    translated(kNoDarkPixels)},
        // all dark: no edge, but a line from corner to corner through the darkness
        RefusalCase{"all black", filled(20, 20, 0), {5, 5}, 128, translated(kNoLightPixels), ""},
        RefusalCase{"threshold above white",
                    whitePicture(20, 20),
                    {5, 5},
                    256,
                    translated(kNoLightPixels),
                    ""},
        RefusalCase{"1 x 1",
                    filled(1, 1, 0),
                    {0, 0},
                    128,
                    translated(kNoLightPixels),
                    translated(kEndsTooClose)},
        RefusalCase{"one row",
                    oneDarkPixel(8, 1),
                    {7, 0},
                    128,
                    translated(kPictureTooSmall),
                    translated(kEndsTooClose)},
        RefusalCase{"click that is no number",
                    oneDarkPixel(8, 8),
                    {kNan, 2},
                    128,
                    translated(kPointOffPicture),
                    translated(kPointOffPicture)},
        RefusalCase{"click off the picture",
                    oneDarkPixel(8, 8),
                    {8, 2},
                    128,
                    translated(kPointOffPicture),
                    translated(kPointOffPicture)},
        RefusalCase{"a lone dark pixel far from the clicks",
                    oneDarkPixel(30, 30),
                    {1, 1},
                    128,
                    "",
                    translated(kNoLineAtStart)}));

TEST(TraceRefusalTest, NoiseTracesWithoutFault) {
    GreyPicture picture = whitePicture(638, 478);
    std::uint32_t state = 1;
    for (std::uint8_t& grey : picture.grey) {
        state = state * 1103515245u + 12345u;
        grey = static_cast<std::uint8_t>(state >> 16);
    }
    const TraceResult edge = traceEdgeWithReason(picture, {300, 200}, kThreshold);
    ASSERT_TRUE(edge.line.has_value());
    EXPECT_LT(furthestFrom(TracedLine{{{300, 200}}, false}, TracedLine{edge.line->points, false}),
              2.0);
    const TraceResult line = traceDarkLineWithReason(picture, {5, 5}, {630, 470}, kThreshold);
    EXPECT_TRUE(line.line.has_value() || line.reason == translated(kLineBroken)) << line.reason;
}

} // namespace
} // namespace ravnalo

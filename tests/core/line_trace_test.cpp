// Lines traced from pictures drawn here: the edge of a dark area and the middle of a
// drawn dark line, and the reasons a trace gives when there is none.

#include "core/geometry/dark_line_trace.h"
#include "core/geometry/edge_trace.h"
#include "core/geometry/grey_threshold.h"
#include "core/geometry/grey_tiles.h"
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

// Draws small grey pictures in memory, traces them and compares the result with the geometry that
// was drawn. furthestFrom bounds how far a trace strays, and several tests add a length, an end
// point or a point count, because that bound alone would accept a trace covering just part of the
// line. One table runs the line tracer over curves of several widths; the other gives both tracers
// pictures at the limits of their input and compares the reason text. Pixels are stored row by
// row, so tests that set them directly index with y * width + x.
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr int kThreshold = 128;

// The furthest any traced point lies from the line drawn.
double furthestFrom(const TracedLine& traced, const TracedLine& drawn) {
    // Takes the largest of the nearest distances, measured from the traced points to the drawn
    // segments and not the other way round. A stretch of the drawing that the trace skipped
    // therefore goes unnoticed here. No traced points gives 0, and a drawn line of fewer than two
    // points gives infinity, because it has no segment to measure against.
    double furthest = 0.0;
    const std::vector<LinePoint>& q = drawn.points;
    for (const LinePoint& p : traced.points) {
        double nearest = std::numeric_limits<double>::infinity();
        for (std::size_t i = 1; i < q.size(); ++i) {
            nearest = std::min(nearest, distanceToSegment(p, q[i - 1], q[i]));
        }
        // A closed line does not repeat its first point, so the segment from last to first has to
        // be measured separately. Without it, points traced along that last side would seem far
        // from the drawing.
        if (drawn.closed) {
            nearest = std::min(nearest, distanceToSegment(p, q.back(), q.front()));
        }
        furthest = std::max(furthest, nearest);
    }
    return furthest;
}

// Half a degree separates neighbouring points, so the chords cut inside the true circle by less
// than a thousandth of a pixel at the radii used here, far below the tolerances. The first point
// is not repeated at the end, since closed already implies the joining segment.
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
    // The click lies 199 px right of the centre (319, 239), on the rim of the disc, so the nearest
    // boundary is not in doubt.
    const TraceResult traced = traceEdgeWithReason(picture, {319 + 199, 239}, kThreshold);
    ASSERT_TRUE(traced.line.has_value()) << traced.reason;
    EXPECT_TRUE(traced.reason.empty());
    EXPECT_TRUE(traced.line->closed);
    // interpolated between pixel centres, the edge lies well within a pixel
    EXPECT_LT(furthestFrom(*traced.line, disc.line), 0.2);
    // Closeness alone would pass a trace of half the rim. With a radius of 199 px the
    // circumference is about 1250 px, so half a percent leaves room for only some 6 px of missing
    // or doubled edge.
    EXPECT_NEAR(lineLength(*traced.line), lineLength(disc.line), 0.005 * lineLength(disc.line));
    // and walks as the circle does
    const ReferenceMeasurement m = measureReference(*traced.line, disc.rulers, 1);
    // A smooth curve has dimension 1, so a fitted value further than 0.01 away would mean the
    // trace adds roughness of its own. The assertion guards the dereference that follows.
    ASSERT_TRUE(m.fit.has_value());
    EXPECT_NEAR(m.fit->dimension, 1.0, 0.01);
}

TEST(EdgeTraceTest, TakesTheBoundaryNearestTheClick) {
    GreyPicture picture = whitePicture(300, 200);
    const TracedLine small = circle({60, 100}, 30);
    const TracedLine square{{{150, 40}, {270, 40}, {270, 160}, {150, 160}}, true};
    fillDarkShape(picture, small);
    fillDarkShape(picture, square);
    // The disc's rim reaches x = 90, 10 px from this click, while the square starts 50 px away at
    // x = 150.
    const std::optional<TracedLine> left = traceEdge(picture, {100, 100}, kThreshold);
    ASSERT_TRUE(left.has_value());
    EXPECT_LT(furthestFrom(*left, small), 0.2);
    // From here the square's corner (150, 40) is about 14 px away and the disc's rim about 76 px,
    // so the choice flips to the square.
    const std::optional<TracedLine> right = traceEdge(picture, {140, 30}, kThreshold);
    ASSERT_TRUE(right.has_value());
    EXPECT_TRUE(right->closed);
    // The tolerance is wider than for the disc because a right angle cannot be kept exactly by
    // points interpolated between pixel centres.
    EXPECT_LT(furthestFrom(*right, square), 0.75) << "a sharp corner is rounded within a pixel";
}

TEST(EdgeTraceTest, AnOutlineHasAnEdgeOnEachSide) {
    GreyPicture picture = whitePicture(200, 200);
    drawDarkLine(picture, circle({100, 100}, 60), 4.0);
    // A 4 px line on radius 60 has its edges at radii 62 and 58. This click is 70 px from the
    // centre, 8 px from the outer edge and 12 px from the inner one; the click at the centre is
    // nearer the inner edge, 58 px against 62.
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
                // Row 0 is dark for x from 0 to 19 and row 39 for x from 0 to 34, so the dark area
                // touches the top and bottom borders and its boundary cannot close.
                picture.grey[static_cast<std::size_t>(y * 60 + x)] = 0;
            }
        }
    }
    const std::optional<TracedLine> edge = traceEdge(picture, {50, 20}, kThreshold);
    ASSERT_TRUE(edge.has_value());
    EXPECT_FALSE(edge->closed);
    const LinePoint first = edge->points.front();
    const LinePoint last = edge->points.back();
    // The direction of an open edge is not fixed by this test, hence the minimum and maximum. The
    // comparison is exact because the trace must end on the centres of the first and last rows, 0
    // and 39, and not merely near them.
    EXPECT_EQ(std::min(first.y, last.y), 0.0);
    EXPECT_EQ(std::max(first.y, last.y), 39.0);
    // a staircase of whole pixels, so the edge keeps within a pixel of the slant
    EXPECT_LT(furthestFrom(*edge, TracedLine{{{20, 0}, {35, 39}}, false}), 1.0);
    for (std::size_t i = 1; i < edge->points.size(); ++i) {
        // Two points on the border of one unit cell are at most the square root of 2, about 1.41,
        // apart. A longer step would mean that a cell was skipped or that separate pieces were
        // joined.
        EXPECT_LT(distance(edge->points[i - 1], edge->points[i]), 1.5) << "one cell at a time";
    }
}

TEST(EdgeTraceTest, PixelsMeetingAtACornerGiveOneBoundaryEach) {
    // Two dark pixels touching at a corner, on light ground: the cell between them has
    // a light mean, so they stay apart as two small closed edges.
    GreyPicture picture = whitePicture(6, 6);
    // Index 2 * 6 + 2 is the pixel at x = 2, y = 2, and the next line darkens x = 3, y = 3. They
    // share a corner but no side.
    picture.grey[2 * 6 + 2] = 0;
    picture.grey[3 * 6 + 3] = 0;
    const std::optional<TracedLine> one = traceEdge(picture, {1.5, 2}, kThreshold);
    ASSERT_TRUE(one.has_value());
    EXPECT_TRUE(one->closed);
    // A lone dark pixel has one crossing towards each of its four side neighbours, which makes a
    // small diamond of four points. A fifth point would mean that the other pixel had been drawn
    // in.
    EXPECT_EQ(one->points.size(), 4u);
    // made darker, the light pixels between them join them through the cell
    picture.grey[2 * 6 + 3] = 120;
    picture.grey[3 * 6 + 2] = 130;
    // The same click as before, half a pixel left of the first dark pixel, so only the changed
    // grey levels can alter the result.
    const std::optional<TracedLine> joined = traceEdge(picture, {1.5, 2}, kThreshold);
    ASSERT_TRUE(joined.has_value());
    EXPECT_TRUE(joined->closed);
    EXPECT_GT(joined->points.size(), 4u);
}

// ---- the middle of a drawn line ----

struct DrawnCase {
    const char* what;
    TracedLine line;
    // In pixels across the line; the test derives from it how far the round caps reach.
    double width;
};

// Googletest calls this to name a failing case. The width is part of the text because two of the
// curves appear in the table more than once.
void PrintTo(const DrawnCase& c, std::ostream* out) {
    *out << c.what << ", " << c.width << " px";
}

// Runs from x = 40 to x = 600 in steps of one pixel, so point i lies at x = 40 + i, which the gap
// test relies on. The two sines together stay within 120 px of y = 240, inside the 478 px height.
TracedLine wave() {
    TracedLine line;
    for (int i = 0; i <= 560; ++i) {
        line.points.push_back({40.0 + i, 240 + 100 * std::sin(i / 40.0) + 20 * std::sin(i / 7.0)});
    }
    return line;
}

// Stops at 300 * 0.02 = 6 radians, short of the full turn of about 6.28. The ends stay some 56 px
// apart, much more than the 8 px width drawn, so the line remains open and the trace has to go the
// long way round.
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
    // The trace runs on into the caps, a few points a pixel of them at most.
    ASSERT_GT(offCaps.points.size(), points.size() - static_cast<std::size_t>(3 * (cap + 1) + 4));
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
    // Covers y from 196 to 204, and the thin line covers 205.5 to 207.5, leaving 1.5 px of white
    // between them. If both counted as one, the middle would shift from 200 to about 201.75, far
    // beyond the 0.1 px allowed.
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

// ---- a line that touches and crosses itself, traced whole ----

// The share of the picture's dark pixels within `reach` of a traced point.
double darkNear(const GreyPicture& picture, int threshold, const TracedLine& traced, double reach) {
    // Every dark pixel marked from the traced points, then counted.
    std::vector<std::uint8_t> near(picture.grey.size(), 0);
    const int r = static_cast<int>(std::ceil(reach));
    for (const LinePoint& p : traced.points) {
        for (int y = static_cast<int>(p.y) - r; y <= static_cast<int>(p.y) + r + 1; ++y) {
            for (int x = static_cast<int>(p.x) - r; x <= static_cast<int>(p.x) + r + 1; ++x) {
                if (x >= 0 && y >= 0 && x < picture.width && y < picture.height &&
                    std::hypot(x - p.x, y - p.y) <= reach) {
                    near[static_cast<std::size_t>(y * picture.width + x)] = 1;
                }
            }
        }
    }
    std::size_t dark = 0;
    std::size_t marked = 0;
    for (std::size_t i = 0; i < picture.grey.size(); ++i) {
        if (isDark(picture.grey[i], threshold)) {
            ++dark;
            marked += near[i];
        }
    }
    return static_cast<double>(marked) / static_cast<double>(dark);
}

struct WholeCase {
    const char* what;
    TracedLine line;
    // The length the trace walks with a ruler of 6 px, against the drawn line's.
    double lengthWithin;
};

void PrintTo(const WholeCase& c, std::ostream* out) {
    *out << c.what;
}

class WholeLineTest : public ::testing::TestWithParam<WholeCase> {};

// Drawn one pixel wide, clicked at its two ends: the trace keeps to the drawn pixels through
// every touch and crossing (the straightest way on), goes into a dead end and out again,
// and says how much of the line lies near it.
TEST_P(WholeLineTest, TracesEveryPartOfTheDrawingFromEndToEnd) {
    const TracedLine& drawn = GetParam().line;
    GreyPicture picture = whitePicture(638, 478);
    drawDarkLine(picture, drawn, 1.0);
    const int threshold = otsuThreshold(picture);
    const TraceResult traced =
        traceDarkLineWithReason(picture, drawn.points.front(), drawn.points.back(), threshold);
    ASSERT_TRUE(traced.line.has_value()) << traced.reason;
    const LineSource& source = traced.line->source;
    ASSERT_TRUE(source.coverage.has_value());
    EXPECT_GE(*source.coverage, 0.98);
    EXPECT_GE(darkNear(picture, threshold, *traced.line, source.drawnWidth / 2 + 1.5), 0.98);
    // Walked with a ruler of 6 px it is as long as the drawn line walked so.
    const ReferenceMeasurement mine = measureReference(*traced.line, {6.0}, 5);
    const ReferenceMeasurement theirs = measureReference(drawn, {6.0}, 5);
    EXPECT_NEAR(mine.rulers[0].meanCount / theirs.rulers[0].meanCount, 1.0,
                GetParam().lengthWithin);
    EXPECT_LT(distance(traced.line->points.front(), drawn.points.front()), 2.5);
    EXPECT_LT(distance(traced.line->points.back(), drawn.points.back()), 2.5);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WholeLineTest,
    ::testing::Values(
        // across itself: the straightest way on is straight across, not round the corner
        WholeCase{"a crossing",
                  {{{50, 200}, {400, 200}, {400, 50}, {250, 50}, {250, 350}, {500, 350}}, false},
                  0.02},
        // down to touch itself and away again
        WholeCase{
            "a touch",
            {{{50, 200}, {300, 200}, {300, 100}, {200, 100}, {200, 199}, {150, 100}, {100, 50}},
             false},
            0.03},
        // an inlet whose sides run a pixel apart: one stroke of two pixels, a dead end
        WholeCase{"a loch whose sides merge",
                  {{{50, 300}, {300, 300}, {300, 150}, {301, 150}, {301, 300}, {550, 300}}, false},
                  0.03},
        // a coast of bays and headlands that touch where they meet: the Koch curve of
        // segments of 2.5 px, each bump turned in or out at random
        WholeCase{"a coast touching itself", randomKochCurve({638, 478, 20}, 5, 7).line, 0.05}));

TEST(WholeLineTest, ACrossingIsCrossedStraight) {
    // A figure of eight: at the crossing the trace goes on straight, so it never turns
    // through a right angle there.
    const TracedLine drawn{{{100, 100}, {300, 300}, {300, 100}, {100, 300}}, false};
    GreyPicture picture = whitePicture(400, 400);
    drawDarkLine(picture, drawn, 1.0);
    const TraceResult traced = traceDarkLineWithReason(picture, {100, 100}, {100, 300}, 128);
    ASSERT_TRUE(traced.line.has_value()) << traced.reason;
    const std::vector<LinePoint>& p = traced.line->points;
    // Either time through the crossing at (200, 200), the points a few before and after it
    // lie on a diagonal: a turn onto the other one would leave one of them level with it.
    int crossed = 0;
    for (std::size_t i = 8; i + 8 < p.size(); ++i) {
        if (distance(p[i], {200, 200}) < 0.75) {
            const LinePoint a = p[i - 8];
            const LinePoint b = p[i + 8];
            EXPECT_GT(std::fabs(b.x - a.x), 8.0) << "turned at the crossing";
            EXPECT_GT(std::fabs(b.y - a.y), 8.0) << "turned at the crossing";
            ++crossed;
            i += 8;
        }
    }
    EXPECT_EQ(crossed, 2);
    EXPECT_NEAR(lineLength(*traced.line), lineLength(drawn), 0.03 * lineLength(drawn));
}

TEST(WholeLineTest, AStrokeThatCannotBeWalkedOnceIsWalkedTwiceRatherThanLost) {
    // A shore with an arc over a bay joining two of its points: no one trail takes every
    // stroke once, so the shorter way between the two joins, the shore under the arc, is
    // walked twice.
    TracedLine shore{{{50, 300}, {550, 300}}, false};
    TracedLine arc;
    for (int i = 0; i <= 180; ++i) {
        const double a = std::numbers::pi * i / 180.0;
        arc.points.push_back({300 - 150 * std::cos(a), 300 - 150 * std::sin(a)});
    }
    GreyPicture picture = whitePicture(638, 478);
    drawDarkLine(picture, shore, 1.0);
    drawDarkLine(picture, arc, 1.0);
    const TraceResult traced = traceDarkLineWithReason(picture, {50, 300}, {550, 300}, 128);
    ASSERT_TRUE(traced.line.has_value()) << traced.reason;
    EXPECT_GE(*traced.line->source.coverage, 0.98);
    EXPECT_NEAR(lineLength(*traced.line), 500 + 150 * std::numbers::pi + 300, 40.0);
}

// ---- Rub podrucja on a line too thin to have an edge ----

TEST(EdgeTraceTest, AOnePixelLineIsTracedAsTheLineItIs) {
    // The Koch curve one pixel wide: where it steps diagonally its pixels meet at corners,
    // and an edge round them would close round a piece of it.
    const KnownShape koch = kochCurve({638, 478, 20}, 5);
    GreyPicture picture = whitePicture(638, 478);
    drawDarkLine(picture, koch.line, 1.0);
    const int threshold = otsuThreshold(picture);
    const TraceResult traced = traceEdgeWithReason(picture, koch.line.points[100], threshold);
    ASSERT_TRUE(traced.line.has_value()) << traced.reason;
    EXPECT_TRUE(traced.line->source.tracedAsLine);
    EXPECT_FALSE(traced.line->closed);
    EXPECT_GE(*traced.line->source.coverage, 0.98);
    // from end to end
    const LinePoint first = traced.line->points.front();
    const LinePoint last = traced.line->points.back();
    EXPECT_LT(std::min(distance(first, koch.line.points.front()),
                       distance(last, koch.line.points.front())),
              2.0);
    EXPECT_LT(
        std::min(distance(first, koch.line.points.back()), distance(last, koch.line.points.back())),
        2.0);
    // as long as the drawn curve, walked with a ruler of 6 px
    EXPECT_NEAR(measureReference(*traced.line, {6.0}, 5).rulers[0].meanCount /
                    measureReference(koch.line, {6.0}, 5).rulers[0].meanCount,
                1.0, 0.05);
    // A wider drawn line keeps its edge, and says whose edge it is.
    GreyPicture wide = whitePicture(638, 478);
    drawDarkLine(wide, koch.line, 4.0);
    const TraceResult edge = traceEdgeWithReason(wide, koch.line.points[100], 128);
    ASSERT_TRUE(edge.line.has_value());
    EXPECT_FALSE(edge.line->source.tracedAsLine);
    EXPECT_TRUE(edge.line->source.edgeOfLine);
    // And a ring one pixel wide is traced round, closed.
    GreyPicture ring = whitePicture(200, 200);
    drawDarkLine(ring, circle({100, 100}, 60), 1.0);
    const TraceResult round = traceEdgeWithReason(ring, {160, 100}, 128);
    ASSERT_TRUE(round.line.has_value()) << round.reason;
    EXPECT_TRUE(round.line->closed);
    EXPECT_NEAR(lineLength(*round.line), 2 * std::numbers::pi * 60,
                0.05 * 2 * std::numbers::pi * 60);
}

// ---- beyond what is shown: a picture read a tile at a time ----

// Tiles of a picture in memory, counted as they are read, that can fail from a given one on.
class CountedTiles : public GreyTileReader {
public:
    CountedTiles(const GreyPicture& picture, int tile)
        : picture_(picture), inner_(picture), tile_(tile) {}
    int width() const override { return picture_.width; }
    int height() const override { return picture_.height; }
    int tileWidth() const override { return tile_; }
    int tileHeight() const override { return tile_; }
    bool read(int tx, int ty, std::vector<std::uint8_t>& grey) override {
        ++reads;
        if (reads > failFrom) {
            return false;
        }
        // Out of the picture through tiles of 256, pixel by pixel for any size.
        const int w = std::min(tile_, picture_.width - tx * tile_);
        const int h = std::min(tile_, picture_.height - ty * tile_);
        grey.resize(static_cast<std::size_t>(w * h));
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                grey[static_cast<std::size_t>(y * w + x)] = picture_.grey[static_cast<std::size_t>(
                    (ty * tile_ + y) * picture_.width + tx * tile_ + x)];
            }
        }
        return true;
    }
    int reads = 0;
    int failFrom = 1 << 30;

private:
    const GreyPicture& picture_;
    PictureTiles inner_;
    int tile_;
};

TEST(TiledTraceTest, ReadsOnlyTheTilesTheLinePassesThroughAndKeepsFew) {
    // A long thin line across a wide picture, along its middle row of tiles.
    GreyPicture picture = whitePicture(4000, 1000);
    TracedLine drawn;
    for (int x = 20; x <= 3980; x += 5) {
        drawn.points.push_back({static_cast<double>(x), 500 + 60 * std::sin(x / 90.0)});
    }
    drawDarkLine(picture, drawn, 2.0);
    CountedTiles reader(picture, 100);
    // Room for twelve tiles only.
    GreyTiles tiles(reader, 12 * 100 * 100);
    TraceOptions options;
    const TraceResult traced =
        traceDarkLineOnTiles(tiles, drawn.points.front(), drawn.points.back(), options);
    ASSERT_TRUE(traced.line.has_value()) << traced.reason;
    EXPECT_GE(*traced.line->source.coverage, 0.98);
    EXPECT_NEAR(lineLength(*traced.line), lineLength(drawn), 0.02 * lineLength(drawn));
    // 40 columns of tiles, the line in two or three rows of them: nowhere near the 400.
    EXPECT_LT(reader.reads, 160);
    EXPECT_LE(tiles.peakBytes(), 12u * 100 * 100);
    // A reading that fails half way gives up with its reason, and a cancel with its own.
    CountedTiles failing(picture, 100);
    failing.failFrom = 20;
    GreyTiles broken(failing, 12 * 100 * 100);
    EXPECT_EQ(
        traceDarkLineOnTiles(broken, drawn.points.front(), drawn.points.back(), options).reason,
        translated(kPictureUnreadable));
    CountedTiles whole(picture, 100);
    GreyTiles again(whole, 12 * 100 * 100);
    const TraceWatch stop{[] { return true; }, {}};
    options.watch = &stop;
    EXPECT_EQ(
        traceDarkLineOnTiles(again, drawn.points.front(), drawn.points.back(), options).reason,
        translated(kTraceCancelled));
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
    // Ties the two halves of the result together: a line is present exactly when the expected
    // reason is empty.
    EXPECT_EQ(edge.line.has_value(), c.edgeReason.empty()) << edge.reason;
    EXPECT_EQ(edge.reason, c.edgeReason);
    // The second click stays near the top left corner for every case. With the single dark pixel
    // of the one-row picture at x = 7, both clicks are within reach of that pixel and meet on it,
    // which is why that case reports ends too close.
    const TraceResult line = traceDarkLineWithReason(c.picture, c.click, {0.5, 0.3}, c.threshold);
    EXPECT_EQ(line.line.has_value(), c.lineReason.empty()) << line.reason;
    EXPECT_EQ(line.reason, c.lineReason);
}

GreyPicture oneDarkPixel(int width, int height) {
    GreyPicture picture = whitePicture(width, height);
    // The last element is the bottom right pixel, (width - 1, height - 1), so the size must not be
    // zero.
    picture.grey.back() = 0;
    return picture;
}

INSTANTIATE_TEST_SUITE_P(Table, TraceRefusalTest,
                         ::testing::Values(RefusalCase{"width 0",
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
                                           // all dark: no edge, and an area rather than a line
                                           RefusalCase{"all black",
                                                       filled(20, 20, 0),
                                                       {5, 5},
                                                       128,
                                                       translated(kNoLightPixels),
                                                       translated(kNotALine)},
                                           RefusalCase{"threshold above white",
                                                       whitePicture(20, 20),
                                                       {5, 5},
                                                       256,
                                                       translated(kNoLightPixels),
                                                       translated(kNotALine)},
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
    // Noise of every grey level is a mesh of dark pixels joined at their corners: no line.
    const TraceResult line = traceDarkLineWithReason(picture, {5, 5}, {630, 470}, kThreshold);
    EXPECT_TRUE(line.line.has_value() || line.reason == translated(kLineBroken) ||
                line.reason == translated(kMeshNotLine))
        << line.reason;
}

} // namespace
} // namespace ravnalo

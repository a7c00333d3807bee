// The exact divider walk along a polyline and the reference measurement built on it.

#include "core/geometry/divider_walker.h"
#include "core/geometry/known_shapes.h"
#include "core/geometry/reference_walk.h"
#include "core/record/hand_pass.h"
#include "core/record/reference_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>
#include <vector>

namespace ravnalo {
namespace {

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Each point within `tolerance` of the expected one.
void expectPoints(const std::vector<LinePoint>& actual, const std::vector<LinePoint>& expected,
                  double tolerance = 1e-9) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, tolerance) << "point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, tolerance) << "point " << i;
    }
}

// The walk's own promises on any line: every step exactly one ruler, the remainder the
// last point's distance to the end over the ruler, below 1.
void expectExactSteps(const DividerSteps& walk, double ruler, LinePoint end) {
    ASSERT_EQ(walk.points.size(), static_cast<std::size_t>(walk.steps) + 1);
    for (std::size_t i = 1; i < walk.points.size(); ++i) {
        EXPECT_NEAR(distance(walk.points[i - 1], walk.points[i]), ruler, 1e-9 * ruler)
            << "step " << i;
    }
    EXPECT_NEAR(walk.remainder, distance(walk.points.back(), end) / ruler, 1e-12);
    EXPECT_GE(walk.remainder, 0.0);
    EXPECT_LT(walk.remainder, 1.0);
}

// Ten pixels along x in vertices 0.7 apart: steps end between vertices.
TracedLine straightLine() {
    TracedLine line;
    for (int i = 0; i <= 15; ++i) {
        line.points.push_back({std::min(0.7 * i, 10.0), 0.0});
    }
    return line;
}

TEST(DividerWalkTest, StraightLineInBothDirectionsWithBothRemainders) {
    const TracedLine line = straightLine();
    const DividerSteps ahead = walkDivider(line, 3.0, 0.0, true);
    EXPECT_EQ(ahead.steps, 3);
    EXPECT_NEAR(ahead.remainder, 1.0 / 3.0, 1e-12);
    expectPoints(ahead.points, {{0, 0}, {3, 0}, {6, 0}, {9, 0}});

    const DividerSteps back = walkDivider(line, 3.0, 10.0, false);
    EXPECT_EQ(back.steps, 3);
    EXPECT_NEAR(back.remainder, 1.0 / 3.0, 1e-12);
    expectPoints(back.points, {{10, 0}, {7, 0}, {4, 0}, {1, 0}});

    // from the middle each way to its own end
    const DividerSteps middleAhead = walkDivider(line, 3.0, 5.5, true);
    expectPoints(middleAhead.points, {{5.5, 0}, {8.5, 0}});
    EXPECT_NEAR(middleAhead.remainder, 0.5, 1e-12);
    const DividerSteps middleBack = walkDivider(line, 3.0, 5.5, false);
    expectPoints(middleBack.points, {{5.5, 0}, {2.5, 0}});
    EXPECT_NEAR(middleBack.remainder, 2.5 / 3.0, 1e-12);

    // a ruler that meets the end exactly leaves nothing over
    const DividerSteps even = walkDivider(line, 2.5, 0.0, true);
    EXPECT_EQ(even.steps, 4);
    EXPECT_NEAR(even.remainder, 0.0, 1e-9);
}

TEST(DividerWalkTest, StepEndsWhereTheCircleCrossesTheNextLeg) {
    // Round the corner: the circle of 6 about (6, 0) meets x = 10 at y = sqrt(20).
    const TracedLine corner{{{0, 0}, {10, 0}, {10, 10}}, false};
    const DividerSteps walk = walkDivider(corner, 6.0, 0.0, true);
    EXPECT_EQ(walk.steps, 2);
    expectPoints(walk.points, {{0, 0}, {6, 0}, {10, std::sqrt(20.0)}});
    expectExactSteps(walk, 6.0, {10, 10});

    // at 5 the corner itself lies a ruler away: it ends a step and is not cut
    const DividerSteps atCorner = walkDivider(corner, 5.0, 0.0, true);
    expectPoints(atCorner.points, {{0, 0}, {5, 0}, {10, 0}, {10, 5}, {10, 10}});
    EXPECT_NEAR(atCorner.remainder, 0.0, 1e-12);

    // a hairpin: the line comes back within the ruler, and the step ends on the far leg
    // only where the line first leaves the circle
    const TracedLine hairpin{{{0, 0}, {4, 0}, {4, 1}, {-10, 1}}, false};
    const DividerSteps turned = walkDivider(hairpin, 5.0, 0.0, true);
    ASSERT_GE(turned.points.size(), 2u);
    expectPoints({turned.points[1]}, {{-std::sqrt(24.0), 1}});
}

TEST(DividerWalkTest, ClosedLineWalksOneRoundEachWay) {
    // The side of the inscribed 16-gon on a 1024-gon meets a vertex each step.
    const KnownShape circle = circleShape({200, 200, 10}, 1024);
    const double side = circle.rulers.front();
    const double length = lineLength(circle.line);
    for (const bool forward : {true, false}) {
        const DividerSteps walk = walkDivider(circle.line, side, 0.0, forward);
        EXPECT_EQ(walk.steps, 16) << forward;
        EXPECT_NEAR(walk.remainder, 0.0, 1e-9) << forward;
        expectExactSteps(walk, side, circle.line.points.front());
        // one 64th of the round further along, either way
        const LinePoint second = circle.line.points[forward ? 64 : 1024 - 64];
        expectPoints({walk.points[1]}, {second});
    }
    // from between vertices every step is still one ruler, and the walk comes back to
    // its own start, not the line's
    const double start = length / 2048.0 * 3.0;
    const DividerSteps off = walkDivider(circle.line, 30.0, start, false);
    const DividerSteps reference = walkDivider(circle.line, 30.0, 0.0, false);
    expectExactSteps(off, 30.0, off.points.front());
    EXPECT_EQ(off.steps, reference.steps);
    EXPECT_NE(off.points[1], reference.points[1]);
}

TEST(DividerWalkTest, RoundTheSquareCutsItsCorners) {
    const TracedLine square{{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true};
    const DividerSteps walk = walkDivider(square, 3.0, 0.0, true);
    expectExactSteps(walk, 3.0, {0, 0});
    // (3,0) (6,0) (9,0), then the right side at y = sqrt(8) from (9, 0)
    expectPoints({walk.points[4]}, {{10, std::sqrt(8.0)}});
    // worked by hand: 3 + 1 + 2 + 1 + 2 + 1 + 2 steps, the last at (0, 1.267455)
    EXPECT_EQ(walk.steps, 12);
    expectPoints({walk.points[12]}, {{0, 1.267455}}, 1e-6);
    // backwards the first leg runs up the left side
    expectPoints({walkDivider(square, 3.0, 0.0, false).points[1]}, {{0, 3}});
}

struct KochCase {
    int order;
    int k; // ruler: segment length times 3^k
};

void PrintTo(const KochCase& c, std::ostream* out) {
    *out << "order " << c.order << ", ruler 3^" << c.k;
}

class KochWalkTest : public ::testing::TestWithParam<KochCase> {};

// The vertices at one ruler lie there only within rounding: each must end a step.
TEST_P(KochWalkTest, CountsFourToTheKExactlyBothWays) {
    const KnownShape koch = kochCurve({638, 478, 20}, GetParam().order);
    const double ruler = koch.rulers[static_cast<std::size_t>(GetParam().order - GetParam().k)];
    const int expected = static_cast<int>(std::pow(4, GetParam().order - GetParam().k));
    const DividerSteps ahead = walkDivider(koch.line, ruler, 0.0, true);
    EXPECT_EQ(ahead.steps, expected);
    EXPECT_NEAR(ahead.remainder, 0.0, 1e-9);
    expectExactSteps(ahead, ruler, koch.line.points.back());
    const DividerSteps back = walkDivider(koch.line, ruler, lineLength(koch.line), false);
    EXPECT_EQ(back.steps, expected);
    EXPECT_NEAR(back.remainder, 0.0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Table, KochWalkTest,
                         ::testing::Values(KochCase{1, 0}, KochCase{4, 0}, KochCase{4, 2},
                                           KochCase{7, 0}, KochCase{7, 3}, KochCase{7, 6}));

TEST(DividerWalkTest, DegenerateInputWalksNothing) {
    const TracedLine line = straightLine();
    EXPECT_TRUE(walkDivider(TracedLine{}, 3.0, 0.0, true).points.empty());
    EXPECT_TRUE(walkDivider(TracedLine{{}, true}, 3.0, 0.0, false).points.empty());
    EXPECT_TRUE(
        walkDivider(TracedLine{{{kNan, 1}, {2, kInf}}, false}, 3.0, 0.0, true).points.empty());
    const DividerSteps single = walkDivider(TracedLine{{{4, 5}}, true}, 3.0, 0.0, true);
    EXPECT_EQ(single.steps, 0);
    EXPECT_EQ(single.remainder, 0.0);
    expectPoints(single.points, {{4, 5}});
    // a ruler that is no positive number, or that would take over a million steps
    for (const double ruler : {0.0, -3.0, kNan, kInf, -kInf, 1e-6}) {
        const DividerSteps walk = walkDivider(line, ruler, 2.0, true);
        EXPECT_EQ(walk.steps, 0) << ruler;
        EXPECT_EQ(walk.remainder, 0.0) << ruler;
        expectPoints(walk.points, {{2, 0}});
    }
    // a start off the line is clamped to its ends; NaN reads as 0
    expectPoints(walkDivider(line, 4.0, -7.0, true).points, {{0, 0}, {4, 0}, {8, 0}});
    expectPoints(walkDivider(line, 4.0, kNan, true).points, {{0, 0}, {4, 0}, {8, 0}});
    expectPoints(walkDivider(line, 4.0, 1e300, false).points, {{10, 0}, {6, 0}, {2, 0}});
    // the walker alone, on a line without a point
    DividerWalker none(ArcLine{}, 0.0, 5.0, 1.0);
    EXPECT_TRUE(none.done());
    none.step();
    EXPECT_EQ(none.steps(), 0);
    EXPECT_EQ(none.remainder(), 0.0);
    // a line of no length, with a ruler whose square underflows or overflows: the circle
    // would be a point or the plane, so nothing is walked (a million steps were counted)
    const TracedLine still{{{3, 3}, {3, 3}, {3, 3}}, true};
    for (const double ruler : {5e-324, 1e-160, 1e160}) {
        EXPECT_EQ(walkDivider(still, ruler, 0.0, true).steps, 0) << ruler;
        const ReferenceMeasurement measured = measureReference(still, {ruler}, 3);
        EXPECT_EQ(measured.rulers.front().meanCount, 0.0) << ruler;
    }
    // points so far apart that the length is no number: the first point alone
    const DividerSteps far =
        walkDivider(TracedLine{{{-1e308, 0}, {1e308, 0}}, false}, 1.0, 0.0, true);
    EXPECT_EQ(far.steps, 0);
}

// ---- the reference measurement ----

TEST(ReferenceMeasurementTest, StraightLineCountsItsLengthFromEveryStart) {
    // forward to the end and back to the beginning, with both remainders: L / r
    const ReferenceMeasurement m = measureReference(straightLine(), {3.0, 2.0, 0.0}, 7);
    ASSERT_EQ(m.rulers.size(), 3u);
    EXPECT_NEAR(m.rulers[0].meanCount, 10.0 / 3.0, 1e-9);
    EXPECT_NEAR(m.rulers[0].sdCount, 0.0, 1e-9);
    EXPECT_EQ(m.rulers[0].walks, 7);
    EXPECT_NEAR(m.rulers[1].meanCount, 5.0, 1e-9);
    EXPECT_EQ(m.rulers[2].walks, 0) << "a ruler of 0 is not walked";
    ASSERT_TRUE(m.fit.has_value());
    EXPECT_EQ(m.fit->passes, 2);
    EXPECT_NEAR(m.fit->dimension, 1.0, 1e-9);
}

TEST(ReferenceMeasurementTest, ClosedLineAveragesBothDirectionsOverStarts) {
    // A 10 x 10 square: from the corner a ruler of 3 counts 12 steps and 1.267455 / 3
    // either way round; every start and both ways are averaged.
    const TracedLine square{{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true};
    const double corner = 12.0 + 1.267455 / 3.0;
    const ReferenceMeasurement one = measureReference(square, {3.0}, 1);
    EXPECT_NEAR(one.rulers[0].meanCount, corner, 1e-6);
    EXPECT_EQ(one.rulers[0].sdCount, 0.0);

    const ReferenceMeasurement four = measureReference(square, {3.0}, 4);
    // four starts a side apart see the same corners: the same count, none scattered
    EXPECT_NEAR(four.rulers[0].meanCount, corner, 1e-6);
    EXPECT_NEAR(four.rulers[0].sdCount, 0.0, 1e-9);

    const ReferenceMeasurement eight = measureReference(square, {3.0}, 8);
    double sum = 0.0;
    std::vector<double> counts;
    for (int i = 0; i < 8; ++i) {
        const DividerSteps a = walkDivider(square, 3.0, 5.0 * i, true);
        const DividerSteps b = walkDivider(square, 3.0, 5.0 * i, false);
        counts.push_back((a.steps + a.remainder + b.steps + b.remainder) / 2.0);
        sum += counts.back();
    }
    double squares = 0.0;
    for (const double c : counts) {
        squares += (c - sum / 8) * (c - sum / 8);
    }
    EXPECT_NEAR(eight.rulers[0].meanCount, sum / 8, 1e-12);
    EXPECT_NEAR(eight.rulers[0].sdCount, std::sqrt(squares / 7), 1e-12);
    EXPECT_GT(eight.rulers[0].sdCount, 0.01) << "mid-side starts cut other corners";
}

class KnownShapeReferenceTest : public ::testing::TestWithParam<int> {};

// Walked exactly from the beginning over its own rulers, each shape gives its own D.
TEST_P(KnownShapeReferenceTest, OneStartAtTheBeginningGivesTheTrueDimension) {
    const KnownShape shape =
        knownShapes({638, 478, 20}, 6, 4)[static_cast<std::size_t>(GetParam())];
    const ReferenceMeasurement m = measureReference(shape.line, shape.rulers, 1);
    ASSERT_TRUE(m.fit.has_value()) << shape.name;
    EXPECT_NEAR(m.fit->dimension, shape.dimension, 0.01) << shape.name;
    EXPECT_EQ(m.fit->passes, static_cast<int>(shape.rulers.size()));
}

INSTANTIATE_TEST_SUITE_P(Shapes, KnownShapeReferenceTest, ::testing::Range(0, 4));

TEST(ReferenceMeasurementTest, StartsOffTheVerticesCutTheKochCurvesCorners) {
    const KnownShape koch = kochCurve({638, 478, 20}, 6);
    const ReferenceMeasurement m = measureReference(koch.line, koch.rulers, 20);
    ASSERT_TRUE(m.fit.has_value());
    EXPECT_LT(m.fit->dimension, koch.dimension - 0.02);
    EXPECT_GT(m.fit->dimension, 1.15);
    for (std::size_t i = 1; i < m.rulers.size(); ++i) {
        EXPECT_LT(m.rulers[i].meanCount, std::pow(4.0, i)) << "ruler " << m.rulers[i].ruler;
        EXPECT_GT(m.rulers[i].sdCount, 0.0);
    }
    ASSERT_TRUE(m.fit->confidence95.has_value());
    EXPECT_GT(*m.fit->confidence95, *m.fit->standardError);
}

// The walks run on a pool of threads in groups: however many threads, and with a ruler
// that cannot be walked between others, every ruler's numbers are those of one thread.
TEST(ReferenceMeasurementTest, ThreadsGiveTheResultOfOne) {
    const KnownShape koch = knownShapes({638, 478, 20}, 7, 5)[0];
    std::vector<double> rulers = koch.rulers;
    rulers.insert(rulers.begin() + 2, 0.0);
    const ReferenceMeasurement one = measureReference(koch.line, rulers, 13, 1);
    for (const int threads : {2, 3, 0}) {
        const ReferenceMeasurement many = measureReference(koch.line, rulers, 13, threads);
        ASSERT_EQ(many.rulers.size(), one.rulers.size());
        for (std::size_t r = 0; r < one.rulers.size(); ++r) {
            EXPECT_EQ(many.rulers[r].meanCount, one.rulers[r].meanCount) << threads << " " << r;
            EXPECT_EQ(many.rulers[r].sdCount, one.rulers[r].sdCount) << threads << " " << r;
            EXPECT_EQ(many.rulers[r].walks, one.rulers[r].walks);
        }
        ASSERT_TRUE(many.fit && one.fit);
        EXPECT_EQ(many.fit->dimension, one.fit->dimension);
    }
    EXPECT_EQ(one.rulers[2].walks, 0);
}

TEST(ReferenceMeasurementTest, SuggestedRulersStepBySquareRootOfTwo) {
    const TracedLine line = straightLine(); // length 10, 14 segments
    EXPECT_TRUE(suggestedRulers(line, 1.0).empty()) << "a tenth of the length is 1";
    TracedLine longLine{{{0, 0}, {0.5, 0}, {1000, 0}}, false}; // spacing 500
    const std::vector<double> fromSpacing = suggestedRulers(longLine, 3.0);
    EXPECT_TRUE(fromSpacing.empty()) << "twice the mean spacing is above a tenth";

    TracedLine dense;
    for (int i = 0; i <= 2000; ++i) {
        dense.points.push_back({0.5 * i, 0.0}); // length 1000, spacing 0.5
    }
    const std::vector<double> rulers = suggestedRulers(dense, 0.1);
    ASSERT_FALSE(rulers.empty());
    EXPECT_DOUBLE_EQ(rulers.front(), 1.0) << "at least one pixel";
    for (std::size_t i = 1; i < rulers.size(); ++i) {
        EXPECT_NEAR(rulers[i] / rulers[i - 1], std::numbers::sqrt2, 1e-12);
    }
    EXPECT_LE(rulers.back(), 100.0);
    EXPECT_GT(rulers.back() * std::numbers::sqrt2, 100.0);
    EXPECT_DOUBLE_EQ(suggestedRulers(dense, 5.0).front(), 5.0);
    EXPECT_DOUBLE_EQ(suggestedRulers(dense, kNan).front(), 1.0);
    EXPECT_TRUE(suggestedRulers(TracedLine{}, 1.0).empty());

    // 81 vertices a pixel apart: from 2 px up to a tenth of 80 px, the tenth itself included
    // though the steps of sqrt(2) reach it only within rounding.
    TracedLine eighty;
    for (int i = 0; i <= 80; ++i) {
        eighty.points.push_back({static_cast<double>(i), 0.0});
    }
    const std::vector<double> toTheTenth = suggestedRulers(eighty, 0.0);
    ASSERT_EQ(toTheTenth.size(), 5u);
    EXPECT_NEAR(toTheTenth.back(), 8.0, 1e-9);
    EXPECT_EQ(planForTrace(eighty).rulers, toTheTenth);
}

// ---- beside a hand pass ----

PassRecord handPass(std::int16_t ruler, std::vector<PicturePixel> points) {
    return PassRecord{ruler, std::move(points)};
}

TEST(HandPassReferenceTest, WalksFromTheNearestPointTheHandsWay) {
    const TracedLine line{{{0, 0}, {100, 0}}, false};
    // a hand pass walking leftwards a pixel above the line
    const PassRecord left = handPass(10, {{52, 1}, {42, 1}, {32, 1}, {22, 1}, {12, 1}, {3, 1}});
    EXPECT_FALSE(handPassForward(line, left));
    const DividerSteps reference = referenceForHandPass(line, left);
    expectPoints(reference.points, {{52, 0}, {42, 0}, {32, 0}, {22, 0}, {12, 0}, {2, 0}});
    EXPECT_NEAR(reference.remainder, 0.2, 1e-12);
    // the hand's own remainder: from (3, 1) to the line's beginning
    EXPECT_NEAR(handRemainder(line, left), std::hypot(3.0, 1.0) / 10.0, 1e-12);

    const PassRecord right = handPass(10, {{52, -1}, {62, -1}});
    EXPECT_TRUE(handPassForward(line, right));
    expectPoints(referenceForHandPass(line, right).points,
                 {{52, 0}, {62, 0}, {72, 0}, {82, 0}, {92, 0}});
    EXPECT_NEAR(handRemainder(line, right), std::hypot(38.0, 1.0) / 10.0, 1e-12)
        << "a student who stops short has more than a ruler left";
    expectPoints(walkFromNearest(line, 25.0, {60, 30}, false).points, {{60, 0}, {35, 0}, {10, 0}});
    // A last step past the line's end counts only its share on the line: 48 px in five
    // steps of 10 is N + f = 4.8, not 5 and the 2 px overshot.
    const PassRecord past = handPass(10, {{52, 0}, {62, 0}, {72, 0}, {82, 0}, {92, 0}, {102, 0}});
    EXPECT_NEAR(handRemainder(line, past), -0.2, 1e-12);
    EXPECT_NEAR(5 + handRemainder(line, past), 4.8, 1e-12);
    // ending exactly on it, the last step is on the line whole
    const PassRecord onEnd = handPass(10, {{60, 0}, {70, 0}, {80, 0}, {90, 0}, {100, 0}});
    EXPECT_NEAR(handRemainder(line, onEnd), 0.0, 1e-12);

    // one point: forward; no point, or no ruler: nothing
    EXPECT_TRUE(handPassForward(line, handPass(10, {{52, 1}})));
    EXPECT_TRUE(referenceForHandPass(line, handPass(10, {})).points.empty());
    EXPECT_EQ(handRemainder(line, handPass(0, {{52, 1}, {42, 1}})), 0.0);
    EXPECT_EQ(handRemainder(TracedLine{}, left), 0.0);
}

TEST(HandPassReferenceTest, OnAClosedLineTheHandHeadsBackToItsStart) {
    const TracedLine square{{{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true};
    // anticlockwise in the picture from (50, 0): towards (0, 0) and down the left side
    const PassRecord pass = handPass(30, {{50, 2}, {20, 2}, {-1, 10}, {-1, 40}, {2, 70}});
    EXPECT_FALSE(handPassForward(square, pass));
    const DividerSteps reference = referenceForHandPass(square, pass);
    expectPoints({reference.points[0], reference.points[1]}, {{50, 0}, {20, 0}});
    expectExactSteps(reference, 30.0, {50, 0});
    EXPECT_NEAR(handRemainder(square, pass), std::hypot(48.0, 70.0) / 30.0, 1e-12);
}

} // namespace
} // namespace ravnalo

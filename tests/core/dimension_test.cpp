// D from the rulers a line can trust: the band, the interval, the bend and the straight part
// of the plot, and D along the line.

#include "core/geometry/dimension_interval.h"
#include "core/geometry/known_shapes.h"
#include "core/geometry/local_dimension.h"
#include "core/geometry/random_lines.h"
#include "core/geometry/reference_walk.h"
#include "core/geometry/ruler_band.h"
#include "core/geometry/straight_part.h"
#include "core/record/reference_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ravnalo {
namespace {

// A straight kilometre, then a Koch curve of order 5 about as long along it.
TracedLine straightThenKoch() {
    TracedLine line;
    for (int x = 0; x < 1000; x += 2) {
        line.points.push_back({static_cast<double>(x), 0});
    }
    const KnownShape koch = kochCurve({250, 250, 0}, 5);
    const LinePoint first = koch.line.points.front();
    for (const LinePoint& p : koch.line.points) {
        line.points.push_back({1000 + p.x - first.x, p.y - first.y});
    }
    return line;
}

TEST(RulerBandTest, FromTheSourceUpToTenSteps) {
    TracedLine line{{{0, 0}, {1, 0}, {2, 0}, {3, 0}}, false};
    EXPECT_DOUBLE_EQ(smallestTrusted(line), kFewPixels) << "a few pixels";
    line.source.drawnWidth = 4.5;
    EXPECT_DOUBLE_EQ(smallestTrusted(line), 4.5) << "the drawn line's width";
    EXPECT_DOUBLE_EQ(smallestTrusted(line, 7.0), 7.0) << "what the map generalises away";
    LineSource coarse;
    coarse.pixel = 2.0; // traced on a picture at twice the line's units
    EXPECT_DOUBLE_EQ(smallestTrusted(TracedLine{line.points, false, coarse}), 2 * kFewPixels);
    // twice the point spacing, where the points lie far apart
    EXPECT_DOUBLE_EQ(smallestTrusted(TracedLine{{{0, 0}, {5, 0}, {10, 0}}, false}), 10.0);
    // The largest ruler walks ten steps: between 8 (N 12) and 16 (N 6), where the log-log
    // line through them reaches 10.
    const double largest = largestTrusted({{4, 24}, {8, 12}, {16, 6}, {32, 3}});
    EXPECT_NEAR(largest, 8 * std::pow(2.0, std::log(12.0 / 10.0) / std::log(2.0)), 1e-9);
    EXPECT_DOUBLE_EQ(largestTrusted({{4, 24}, {8, 12}}), 8.0) << "all walk ten";
    EXPECT_DOUBLE_EQ(largestTrusted({{4, 6}}), 0.0) << "none does";
}

TEST(DimensionIntervalTest, AStraightLineIsOneExactlyAndAKochCurveWithinItsWaves) {
    // A straight line: every quarter and every residual alike, the interval closes on 1.
    TracedLine straight;
    for (int x = 0; x <= 2000; ++x) {
        straight.points.push_back({static_cast<double>(x), 0});
    }
    std::vector<double> rulers;
    std::vector<double> counts;
    for (double r = 3; r <= 200; r *= std::sqrt(2.0)) {
        rulers.push_back(r);
        counts.push_back(measureReference(straight, {r}, 5).rulers[0].meanCount);
    }
    const std::optional<DimensionEstimate> flat = estimateDimension(straight, rulers, counts, 5, 3);
    ASSERT_TRUE(flat.has_value());
    EXPECT_NEAR(flat->fit.dimension, 1.0, 1e-6);
    EXPECT_NEAR(flat->low, 1.0, 1e-3);
    EXPECT_NEAR(flat->high, 1.0, 1e-3);
    // The Koch curve from starts all along it: its counts wave about the line every factor
    // of 3, and the interval is as wide as the waves make the slope, holding ln 4 / ln 3.
    const KnownShape koch = randomKochCurve({638, 478, 20}, 7, 3);
    const ReferenceSeries series = referenceSeries(koch.line, planForTrace(koch.line));
    ASSERT_TRUE(series.estimate.has_value());
    const DimensionEstimate& e = *series.estimate;
    EXPECT_LE(e.low, koch.dimension);
    EXPECT_GE(e.high, koch.dimension);
    EXPECT_GT(e.residualSpread, 0.005) << "the waves";
    EXPECT_LT(e.high - e.low, 0.2);
    EXPECT_EQ(e.departures.size(), static_cast<std::size_t>(kLineQuarters));
    // Too few rulers: no interval.
    EXPECT_FALSE(estimateDimension(straight, {3, 6}, {666, 333}, 5, 3).has_value());
}

TEST(DimensionIntervalTest, TheLinesOwnRandomnessIsMeasuredOnItsSixteenths) {
    // Four copies of one random trail end to end: its quarters are alike, its sixteenths
    // are not, and the spread of D is theirs.
    const KnownShape trail = brownianTrail({300, 300, 0}, 0.8, 4096, 7);
    TracedLine line;
    LinePoint at{0, 0};
    for (int copy = 0; copy < 4; ++copy) {
        const LinePoint first = trail.line.points.front();
        for (std::size_t i = copy == 0 ? 0 : 1; i < trail.line.points.size(); ++i) {
            line.points.push_back(
                {at.x + trail.line.points[i].x - first.x, at.y + trail.line.points[i].y - first.y});
        }
        at = line.points.back();
    }
    const ReferenceSeries series = referenceSeries(line, planForTrace(line));
    ASSERT_TRUE(series.estimate.has_value());
    for (const std::vector<double>& d : series.estimate->departures) {
        for (const double x : d) {
            EXPECT_NEAR(x, 0.0, 1e-6) << "the quarters are alike";
        }
    }
    EXPECT_GT(series.estimate->pieceSpread, 0.01);
}

TEST(DimensionIntervalTest, TheHalfWidthHoldsNinetyFivePercentOfTheError) {
    // The pieces' error alone: Student's t at their degrees of freedom (15 for sixteen
    // pieces, where a quarter's 3 gave intervals too narrow).
    EXPECT_NEAR(halfWidth95({}, 0.01, kSpreadPieces - 1), 0.01 * 2.131449546, 1e-8);
    EXPECT_NEAR(halfWidth95({0.0, 0.0}, 0.02, 3), 0.02 * 3.182446305, 1e-8);
    // Moved slopes alone: the least half-width holding 95 % of them (19 of 20).
    std::vector<double> slopes;
    for (int k = 1; k <= 20; ++k) {
        slopes.push_back(k % 2 == 0 ? 0.01 * k : -0.01 * k);
    }
    EXPECT_NEAR(halfWidth95(slopes, 0.0, 15), 0.19, 1e-7);
    // Both: wider than either alone, narrower than the two added.
    const double both = halfWidth95(slopes, 0.02, 15);
    EXPECT_GT(both, 0.19);
    EXPECT_GT(both, 0.02 * 2.131449546);
    EXPECT_LT(both, 0.19 + 0.02 * 2.131449546);
}

// The line with a point every pixel along it, as a trace has them.
TracedLine pixelSpaced(const TracedLine& line) {
    const ArcLine arcs = arcLine(line);
    TracedLine dense;
    for (double arc = 0; arc <= arcs.length; arc += 1.0) {
        dense.points.push_back(pointAtArc(arcs, arc));
    }
    return dense;
}

TEST(StraightPartTest, APlotThatBendsHasNoSingleStraightPart) {
    // Thirty quadratic Koch curves of 40 px end to end, a ruler with wiggles: D 1.5 at
    // rulers within a wiggle, 1 above; the plot bends between.
    const KnownShape wiggle = quadraticKochCurve({40, 40, 0}, 3);
    TracedLine wiggles;
    for (int c = 0; c < 30; ++c) {
        for (std::size_t i = c == 0 ? 0 : 1; i < wiggle.line.points.size(); ++i) {
            const LinePoint p = wiggle.line.points[i];
            wiggles.points.push_back(
                {40.0 * c + p.x - wiggle.line.points[0].x, p.y - wiggle.line.points[0].y});
        }
    }
    const TracedLine line = pixelSpaced(wiggles);
    const ReferenceSeries series = referenceSeries(line, planForTrace(line));
    ASSERT_TRUE(series.straight.bend.has_value());
    EXPECT_TRUE(series.straight.bend->significant);
    EXPECT_FALSE(series.straight.whole);
    ASSERT_TRUE(series.straight.pieces.has_value());
    EXPECT_GT(series.straight.pieces->first.dimension, 1.35) << "within a wiggle";
    EXPECT_LT(series.straight.pieces->second.dimension, 1.1) << "above them";
    EXPECT_GT(series.straight.pieces->breakRuler, 10.0);
    EXPECT_LT(series.straight.pieces->breakRuler, 45.0);
    // The Koch curve alone has no bend worth the name: its waves are no curve.
    const KnownShape koch = randomKochCurve({638, 478, 20}, 7, 3);
    const ReferenceSeries alone = referenceSeries(koch.line, planForTrace(koch.line));
    ASSERT_TRUE(alone.straight.bend.has_value());
    EXPECT_FALSE(alone.straight.bend->significant);
    EXPECT_TRUE(alone.straight.whole);
    ASSERT_TRUE(alone.straight.fit.has_value());
    EXPECT_NEAR(alone.straight.fit->dimension, koch.dimension, 0.05);
    // Points on a parabola bend; on a line, not.
    std::vector<FitPoint> parabola;
    std::vector<FitPoint> straight;
    for (int k = 0; k < 8; ++k) {
        parabola.push_back({k * 0.35, -1.2 * k * 0.35 + 0.1 * k * k * 0.35 * 0.35});
        straight.push_back({k * 0.35, -1.2 * k * 0.35});
    }
    EXPECT_TRUE(bendOf(parabola)->significant);
    EXPECT_FALSE(bendOf(straight)->significant);
    EXPECT_TRUE(findStraightPart(straight).whole);
}

TEST(LocalDimensionTest, StraightThenKochChangesWithinOneWindow) {
    const TracedLine line = straightThenKoch();
    const std::vector<LocalDimension> windows = localDimensions(line, 3.0);
    ASSERT_GT(windows.size(), 8u);
    const double junction = 998.0;
    int straight = 0;
    int rough = 0;
    for (const LocalDimension& w : windows) {
        if (!w.fit) {
            continue;
        }
        if (w.to <= junction) {
            EXPECT_NEAR(w.fit->dimension, 1.00, 0.02) << w.from;
            ++straight;
        } else if (w.from >= junction) {
            // ln 4 / ln 3, within the waves a Koch curve's counts make every factor of 3
            EXPECT_NEAR(w.fit->dimension, std::log(4.0) / std::log(3.0), 0.03) << w.from;
            ++rough;
        }
    }
    EXPECT_GE(straight, 2);
    EXPECT_GE(rough, 2);
    // Each point of the line has the D of the windows over it.
    const std::vector<std::optional<double>> along = dimensionAtPoints(line, windows);
    ASSERT_EQ(along.size(), line.points.size());
    ASSERT_TRUE(along.front().has_value());
    ASSERT_TRUE(along.back().has_value());
    EXPECT_NEAR(*along.front(), 1.0, 0.02);
    EXPECT_GT(*along.back(), 1.2);
}

} // namespace
} // namespace ravnalo

// The result lines of End from the segment counts of the last two passes.

#include "core/walk/dimension_estimate.h"
#include "core/walk/divider_walk.h"
#include "tests/support/core_test.h"
#include "tests/support/state_match.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace ravnalo {
namespace {

using testing::CoreTest;

using Lines = std::vector<std::string>;

// Only the last line depends on the counts; the heading and the line of one space are written for
// a number and an error alike.
Lines result(const std::string& last) {
    return {"Fraktalna dimenzija d:", " ", last};
}

// The counts are of points, and a pass has one segment fewer than points. For 10 and 37 points
// with a ratio of 3, P = 36 / 9 = 4 and d = ln 4 / ln 3 = 1.26186.
struct EndCase {
    int earlierPoints; // countN as the further pass left it
    int lastPoints;    // pointCount of the last pass
    int ratio;
    // Changes only how the number is written: the first two rows differ in nothing else and expect
    // the same digits.
    const char* separator;
    const char* last;
};

void PrintTo(const EndCase& c, std::ostream* out) {
    *out << c.earlierPoints << " and " << c.lastPoints << " points, S " << c.ratio << " sep "
         << c.separator;
}

// An n-th pass of 100 px with S, then a further pass, each of so many points walked along
// a row (the n-th pass's points before the further pass counts them).
void walkTwoPasses(testing::CoreSession& s, int earlierPoints, int lastPoints, int ratio) {
    s.view.ruler = "100";
    s.view.ratio = std::to_string(ratio);
    startNthPass(s.state, s.view);
    if (earlierPoints > 0) {
        s.walkAlong(earlierPoints, 100);
    }
    startNextPass(s.state, s.view);
    if (lastPoints > 0) {
        s.walkAlong(lastPoints, 300);
    }
}

// CoreTest supplies state, view and the helpers that start a walk and click; wrapping
// TestWithParam adds the row to them.
class FinishTest : public CoreTest<::testing::TestWithParam<EndCase>> {};

TEST_P(FinishTest, WritesTheDimensionOrAnError) {
    const EndCase& row = GetParam();
    if (row.earlierPoints >= 0 && row.ratio != 0) {
        walkTwoPasses(*this, row.earlierPoints, row.lastPoints, row.ratio);
    } else {
        // Counts and an S no step leaves: End still gives its error.
        startWalkAt("100", "3", 100, 100);
        clickAt(150, 100);
        state.countN = static_cast<std::int16_t>(row.earlierPoints);
        state.pointCount = static_cast<std::int16_t>(row.lastPoints);
        state.ratioS = static_cast<std::int16_t>(row.ratio);
        state.passMode = PassMode::NextPass;
    }
    ASSERT_EQ(state.countN, row.earlierPoints);
    ASSERT_EQ(state.pointCount, row.lastPoints);
    view.separator = row.separator;

    finishMeasurement(state, view);

    EXPECT_EQ(view.shown().lines, result(row.last));
    EXPECT_TRUE(view.showsNoMarks());
    // the counts stay point counts: reporting them consumes nothing
    EXPECT_EQ(state.countN, row.earlierPoints);
    EXPECT_EQ(state.countN1, row.lastPoints);
    EXPECT_EQ(state.pointCount, row.lastPoints);
    EXPECT_EQ(state.passMode, PassMode::Idle);
    EXPECT_EQ(state.awaitingFirstPoint, 0);
    EXPECT_TRUE(view.shown().problems.empty());

    const MeasureState once = state;
    finishMeasurement(state, view);
    EXPECT_EQ(view.shown().lines, result(row.last)) << "End pressed again";
    EXPECT_TRUE(testing::sameWalk(state, once));
}

// The accepted range runs from 1 up to, but not including, 2. With 10 earlier points and S 3, 28
// points give 27 / 9 = 3 and d = 1, 82 give 81 / 9 = 9 and d = 2, which is refused, and 5 give 4 /
// 9 and a negative d.
INSTANTIATE_TEST_SUITE_P(
    Table, FinishTest,
    ::testing::Values(EndCase{10, 37, 3, ".", "d = 1.26185950714291"},
                      EndCase{10, 37, 3, ",", "d = 1,26185950714291"},
                      EndCase{10, 28, 3, ".", "d = 1"},     // lower bound included
                      EndCase{10, 82, 3, ".", "d = ERROR"}, // d = 2 excluded
                      EndCase{10, 19, 2, ",", "d = 1"},
                      EndCase{2, 4, 2, ",", "d = 1,58496250072116"},
                      EndCase{0, 37, 3, ".", "d = ERROR"}, // no further pass since start-up
                      EndCase{1, 37, 3, ".", "d = ERROR"}, // earlier pass of one point
                      EndCase{-5, 37, 3, ".", "d = ERROR"},
                      EndCase{-32768, 37, 3, ".", "d = ERROR"}, // countN stays at its minimum
                      EndCase{10, 0, 3, ".", "d = ERROR"},      // no point in the last pass
                      EndCase{10, 1, 3, ".", "d = ERROR"},      // P = 0
                      EndCase{10, 5, 3, ".", "d = ERROR"},      // P < 1
                      EndCase{10, 37, 0, ".", "d = ERROR"}, EndCase{10, 37, -3, ".", "d = ERROR"},
                      EndCase{10, 37, 1, ".", "d = ERROR"},   // ln S = 0
                      EndCase{10, 10, 1, ".", "d = ERROR"})); // 0 / 0

using EndTest = CoreTest<>;

// The written line is the same for every fault, so the reason is asked of twoPassResult.
TEST_F(EndTest, RightAfterStartUpGivesAnError) {
    finishMeasurement(state, view);
    EXPECT_EQ(view.shown().lines, result("d = ERROR"));
    EXPECT_EQ(twoPassResult(state).fault, EndFault::NoPass);
}

TEST_F(EndTest, AnNthPassAloneIsANewMeasurementWithoutAResult) {
    walkTwoPasses(*this, 10, 37, 3);
    finishMeasurement(state, view);
    ASSERT_EQ(view.shown().lines, result("d = 1.26185950714291"));

    startWalkAt("100", "3", 100, 100);
    for (int i = 1; i < 25; ++i) {
        clickAt(100 + 50 * (i % 2 == 1 ? 1 : -1), 100);
    }
    finishMeasurement(state, view);
    EXPECT_EQ(view.shown().lines, result("d = ERROR"));
    EXPECT_EQ(twoPassResult(state).fault, EndFault::NoFurtherPass);
}

// ---- why End gave an error ----

struct FaultCase {
    // As in EndCase these are points, not segments; the row expects the reason instead of the
    // text, which reads ERROR for each of the faults.
    int earlierPoints;
    int lastPoints;
    int ratio;
    EndFault fault;
};

void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.earlierPoints << " and " << c.lastPoints << " points, S " << c.ratio;
}

class EndFaultTest : public CoreTest<::testing::TestWithParam<FaultCase>> {};

TEST_P(EndFaultTest, NamesTheReason) {
    walkTwoPasses(*this, GetParam().earlierPoints, GetParam().lastPoints, GetParam().ratio);
    finishMeasurement(state, view);
    EXPECT_EQ(twoPassResult(state).fault, GetParam().fault);
}

// A pass without a segment is tried on either side, with 1 and with 0 points. The ratio 1 would
// divide by ln 1 = 0, and OutsideRange is reached from above with d = 2 and from below with a
// negative d.
INSTANTIATE_TEST_SUITE_P(Table, EndFaultTest,
                         ::testing::Values(FaultCase{10, 37, 3, EndFault::None},
                                           FaultCase{1, 37, 3, EndFault::PassWithoutSegment},
                                           FaultCase{10, 0, 3, EndFault::PassWithoutSegment},
                                           FaultCase{10, 37, 1, EndFault::RatioNotAboveOne},
                                           FaultCase{10, 37, -3, EndFault::RatioNotAboveOne},
                                           FaultCase{10, 82, 3, EndFault::OutsideRange},
                                           FaultCase{10, 5, 3, EndFault::OutsideRange}));

// ---- the fit over every pass ----

std::vector<PicturePixel> pointsFor(int segments) {
    return std::vector<PicturePixel>(static_cast<std::size_t>(segments) + 1, PicturePixel{0, 0});
}

// Keeps the order of the pairs, which stands for the order in which the passes were walked.
std::vector<PassRecord> passes(std::initializer_list<std::pair<int, int>> rulerAndSegments) {
    std::vector<PassRecord> result;
    for (const auto& [ruler, segments] : rulerAndSegments) {
        result.push_back(PassRecord{static_cast<std::int16_t>(ruler), pointsFor(segments)});
    }
    return result;
}

// Each step divides the ruler by 3 and multiplies the segments by 4, so the four points lie on one
// line in logarithms; the error is then 0 and R^2 is 1 up to rounding.
TEST(RichardsonFitTest, KochCurveGivesLog4OverLog3) {
    const auto fit = fitRichardson(passes({{81, 4}, {27, 16}, {9, 64}, {3, 256}}));
    ASSERT_TRUE(fit.has_value());
    EXPECT_EQ(fit->passes, 4);
    EXPECT_NEAR(fit->dimension, std::log(4.0) / std::log(3.0), 1e-12);
    ASSERT_TRUE(fit->standardError.has_value());
    EXPECT_NEAR(*fit->standardError, 0.0, 1e-12);
    EXPECT_NEAR(fit->rSquared, 1.0, 1e-12);
}

// Ruler times segments is 500 in each pass: the measured length does not grow with a finer ruler,
// which is what dimension 1 means.
TEST(RichardsonFitTest, StraightLineGivesOne) {
    const auto fit = fitRichardson(passes({{100, 5}, {50, 10}, {25, 20}}));
    ASSERT_TRUE(fit.has_value());
    EXPECT_NEAR(fit->dimension, 1.0, 1e-12);
}

TEST(RichardsonFitTest, TwoPassesGiveTheTwoPassSlopeExactly) {
    const auto fit = fitRichardson(passes({{100, 9}, {33, 36}}));
    ASSERT_TRUE(fit.has_value());
    EXPECT_EQ(fit->passes, 2);
    // The slope uses the rulers really walked, 100 / 33, and gives about 1.2504; a nominal ratio
    // of 3 would give 1.2619.
    EXPECT_DOUBLE_EQ(fit->dimension, std::log(4.0) / std::log(100.0 / 33.0));
    // two points always lie on their line: no error can be estimated, and none is 0
    EXPECT_FALSE(fit->standardError.has_value());
    EXPECT_FALSE(fit->confidence95.has_value());
    EXPECT_EQ(fit->rSquared, 1.0);
}

// Worked by hand from x = ln r, y = ln N with the textbook formulas:
// slope = Sxy / Sxx, se = sqrt(SSE / (n - 2) / Sxx), R^2 = 1 - SSE / Syy.
TEST(RichardsonFitTest, NoisyCountsGiveTheTextbookSlopeAndError) {
    // The same four pairs are written out again in the call to fitRichardson below, so a change
    // has to be made in both places.
    const std::vector<std::pair<int, int>> data = {{64, 10}, {32, 26}, {16, 55}, {8, 140}};
    double sx = 0, sy = 0;
    for (const auto& [r, n] : data) {
        sx += std::log(r);
        sy += std::log(n);
    }
    // Divided by the number of pairs; this 4, and the 2 that stands for n - 2 further down, must
    // follow the data when pairs are added.
    const double mx = sx / 4, my = sy / 4;
    double sxx = 0, sxy = 0, syy = 0;
    for (const auto& [r, n] : data) {
        sxx += (std::log(r) - mx) * (std::log(r) - mx);
        sxy += (std::log(r) - mx) * (std::log(n) - my);
        syy += (std::log(n) - my) * (std::log(n) - my);
    }
    const double slope = sxy / sxx;
    // The residuals need the finished slope, hence a second pass over the data.
    double sse = 0;
    for (const auto& [r, n] : data) {
        const double e = std::log(n) - (my + slope * (std::log(r) - mx));
        sse += e * e;
    }

    const auto fit = fitRichardson(passes({{64, 10}, {32, 26}, {16, 55}, {8, 140}}));
    ASSERT_TRUE(fit.has_value());
    // The count falls as the ruler grows, so the slope is negative and the dimension is its
    // opposite.
    EXPECT_NEAR(fit->dimension, -slope, 1e-12);
    ASSERT_TRUE(fit->standardError.has_value());
    EXPECT_NEAR(*fit->standardError, std::sqrt(sse / 2 / sxx), 1e-12);
    EXPECT_NEAR(fit->rSquared, 1 - sse / syy, 1e-12);
    // Counts this uneven must show an error of some size; a result that is merely near 0 would not
    // pass.
    EXPECT_GT(*fit->standardError, 0.01);
    // the line passes through the centre of the points
    EXPECT_NEAR(fit->intercept, my + slope * (0 - mx), 1e-12);
    EXPECT_NEAR(fittedLogCount(*fit, mx), my, 1e-12);
    // 95 % half-width with 2 degrees of freedom: t = 4.30265273
    ASSERT_TRUE(fit->confidence95.has_value());
    // The tolerance is wider than the 1e-12 above because t is written here to eight decimals
    // only.
    EXPECT_NEAR(*fit->confidence95, 4.30265273 * *fit->standardError, 1e-8);
    // and the numbers themselves, so that the formulas above cannot share a slip
    EXPECT_NEAR(fit->dimension, 1.2503, 5e-4);
}

TEST(RichardsonFitTest, PassesThatCannotCountAreLeftOut) {
    // a pass of one point, one of no points and a negative ruler count for nothing
    const std::vector<PassRecord> walked = {
        PassRecord{100, pointsFor(9)}, PassRecord{33, pointsFor(0)}, PassRecord{11, {}},
        PassRecord{-4, pointsFor(50)}, PassRecord{33, pointsFor(36)}};
    const auto fit = fitRichardson(walked);
    ASSERT_TRUE(fit.has_value());
    EXPECT_EQ(fit->passes, 2);
    EXPECT_DOUBLE_EQ(fit->dimension, std::log(4.0) / std::log(100.0 / 33.0));
}

TEST(RichardsonFitTest, TheUserLeavesOutPassesAndLearnsWhy) {
    const std::vector<PassRecord> walked = {
        PassRecord{100, pointsFor(9)}, PassRecord{0, pointsFor(40)}, PassRecord{50, pointsFor(0)},
        PassRecord{33, pointsFor(36)}, PassRecord{11, pointsFor(500)}};
    // the last pass lies far off the line: unticked, the rest give the two-pass slope
    const FitTicks ticks = {true, true, true, true, false};
    EXPECT_EQ(fitExclusions(walked, ticks),
              (std::vector<FitExclusion>{FitExclusion::None, FitExclusion::RulerNotPositive,
                                         FitExclusion::TooFewPoints, FitExclusion::None,
                                         FitExclusion::ExcludedByUser}));
    const auto fit = fitRichardson(walked, ticks);
    ASSERT_TRUE(fit.has_value());
    EXPECT_EQ(fit->passes, 2);
    EXPECT_DOUBLE_EQ(fit->dimension, std::log(4.0) / std::log(100.0 / 33.0));
    // a pass the ticks do not reach counts; a pass that cannot count stays out when ticked
    EXPECT_EQ(fitRichardson(walked, {true})->passes, 3);
    EXPECT_EQ(fitExclusions(walked, {false, true, true})[1], FitExclusion::RulerNotPositive);
    EXPECT_FALSE(fitRichardson(walked, {false, true, true, true, false}).has_value());
}

TEST(RichardsonFitTest, LocalDimensionBetweenNeighbouringPasses) {
    // The first 27 has no segment, so the second 27 is compared with 81: four times the segments
    // at a third of the ruler, ln 4 / ln 3. The step from 27 to the first 9 has the same ratios.
    const std::vector<PassRecord> walked = {
        PassRecord{81, pointsFor(4)}, PassRecord{27, pointsFor(0)}, PassRecord{27, pointsFor(16)},
        PassRecord{9, pointsFor(64)}, PassRecord{9, pointsFor(70)}};
    const std::vector<std::optional<double>> local = localDimensions(walked);
    // Passes without a local dimension keep an empty entry, so the index still names the pass.
    ASSERT_EQ(local.size(), 5u);
    EXPECT_FALSE(local[0].has_value()) << "the first pass has no neighbour";
    EXPECT_FALSE(local[1].has_value()) << "a pass without a segment has none";
    ASSERT_TRUE(local[2].has_value()) << "measured from the last pass that counts";
    EXPECT_NEAR(*local[2], std::log(4.0) / std::log(3.0), 1e-12);
    EXPECT_NEAR(*local[3], std::log(4.0) / std::log(3.0), 1e-12);
    EXPECT_FALSE(local[4].has_value()) << "equal rulers give no slope";
}

TEST(RichardsonFitTest, NeedsTwoDistinctRulers) {
    EXPECT_FALSE(fitRichardson({}).has_value());
    EXPECT_FALSE(fitRichardson(passes({{100, 9}})).has_value());
    // ln 1 is exactly 0, so these rulers have no spread at all. The six rulers of 10 below are the
    // harder case, since a plain comparison of the spread with 0 would let them through.
    EXPECT_FALSE(fitRichardson(passes({{1, 9}, {1, 30}, {1, 50}})).has_value());
    // ln 10 six times: rounding leaves the spread about the mean a hair above 0
    EXPECT_FALSE(
        fitRichardson(passes({{10, 3}, {10, 4}, {10, 5}, {10, 2}, {10, 3}, {10, 4}})).has_value());
    // Repeated rulers do no harm as long as one other differs from them.
    EXPECT_TRUE(fitRichardson(passes({{1, 9}, {1, 30}, {2, 5}})).has_value());
}

} // namespace
} // namespace ravnalo

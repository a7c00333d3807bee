// The result lines of End from the segment counts of the last two passes.

#include "core/dimension_estimate.h"
#include "core/divider_walk.h"
#include "tests/support/core_test.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace ravnalo {
namespace {

using testing::CoreTest;

using Lines = std::vector<std::string>;

Lines result(const std::string& last) {
    return {"Fraktalna dimenzija d:", " ", last};
}

struct EndCase {
    int earlierPoints; // countN as the further pass left it
    int lastPoints;    // pointCount of the last pass
    int ratio;
    const char* separator;
    const char* last;
};

void PrintTo(const EndCase& c, std::ostream* out) {
    *out << c.earlierPoints << " and " << c.lastPoints << " points, S " << c.ratio << " sep "
         << c.separator;
}

class FinishTest : public CoreTest<::testing::TestWithParam<EndCase>> {};

TEST_P(FinishTest, WritesTheDimensionOrAnError) {
    const EndCase& row = GetParam();
    startWalkAt("100", "3", 100, 100);
    clickAt(150, 100);
    state.countN = static_cast<std::int16_t>(row.earlierPoints);
    state.pointCount = static_cast<std::int16_t>(row.lastPoints);
    state.ratioS = static_cast<std::int16_t>(row.ratio);
    state.passMode = PassMode::NextPass;
    view.separator = row.separator;

    finishMeasurement(state, view);

    EXPECT_EQ(view.shown().lines, result(row.last));
    EXPECT_TRUE(view.showsNoMarks());
    EXPECT_EQ(state.countN, std::max(row.earlierPoints - 1, -32768));
    EXPECT_EQ(state.countN1, row.lastPoints - 1);
    EXPECT_EQ(state.pointCount, row.lastPoints);
    EXPECT_EQ(state.passMode, PassMode::Idle);
    EXPECT_EQ(state.awaitingFirstPoint, 0);
    EXPECT_TRUE(view.shown().problems.empty());
}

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

TEST_F(EndTest, ManyEndsStopCountNAtItsMinimum) {
    for (int press = 0; press < 32770; ++press) {
        finishMeasurement(state, view);
    }
    EXPECT_EQ(state.countN, -32768);
    EXPECT_EQ(state.countN1, -1);
    EXPECT_EQ(view.shown().lines, result("d = ERROR"));
}

TEST_F(EndTest, AnNthPassAloneUsesTheCountLeftByAnEarlierMeasurement) {
    state.countN = 10;
    state.pointCount = 37;
    state.ratioS = 3;
    finishMeasurement(state, view);
    ASSERT_EQ(state.countN, 9);

    startWalkAt("100", "3", 100, 100);
    for (int i = 1; i < 25; ++i) {
        click();
    }
    finishMeasurement(state, view);
    EXPECT_EQ(view.shown().lines, result("d = 1")); // P = 24 / 8
}

} // namespace
} // namespace ravnalo

// One whole measurement driven as a user does it: two passes and End.

#include "core/walk/dimension_estimate.h"
#include "core/walk/distance_readout.h"
#include "core/walk/divider_walk.h"
#include "tests/support/core_test.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace ravnalo {
namespace {

using testing::CoreTest;
using testing::kRed;
using testing::LineCall;

// Drives a measurement through clicks and pointer moves up to the dimension it ends in, once with
// a point and once with a comma as decimal separator. The test walks one pass with ruler 60 and
// one with ruler 20; stepAlong makes the steps and checks the square, the drawn line, the point
// list and the distance on the way. Both work on the fixture's state and view, so a step builds on
// the points the earlier ones left.
struct LocaleCase {
    const char* separator;
    const char* firstResult;
};

void PrintTo(const LocaleCase& c, std::ostream* out) {
    *out << "sep " << c.separator;
}

class MeasurementTest : public CoreTest<::testing::TestWithParam<LocaleCase>> {
protected:
    // Moves the pointer half a ruler along (dx, dy) from the last point, checks
    // the square and the distance readout, and clicks.
    void stepAlong(int dx, int dy) {
        // Needs at least one point in the running pass. The copy keeps the old end point for the
        // line check after the click has added a new one.
        const WalkPoint last = state.points[state.pointCount - 1];
        const int ruler = state.rulerLength();
        moveTo(last.x + dx * ruler / 2, last.y + dy * ruler / 2);
        const int mx = last.x + dx * ruler;
        const int my = last.y + dy * ruler;
        ASSERT_EQ(state.markerX, mx);
        ASSERT_EQ(state.markerY, my);
        // the square's corner pixel lies off the walked lines
        EXPECT_EQ(
            view.pixelAt(static_cast<std::int16_t>(mx + 1), static_cast<std::int16_t>(my - 1)),
            kRed);
        // With a single point no earlier step has put a square at the last point, so there is
        // nothing to have been painted back.
        if (state.pointCount >= 2) {
            // the square of the previous move is gone
            EXPECT_EQ(view.pixelAt(static_cast<std::int16_t>(last.x + 1),
                                   static_cast<std::int16_t>(last.y - 1)),
                      view.basePixel(last.x + 1, last.y - 1));
        }
        // The origin stays at (40, 100) through both passes. Pointer (580, 110) gives hypot(540,
        // 10) = 540.09, shown as 540.
        const double fromOrigin = std::hypot(state.pointerX - 40, state.pointerY - 100);
        EXPECT_EQ(view.shown().distanceText,
                  "udaljenost = " + std::to_string(std::lround(fromOrigin)));
        const std::size_t drawn = view.shown().lineCalls.size();
        click();
        ASSERT_EQ(view.shown().lineCalls.size(), drawn + 1);
        EXPECT_EQ(view.shown().lineCalls.back(),
                  (LineCall{static_cast<std::int16_t>(mx), static_cast<std::int16_t>(my), last.x,
                            last.y, kRed}));
        // pointCount is read after the click and so counts the new point: the first step of ruler
        // 60 lists "Tocka 2: (100, 100)".
        EXPECT_EQ(view.shown().lines.back(), "Tocka " + std::to_string(state.pointCount) + ": (" +
                                                 std::to_string(mx) + ", " + std::to_string(my) +
                                                 ")");
    }
};

TEST_P(MeasurementTest, TwoPassesAndEndGiveTheDimension) {
    view.separator = GetParam().separator;
    view.ruler = "60";
    view.ratio = "3";

    startNthPass(state, view);
    // Armed before the first click, so that click sets the origin and only the second one captures
    // a point.
    armDistance(state);
    clickAt(40, 100); // the distance origin
    click();          // the first point, on the same spot
    EXPECT_EQ(view.shown().lines, std::vector<std::string>{"Tocka 1: (40, 100)"});
    for (int k = 1; k < 10; ++k) {
        stepAlong(1, 0);
    }
    EXPECT_EQ(view.shown().lines.size(), 10u);
    EXPECT_EQ(view.shown().lines.back(), "Tocka 10: (580, 100)");

    startNextPass(state, view);
    EXPECT_EQ(state.rulerLength(), 20);
    EXPECT_TRUE(view.shown().lines.empty());
    EXPECT_TRUE(view.showsNoMarks());
    clickAt(40, 100);
    // 27 steps of 20 reach x = 580 as the first pass did; 9 more go down, making 1 + 27 + 9 = 37
    // points.
    for (int k = 1; k < 28; ++k) {
        stepAlong(1, 0);
    }
    for (int k = 0; k < 9; ++k) {
        stepAlong(0, 1);
    }
    ASSERT_EQ(state.pointCount, 37);

    // The passes have 9 and 36 steps with rulers in the ratio 3, so d = log(36 / 9) / log 3 =
    // 1.2618...
    finishMeasurement(state, view);
    EXPECT_EQ(view.shown().lines,
              (std::vector<std::string>{"Fraktalna dimenzija d:", " ", GetParam().firstResult}));
    EXPECT_TRUE(view.showsNoMarks());
    EXPECT_TRUE(view.shown().problems.empty());

    // pressed again: the same result
    finishMeasurement(state, view);
    EXPECT_EQ(view.shown().lines,
              (std::vector<std::string>{"Fraktalna dimenzija d:", " ", GetParam().firstResult}));
    EXPECT_EQ(state.passes.size(), 2u);
    EXPECT_EQ(state.passes[0].ruler, 60);
    EXPECT_EQ(state.passes[0].points.size(), 10u);
    EXPECT_EQ(state.passes[1].ruler, 20);
    EXPECT_EQ(state.passes[1].points.size(), 37u);

    // a further pass after End takes the last pass as the earlier one
    startNextPass(state, view);
    EXPECT_EQ(state.countN, 37);
    EXPECT_EQ(state.passes.size(), 3u);
    finishMeasurement(state, view);
    // The third pass has no points, so no dimension comes out of it and the result line says so.
    EXPECT_EQ(view.shown().lines.back(), "d = ERROR");

    moveTo(40, 130);
    EXPECT_EQ(view.shown().distanceText, "udaljenost = 30");
    EXPECT_TRUE(view.showsNoMarks());
}

INSTANTIATE_TEST_SUITE_P(Locales, MeasurementTest,
                         ::testing::Values(LocaleCase{".", "d = 1.26185950714291"},
                                           LocaleCase{",", "d = 1,26185950714291"}));

} // namespace
} // namespace ravnalo

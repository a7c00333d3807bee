// The distance from a chosen origin to the pointer.

#include "core/walk/distance_readout.h"
#include "core/walk/divider_walk.h"
#include "tests/support/core_test.h"
#include "tests/support/state_match.h"

#include <gtest/gtest.h>

#include <ostream>

namespace ravnalo {
namespace {

using testing::CoreTest;
using testing::sameState;

// Positions are doubles so that a row can lie far outside the 16-bit range; the text is the
// complete readout, prefix included.
struct DistanceCase {
    double originX;
    double originY;
    double pointerX;
    double pointerY;
    const char* text;
};

// GoogleTest finds this by argument-dependent lookup and names a failing row with it instead of
// dumping the struct's bytes.
void PrintTo(const DistanceCase& c, std::ostream* out) {
    *out << "origin " << c.originX << " " << c.originY << " pointer " << c.pointerX << " "
         << c.pointerY;
}

class DistanceTest : public CoreTest<::testing::TestWithParam<DistanceCase>> {};

TEST_P(DistanceTest, FollowsThePointerInWholePixels) {
    const DistanceCase& row = GetParam();
    armDistance(state);
    clickAt(row.originX, row.originY);
    moveTo(row.pointerX, row.pointerY);
    EXPECT_EQ(view.shown().distanceText, row.text);
}

// The distance is rounded, not cut off: (1, 1) gives 1.41 and reads 1, while (637, 477) gives
// 795.8 and reads 796. In the last row both ends saturate, to -32768 and 32767, so each side is
// 65535 and the hypotenuse 92680.
INSTANTIATE_TEST_SUITE_P(Table, DistanceTest,
                         ::testing::Values(DistanceCase{10, 10, 13, 14, "udaljenost = 5"},
                                           DistanceCase{0, 0, 1, 1, "udaljenost = 1"},
                                           DistanceCase{0, 0, 1, 2, "udaljenost = 2"},
                                           DistanceCase{10, 10, 10, 10, "udaljenost = 0"},
                                           DistanceCase{13, 14, 10, 10, "udaljenost = 5"},
                                           DistanceCase{0, 0, 637, 477, "udaljenost = 796"},
                                           // the pointer stops at 16 bits, the distance
                                           // between its ends does not
                                           DistanceCase{-1e9, -1e9, 1e9, 1e9,
                                                        "udaljenost = 92680"}));

using OriginTest = CoreTest<>;

TEST_F(OriginTest, ArmingAloneChangesNeitherOriginNorReadout) {
    armDistance(state);
    armDistance(state);
    moveTo(50, 50);
    EXPECT_EQ(view.shown().distanceText, "udaljenost = 0");
    EXPECT_EQ(state.originSet, 0);
    click();
    EXPECT_EQ(state.distanceArmed, 0);

    moveTo(53, 54);
    EXPECT_EQ(view.shown().distanceText, "udaljenost = 5");
    armDistance(state);
    // Armed again but not yet clicked, the readout still counts from (50, 50): 6 across and 8 down
    // make 10.
    moveTo(56, 58);
    EXPECT_EQ(view.shown().distanceText, "udaljenost = 10");
    clickAt(100, 100);
    moveTo(100, 103);
    EXPECT_EQ(view.shown().distanceText, "udaljenost = 3");
}

TEST_F(OriginTest, ArmingOnlyArms) {
    moveTo(20, 30);
    MeasureState expected = state;
    expected.distanceArmed = 1;
    armDistance(state);
    EXPECT_TRUE(sameState(state, expected));
}

TEST_F(OriginTest, AnArmedClickInAPassSetsTheOriginAndLeavesTheWalk) {
    startWalkAt("100", "3", 100, 100);
    armDistance(state);
    // From (100, 100) this also snaps the marker to (160, 180), so the click below would have a
    // point to capture if the armed origin did not take it first.
    moveTo(103, 104);
    MeasureState expected = state;
    expected.distanceArmed = 0;
    expected.originSet = 1;
    expected.originX = 103;
    expected.originY = 104;
    expected.origin = {103, 104};
    const auto linesBefore = view.shown().lines;
    click();
    EXPECT_TRUE(sameState(state, expected));
    EXPECT_EQ(view.shown().lines, linesBefore);
    // The pointer is still on the same ray from (100, 100), now 10 pixels out, so the marker stays
    // at (160, 180) for the capture below.
    moveTo(106, 108);
    EXPECT_EQ(view.shown().distanceText, "udaljenost = 5");

    // unarmed, the next click walks again
    click();
    EXPECT_EQ(state.pointCount, 2);
    EXPECT_EQ(state.points[1].x, 160);
    EXPECT_EQ(state.points[1].y, 180);
}

// The origin click disarms, so the click that begins the walk at (200, 200) becomes a point of the
// pass and not a new origin.
TEST_F(OriginTest, PassCommandsKeepTheOrigin) {
    armDistance(state);
    clickAt(10, 10);
    startWalkAt("100", "3", 200, 200);
    startNextPass(state, view);
    moveTo(13, 14);
    EXPECT_EQ(view.shown().distanceText, "udaljenost = 5");
    EXPECT_EQ(state.originX, 10);
}

} // namespace
} // namespace ravnalo

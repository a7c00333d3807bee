// Starting passes, following the pointer and capturing points.

#include "core/walk/distance_readout.h"
#include "core/walk/divider_walk.h"
#include "core/walk/step_marker.h"
#include "core/walk/walk_history.h"
#include "core/walk/walk_points.h"
#include "tests/support/core_test.h"
#include "tests/support/state_match.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace ravnalo {
namespace {

using testing::CoreSession;
using testing::CoreTest;
using testing::kBlack;
using testing::kRed;
using testing::LineCall;
using testing::sameState;
using testing::sameWalk;
using testing::ViewRecord;

// ---- pointer readout ----

struct ReadoutCase {
    // Doubles, so that a row can hold halves, values beyond 16 bits and NaN.
    double x;
    double y;
    const char* text;
};

void PrintTo(const ReadoutCase& c, std::ostream* out) {
    *out << c.x << " " << c.y;
}

class PointerReadoutTest : public CoreTest<::testing::TestWithParam<ReadoutCase>> {};

// No pass is started here, so the readout has to follow the pointer without one.
TEST_P(PointerReadoutTest, ShowsTheRoundedPointerWhileIdle) {
    moveTo(GetParam().x, GetParam().y);
    EXPECT_EQ(view.shown().coordinateText, GetParam().text);
}

// Halves go to the even neighbour: 12.5 reads 12 and 13.5 reads 14. Values beyond 16 bits stop at
// 32767 and -32768, and NaN reads as 0.
INSTANTIATE_TEST_SUITE_P(Table, PointerReadoutTest,
                         ::testing::Values(ReadoutCase{120, 45, "(x, y) = (120, 45)"},
                                           ReadoutCase{12.5, 13.5, "(x, y) = (12, 14)"},
                                           ReadoutCase{-3.2, 0, "(x, y) = (-3, 0)"},
                                           ReadoutCase{1e9, -1e9, "(x, y) = (32767, -32768)"},
                                           ReadoutCase{std::numeric_limits<double>::quiet_NaN(),
                                                       std::numeric_limits<double>::quiet_NaN(),
                                                       "(x, y) = (0, 0)"}));

// ---- snapping the marker one ruler from the last point ----

struct SnapCase {
    // Text, because the ruler goes in through the entry field and is parsed there like a typed
    // one.
    const char* ruler;
    double firstX;
    double firstY;
    double pointerX;
    double pointerY;
    // The expected marker has the 16-bit type of the coordinates it saturates to.
    std::int16_t markerX;
    std::int16_t markerY;
};

void PrintTo(const SnapCase& c, std::ostream* out) {
    *out << "ruler " << c.ruler << " from " << c.firstX << " " << c.firstY << " to " << c.pointerX
         << " " << c.pointerY;
}

class SnapTest : public CoreTest<::testing::TestWithParam<SnapCase>> {};

// The marker is the last point plus ruler * offset / r on each axis, r being the rounded distance
// to the pointer. For ruler 100 from (50, 50) to (53, 54), r is 5 and the steps are 60 and 80,
// giving (110, 130). The move must also hand the old marker position on to prevMarkerX and
// prevMarkerY.
TEST_P(SnapTest, PutsTheMarkerOnTheRayFromTheLastPoint) {
    const SnapCase& row = GetParam();
    startWalkAt(row.ruler, "3", row.firstX, row.firstY);
    const std::int16_t oldX = state.markerX;
    const std::int16_t oldY = state.markerY;
    moveTo(row.pointerX, row.pointerY);
    EXPECT_EQ(state.markerX, row.markerX);
    EXPECT_EQ(state.markerY, row.markerY);
    EXPECT_EQ(state.prevMarkerX, oldX);
    EXPECT_EQ(state.prevMarkerY, oldY);
}

// The pointer's distance does not matter, only its direction: 1 pixel or 200 pixels to the right
// both put the marker at (150, 50). A pointer on the last point has no direction and leaves the
// marker there. The pointer at 1e9 is first held at 32767, which still lies on the diagonal, so
// each step is 70.7 and rounds to 71, giving 81.
INSTANTIATE_TEST_SUITE_P(
    Table, SnapTest,
    ::testing::Values(
        SnapCase{"100", 50, 50, 53, 54, 110, 130}, SnapCase{"100", 50, 50, 51, 50, 150, 50},
        SnapCase{"100", 50, 50, 50, 50, 50, 50},
        // r is rounded before the division: 141 pixels from the last point
        SnapCase{"100", 50, 50, 51, 51, 150, 150}, SnapCase{"100", 50, 50, 250, 50, 150, 50},
        SnapCase{"100", 50, 50, 50, 10, 50, -50},
        // a negative ruler walks backwards
        SnapCase{"-100", 200, 200, 203, 204, 140, 120}, SnapCase{"100", 10, 10, 1e9, 1e9, 81, 81},
        // sums beyond 16 bits saturate
        SnapCase{"32767", 600, 100, 601, 100, 32767, 100},
        SnapCase{"32767", -5, 100, -6, 100, -32768, 100},
        // r = 2 of ruler 5: a step of 2.5 goes to the even 2, and -2.5 to -2
        SnapCase{"5", 100, 100, 101, 102, 102, 105}, SnapCase{"5", 100, 100, 99, 98, 98, 95}));

using ZeroRulerTest = CoreTest<>;

TEST_F(ZeroRulerTest, LeavesTheMarkerOnTheLastPoint) {
    startWalkAt("100", "3", 50, 50);
    // Written straight into the pass record, because startNthPass refuses a ruler of 0 and so no
    // entry can lead here.
    state.passes.back().ruler = 0;
    moveTo(53, 54);
    EXPECT_EQ(state.markerX, 50);
    EXPECT_EQ(state.markerY, 50);
    // Now the distance is 0 as well as the ruler, so the division by r must not be reached with r
    // = 0.
    moveTo(50, 50);
    EXPECT_EQ(state.markerX, 50);
    EXPECT_EQ(state.markerY, 50);
}

// ---- starting an n-th pass ----

class WalkTest : public CoreTest<> {
protected:
    // A pass two points in, its marker shown, a distance origin at the first point.
    void walkTwoPoints(const char* ruler, const char* ratio) {
        view.ruler = ruler;
        view.ratio = ratio;
        startNthPass(state, view);
        clickAt(100, 100);
        // Arming makes the next click set the origin at (100, 100). That click captures nothing,
        // so the pass still has one point when the pointer moves on.
        armDistance(state);
        click();
        clickAt(200, 100);
        // The second point is (200, 100), so a pointer 30 pixels below it snaps the marker a whole
        // ruler down, to (200, 200).
        moveTo(200, 130);
    }
};

// Two passes are walked first, with rulers 100 and 33, so that there are counts, points, passes
// and marks which the new measurement has to put away. The expected state starts as a copy of the
// present one, so whatever is not listed below, the distance origin among it, is expected to carry
// over.
TEST_F(WalkTest, NthPassStartsANewMeasurementFromTheEntries) {
    walkTwoPoints("100", "3");
    startNextPass(state, view);
    clickAt(100, 100);
    clickAt(150, 100);
    ASSERT_FALSE(view.showsNoMarks());
    ASSERT_EQ(state.countN, 2);
    MeasureState expected = state;
    expected.awaitingFirstPoint = 1;
    expected.passMode = PassMode::NthPass;
    expected.ratioS = 2;
    expected.pointCount = 0;
    // nothing of the measurement before reaches this one's result
    expected.countN = 0;
    expected.countN1 = 0;
    // The list holds the new pass alone, with its ruler read from " -50 ", the blanks around the
    // number ignored.
    expected.passes = {PassRecord{-50, {}}};
    expected.points.fill(WalkPoint{0, 0});
    // the measurement walked so far is kept, whole
    expected.finished = {
        FinishedMeasurement{state.passes, {}, {}, std::nullopt, {2, 2, 3}, {}, {}}};
    expected.entryNote =
        "negativna duljina linije: marker stoji nasuprot pokazivaču, hod ide unatrag; S = 2 "
        "(upisano 2.4: S je cijeli broj)";
    // Starting a pass does not move the marker; the previous position catches up with it, so the
    // two are equal until the next move.
    expected.prevMarkerX = state.markerX;
    expected.prevMarkerY = state.markerY;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // The backdrop is the 3 by 3 block centred on the marker. It is compared with the
            // picture under the marks, because pixels of an old mark kept here would not be
            // picture.
            expected.backdrop[i][j] = view.basePixel(state.markerX - 1 + i, state.markerY - 1 + j);
        }
    }

    // The separator is a comma while S is typed with a point: 2.4 is still read as a number and
    // rounded to 2.
    view.separator = ",";
    view.ruler = " -50 ";
    view.ratio = "2.4";
    startNthPass(state, view);

    EXPECT_TRUE(sameWalk(state, expected));
    EXPECT_TRUE(view.showsNoMarks());
    EXPECT_TRUE(view.shown().lines.empty());
    EXPECT_TRUE(view.shown().problems.empty());
}

struct EntryCase {
    const char* ruler;
    const char* ratio;
    const char* problem;
};

// The brackets make an empty entry and one of blanks tell apart in the output.
void PrintTo(const EntryCase& c, std::ostream* out) {
    *out << "ruler [" << c.ruler << "] S [" << c.ratio << "]";
}

class NthPassRefusalTest : public CoreTest<::testing::TestWithParam<EntryCase>> {};

// The refused start comes in the middle of a pass, with two points captured and the marker snapped
// for a third, so there is a walk, a log and a mark that a partial start would disturb. The start
// is passed as a callable, so that expectRefused can look at the session on both sides of it.
TEST_P(NthPassRefusalTest, SaysWhatToTypeAndChangesNothing) {
    startWalkAt("100", "3", 100, 100);
    clickAt(150, 100);
    moveTo(150, 130);
    view.ruler = GetParam().ruler;
    view.ratio = GetParam().ratio;
    view.separator = ",";
    expectRefused(GetParam().problem, [this] { startNthPass(state, view); });
}

// The zero check comes after rounding: 0.4 becomes 0 and gets the message for zero, yet the
// message quotes the entry as typed. The range check is for 16 bits, so -32769 is the first value
// too low. The long paste has 25 letters, of which 20 are quoted before the ellipsis.
INSTANTIATE_TEST_SUITE_P(
    Table, NthPassRefusalTest,
    ::testing::Values(
        EntryCase{"", "3", "Upišite duljinu linije: cijeli broj piksela, na primjer 100."},
        EntryCase{"   ", "3", "Upišite duljinu linije: cijeli broj piksela, na primjer 100."},
        EntryCase{"abc", "3",
                  "Duljina linije mora biti cijeli broj piksela, na primjer 100. Upisano je: "
                  "\u201Eabc\u201D."},
        EntryCase{"0", "3",
                  "Duljina linije ne može biti 0 piksela: upišite cijeli broj piksela, na primjer "
                  "100. Upisano je: \u201E0\u201D."},
        EntryCase{"0.4", "3",
                  "Duljina linije ne može biti 0 piksela: upišite cijeli broj piksela, na primjer "
                  "100. Upisano je: \u201E0.4\u201D."},
        EntryCase{"40000", "3",
                  "Duljina linije mora biti cijeli broj piksela od -32768 do 32767, na primjer "
                  "100. Upisano je: \u201E40000\u201D."},
        // a long paste is cut short, never inside a character
        EntryCase{"čćžšđčćžšđčćžšđčćžšđčćžšđ", "3",
                  "Duljina linije mora biti cijeli broj piksela, na primjer 100. Upisano je: "
                  "\u201Ečćžšđčćžšđčćžšđčćžšđ\u2026\u201D."},
        EntryCase{"100", "", "Upišite S: broj, na primjer 3."},
        EntryCase{"100", "x", "S mora biti broj, na primjer 3. Upisano je: \u201Ex\u201D."},
        EntryCase{"100", "-0",
                  "S ne može biti 0: upišite broj, na primjer 3. Upisano je: \u201E-0\u201D."},
        EntryCase{"100", "-32769",
                  "S mora biti broj od -32768 do 32767, na primjer 3. Upisano je: "
                  "\u201E-32769\u201D."},
        // both wrong: one report, for the entry that stands first in the window
        EntryCase{"", "0", "Upišite duljinu linije: cijeli broj piksela, na primjer 100."}));

// ---- further passes ----

TEST_F(WalkTest, NextPassKeepsTheCountDividesTheRulerAndSamplesTheClearedPicture) {
    walkTwoPoints("100", "3");
    ASSERT_EQ(state.markerX, 200);
    ASSERT_EQ(state.markerY, 200);
    // Neither entry would pass startNthPass. The next pass must not read them, since its ruler
    // comes from the last pass and its S from the state: 100 / 3 rounds to 33.
    view.ruler = "garbage";
    view.ratio = "";
    startNextPass(state, view);

    EXPECT_EQ(state.countN, 2);
    EXPECT_EQ(state.pointCount, 0);
    EXPECT_EQ(state.awaitingFirstPoint, 1);
    EXPECT_EQ(state.passMode, PassMode::NextPass);
    EXPECT_EQ(state.rulerLength(), 33);
    EXPECT_EQ(state.ratioS, 3);
    EXPECT_TRUE(view.showsNoMarks());
    EXPECT_TRUE(view.shown().lines.empty());
    EXPECT_TRUE(view.shown().problems.empty());
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // The marker stood at (200, 200) with its mark drawn there. The block must be sampled
            // after the marks are cleared, or it would hold the mark's own pixels.
            EXPECT_EQ(state.backdrop[i][j], view.basePixel(199 + i, 199 + j)) << i << ", " << j;
        }
    }
}

struct DivisionCase {
    const char* ruler;
    const char* ratio;
    std::vector<int> rulers;
};

void PrintTo(const DivisionCase& c, std::ostream* out) {
    *out << "ruler " << c.ruler << " S " << c.ratio;
}

class RulerDivisionTest : public CoreTest<::testing::TestWithParam<DivisionCase>> {};

// The entries are overwritten with 1 once the measurement has started, so a pass that read them
// again would give other rulers. No point is captured between the passes: a pass without points
// can be followed by another.
TEST_P(RulerDivisionTest, EachFurtherPassDividesTheLastRulerByS) {
    view.ruler = GetParam().ruler;
    view.ratio = GetParam().ratio;
    startNthPass(state, view);
    view.ruler = "1";
    view.ratio = "1";
    std::vector<int> rulers;
    for (std::size_t pass = 0; pass < GetParam().rulers.size(); ++pass) {
        startNextPass(state, view);
        rulers.push_back(state.rulerLength());
    }
    EXPECT_EQ(rulers, GetParam().rulers);
    EXPECT_TRUE(view.shown().problems.empty());
}

// Each quotient is rounded before the next division: 100, 33, 11, then 11 / 3 = 3.67 gives 4, and
// 4 / 3 gives 1. Halves go to the even number, so 5 / 2 gives 2 and 7 / 2 gives 4. A negative S
// turns the direction on every pass. -32768 / -1 would be 32768 and saturates at 32767, so the
// pass after it has -32767.
INSTANTIATE_TEST_SUITE_P(Table, RulerDivisionTest,
                         ::testing::Values(DivisionCase{"100", "3", {33, 11, 4, 1}},
                                           DivisionCase{"5", "2", {2, 1}},
                                           DivisionCase{"7", "2", {4, 2, 1}},
                                           DivisionCase{"-100", "3", {-33, -11, -4}},
                                           DivisionCase{"100", "-3", {-33, 11, -4}},
                                           DivisionCase{"-32768", "-1", {32767, -32767}},
                                           DivisionCase{"3", "1", {3, 3}}));

TEST_F(WalkTest, NextPassBeforeAnyNthPassIsRefused) {
    moveTo(100, 100);
    expectRefused(translated(kNoNthPassProblem), [this] { startNextPass(state, view); });
}

struct ZeroRulerCase {
    const char* ruler;
    const char* ratio;
};

void PrintTo(const ZeroRulerCase& c, std::ostream* out) {
    *out << "ruler " << c.ruler << " S " << c.ratio;
}

class NextPassZeroRulerTest : public CoreTest<::testing::TestWithParam<ZeroRulerCase>> {};

// The refusal must leave the current pass as it is, with its two points and its snapped marker, so
// that the walk can continue with the old ruler.
TEST_P(NextPassZeroRulerTest, IsRefusedAndChangesNothing) {
    startWalkAt(GetParam().ruler, GetParam().ratio, 100, 100);
    clickAt(150, 100);
    moveTo(150, 130);
    expectRefused(translated(kZeroRulerProblem), [this] { startNextPass(state, view); });
}

// All these quotients round to 0. With S = 2 the ruler 1 gives exactly 0.5, which goes to the even
// 0 and not up to 1, and 2 / 4 is the same half.
INSTANTIATE_TEST_SUITE_P(Table, NextPassZeroRulerTest,
                         ::testing::Values(ZeroRulerCase{"1", "3"}, ZeroRulerCase{"1", "2"},
                                           ZeroRulerCase{"2", "4"}, ZeroRulerCase{"1", "-3"},
                                           ZeroRulerCase{"100", "32767"}));

// ---- capturing points ----

TEST_F(WalkTest, FirstClickTakesThePointerLaterClicksTheMarker) {
    // The entries are left as the session supplies them; the expected second point, 100 pixels
    // from the first, relies on a ruler of 100 there.
    startNthPass(state, view);
    clickAt(120, 45);
    EXPECT_EQ(state.pointCount, 1);
    EXPECT_EQ(state.awaitingFirstPoint, 0);
    EXPECT_EQ(view.shown().lines, std::vector<std::string>{"Tocka 1: (120, 45)"});
    EXPECT_TRUE(view.shown().lineCalls.empty());

    // The pointer is only 60 pixels along, but the captured point is the marker a full ruler away,
    // at 220.
    clickAt(180, 45);
    EXPECT_EQ(state.pointCount, 2);
    EXPECT_EQ(state.points[1].x, 220);
    EXPECT_EQ(state.points[1].y, 45);
    EXPECT_EQ(view.shown().lines,
              (std::vector<std::string>{"Tocka 1: (120, 45)", "Tocka 2: (220, 45)"}));
    // A step is drawn from the new point back to the one before it; the first point has nothing to
    // be joined to and draws no line.
    EXPECT_EQ(view.shown().lineCalls, (std::vector<LineCall>{{220, 45, 120, 45, kRed}}));
    EXPECT_EQ(view.pixelAt(120, 45), kRed);
}

// A click captures the marker only once a move has snapped it from the last point.
struct StaleClickCase {
    const char* name;
    std::function<void(CoreSession&)> before; // leaves a pass one point in, no move since
};

// The name is the only readable part of a case, as a std::function cannot be printed usefully.
void PrintTo(const StaleClickCase& c, std::ostream* out) {
    *out << c.name;
}

class StaleClickTest : public CoreTest<::testing::TestWithParam<StaleClickCase>> {};

TEST_P(StaleClickTest, CapturesNothingAndLogsNothing) {
    GetParam().before(*this);
    const MeasureState stateBefore = state;
    const ViewRecord viewBefore = view.shown();
    // Two clicks, so that a first one that captures nothing is also shown not to make the second
    // one count.
    click();
    click();
    EXPECT_TRUE(sameState(state, stateBefore));
    EXPECT_EQ(view.shown(), viewBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StaleClickTest,
    ::testing::Values(StaleClickCase{"after_start_up",
                                     [](CoreSession& t) { t.startWalkAt("100", "3", 100, 100); }},
                      StaleClickCase{"marker_left_by_an_earlier_pass",
                                     [](CoreSession& t) {
                                         t.startWalkAt("100", "3", 100, 100);
                                         // Leaves the marker at (100, 200). The walk started next
                                         // must not take that position as a step from its own
                                         // first point at (300, 300).
                                         t.moveTo(100, 130);
                                         t.startWalkAt("100", "3", 300, 300);
                                     }},
                      StaleClickCase{"right_after_a_capture",
                                     [](CoreSession& t) {
                                         t.startWalkAt("100", "3", 100, 100);
                                         // This click captures (200, 100). Another click without a
                                         // move would add the same point again, a step of length
                                         // zero.
                                         t.clickAt(150, 100);
                                     }},
                      StaleClickCase{"pointer_on_the_last_point", [](CoreSession& t) {
                                         t.startWalkAt("100", "3", 100, 100);
                                         // A move did happen here, but with no direction to snap
                                         // in, the marker stays on the last point and there is
                                         // still no step to capture.
                                         t.moveTo(100, 100);
                                     }}));

TEST_F(WalkTest, DoubleClicksWalkAsSingleClicksDo) {
    const auto walk = [](CoreSession& t, int clicksEach) {
        t.startWalkAt("60", "3", 40, 100);
        for (int k = 1; k < 10; ++k) {
            // The pointer goes 30 pixels beyond the last point, halfway along the ruler of 60, and
            // the marker snaps to 40 + 60 * k. After k = 9 the walk has ten points and ends at x =
            // 580.
            t.moveTo(40 + 60 * k - 30, 100);
            for (int c = 0; c < clicksEach; ++c) {
                t.click();
            }
        }
    };
    // A second session with its own state and view, walked with single clicks, gives the state,
    // log and picture to compare with.
    CoreSession single;
    walk(single, 1);
    walk(*this, 2);
    EXPECT_TRUE(sameState(state, single.state));
    EXPECT_EQ(view.shown().lines, single.view.shown().lines);
    EXPECT_EQ(view.shown().picture, single.view.shown().picture);
}

// The mode as its number: idle, and values no pass has.
class NoPassTest : public CoreTest<::testing::TestWithParam<int>> {};

TEST_P(NoPassTest, ClickCapturesNothingAndMoveShowsNoSquare) {
    // The point is captured while the pass is still valid; the mode is changed only afterwards, so
    // a last point exists for the marker to snap from.
    startWalkAt("100", "3", 100, 100);
    state.passMode = static_cast<PassMode>(GetParam());
    moveTo(150, 100);
    EXPECT_EQ(state.markerX, 200); // snapping goes on while points remain
    click();
    EXPECT_EQ(state.pointCount, 1);
    EXPECT_EQ(view.shown().lines.size(), 1u);
    EXPECT_TRUE(view.shown().lineCalls.empty());
    EXPECT_TRUE(view.showsNoMarks());
}

// The parameters are cast to PassMode, so the code under test also meets numbers outside its
// passes and must treat them as it treats idle.
INSTANTIATE_TEST_SUITE_P(Modes, NoPassTest, ::testing::Values(0, 3, -1));

// A coast walked at a scan's own resolution takes more points than the table of 1001:
// the pass goes on, its record holding every point, the table its first 1001.
TEST_F(WalkTest, APassGoesOnPastTheTable) {
    startWalkAt("1", "3", 100, 100);
    for (int i = 1; i < kPointCapacity + 2; ++i) {
        // The pointer is put on alternate sides of the last point, since each capture needs a
        // fresh snap. From 100 the pointer at 105 gives 101, and from 101 the pointer at 95 gives
        // 100. With the starting point, the loop leaves 1003 points, the last one at 100.
        clickAt(100 + (i % 2 == 1 ? 5 : -5), 100); // back and forth between 100 and 101
    }
    ASSERT_EQ(state.pointCount, 1003);
    EXPECT_EQ(state.passes.back().points.size(), 1003u);
    EXPECT_EQ(view.shown().lines.back(), "Tocka 1003: (100, 100)");
    EXPECT_TRUE(view.shown().problems.empty());
    EXPECT_EQ(view.shown().lineCalls.back(), (LineCall{100, 100, 101, 100, kRed}));
    EXPECT_TRUE(pointsAgree(state));
    // The point taken back lies beyond the table, so the undo has to shorten the pass record, the
    // count and the log together; the log then ends with point 1002, an odd step, at 101.
    undoStep(state, view);
    EXPECT_EQ(state.pointCount, 1002);
    EXPECT_EQ(view.shown().lines.back(), "Tocka 1002: (101, 100)");
    EXPECT_TRUE(pointsAgree(state));
}

TEST_F(WalkTest, APassHoldsAtMost32767Points) {
    startWalkAt("1", "3", 100, 100);
    // The starting point is the first, so the loop adds 32766 more and fills the pass exactly,
    // without a report.
    for (int i = 1; i < kPassPointCapacity; ++i) {
        clickAt(100 + (i % 2 == 1 ? 5 : -5), 100);
    }
    ASSERT_EQ(state.pointCount, 32767);
    ASSERT_TRUE(view.shown().problems.empty());
    // Snaps the marker to (101, 100), which makes the next click one that would capture. Without
    // this move it would be a stale click, ignored silently, and the report for a full pass would
    // not appear.
    moveTo(130, 100);
    expectRefused(translated(kPointTableFullProblem), [this] { click(); });
    EXPECT_EQ(state.passes.back().points.size(), 32767u);
}

} // namespace
} // namespace ravnalo

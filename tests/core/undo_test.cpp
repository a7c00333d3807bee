// Taking back the last point of the running pass, and the record of every pass.

#include "core/walk/dimension_estimate.h"
#include "core/walk/divider_walk.h"
#include "core/walk/measurements.h"
#include "core/walk/walk_history.h"
#include "tests/support/core_test.h"
#include "tests/support/state_match.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace ravnalo {
namespace {

using testing::CoreTest;
using testing::kRed;
using testing::sameState;
using testing::ViewRecord;

// A click captures the marker, which lies one ruler from the last point in the pointer's
// direction, so the tests steer by direction and the points land on round numbers. The expected
// pixels and list lines below depend on this walk staying as it is.
class UndoTest : public CoreTest<> {
protected:
    // Three points along a line: (100, 100), (200, 100), (200, 200); the square shown
    // at (300, 200).
    void walkThreePoints() {
        // The first click lands where the pointer is. With ruler 100, the pointer at (150, 100)
        // gives (200, 100), and the pointer at (200, 150) then gives (200, 200).
        startWalkAt("100", "3", 100, 100);
        clickAt(150, 100);
        clickAt(200, 150);
        moveTo(250, 200);
        // A failed ASSERT returns from this helper only; the calling test would still run on.
        ASSERT_EQ(state.pointCount, 3);
        ASSERT_EQ(state.markerX, 300);
    }
};

TEST_F(UndoTest, TakesBackTheLastPointItsLineAndItsSegment) {
    walkThreePoints();
    undoStep(state, view);

    EXPECT_EQ(state.pointCount, 2);
    EXPECT_EQ(state.passes.back().points, (std::vector<PicturePixel>{{100, 100}, {200, 100}}));
    EXPECT_EQ(view.shown().lines,
              (std::vector<std::string>{"Tocka 1: (100, 100)", "Tocka 2: (200, 100)"}));
    // the remaining segment again, the removed one gone
    EXPECT_EQ(view.pixelAt(150, 100), kRed);
    // (200, 150) is the middle of the removed segment and lies outside the new square, so the
    // picture itself must show there.
    EXPECT_EQ(view.pixelAt(200, 150), view.basePixel(200, 150));
    // the marker snapped from the new last point towards the pointer, as a move would
    testing::CoreSession moved;
    // A second session walks only the two remaining points and then moves to the same pointer. The
    // expected square, near (245, 189), thus comes from an ordinary move and not from numbers
    // written here.
    moved.startWalkAt("100", "3", 100, 100);
    moved.clickAt(150, 100);
    moved.moveTo(250, 200);
    EXPECT_EQ(state.markerX, moved.state.markerX);
    EXPECT_EQ(state.markerY, moved.state.markerY);
    EXPECT_EQ(view.pixelAt(state.markerX, state.markerY), kRed);
    // The square shown before the undo stood here; its block must be painted back as well as the
    // segment.
    EXPECT_EQ(view.pixelAt(300, 200), view.basePixel(300, 200));
}

TEST_F(UndoTest, NoPixelOfTheRemovedSegmentComesBack) {
    walkThreePoints();
    // the square on the point before, its block holding the end of the segment that goes
    moveTo(200, 150);
    // From (200, 200) a pointer straight above puts the square on (200, 100). The pixels saved
    // under it must include red of the segment about to go, or the test would pass without trying
    // the hard case: painting back a stale block.
    ASSERT_EQ(state.markerY, 100);
    ASSERT_EQ(state.backdrop[1][2], kRed);
    undoStep(state, view);
    for (int x = 0; x < testing::kPictureWidth; x += 1) {
        // The remaining segment runs along row 100, so from row 101 down only the square may
        // differ from the picture. After the undo the square points down from (200, 100) and
        // stands around (200, 200).
        for (int y = 101; y < testing::kPictureHeight; ++y) {
            const auto px = static_cast<std::int16_t>(x);
            const auto py = static_cast<std::int16_t>(y);
            const bool square =
                std::abs(x - state.markerX) <= 1 && std::abs(y - state.markerY) <= 1;
            if (!square && view.pixelAt(px, py) != view.basePixel(x, y)) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") left marked";
                return;
            }
        }
    }
    // and moving on paints back the picture, not the old segment
    moveTo(120, 150);
    // The move takes the square off column 200, where the removed segment ran, so the block it
    // paints back is checked along the whole column.
    for (int y = 101; y < testing::kPictureHeight; ++y) {
        if (std::abs(200 - state.markerX) > 1 &&
            view.pixelAt(200, static_cast<std::int16_t>(y)) != view.basePixel(200, y)) {
            ADD_FAILURE() << "pixel (200, " << y << ") came back";
            return;
        }
    }
}

TEST_F(UndoTest, EveryRemainingSegmentStaysDrawnDownToTheFirst) {
    // Five points on a staircase, each segment a side of it; the square far from all.
    startWalkAt("100", "3", 100, 100);
    // Each click lies 50 pixels from the last point along one axis, which gives (200, 100), (200,
    // 200), (300, 200) and (300, 300).
    const std::pair<int, int> clicks[] = {{150, 100}, {200, 150}, {250, 200}, {300, 250}};
    for (const auto& [x, y] : clicks) {
        clickAt(x, y);
    }
    moveTo(450, 450);
    ASSERT_EQ(state.pointCount, 5);
    // Copied before the undos, so that the places of removed segments can still be looked at
    // afterwards.
    const std::vector<WalkPoint> walked(state.points.begin(), state.points.begin() + 5);
    // Red pixels and pixels looked at along a segment, the square left out.
    const auto marked = [this](WalkPoint from, WalkPoint to) {
        std::pair<int, int> counts{0, 0};
        // The sides are 100 pixels long and parallel to an axis, so each t is one pixel, both ends
        // included. Longer segments would be sampled with gaps.
        for (int t = 0; t <= 100; ++t) {
            const auto x = static_cast<std::int16_t>(from.x + (to.x - from.x) * t / 100);
            const auto y = static_cast<std::int16_t>(from.y + (to.y - from.y) * t / 100);
            if (std::abs(x - state.markerX) > 1 || std::abs(y - state.markerY) > 1) {
                counts.first += view.pixelAt(x, y) == kRed ? 1 : 0;
                ++counts.second;
            }
        }
        return counts;
    };
    for (int left = 4; left >= 1; --left) {
        undoStep(state, view);
        ASSERT_EQ(state.pointCount, left);
        // Segment i joins points i - 1 and i, so with `left` points the segments below `left`
        // remain. With 3 left, segments 1 and 2 must be red throughout, while segment 3 may keep
        // only (200, 200), where segment 2 ends.
        for (int i = 1; i < 5; ++i) {
            const auto [line, pixels] = marked(walked[i - 1], walked[i]);
            if (i < left) {
                EXPECT_EQ(line, pixels) << "segment " << i << " with " << left << " points left";
            } else {
                // only its first pixel may remain, as the start of the segment before
                EXPECT_LE(line, 1) << "segment " << i << " with " << left << " points left";
            }
        }
    }
}

// There is no move between the undo and the click, so the square that the undo itself placed has
// to be the one captured.
TEST_F(UndoTest, AClickRightAfterCapturesTheMarkerShown) {
    walkThreePoints();
    undoStep(state, view);
    const WalkPoint marker{state.markerX, state.markerY};
    click();
    EXPECT_EQ(state.pointCount, 3);
    EXPECT_EQ(state.points[2], marker);
}

TEST_F(UndoTest, UndoingTheFirstPointAwaitsItAgain) {
    startWalkAt("100", "3", 100, 100);
    moveTo(150, 100);
    undoStep(state, view);
    EXPECT_EQ(state.pointCount, 0);
    // The pass stays begun with its ruler and an empty record. The next click therefore sets a
    // first point exactly where it lands, and the move after it snaps 100 below, from row 300 to
    // row 400.
    EXPECT_EQ(state.awaitingFirstPoint, 1);
    EXPECT_TRUE(state.passes.back().points.empty());
    EXPECT_TRUE(view.shown().lines.empty());
    EXPECT_TRUE(view.showsNoMarks());
    clickAt(300, 300);
    EXPECT_EQ(view.shown().lines, std::vector<std::string>{"Tocka 1: (300, 300)"});
    moveTo(300, 350);
    EXPECT_EQ(state.markerY, 400);
}

// Here the point is clicked again and not given back by redoStep: from (200, 100) the same pointer
// must lead to (200, 200) once more.
TEST_F(UndoTest, UndoThenRedoGivesTheSameWalk) {
    walkThreePoints();
    const std::vector<std::string> lines = view.shown().lines;
    const std::vector<PicturePixel> points = state.passes.back().points;
    undoStep(state, view);
    clickAt(200, 150);
    EXPECT_EQ(view.shown().lines, lines);
    EXPECT_EQ(state.passes.back().points, points);
}

// At start-up, and right after the area shows another view: nothing to take back.
struct NothingCase {
    const char* name;
    std::function<void(testing::CoreSession&)> setUp;
};

// GoogleTest finds this through the argument's namespace and names a failing case by it, instead
// of dumping the bytes of the struct.
void PrintTo(const NothingCase& c, std::ostream* out) {
    *out << c.name;
}

class UndoNothingTest : public CoreTest<::testing::TestWithParam<NothingCase>> {};

TEST_P(UndoNothingTest, ChangesNothing) {
    GetParam().setUp(*this);
    // The pointer moves before the copies are taken, so any difference found afterwards is the
    // undo's doing.
    moveTo(120, 130);
    const MeasureState before = state;
    const ViewRecord shown = view.shown();
    EXPECT_FALSE(canUndo(state));
    undoStep(state, view);
    EXPECT_TRUE(sameState(state, before));
    EXPECT_EQ(view.shown(), shown);
}

INSTANTIATE_TEST_SUITE_P(
    States, UndoNothingTest,
    ::testing::Values(NothingCase{"start_up", [](testing::CoreSession&) {}},
                      NothingCase{"after_a_new_view", [](testing::CoreSession& t) {
                                      t.startWalkAt("100", "3", 100, 100);
                                      t.clickAt(150, 100);
                                      // The walk had steps that could be taken back until the new
                                      // picture loaded, so this case checks that loading ends
                                      // them, not merely that an empty walk has none.
                                      finishMeasurement(t.state, t.view);
                                      pictureLoaded(t.state, t.view, {"b.png", 10, 10}, {});
                                  }}));

// ---- the record of every pass ----

using PassHistoryTest = CoreTest<>;

// S = 3 divides the ruler at each further pass, 90 to 30 to 10. A further pass begins with its own
// first click, and its record is there, empty, before that click.
TEST_F(PassHistoryTest, HoldsEveryPassOfTheMeasurementFromTheLastNthPass) {
    startWalkAt("90", "3", 50, 50);
    clickAt(200, 50);
    startNextPass(state, view);
    clickAt(50, 50);
    clickAt(60, 50);
    clickAt(100, 50);
    startNextPass(state, view);
    ASSERT_EQ(state.passes.size(), 3u);
    EXPECT_EQ(state.passes[0], (PassRecord{90, {{50, 50}, {140, 50}}}));
    EXPECT_EQ(state.passes[1], (PassRecord{30, {{50, 50}, {80, 50}, {110, 50}}}));
    EXPECT_EQ(state.passes[2], (PassRecord{10, {}}));

    // refused starts change nothing
    const auto history = state.passes;
    view.ruler = "x";
    startNthPass(state, view);
    // The record is altered for a moment so that dividing by 3 leaves less than one pixel. It is
    // put back before the comparison, which would otherwise fail on the test's own change.
    state.passes.back().ruler = 1;
    startNextPass(state, view);
    state.passes.back().ruler = 10;
    EXPECT_EQ(state.passes, history);
    EXPECT_EQ(view.shown().problems.size(), 2u);

    // End keeps the record; a new n-th pass starts it afresh
    finishMeasurement(state, view);
    EXPECT_EQ(state.passes, history);
    view.ruler = "40";
    startNthPass(state, view);
    EXPECT_EQ(state.passes, (std::vector<PassRecord>{{40, {}}}));
}

TEST_F(PassHistoryTest, AMeasurementRecordsAtMostAThousandPasses) {
    startWalkAt("50", "1", 100, 100); // S = 1: the ruler never shrinks
    // The walk's start made the first pass, so the loop adds 999. No points are needed between
    // them.
    for (int k = 1; k < kPassCapacity; ++k) {
        startNextPass(state, view);
    }
    ASSERT_EQ(state.passes.size(), 1000u);
    // No start so far may have been refused; the limit has to show at the next one and not
    // earlier.
    ASSERT_TRUE(view.shown().problems.empty());
    expectRefused(translated(kTooManyPassesProblem), [this] { startNextPass(state, view); });
    // A full record blocks only further passes: a new measurement starts again with one.
    startNthPass(state, view);
    EXPECT_EQ(state.passes.size(), 1u);
}

} // namespace
} // namespace ravnalo

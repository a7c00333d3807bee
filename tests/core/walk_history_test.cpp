// Undo and redo across the whole walk: points, pass starts, End and new measurements;
// each redraws exactly what the walk then holds, and redo gives back the state undo left.

#include "core/walk/dimension_estimate.h"
#include "core/walk/divider_walk.h"
#include "core/walk/measurements.h"
#include "core/walk/walk_history.h"
#include "tests/support/core_test.h"
#include "tests/support/state_match.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace ravnalo {
namespace {

using testing::CoreSession;
using testing::CoreTest;
using testing::kRed;
using testing::sameState;
using testing::sameWalk;

using Lines = std::vector<std::string>;

// Two passes over a zigzag: the n-th with ruler 90 (3 points), the further one with 30.
void walkTwoPasses(CoreSession& t) {
    // The n-th pass gives (100, 100), (190, 100) and (190, 190), as the distant pointers only set
    // the direction. The further pass gives (100, 100), (130, 100) and about (136, 129). That
    // makes eight steps to undo: two pass starts and six points; the moves are not steps.
    t.startWalkAt("90", "3", 100, 100);
    t.clickAt(300, 100);
    t.clickAt(190, 300);
    startNextPass(t.state, t.view);
    t.clickAt(100, 100);
    t.clickAt(150, 100);
    t.clickAt(150, 200);
    t.moveTo(250, 130);
}

// The last step that `walk` takes is the one undone and redone, so a new case should end with the
// step it is about. Only pointer moves may follow it.
struct RoundTripCase {
    const char* name;
    std::function<void(CoreSession&)> walk;
};

void PrintTo(const RoundTripCase& c, std::ostream* out) {
    *out << c.name;
}

class UndoRedoTest : public CoreTest<::testing::TestWithParam<RoundTripCase>> {};

TEST_P(UndoRedoTest, RedoGivesBackTheStateAndThePicture) {
    GetParam().walk(*this);
    ASSERT_TRUE(canUndo(state));
    // The copies include the square and the pointer as the walk left them. Redo must restore these
    // too, not just the points.
    const MeasureState before = state;
    const testing::ViewRecord shown = view.shown();

    undoStep(state, view);
    EXPECT_TRUE(canRedo(state));
    redoStep(state, view);

    EXPECT_TRUE(sameState(state, before));
    EXPECT_EQ(view.shown().picture, shown.picture);
    EXPECT_EQ(view.shown().lines, shown.lines);
    // One step was undone and given back, so nothing may be left over for redo.
    EXPECT_FALSE(canRedo(state));
}

INSTANTIATE_TEST_SUITE_P(
    Steps, UndoRedoTest,
    ::testing::Values(RoundTripCase{"a_point_mid_walk", [](CoreSession& t) { walkTwoPasses(t); }},
                      RoundTripCase{"a_point_with_no_move_after",
                                    [](CoreSession& t) {
                                        // The click captures the square where the pointer already
                                        // is, so undo and redo must place the next square without
                                        // any later move to correct it.
                                        walkTwoPasses(t);
                                        t.click();
                                    }},
                      RoundTripCase{"the_first_point",
                                    [](CoreSession& t) {
                                        t.startWalkAt("90", "3", 100, 100);
                                        // Undoing this goes back to a pass that awaits its first
                                        // point, and redo has to leave that waiting again.
                                        t.moveTo(200, 120);
                                    }},
                      RoundTripCase{"end",
                                    [](CoreSession& t) {
                                        walkTwoPasses(t);
                                        finishMeasurement(t.state, t.view);
                                    }},
                      RoundTripCase{"end_pressed_twice",
                                    [](CoreSession& t) {
                                        walkTwoPasses(t);
                                        finishMeasurement(t.state, t.view);
                                        // The second End comes when the result is already listed;
                                        // one undo and one redo must still lead back to this very
                                        // state.
                                        finishMeasurement(t.state, t.view);
                                    }},
                      RoundTripCase{"a_further_pass",
                                    [](CoreSession& t) {
                                        walkTwoPasses(t);
                                        startNextPass(t.state, t.view);
                                    }},
                      RoundTripCase{"an_nth_pass_over_a_walked_measurement",
                                    [](CoreSession& t) {
                                        walkTwoPasses(t);
                                        // The walked measurement is set aside by this start, so
                                        // undo has to bring it back and redo has to set it aside
                                        // again.
                                        startNthPass(t.state, t.view);
                                    }},
                      RoundTripCase{"an_nth_pass_over_one_without_points", [](CoreSession& t) {
                                        // Neither pass of the first measurement has a point when
                                        // the last start replaces it.
                                        startNthPass(t.state, t.view);
                                        startNextPass(t.state, t.view);
                                        startNthPass(t.state, t.view);
                                    }}));

using UndoAcrossPassesTest = CoreTest<>;

// End is a step like a captured point: undoing it removes the result lines and leaves the further
// pass with its three points, ready to be walked on.
TEST_F(UndoAcrossPassesTest, AfterEndTakesBackTheResultAndTheLastPassGoesOn) {
    walkTwoPasses(*this);
    const Lines log = view.shown().lines;
    finishMeasurement(state, view);
    undoStep(state, view);

    EXPECT_EQ(state.passMode, PassMode::NextPass);
    EXPECT_EQ(state.resultListed, 0);
    EXPECT_EQ(view.shown().lines, log);
    // The second of the pass's three points, (130, 100), lies inside its line, so it is red only
    // if the segments are drawn again.
    const WalkPoint vertex = state.points[1];
    EXPECT_EQ(view.pixelAt(vertex.x, vertex.y), kRed) << "the last pass's segments drawn again";
    clickAt(250, 230); // and the walk goes on from its last point
    EXPECT_EQ(state.pointCount, 4);
}

TEST_F(UndoAcrossPassesTest, AtTheStartOfAFurtherPassReturnsToTheEndOfThePassBefore) {
    startWalkAt("90", "3", 100, 100);
    clickAt(300, 100);
    clickAt(190, 300);
    // The pointer stays here through both steps, so the square snapped again after the undo can be
    // compared pixel for pixel.
    moveTo(400, 300);
    const MeasureState walked = state;
    const testing::ViewRecord shown = view.shown();
    startNextPass(state, view);
    undoStep(state, view);

    // Only the walks are compared: after the undo there is a step to redo, which the copied state
    // did not have.
    EXPECT_TRUE(sameWalk(state, walked));
    // The ruler goes back with the pass, from the further pass's 30 to 90.
    EXPECT_EQ(state.rulerLength(), 90);
    EXPECT_EQ(view.shown().lines, shown.lines);
    EXPECT_EQ(view.shown().picture, shown.picture);
}

TEST_F(UndoAcrossPassesTest, AnNthPassGivesBackTheMeasurementItSetAside) {
    walkTwoPasses(*this);
    // Leaving the first pass out of the fit gives the measurement a choice of its own, so the test
    // can tell whether that is set aside and given back along with the passes.
    includeInFit(state, 0, false);
    const MeasureState walked = state;
    startNthPass(state, view);
    ASSERT_EQ(state.finished.size(), 1u);
    EXPECT_EQ(state.finished[0].passes, walked.passes);
    EXPECT_EQ(state.finished[0].fitIncluded, walked.fitIncluded);
    EXPECT_TRUE(state.fitIncluded.empty()) << "the new measurement's choices are its own";

    undoStep(state, view);
    EXPECT_TRUE(state.finished.empty());
    EXPECT_TRUE(sameWalk(state, walked));
}

// The steps form one history across pass starts and End, and undo walks through it to the state
// before the first pass.
TEST_F(UndoAcrossPassesTest, StepByStepBackToTheStartOfTheProgram) {
    const MeasureState fresh = state;
    walkTwoPasses(*this);
    finishMeasurement(state, view);
    // End, 3 points, the further pass, 3 points and the n-th pass
    for (int step = 0; step < 9; ++step) {
        // Stops at the first missing step and names it, so a history that is too short does not
        // show up only as wrong end values.
        ASSERT_TRUE(canUndo(state)) << "step " << step;
        undoStep(state, view);
    }
    EXPECT_FALSE(canUndo(state));
    EXPECT_EQ(state.passMode, PassMode::Idle);
    EXPECT_TRUE(state.passes.empty());
    EXPECT_TRUE(view.shown().lines.empty());
    EXPECT_TRUE(view.showsNoMarks());
    EXPECT_EQ(state.pointCount, fresh.pointCount);
}

TEST_F(UndoAcrossPassesTest, ANewStepEndsWhatRedoCouldGiveBack) {
    walkTwoPasses(*this);
    undoStep(state, view);
    // A different third point takes the place of the one undone. Giving the old one back now would
    // put it after a point it was never walked from, so redo must do nothing.
    clickAt(150, 250);
    EXPECT_FALSE(canRedo(state));
    const MeasureState before = state;
    redoStep(state, view);
    EXPECT_TRUE(sameState(state, before));
}

// The ruler the walk steps with is the one the record keeps for the pass, whichever way
// the pass began: started, taken back and taken again, or given back by undoing End.
TEST_F(UndoAcrossPassesTest, EveryPassStepsWithTheRulerItsRecordHolds) {
    // Measures the steps actually walked, from the points and not from the record. The walk keeps
    // to row 400, where the steps are whole pixels; a slanted step is rounded, as from (130, 100)
    // to (136, 129), which is 29.6 for a ruler of 30.
    const auto stepsOf = [this] {
        std::vector<double> steps;
        for (int i = 1; i < state.pointCount; ++i) {
            const WalkPoint a = state.points[i - 1];
            const WalkPoint b = state.points[i];
            steps.push_back(std::hypot(b.x - a.x, b.y - a.y));
        }
        return steps;
    };
    // For a further pass, which needs its first point clicked. The pointer then goes one pixel to
    // the right of the last point, which is enough to set the direction; the length comes from the
    // ruler alone.
    const auto walkThreeSteps = [this] {
        clickAt(100, 400);
        for (int k = 0; k < 3; ++k) {
            moveTo(state.points[state.pointCount - 1].x + 1, 400);
            click();
        }
    };
    startWalkAt("100", "3", 100, 400);
    // The start has already set the first point, so only the three steps are walked here.
    for (int k = 0; k < 3; ++k) {
        moveTo(state.points[state.pointCount - 1].x + 1, 400);
        click();
    }
    startNextPass(state, view);
    // The second pass is taken back and given again before it is walked, so its steps use the
    // ruler that redo restored.
    undoStep(state, view);
    redoStep(state, view);
    walkThreeSteps();
    startNextPass(state, view);
    walkThreeSteps();
    finishMeasurement(state, view);
    // The first undo takes back End, the second the last point, and the redo returns that point.
    // The third pass again has four points, which makes three steps.
    undoStep(state, view);
    undoStep(state, view);
    redoStep(state, view);

    ASSERT_EQ(state.passes.size(), 3u);
    // Each ruler is the one before divided by 3 in whole pixels: 100 to 33, then 33 to 11.
    const std::vector<int> rulers{100, 33, 11};
    for (std::size_t k = 0; k < rulers.size(); ++k) {
        EXPECT_EQ(state.passes[k].ruler, rulers[k]) << "pass " << k + 1;
    }
    EXPECT_EQ(state.rulerLength(), 11);
    EXPECT_EQ(stepsOf(), std::vector<double>(3, 11.0)) << "the last pass steps as recorded";
    // One more point shows that the walk also goes on with 11, and does not only hold old points
    // spaced by it.
    clickAt(400, 400);
    EXPECT_EQ(state.points[state.pointCount - 1].x - state.points[state.pointCount - 2].x, 11);
}

// Mis-clicks taken back leave the picture as a clean walk leaves it, even where a
// wrong segment crossed an earlier one.
TEST(UndoneWalkTest, LooksLikeTheSameWalkClickedCleanly) {
    const auto walkCleanly = [](CoreSession& t) {
        t.startWalkAt("100", "3", 100, 100);
        t.clickAt(200, 100);
        t.clickAt(200, 300);
        t.clickAt(100, 300);
        t.clickAt(300, 400);
    };
    // Two sessions are needed side by side, each with its own state and view, so this is a plain
    // TEST without the fixture.
    CoreSession clean;
    walkCleanly(clean);
    clean.moveTo(400, 250);

    CoreSession erring;
    erring.startWalkAt("100", "3", 100, 100);
    erring.clickAt(200, 100);
    // The wrong segment starts at (200, 100), a pixel that also belongs to the first segment.
    // Taking it back must leave that pixel red.
    erring.clickAt(100, 250); // a wrong step back across the first segment
    undoStep(erring.state, erring.view);
    erring.clickAt(200, 300);
    erring.clickAt(300, 250);
    erring.clickAt(300, 300); // two wrong steps
    undoStep(erring.state, erring.view);
    undoStep(erring.state, erring.view);
    erring.clickAt(100, 300);
    erring.clickAt(300, 400);
    // The same last pointer position as in the clean walk, so the squares coincide and whole
    // pictures can be compared.
    erring.moveTo(400, 250);

    EXPECT_EQ(erring.view.shown().picture, clean.view.shown().picture);
    EXPECT_EQ(erring.view.shown().lines, clean.view.shown().lines);
    EXPECT_EQ(erring.state.passes, clean.state.passes);
}

// A walk never goes on over another picture: the one it was walked on goes with it.
struct PictureChangeCase {
    const char* name;
    std::function<void(CoreSession&)> walk;
    PassMode modeAfter;
    std::size_t finishedAfter;
};

void PrintTo(const PictureChangeCase& c, std::ostream* out) {
    *out << c.name;
}

class PictureChangeTest : public CoreTest<::testing::TestWithParam<PictureChangeCase>> {};

TEST_P(PictureChangeTest, SetsAWalkedMeasurementAside) {
    pictureLoaded(state, view, {"a.png", 900, 700}, {0, 0, 1});
    GetParam().walk(*this);
    // Copied before the load, which may empty the passes in use.
    const std::vector<PassRecord> walked = state.passes;
    const PictureView zoomed{100, 50, 0.5};
    pictureLoaded(state, view, {"b.png", 900, 700}, zoomed);

    EXPECT_EQ(state.passMode, GetParam().modeAfter);
    ASSERT_EQ(state.finished.size(), GetParam().finishedAfter);
    if (GetParam().finishedAfter == 1) {
        EXPECT_EQ(state.finished[0].passes, walked);
        // The measurement set aside keeps the picture and view it was walked on, even though the
        // state already shows the new ones.
        EXPECT_EQ(state.finished[0].picture, (MeasuredPicture{"a.png", 900, 700}));
        EXPECT_EQ(state.finished[0].view, (PictureView{0, 0, 1}));
        EXPECT_EQ(state.pointCount, 0);
    } else {
        // Without points nothing is tied to the old picture, so the begun pass stays as it is.
        EXPECT_EQ(state.passes, walked);
    }
    EXPECT_EQ(state.view, zoomed);
    // This holds in every case, even when the begun pass stays: no step from before the load can
    // be taken back over the new picture.
    EXPECT_FALSE(canUndo(state));
}

// A walk broken off in its further pass comes back as an n-th pass, since the new picture needs a
// new measurement. After End the mode stays idle, and the measurement is still set aside once.
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureChangeTest,
    ::testing::Values(PictureChangeCase{"walking", [](CoreSession& t) { walkTwoPasses(t); },
                                        PassMode::NthPass, 1},
                      PictureChangeCase{"after_end",
                                        [](CoreSession& t) {
                                            walkTwoPasses(t);
                                            finishMeasurement(t.state, t.view);
                                        },
                                        PassMode::Idle, 1},
                      PictureChangeCase{"before_the_first_point",
                                        [](CoreSession& t) { startNthPass(t.state, t.view); },
                                        PassMode::NthPass, 0}));

} // namespace
} // namespace ravnalo

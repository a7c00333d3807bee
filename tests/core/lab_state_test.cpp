// A lab taken from the state and opened again: every measurement comes back as it was, and
// the walk goes on from where it stood exactly as it would have gone on; a lab no walk could
// leave is refused before it reaches the state.

#include "core/walk/dimension_estimate.h"
#include "core/walk/divider_walk.h"
#include "core/walk/lab_state.h"
#include "core/walk/measurement_record.h"
#include "core/walk/measurements.h"
#include "core/walk/scale_clicks.h"
#include "core/walk/walk_history.h"
#include "core/walk/walk_points.h"
#include "tests/support/core_test.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace ravnalo {
namespace {

using testing::CoreSession;

// The file's name is the sole thing taken from the picture, so a.png shown under revisions 3 and 5
// gets the same origin both times. The size and revision must reach the lab another way.
PictureOrigin fileOrigin(const MeasuredPicture& picture) {
    PictureOrigin origin;
    origin.kind = PictureOrigin::Kind::File;
    origin.file = LabFile{picture.fileName, 1234, std::string(64, 'a')};
    return origin;
}

// Loading a picture while a walk stands sets that walk aside as a finished measurement, which the
// revision test below uses to build its list.
void showPicture(CoreSession& s, const MeasuredPicture& picture, const PictureView& view) {
    pictureLoaded(s.state, s.view, picture, view);
}

// The walk runs on a session that already shows obala.png, and it may load another picture itself,
// so the test reads the picture back from the state afterwards.
struct Stand {
    const char* name;
    std::function<void(CoreSession&)> walk;
};

// googletest finds this overload through the argument's namespace and prints the name when a case
// fails, instead of the object's bytes.
void PrintTo(const Stand& stand, std::ostream* out) {
    *out << stand.name;
}

// Where a walk may stand when it is saved.
std::vector<Stand> stands() {
    return {
        {"n-th pass with points",
         [](CoreSession& s) {
             // The start click is the pass's first point, and walkAlong brings the pass to 4
             // points in all: x = 30, 120, 210 and 300, so N = 3.
             s.startWalkAt("90", "3", 30, 100);
             s.walkAlong(4, 100);
         }},
        {"further pass awaiting its first point",
         [](CoreSession& s) {
             s.startWalkAt("90", "3", 30, 100);
             s.walkAlong(4, 100);
             // The new pass is already in the list with ruler 90 / 3 = 30 but holds no point, the
             // one stand where awaitingFirstPoint has to survive the lab.
             startNextPass(s.state, s.view);
         }},
        {"after End, with a tick off and a scale",
         [](CoreSession& s) {
             s.startWalkAt("90", "3", 30, 100);
             s.walkAlong(4, 100);
             startNextPass(s.state, s.view);
             s.walkAlong(9, 200);
             // Passes are indexed from 0, so this takes the ruler 90 pass out of the fit and
             // leaves the ruler 30 pass, with its 9 points and 8 segments, as the one ticked.
             includeInFit(s.state, 0, false);
             setMapScale(s.state, MapScale{12.5, true});
             finishMeasurement(s.state, s.view);
         }},
        {"earlier measurements and a trace",
         [](CoreSession& s) {
             s.startWalkAt("90", "3", 30, 100);
             s.walkAlong(3, 100);
             // Starting again while a walk stands moves the ruler 90 measurement to the finished
             // ones, and this one becomes the current.
             s.startWalkAt("60", "2", 40, 300);
             s.walkAlong(5, 300);
             // The trace arrives between two passes and has fractional coordinates. It is compared
             // with == later, so a lab that rounded them would fail.
             setTrace(s.state, TracedLine{{{1.5, 2}, {300, 40.25}, {500, 400}}, true});
             startNextPass(s.state, s.view);
             s.walkAlong(6, 350);
         }},
        {"a pass begun on a reduced view",
         [](CoreSession& s) {
             // At scale 2 an area pixel covers two picture pixels: the click at (30, 100) lands on
             // (1200 + 60, 800 + 200) = (1260, 1000), and ruler 50 spans 100 picture pixels.
             showPicture(s, MeasuredPicture{"velika.png", 6000, 4000, 7},
                         PictureView{1200, 800, 2.0, {}});
             s.startWalkAt("50", "3", 30, 100);
             s.walkAlong(5, 100);
         }},
    };
}

class LabStateTest : public ::testing::TestWithParam<Stand> {};

// Two sessions are compared: the one that was walked, and a fresh one that gets the same picture
// and view and then the lab. State is compared first, then both are driven through the same input,
// which would expose a difference that the field checks do not look at.
TEST_P(LabStateTest, AReopenedLabGoesOnAsTheWalkWouldHave) {
    CoreSession original;
    showPicture(original, MeasuredPicture{"obala.png", 2000, 1500, 3}, PictureView{});
    GetParam().walk(original);
    const LabContents lab = labOf(original.state, original.view, fileOrigin);
    // An empty text means the lab is accepted. The assertion stops the test here, since opening a
    // refused lab would make the later checks meaningless.
    ASSERT_EQ(labProblem(lab), "");
    // The lab's record reads as the state's.
    const std::vector<MeasurementParts> parts = labMeasurements(lab);
    const std::vector<MeasurementParts> state = allMeasurements(original.state);
    // The loop indexes both lists by i, so unequal sizes must end the test before it.
    ASSERT_EQ(parts.size(), state.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(parts[i].twoPass.dimension, state[i].twoPass.dimension) << i;
        EXPECT_EQ(parts[i].twoPass.segmentsN1, state[i].twoPass.segmentsN1) << i;
        EXPECT_EQ(parts[i].ended, state[i].ended) << i;
        EXPECT_EQ(parts[i].passes, state[i].passes) << i;
    }

    CoreSession reopened;
    // The picture has to be shown before openLab, because the lab is matched against the one on
    // screen. It comes from the original's state, not from obala.png, as one stand has loaded
    // velika.png.
    showPicture(reopened, original.state.picture, original.state.view);
    ASSERT_TRUE(fitsShownPicture(lab, reopened.state.picture));
    openLab(reopened.state, reopened.view, lab);

    // These are references to the live states, so the comparisons after the extra clicks see the
    // continued walks, not a snapshot from here.
    const MeasureState& a = original.state;
    const MeasureState& b = reopened.state;
    ASSERT_EQ(b.finished.size(), a.finished.size());
    for (std::size_t i = 0; i < a.finished.size(); ++i) {
        EXPECT_EQ(b.finished[i].passes, a.finished[i].passes);
        EXPECT_EQ(b.finished[i].twoPass, a.finished[i].twoPass);
        EXPECT_EQ(b.finished[i].fitIncluded, a.finished[i].fitIncluded);
        EXPECT_EQ(b.finished[i].trace, a.finished[i].trace);
    }
    EXPECT_EQ(b.passes, a.passes);
    EXPECT_EQ(b.fitIncluded, a.fitIncluded);
    EXPECT_EQ(b.scale, a.scale);
    EXPECT_EQ(b.trace, a.trace);
    EXPECT_EQ(b.passMode, a.passMode);
    EXPECT_EQ(b.awaitingFirstPoint, a.awaitingFirstPoint);
    EXPECT_EQ(b.countN, a.countN);
    EXPECT_EQ(b.countN1, a.countN1);
    EXPECT_EQ(b.resultListed, a.resultListed);
    EXPECT_EQ(b.pointCount, a.pointCount);
    EXPECT_TRUE(pointsAgree(b));
    EXPECT_EQ(reopened.view.shown().lines, original.view.shown().lines);
    EXPECT_FALSE(canUndo(b)) << "undo starts afresh";

    // The same moves and clicks from here on give the same walk and the same record.
    for (CoreSession* s : {&original, &reopened}) {
        s->moveTo(600, 50);
        s->click();
        s->moveTo(20, 460);
        s->click();
        // The next ruler is derived from the restored ruler and S, for instance 90 / 3 = 30 in the
        // first stand, so losing either would show in the passes.
        startNextPass(s->state, s->view);
        s->walkAlong(3, 420);
        finishMeasurement(s->state, s->view);
    }
    EXPECT_EQ(b.passes, a.passes);
    EXPECT_EQ(b.countN, a.countN);
    EXPECT_EQ(b.countN1, a.countN1);
    EXPECT_EQ(reopened.view.shown().lines, original.view.shown().lines);
}

INSTANTIATE_TEST_SUITE_P(Stands, LabStateTest, ::testing::ValuesIn(stands()),
                         [](const ::testing::TestParamInfo<Stand>& info) {
                             // googletest accepts just letters, digits and underscores here, so
                             // "n-th pass with points" becomes "n_th_pass_with_points". Names must
                             // stay distinct after this replacement.
                             std::string name;
                             for (const char c : std::string(info.param.name)) {
                                 // std::isalnum is undefined for a negative char, hence the cast
                                 // to unsigned char first.
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

// The finished list comes out as a.png, b.png, a.png, taken under revisions 3, 4 and 5. Reopened
// over a.png at revision 1, the first and third must equal the shown picture although neither was
// saved with that revision.
TEST(LabState, FinishedMeasurementsOnThePictureShownShareItsRevision) {
    CoreSession s;
    showPicture(s, MeasuredPicture{"a.png", 800, 600, 3}, PictureView{});
    s.startWalkAt("90", "3", 30, 100);
    s.walkAlong(3, 100);
    showPicture(s, MeasuredPicture{"b.png", 700, 500, 4}, PictureView{});
    s.startWalkAt("90", "3", 30, 100);
    s.walkAlong(3, 100);
    showPicture(s, MeasuredPicture{"a.png", 800, 600, 5}, PictureView{});
    s.startWalkAt("90", "3", 30, 100);
    s.walkAlong(3, 100);
    // This restart on the same picture pushes the third walk into the finished list. Without it
    // that walk would still be the current one and the size would be 2.
    s.startWalkAt("90", "3", 30, 200);
    const LabContents lab = labOf(s.state, s.view, fileOrigin);

    CoreSession reopened;
    showPicture(reopened, MeasuredPicture{"a.png", 800, 600, 1}, PictureView{});
    openLab(reopened.state, reopened.view, lab);
    ASSERT_EQ(reopened.state.finished.size(), 3u);
    EXPECT_EQ(reopened.state.finished[0].picture, reopened.state.picture);
    EXPECT_EQ(reopened.state.finished[2].picture, reopened.state.picture);
    EXPECT_NE(reopened.state.finished[1].picture, reopened.state.picture);
    // A picture that is not on screen gets a revision from kLabRevisionBase upwards, which keeps
    // it apart from the shown one at revision 1.
    EXPECT_GE(reopened.state.finished[1].picture.revision, kLabRevisionBase);
}

struct Hostile {
    const char* name;
    std::function<void(LabContents&)> spoil;
};

TEST(LabState, ALabNoWalkCouldLeaveIsRefused) {
    CoreSession s;
    s.startWalkAt("90", "3", 30, 100);
    s.walkAlong(4, 100);
    const LabContents good = labOf(s.state, s.view, fileOrigin);
    // This is the control: if the unspoiled lab were refused, every case below would pass whatever
    // its change did.
    ASSERT_EQ(labProblem(good), "");
    const std::vector<Hostile> cases = {
        {"a running pass without a pass",
         [](LabContents& lab) { lab.current.record.passes.clear(); }},
        {"a first point awaited by a pass with points",
         [](LabContents& lab) { lab.walk.awaitingFirstPoint = true; }},
        {"a first point awaited while idle",
         [](LabContents& lab) {
             lab.walk.passMode = PassMode::Idle;
             lab.walk.awaitingFirstPoint = true;
         }},
        {"a mode that is none",
         [](LabContents& lab) { lab.walk.passMode = static_cast<PassMode>(7); }},
        {"End's result while a pass runs", [](LabContents& lab) { lab.walk.resultListed = true; }},
        {"a negative count", [](LabContents& lab) { lab.walk.countN = -1; }},
        {"1001 passes",
         [](LabContents& lab) {
             // resize keeps the one walked pass and appends 1000 copies of a one-point pass.
             lab.current.record.passes.resize(1001, PassRecord{10, {{1, 1}}, 1});
         }},
        {"32768 points",
         [](LabContents& lab) {
             lab.current.record.passes.back().points.resize(32768, PicturePixel{1, 2});
         }},
        {"a pass scale of 0", [](LabContents& lab) { lab.current.record.passes[0].scale = 0; }},
        {"a view of no area", [](LabContents& lab) { lab.current.record.view.area.width = 0; }},
        {"a view scale that is no number",
         [](LabContents& lab) { lab.current.record.view.scale = std::nan(""); }},
        {"a negative metre",
         [](LabContents& lab) {
             lab.current.record.scale = MapScale{-1, true};
         }},
        {"a trace point that is no number",
         [](LabContents& lab) {
             // The bad value sits in the second point, so looking at the first alone does not find
             // it. NaN compares false with everything, so a plain "less than" test would let it
             // through.
             lab.current.record.trace = TracedLine{{{1, 2}, {std::nan(""), 3}}, false};
         }},
        {"a picture of one side",
         [](LabContents& lab) {
             // The good lab was walked with no picture loaded and is accepted, so a missing
             // picture is allowed, but one with a width of 10 and no height is not.
             lab.current.record.picture.width = 10;
             lab.current.record.picture.height = 0;
         }},
        {"a finished measurement's count",
         [](LabContents& lab) {
             // The good lab has no finished measurement, so this case adds one: the check has to
             // cover that list as well as the current record.
             LabMeasurement m;
             m.record.twoPass.pointsN = -5;
             lab.finished.push_back(m);
         }},
    };
    for (const Hostile& hostile : cases) {
        // Each case spoils its own copy, so changes do not pile up. Any non-empty text counts as a
        // refusal, whatever its wording.
        LabContents lab = good;
        hostile.spoil(lab);
        EXPECT_NE(labProblem(lab), "") << hostile.name;
    }
}

} // namespace
} // namespace ravnalo

// The news each step leaves of what it changed of the record: exactly the passes, the ticks
// or everything, so that a view that redraws only what the news names shows the record.

#include "core/walk/dimension_estimate.h"
#include "core/walk/divider_walk.h"
#include "core/walk/measurement_record.h"
#include "core/walk/measurements.h"
#include "core/walk/scale_clicks.h"
#include "core/walk/walk_history.h"
#include "tests/support/core_test.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace ravnalo {
namespace {

using testing::CoreSession;

// Marks an index field that names no pass or tick. It can't be 0, since 0 names the first pass.
constexpr std::size_t kNone = RecordChange::kNone;

// One step and the news expected of it alone. The fields are checked separately, so a step that
// reports everything can still name passes, as a new measurement does with passesFrom 0.
struct ChangeCase {
    const char* name;
    // Two passes of 90 and 30 px, of 3 and 2 points, the second running; then the step.
    std::function<void(CoreSession&)> step;
    bool everything;
    // First pass that differs, those before it being untouched: 1 after a click in the second
    // pass. It may equal the number of passes left: undoing a third pass gives 2 while passes 0
    // and 1 remain.
    std::size_t passesFrom;
    // Both ends belong to the range: ticks on passes 1 and 0 give 0 to 1, a tick on pass 0 alone
    // gives 0 to 0.
    std::size_t ticksFrom;
    std::size_t ticksTo;
};

void PrintTo(const ChangeCase& c, std::ostream* out) {
    *out << c.name;
}

class RecordNews : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(RecordNews, NamesExactlyWhatTheStepChanged) {
    const ChangeCase& c = GetParam();
    CoreSession s;
    s.startWalkAt("90", "3", 100, 100);
    s.clickAt(200, 100);
    s.clickAt(300, 100);
    startNextPass(s.state, s.view);
    s.clickAt(100, 200);
    s.clickAt(140, 200);
    ASSERT_EQ(s.state.passes.size(), 2u);
    // Discards the news of the setup's own clicks and passes. News gathers until it is taken, so
    // it would otherwise be counted as the step's.
    takeRecordChange(s.state);

    c.step(s);
    const RecordChange news = takeRecordChange(s.state);
    EXPECT_EQ(news.everything, c.everything);
    EXPECT_EQ(news.passesFrom, c.passesFrom);
    EXPECT_EQ(news.ticksFrom, c.ticksFrom);
    // Without ticks there is no range to compare, and the 0 in the table is only a filler.
    if (c.ticksFrom != kNone) {
        EXPECT_EQ(news.ticksTo, c.ticksTo);
    }
    // Taking must also clear: a second take with no step in between has to come back empty.
    EXPECT_TRUE(takeRecordChange(s.state).empty()) << "the news was not taken";
}

INSTANTIATE_TEST_SUITE_P(
    Steps, RecordNews,
    ::testing::Values(
        ChangeCase{"a_capture", [](CoreSession& s) { s.clickAt(180, 200); }, false, 1, kNone, 0},
        ChangeCase{"a_pointer_move", [](CoreSession& s) { s.moveTo(300, 300); }, false, kNone,
                   kNone, 0},
        ChangeCase{"undo_of_a_capture", [](CoreSession& s) { undoStep(s.state, s.view); }, false, 1,
                   kNone, 0},
        ChangeCase{"redo_of_a_capture",
                   [](CoreSession& s) {
                       undoStep(s.state, s.view);
                       takeRecordChange(s.state);
                       redoStep(s.state, s.view);
                   },
                   false, 1, kNone, 0},
        ChangeCase{"a_further_pass", [](CoreSession& s) { startNextPass(s.state, s.view); }, false,
                   2, kNone, 0},
        ChangeCase{"undo_of_a_further_pass",
                   [](CoreSession& s) {
                       startNextPass(s.state, s.view);
                       takeRecordChange(s.state);
                       undoStep(s.state, s.view);
                   },
                   false, 2, kNone, 0},
        ChangeCase{"ticks_of_two_passes",
                   [](CoreSession& s) {
                       // The later pass goes first, so the range has to grow downwards, from 1 to
                       // 1 into 0 to 1.
                       includeInFit(s.state, 1, false);
                       includeInFit(s.state, 0, false);
                   },
                   false, kNone, 0, 1},
        // The user's first word on a pass is news (a band known later must not overrule it);
        // the same word again is none.
        ChangeCase{"a_first_tick_in", [](CoreSession& s) { includeInFit(s.state, 0, true); }, false,
                   kNone, 0, 0},
        ChangeCase{"a_tick_that_changes_nothing",
                   [](CoreSession& s) {
                       includeInFit(s.state, 0, true);
                       // The first word on pass 0 is news itself, 0 to 0, and has to be gone
                       // before the repeat is judged.
                       takeRecordChange(s.state);
                       includeInFit(s.state, 0, true);
                   },
                   false, kNone, kNone, 0},
        ChangeCase{"end", [](CoreSession& s) { finishMeasurement(s.state, s.view); }, false, kNone,
                   kNone, 0},
        ChangeCase{"a_new_measurement", [](CoreSession& s) { startNthPass(s.state, s.view); }, true,
                   0, kNone, 0},
        ChangeCase{"undo_of_a_new_measurement",
                   [](CoreSession& s) {
                       startNthPass(s.state, s.view);
                       // Taken here so that only the undo is judged: the start reports passesFrom
                       // 0, the undo must report kNone beside everything.
                       takeRecordChange(s.state);
                       undoStep(s.state, s.view);
                   },
                   true, kNone, kNone, 0},
        ChangeCase{"a_scale",
                   [](CoreSession& s) {
                       setMapScale(s.state, MapScale{2.5, true});
                   },
                   true, kNone, kNone, 0},
        ChangeCase{"the_same_scale_again",
                   [](CoreSession& s) { setMapScale(s.state, std::nullopt); }, false, kNone, kNone,
                   0},
        ChangeCase{"a_trace",
                   [](CoreSession& s) {
                       setTrace(s.state, TracedLine{{{0, 0}, {10, 10}}, false});
                   },
                   true, kNone, kNone, 0},
        // the walk goes on, its passes as they were; the record names the view it shows
        ChangeCase{"another_view",
                   [](CoreSession& s) {
                       // Passes the picture already in the state, so that the view is the only
                       // thing that differs.
                       pictureLoaded(s.state, s.view, s.state.picture, PictureView{0, 0, 2});
                   },
                   true, kNone, kNone, 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace ravnalo

#pragma once
// A fresh measurement state after the window's load, over an in-memory
// patterned picture, with the pointer and click gestures a user makes.

#include "core/walk/Module1.h"
#include "core/walk/divider_walk.h"
#include "tests/support/memory_view.h"
#include "tests/support/state_match.h"

#include <gtest/gtest.h>

#include <string_view>

namespace ravnalo::testing {

// The state, the view and the gestures, apart from any fixture, so that a table of
// cases can hold gestures as functions of it and a test can run a second session.
struct CoreSession {
    CoreSession() { resetState(state); }

    void moveTo(double x, double y) { pointerMoved(state, view, x, y); }
    void click() { pictureClicked(state, view); }
    void clickAt(double x, double y) {
        moveTo(x, y);
        click();
    }
    // An n-th pass with these entries whose first point is (x, y).
    void startWalkAt(const char* ruler, const char* ratio, double x, double y) {
        view.ruler = ruler;
        view.ratio = ratio;
        startNthPass(state, view);
        clickAt(x, y);
    }
    // The operation reports problem once and changes nothing else, on screen or in the state.
    template <typename Operation>
    void expectRefused(std::string_view problem, Operation operation) {
        const MeasureState before = state;
        ViewRecord expectedView = view.shown();
        expectedView.problems.emplace_back(problem);
        operation();
        EXPECT_EQ(view.shown().problems, expectedView.problems);
        EXPECT_EQ(view.shown(), expectedView);
        EXPECT_TRUE(sameState(state, before));
    }

    MemoryView view = MemoryView::patterned();
    MeasureState state{};
};

template <typename Base = ::testing::Test> class CoreTest : public Base, public CoreSession {};

} // namespace ravnalo::testing

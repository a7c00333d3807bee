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
    // Points of the running pass clicked along row y a ruler apart, turning back at the
    // area's edges, until the pass has `points`; its first at x when it has none yet.
    void walkAlong(int points, double y, double x = 20) {
        if (state.pointCount == 0) {
            clickAt(x, y);
        }
        int step = state.passes.back().ruler;
        while (state.pointCount < points) {
            const WalkPoint last = state.points[static_cast<std::size_t>(state.pointCount) - 1];
            if (last.x + step < 0 || last.x + step >= kAreaWidth) {
                step = -step;
            }
            const int before = state.pointCount;
            clickAt(last.x + step, y);
            if (state.pointCount == before) {
                ADD_FAILURE() << "a click along row " << y << " captured no point";
                return;
            }
        }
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

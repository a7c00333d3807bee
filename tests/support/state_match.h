/*
 * Compares two measurement states for GoogleTest and, when they differ, builds a message that
 * names the differences. sameState lets operator== decide and goes through the fields afterwards
 * just for the text, so the verdict does not depend on the list of names. sameWalk empties the
 * undo and redo records in its own copies and hands those to sameState.
 */
#pragma once
// Two measurement states compared whole, naming what differs when they do.

#include "core/walk/Module1.h"

#include <gtest/gtest.h>

#include <sstream>

namespace ravnalo::testing {

inline ::testing::AssertionResult sameState(const MeasureState& a, const MeasureState& b) {
    if (a == b) {
        return ::testing::AssertionSuccess();
    }
    // Only the message needs the fields by name; equality above covers every field.
    std::ostringstream diff;
    // Adds nothing for equal values, so the message holds just the differences: a pointCount of 2
    // against 3 gives " pointCount 2 vs 3;".
    const auto field = [&diff](const char* name, long long x, long long y) {
        if (x != y) {
            diff << ' ' << name << ' ' << x << " vs " << y << ';';
        }
    };
    field("pointerX", a.pointerX, b.pointerX);
    field("pointerY", a.pointerY, b.pointerY);
    field("prevMarkerX", a.prevMarkerX, b.prevMarkerX);
    field("prevMarkerY", a.prevMarkerY, b.prevMarkerY);
    field("markerX", a.markerX, b.markerX);
    field("markerY", a.markerY, b.markerY);
    // Runs over the whole table and not just up to pointCount, so a point left behind in an unused
    // slot is named too.
    for (int i = 0; i < kPointCapacity; ++i) {
        if (a.points[i] != b.points[i]) {
            diff << " points[" << i << "] (" << a.points[i].x << ", " << a.points[i].y << ") vs ("
                 << b.points[i].x << ", " << b.points[i].y << ");";
        }
    }
    field("pointCount", a.pointCount, b.pointCount);
    field("awaitingFirstPoint", a.awaitingFirstPoint, b.awaitingFirstPoint);
    field("passMode", static_cast<int>(a.passMode), static_cast<int>(b.passMode));
    field("ratioS", a.ratioS, b.ratioS);
    field("countN", a.countN, b.countN);
    field("countN1", a.countN1, b.countN1);
    field("rulerLength", a.rulerLength(), b.rulerLength());
    if (a.backdrop != b.backdrop) {
        diff << " backdrop;";
    }
    field("distanceArmed", a.distanceArmed, b.distanceArmed);
    field("originSet", a.originSet, b.originSet);
    field("originX", a.originX, b.originX);
    field("originY", a.originY, b.originY);
    field("markerFromLastPoint", a.markerFromLastPoint, b.markerFromLastPoint);
    if (a.passes != b.passes) {
        diff << " passes (" << a.passes.size() << " vs " << b.passes.size() << ");";
    }
    field("resultListed", a.resultListed, b.resultListed);
    if (a.entryNote != b.entryNote) {
        diff << " entryNote \"" << a.entryNote << "\" vs \"" << b.entryNote << "\";";
    }
    if (a.picture != b.picture || a.view != b.view) {
        diff << " picture or view;";
    }
    // Length and contents are reported apart: lists of 2 and 3 entries give both texts, two lists
    // of 3 that differ inside give just the second.
    field("finished", static_cast<long long>(a.finished.size()),
          static_cast<long long>(b.finished.size()));
    if (a.finished != b.finished) {
        diff << " finished measurements;";
    }
    field("history", static_cast<long long>(a.history.size()),
          static_cast<long long>(b.history.size()));
    if (a.history != b.history) {
        diff << " history steps;";
    }
    field("undone", static_cast<long long>(a.undone.size()),
          static_cast<long long>(b.undone.size()));
    if (a.undone != b.undone) {
        diff << " undone steps;";
    }
    return ::testing::AssertionFailure() << "states differ:" << diff.str();
}

// The same for the walk alone: what undo and redo remember is left out.
inline ::testing::AssertionResult sameWalk(MeasureState a, MeasureState b) {
    // Pointers, because a list of the states themselves would hold copies. a and b are passed by
    // value, so the caller's states keep their history.
    for (MeasureState* s : {&a, &b}) {
        s->history.clear();
        s->undone.clear();
    }
    return sameState(a, b);
}

} // namespace ravnalo::testing

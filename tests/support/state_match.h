#pragma once
// Field-by-field comparison of two measurement states, naming what differs.

#include "core/Module1.h"

#include <gtest/gtest.h>

#include <sstream>

namespace ravnalo::testing {

inline ::testing::AssertionResult sameState(const MeasureState& a, const MeasureState& b) {
    std::ostringstream diff;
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
    for (int i = 0; i < kPointCapacity; ++i) {
        if (a.points[i].x != b.points[i].x || a.points[i].y != b.points[i].y) {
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
    field("rulerLength", a.rulerLength, b.rulerLength);
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            if (a.backdrop[i][j] != b.backdrop[i][j]) {
                diff << " backdrop[" << i << "][" << j << "] " << a.backdrop[i][j] << " vs "
                     << b.backdrop[i][j] << ';';
            }
        }
    }
    field("distanceArmed", a.distanceArmed, b.distanceArmed);
    field("originSet", a.originSet, b.originSet);
    field("originX", a.originX, b.originX);
    field("originY", a.originY, b.originY);
    if (diff.str().empty()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "states differ:" << diff.str();
}

} // namespace ravnalo::testing

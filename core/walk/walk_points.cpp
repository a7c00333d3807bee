/*
 * Keeps a walk's points in two forms that have to change together: the record, passes in picture
 * pixels, and a fixed table of the last pass in area pixels, derived from the record through the
 * view. pointCount counts the record's points, so it may run past the table's end, and table slots
 * not in use stay (0, 0). Each change to the record also reports from which pass on it changed.
 * After the view changes, showOnView derives the table, marker and origin again.
 */
#include "core/walk/walk_points.h"

#include <algorithm>

namespace ravnalo {

namespace {

// The table holds the running pass's points and (0, 0) past them.
void emptyTable(MeasureState& state) {
    // The count may exceed the table, hence the clamp. Only the used slots are zeroed, so
    // pointCount must still be the count the table was filled with.
    const int used = std::clamp<int>(state.pointCount, 0, kPointCapacity);
    std::fill_n(state.points.begin(), used, WalkPoint{0, 0});
    state.pointCount = 0;
}

// The table from the record's last pass, as far as it reaches.
void loadTable(MeasureState& state) {
    emptyTable(state);
    if (state.passes.empty()) {
        return;
    }
    const std::vector<PicturePixel>& recorded = state.passes.back().points;
    const std::size_t shown = std::min<std::size_t>(recorded.size(), kPointCapacity);
    for (std::size_t i = 0; i < shown; ++i) {
        state.points[i] = areaPixelOf(state.view, recorded[i]);
    }
    // Counts the points past the table too, up to what a pass may hold.
    state.pointCount =
        static_cast<std::int16_t>(std::min<std::size_t>(recorded.size(), kPassPointCapacity));
}

// The running or last pass changed, or went.
void lastPassChanged(MeasureState& state) {
    // With three passes the change is reported from index 2, with none from 0.
    state.recordChange.passesChangedFrom(state.passes.empty() ? 0 : state.passes.size() - 1);
}

} // namespace

// Drops every recorded pass, so a caller that wants them kept sets them aside first, as redo does
// with archiveMeasurement.
void beginMeasurement(MeasureState& state, PassRecord pass) {
    emptyTable(state);
    pass.points.clear();
    state.passes.assign(1, std::move(pass));
    state.recordChange.passesChangedFrom(0);
}

void beginNextPass(MeasureState& state, PassRecord pass) {
    emptyTable(state);
    pass.points.clear();
    state.passes.push_back(std::move(pass));
    lastPassChanged(state);
}

void clearPassPoints(MeasureState& state) {
    if (!state.passes.empty()) {
        state.passes.back().points.clear();
    }
    emptyTable(state);
    lastPassChanged(state);
}

bool appendPoint(MeasureState& state, PicturePixel point) {
    // A full or missing pass refuses the point before anything changes, so table, record and count
    // stay in step.
    if (state.pointCount < 0 || state.pointCount >= kPassPointCapacity || state.passes.empty()) {
        return false;
    }
    if (state.pointCount < kPointCapacity) {
        state.points[static_cast<std::size_t>(state.pointCount)] = areaPixelOf(state.view, point);
    }
    state.passes.back().points.push_back(point);
    ++state.pointCount;
    lastPassChanged(state);
    return true;
}

bool removeLastPoint(MeasureState& state) {
    if (state.pointCount <= 0) {
        return false;
    }
    // Lowered first, so that the count becomes the index of the point that goes: of 5 points, slot
    // 4 is zeroed.
    --state.pointCount;
    if (state.pointCount < kPointCapacity) {
        state.points[static_cast<std::size_t>(state.pointCount)] = WalkPoint{0, 0};
    }
    if (!state.passes.empty() && !state.passes.back().points.empty()) {
        state.passes.back().points.pop_back();
    }
    lastPassChanged(state);
    return true;
}

void dropLastPass(MeasureState& state) {
    if (!state.passes.empty()) {
        state.passes.pop_back();
    }
    // After the pop the size is the index of the pass that went: three passes less one report from
    // 2.
    state.recordChange.passesChangedFrom(state.passes.size());
    loadTable(state);
}

void restorePasses(MeasureState& state, std::vector<PassRecord> passes) {
    state.passes = std::move(passes);
    // Back from among the finished ones, with its ticks, or the passes a new one replaced.
    state.recordChange.everythingChanged();
    loadTable(state);
}

void clearMeasurement(MeasureState& state) {
    state.points.fill(WalkPoint{0, 0});
    state.pointCount = 0;
    state.passes.clear();
    state.recordChange.everythingChanged();
}

PicturePixel lastPoint(const MeasureState& state) {
    if (state.passes.empty() || state.passes.back().points.empty()) {
        // Also what a point on that pixel gives, so undo and the following view look at pointCount
        // first.
        return PicturePixel{0, 0};
    }
    return state.passes.back().points.back();
}

WalkPoint shownPoint(const MeasureState& state, int i) {
    // i has to lie between 0 and pointCount - 1; past the table the area pixel is worked out from
    // the record on each call.
    if (i < kPointCapacity) {
        return state.points[static_cast<std::size_t>(i)];
    }
    return areaPixelOf(state.view, state.passes.back().points[static_cast<std::size_t>(i)]);
}

// The picture pixel is what is kept; the area pixel is derived from it and holds only for the view
// shown now.
void placeMarker(MeasureState& state, PicturePixel marker) {
    state.marker = marker;
    const WalkPoint shown = areaPixelOf(state.view, marker);
    state.markerX = shown.x;
    state.markerY = shown.y;
}

void placeOrigin(MeasureState& state, PicturePixel origin) {
    state.origin = origin;
    const WalkPoint shown = areaPixelOf(state.view, origin);
    state.originX = shown.x;
    state.originY = shown.y;
}

void showOnView(MeasureState& state) {
    loadTable(state);
    placeMarker(state, state.marker);
    placeOrigin(state, state.origin);
}

bool pointsAgree(const MeasureState& state) {
    if (state.pointCount < 0 || state.pointCount > kPassPointCapacity) {
        return false;
    }
    const auto used = static_cast<std::size_t>(state.pointCount);
    if (state.passes.empty() ? used != 0 : state.passes.back().points.size() != used) {
        return false;
    }
    const std::size_t inTable = std::min<std::size_t>(used, kPointCapacity);
    const bool restEmpty = std::all_of(state.points.begin() + static_cast<std::ptrdiff_t>(inTable),
                                       state.points.end(), [](WalkPoint p) {
                                           return p == WalkPoint{0, 0};
                                       });
    const auto shown = [&state](PicturePixel p) { return areaPixelOf(state.view, p); };
    // The test for 0 comes first because there may be no pass then, and back() needs one.
    const bool tableShown =
        used == 0 ||
        std::equal(state.passes.back().points.begin(),
                   state.passes.back().points.begin() + static_cast<std::ptrdiff_t>(inTable),
                   state.points.begin(),
                   [&](PicturePixel p, WalkPoint a) { return shown(p) == a; });
    return restEmpty && tableShown &&
           shown(state.marker) == WalkPoint{state.markerX, state.markerY} &&
           shown(state.origin) == WalkPoint{state.originX, state.originY};
}

} // namespace ravnalo

#include "core/walk/walk_points.h"

#include <algorithm>

namespace ravnalo {

namespace {

// The table holds the running pass's points and (0, 0) past them.
void emptyTable(MeasureState& state) {
    const int used = std::clamp<int>(state.pointCount, 0, kPointCapacity);
    std::fill_n(state.points.begin(), used, WalkPoint{0, 0});
    state.pointCount = 0;
}

// The table from the record's last pass, which holds at most a table's worth.
void loadTable(MeasureState& state) {
    emptyTable(state);
    if (state.passes.empty()) {
        return;
    }
    const std::vector<WalkPoint>& recorded = state.passes.back().points;
    const std::size_t count = std::min<std::size_t>(recorded.size(), kPointCapacity);
    std::copy_n(recorded.begin(), count, state.points.begin());
    state.pointCount = static_cast<std::int16_t>(count);
}

// The running or last pass changed, or went.
void lastPassChanged(MeasureState& state) {
    state.recordChange.passesChangedFrom(state.passes.empty() ? 0 : state.passes.size() - 1);
}

} // namespace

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

bool appendPoint(MeasureState& state, WalkPoint point) {
    if (state.pointCount < 0 || state.pointCount >= kPointCapacity || state.passes.empty()) {
        return false;
    }
    state.points[static_cast<std::size_t>(state.pointCount)] = point;
    state.passes.back().points.push_back(point);
    ++state.pointCount;
    lastPassChanged(state);
    return true;
}

bool removeLastPoint(MeasureState& state) {
    if (state.pointCount <= 0) {
        return false;
    }
    --state.pointCount;
    state.points[static_cast<std::size_t>(state.pointCount)] = WalkPoint{0, 0};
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

bool pointsAgree(const MeasureState& state) {
    if (state.pointCount < 0 || state.pointCount > kPointCapacity) {
        return false;
    }
    const auto used = static_cast<std::size_t>(state.pointCount);
    if (state.passes.empty() ? used != 0 : state.passes.back().points.size() != used) {
        return false;
    }
    const bool restEmpty = std::all_of(state.points.begin() + static_cast<std::ptrdiff_t>(used),
                                       state.points.end(), [](WalkPoint p) {
                                           return p == WalkPoint{0, 0};
                                       });
    return restEmpty &&
           (used == 0 || std::equal(state.passes.back().points.begin(),
                                    state.passes.back().points.end(), state.points.begin()));
}

} // namespace ravnalo

/*
 * Keeps the running pass's points in two places at once: the fixed table counted by pointCount,
 * and the last pass of the record. Each change here updates both, and pointsAgree tells whether
 * they still match.
 */
#include "core/walk_points.h"

#include <algorithm>

namespace ravnalo {

void beginMeasurement(MeasureState& state, std::int16_t ruler) {
    state.passes.assign(1, PassRecord{ruler, {}});
    state.pointCount = 0;
}

void beginNextPass(MeasureState& state, std::int16_t ruler) {
    // Only the count restarts; the table's old entries stay until overwritten, and the earlier
    // pass keeps its points in the record.
    state.passes.push_back(PassRecord{ruler, {}});
    state.pointCount = 0;
}

void clearPassPoints(MeasureState& state) {
    if (!state.passes.empty()) {
        state.passes.back().points.clear();
    }
    state.pointCount = 0;
}

bool appendPoint(MeasureState& state, WalkPoint point) {
    // Checked before either copy is written, so a refusal changes nothing. The last index that can
    // be filled is kPointCapacity - 1.
    if (state.pointCount < 0 || state.pointCount >= kPointCapacity || state.passes.empty()) {
        return false;
    }
    state.points[static_cast<std::size_t>(state.pointCount)] = point;
    state.passes.back().points.push_back(point);
    ++state.pointCount;
    return true;
}

bool removeLastPoint(MeasureState& state) {
    if (state.pointCount <= 0) {
        return false;
    }
    --state.pointCount;
    // pop_back on an empty vector is undefined, hence the test.
    if (!state.passes.empty() && !state.passes.back().points.empty()) {
        state.passes.back().points.pop_back();
    }
    return true;
}

void clearMeasurement(MeasureState& state) {
    state.passes.clear();
    state.pointCount = 0;
}

bool pointsAgree(const MeasureState& state) {
    if (state.passes.empty()) {
        return state.pointCount == 0;
    }
    const std::vector<WalkPoint>& recorded = state.passes.back().points;
    // The bounds and the equal sizes are tested first, which keeps std::equal from reading past
    // the table.
    return state.pointCount >= 0 && state.pointCount <= kPointCapacity &&
           recorded.size() == static_cast<std::size_t>(state.pointCount) &&
           std::equal(recorded.begin(), recorded.end(), state.points.begin());
}

} // namespace ravnalo

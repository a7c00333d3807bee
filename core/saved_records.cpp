/*
 * Keeps copies of measurements as they were saved or copied, and finds work whose present state
 * equals none of them. A measurement changed after saving thus counts as unsaved again, while one
 * without points never does.
 */
#include "core/saved_records.h"

#include "core/measurements.h"

#include <algorithm>

namespace ravnalo {

namespace {

bool isKept(const SavedRecords& saved, const FinishedMeasurement& measurement) {
    return std::find(saved.kept.begin(), saved.kept.end(), measurement) != saved.kept.end();
}

} // namespace

void markKept(SavedRecords& saved, const FinishedMeasurement& measurement) {
    if (!isKept(saved, measurement)) {
        saved.kept.push_back(measurement);
    }
}

void markAllKept(SavedRecords& saved, const MeasureState& state) {
    // Replaces the whole list, so snapshots from earlier saves are dropped.
    saved.kept = state.finished;
    saved.kept.push_back(asFinished(state));
}

bool hasUnsavedWork(const SavedRecords& saved, const MeasureState& state) {
    const auto unsaved = [&](const FinishedMeasurement& m) {
        return hasAnyPoint(m.passes) && !isKept(saved, m);
    };
    return std::any_of(state.finished.begin(), state.finished.end(), unsaved) ||
           unsaved(asFinished(state));
}

} // namespace ravnalo

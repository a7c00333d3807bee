/*
 * Presents the live state to the record and to the check for unsaved work. The current measurement
 * is read in place as parts or copied as a finished one, and it comes after the finished ones
 * wherever all are gathered.
 */
#include "core/walk/measurement_record.h"

#include "core/walk/measurements.h"

#include <utility>

namespace ravnalo {

// A listed result keeps the count taken at its end; before that the running pointCount is used, as
// in asFinished. The parts refer into the state, so use them before it changes.
MeasurementParts partsOf(const MeasureState& state) {
    return MeasurementParts{
        state.passes,
        state.picture,
        state.view,
        state.scale,
        state.fitIncluded,
        state.trace,
        state.ratioS,
        twoPassResult(state.countN, state.resultListed == 1 ? state.countN1 : state.pointCount,
                      state.ratioS, state.passes.size()),
        state.resultListed == 1};
}

std::vector<MeasurementParts> allMeasurements(const MeasureState& state) {
    std::vector<MeasurementParts> all;
    all.reserve(state.finished.size() + 1);
    for (const FinishedMeasurement& m : state.finished) {
        all.push_back(partsOf(m));
    }
    all.push_back(partsOf(state));
    return all;
}

// Returns the news and resets it in one step, so a second call with no change between gets an
// empty one.
RecordChange takeRecordChange(MeasureState& state) {
    return std::exchange(state.recordChange, RecordChange{});
}

std::string recordTable(const MeasureState& state, std::string_view separator) {
    // The current measurement is numbered after the finished ones: with 2 finished it is number 3.
    return recordTable(partsOf(state), static_cast<int>(state.finished.size()) + 1, {}, false,
                       separator);
}

std::string recordCsv(const MeasureState& state, std::string_view separator) {
    return recordCsv(allMeasurements(state), {}, false, separator);
}

void markAllKept(SavedRecords& saved, const MeasureState& state) {
    saved.kept = state.finished;
    saved.kept.push_back(asFinished(state));
}

bool hasUnsavedWork(const SavedRecords& saved, const MeasureState& state) {
    // A measurement without points never counts as unsaved, so a fresh state asks for no saving.
    const auto unsaved = [&](const FinishedMeasurement& m) {
        return hasAnyPoint(m.passes) && !isKept(saved, m);
    };
    return std::any_of(state.finished.begin(), state.finished.end(), unsaved) ||
           unsaved(asFinished(state));
}

} // namespace ravnalo

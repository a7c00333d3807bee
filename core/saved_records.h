#pragma once
// Which measurements the user has kept, saved to a file or copied, as they stood then: the
// program asks before it ends with a measurement that has points and has changed since.

#include "core/Module1.h"

#include <vector>

namespace ravnalo {

struct SavedRecords {
    // Each measurement as it was last saved or copied.
    std::vector<FinishedMeasurement> kept;
};

// One measurement copied or saved as it stands.
void markKept(SavedRecords& saved, const FinishedMeasurement& measurement);
// Every measurement of the state saved as it stands.
void markAllKept(SavedRecords& saved, const MeasureState& state);

// Whether a measurement with points, finished or current, is not kept as it now stands.
bool hasUnsavedWork(const SavedRecords& saved, const MeasureState& state);

} // namespace ravnalo

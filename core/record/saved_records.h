#pragma once
// Which measurements the user has kept, saved to a file or copied, as they stood then: the
// program asks before it ends with a measurement that has points and has changed since.

#include "core/record/finished_measurement.h"

#include <vector>

namespace ravnalo {

struct SavedRecords {
    // Each measurement as it was last saved or copied.
    std::vector<FinishedMeasurement> kept;
};

// Whether the measurement is kept as it now stands.
bool isKept(const SavedRecords& saved, const FinishedMeasurement& measurement);
// One measurement copied or saved as it stands.
void markKept(SavedRecords& saved, const FinishedMeasurement& measurement);
} // namespace ravnalo

/*
 * Looks measurements up by equality and appends one only when no equal entry is present, so
 * repeated saving adds no duplicates.
 */
#include "core/record/saved_records.h"

#include <algorithm>

namespace ravnalo {

bool isKept(const SavedRecords& saved, const FinishedMeasurement& measurement) {
    return std::find(saved.kept.begin(), saved.kept.end(), measurement) != saved.kept.end();
}

void markKept(SavedRecords& saved, const FinishedMeasurement& measurement) {
    if (!isKept(saved, measurement)) {
        saved.kept.push_back(measurement);
    }
}

} // namespace ravnalo

#pragma once
// The state's measurements as the record reads them: the current one beside the finished
// ones, the news of what the steps changed of it, what the user has kept of them, and the
// record's texts as far as the state itself holds them.

#include "core/record/lab_record.h"
#include "core/record/pass_rows.h"
#include "core/record/saved_records.h"
#include "core/walk/Module1.h"

#include <string>
#include <string_view>
#include <vector>

namespace ravnalo {

// The current measurement, by reference to the state.
MeasurementParts partsOf(const MeasureState& state);

// Every measurement of the state, the finished ones first and the current one last.
std::vector<MeasurementParts> allMeasurements(const MeasureState& state);

// What the steps changed of the record since the news was last taken; none is left.
RecordChange takeRecordChange(MeasureState& state);

// The current measurement alone, and all of them, without a reference: the record as
// far as the state itself holds it.
std::string recordTable(const MeasureState& state, std::string_view decimalSeparator);
std::string recordCsv(const MeasureState& state, std::string_view decimalSeparator);

// Every measurement of the state saved as it stands.
void markAllKept(SavedRecords& saved, const MeasureState& state);

// Whether a measurement with points, finished or current, is not kept as it now stands.
bool hasUnsavedWork(const SavedRecords& saved, const MeasureState& state);

} // namespace ravnalo

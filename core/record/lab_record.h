#pragma once
// The record of the measurements for a lab report, as text to paste into a spreadsheet or
// to save as CSV: for each measurement its picture, view and scale, a row per pass, the
// two-pass d and the Richardson fit with its choices, and, with a trace, the reference
// walk and box counting beside it.

#include "core/record/pass_rows.h"
#include "core/record/reference_report.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ravnalo {

// What the reference walk found for a measurement with a trace, where it is known.
struct RecordReference {
    const ReferenceSeries* series = nullptr;
    const std::vector<std::optional<HandComparison>>* comparisons = nullptr;
    // The comparison of pass index, when known.
    std::optional<HandComparison> comparison(std::size_t index) const;
    // The band the hand passes' fit keeps to by default, once the series is known.
    FitBand band() const;
};

// The fit the record shows: through N, or with a trace and withRemainders through N + f.
std::optional<RichardsonFit> recordFit(const MeasurementParts& measurement,
                                       const RecordReference& reference, bool withRemainders);

// The ratio of the rulers the last two passes walked, when rounding to whole pixels
// made it differ from S by more than 1 % (a 10 px ruler with S = 3 walks 3 px).
std::optional<double> walkedRatioOffS(const MeasurementParts& measurement);

// One measurement, tab-separated, for the clipboard: its header, the pass table, the
// results and the reference, a line each, then every point as in the CSV. `number` counts
// from 1.
std::string recordTable(const MeasurementParts& measurement, int number,
                        const RecordReference& reference, bool withRemainders,
                        std::string_view decimalSeparator);

// Every measurement, ";"-separated, each as in the table and then every captured point of
// every pass in area and picture pixels; references[i] belongs to measurements[i] (missing
// ones count as unknown).
std::string recordCsv(const std::vector<MeasurementParts>& measurements,
                      const std::vector<RecordReference>& references, bool withRemainders,
                      std::string_view decimalSeparator);

} // namespace ravnalo

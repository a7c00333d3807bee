#pragma once
// The record of a measurement for a lab report: a row per pass, the two-pass d and
// the Richardson fit, as text to paste into a spreadsheet or to save as CSV.

#include "core/Module1.h"
#include "core/dimension_estimate.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ravnalo {

struct PassSummary {
    int number; // from 1
    int ruler;  // r in pixels, as walked
    int points;
    int segments;        // N = points - 1, never below 0
    std::int64_t walked; // N * r in pixels
};

// The pass table's column headers, for every copy of the table: the clipboard's, the
// CSV's and the results window's. passCells gives a row's cells in the same order.
inline constexpr std::array<std::string_view, 5> kPassColumns = {
    "Prolaz", "Ravnalo r (px)", "Točaka", "Segmenata N", "Duljina N \u00B7 r (px)"};
std::array<std::int64_t, kPassColumns.size()> passCells(const PassSummary& pass);

// The row of the pass numbered `number` (from 1).
PassSummary passSummary(const PassRecord& pass, int number);

// In place of the standard error of a fit through two passes.
inline constexpr std::string_view kNoErrorEstimate = "nije procjenjiva";

std::vector<PassSummary> passSummaries(const MeasureState& state);

// d of the last two passes as End computes it, the running pass counted as it stands.
TwoPassResult lastTwoPasses(const MeasureState& state);

// The ratio of the rulers the last two passes walked, when rounding to whole pixels
// made it differ from S by more than 1 % (a 10 px ruler with S = 3 walks 3 px).
std::optional<double> walkedRatioOffS(const MeasureState& state);

// Tab-separated: the pass table, then the results, a line each.
std::string recordTable(const MeasureState& state, std::string_view decimalSeparator);

// ";"-separated: the same header block, then every captured point of every pass.
std::string recordCsv(const MeasureState& state, std::string_view decimalSeparator);

} // namespace ravnalo

#pragma once
// The pass table of a measurement, one list of columns for every copy of it: the results
// window's table, the clipboard's and the CSV's. A row per pass, in the area's pixels of
// the view it began on, in the picture's own pixels, and in the unit of the picture's scale
// when it has one, with what the fit made of the pass and, with a trace, the reference walk of
// its ruler beside it; its cells as text, in full and as the window shows them, and a
// pass's points as lines.

#include "core/record/finished_measurement.h"
#include "core/record/outside_points.h"
#include "core/record/pass_fit.h"
#include "core/record/reference_report.h"
#include "core/record/two_pass_result.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ravnalo {

// A measurement as its record holds it, the current one or a finished one, by reference:
// it holds nothing of its own and lives no longer than what it refers to.
struct MeasurementParts {
    const std::vector<PassRecord>& passes;
    const MeasuredPicture& picture;
    const PictureView& view;
    const std::optional<MapScale>& scale;
    const FitTicks& fitIncluded;
    const std::optional<TracedLine>& trace;
    std::int16_t ratioS;
    TwoPassResult twoPass;
    // End has given its result (a finished measurement always counts as ended).
    bool ended;
};

MeasurementParts partsOf(const FinishedMeasurement& measurement);

enum class PassColumn {
    Number,
    Ruler,          // area pixels, as walked
    RulerOnPicture, // the picture's own pixels
    RulerInUnit,    // with a scale
    Points,
    Segments,        // N
    Walked,          // N * r, area pixels
    WalkedOnPicture, // N * r, picture pixels
    WalkedInUnit,    // with a scale
    InFit,           // whether the fit takes it, and why not
    LocalDimension,  // D between it and the pass before that counts
    Outside,         // its points outside the picture
    ReferenceSteps,  // with a trace: the reference walk of its ruler
    Difference,      // N minus the reference's steps
    Remainder,       // f: the hand pass's last point's distance to the trace's end, over r
};

// The columns of a measurement's table: the unit's with a scale, the reference's with a
// trace.
std::vector<PassColumn> passColumns(bool withScale, bool withTrace);
std::vector<PassColumn> passColumns(const MeasurementParts& measurement);

// "Ravnalo r (px)", "r (km)": the unit's columns name the scale's unit.
std::string columnHeader(PassColumn column, const std::optional<MapScale>& scale);

struct PassRow {
    int number; // from 1
    int ruler;
    int points;
    int segments; // never below 0
    std::int64_t walked;
    double rulerOnPicture;
    double walkedOnPicture;
    std::optional<double> rulerInUnit;
    std::optional<double> walkedInUnit;
    FitExclusion exclusion;
    std::optional<double> localDimension;
    OutsidePoints outside;
    std::optional<HandComparison> comparison;
};

// The row of pass `index`; comparison is the reference walk of its ruler, when known, and
// band the band the fit keeps to by default.
PassRow passRow(const MeasurementParts& measurement, std::size_t index,
                const std::optional<HandComparison>& comparison = std::nullopt,
                const FitBand& band = std::nullopt);

// Why the fit leaves a pass out, as the table and the record say it: "da" when it is in.
std::string exclusionText(FitExclusion exclusion);

// The first `most` points of pass index, a line each, in the picture's pixels:
// "1: (5122, -9), izvan slike"; how many more after them.
std::string pointLines(const MeasurementParts& measurement, std::size_t index, std::size_t most,
                       std::string_view decimalSeparator);

// A cell as text, every number at its full value (the clipboard's and the CSV's); numbers
// with the user's decimal separator, empty where there is none.
std::string cellText(PassColumn column, const PassRow& row, std::string_view decimalSeparator);
// A cell as the results window's table shows it: each number at the precision it carries,
// the lengths and rulers worked out from the view or the scale to four significant digits
// (cellText has the full value), D to four decimals.
std::string shownCellText(PassColumn column, const PassRow& row, std::string_view decimalSeparator);

} // namespace ravnalo

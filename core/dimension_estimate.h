#pragma once
// End of a measurement: segment counts of the last two passes into the divider
// dimension d = log(P) / log(S), and the fit over every pass of the measurement.

#include "core/Module1.h"
#include "core/log_log_fit.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ravnalo {

void finishMeasurement(MeasureState& state, MeasureView& view);

// End's three result lines, from the counts End took.
void listResult(const MeasureState& state, MeasureView& view);

// d for segment counts and S, or -1 when they give no usable dimension.
double dividerDimension(std::int16_t segmentsN, std::int16_t segmentsN1, std::int16_t ratioS);

// Why the two-pass result is "d = ERROR".
enum class EndFault {
    None,
    NoPass,             // no pass was walked at all
    NoFurtherPass,      // no (n+1)-th pass followed the n-th
    PassWithoutSegment, // one of the two passes has fewer than two points
    RatioNotAboveOne,   // S of 1 or less
    OutsideRange,       // d below 1 or from 2 on
};

struct TwoPassResult {
    std::int16_t segmentsN;  // N, of the earlier pass; never below 0
    std::int16_t segmentsN1; // N1, of the last pass; never below 0
    std::int16_t ratioS;
    double dimension; // -1 when there is none
    EndFault fault;
};

// Why, in words for the status line and the record ("" for None).
std::string_view endFaultReason(EndFault fault);

// What End reports from the counts it has taken; reading it consumes nothing, so
// End may be pressed again for the same result.
TwoPassResult twoPassResult(const MeasureState& state);

// The same for point counts of the two passes and S; passesWalked tells an n-th pass
// alone from a further pass without segments.
TwoPassResult twoPassResult(std::int16_t pointsN, std::int16_t pointsN1, std::int16_t ratioS,
                            std::size_t passesWalked);

// The value of d in the default text form, or "ERROR".
std::string dimensionValue(const TwoPassResult& result, std::string_view decimalSeparator);

// "d = " and dimensionValue, the line End writes into the list.
std::string dimensionLine(const TwoPassResult& result, std::string_view decimalSeparator);

// Whether a pass is one of those the fit can go through: a positive ruler and at
// least one segment.
inline bool countsInFit(const PassRecord& pass) {
    return pass.ruler > 0 && pass.points.size() >= 2;
}

// Why the fit leaves a pass out.
enum class FitExclusion {
    None, // the pass is in the fit
    RulerNotPositive,
    TooFewPoints,   // fewer than two points: no segment
    ExcludedByUser, // not ticked
};

// Whether pass index enters the fit and why not.
FitExclusion fitExclusion(const std::vector<PassRecord>& passes, const std::vector<bool>& included,
                          std::size_t index);

// For each pass, whether it enters the fit and why not. `included` holds the user's
// ticks by pass index; a pass beyond its end counts as ticked.
std::vector<FitExclusion> fitExclusions(const std::vector<PassRecord>& passes,
                                        const std::vector<bool>& included = {});

// (ln r, ln N) of each pass that enters the fit, in pass order.
std::vector<FitPoint> fitPoints(const std::vector<PassRecord>& passes,
                                const std::vector<bool>& included = {});

// Whether the passes that enter the fit have one ruler at most: no line goes through them.
bool oneRulerInFit(const std::vector<PassRecord>& passes, const std::vector<bool>& included = {});

// The least-squares line (fitLogLog) through (ln r, ln N) of the passes that enter the fit: D is
// minus its slope. None with fewer than two distinct rulers among them.
std::optional<RichardsonFit> fitRichardson(const std::vector<PassRecord>& passes,
                                           const std::vector<bool>& included = {});

// For each pass, D between it and the last pass before it that can count (ticked or
// not): none for a pass that cannot count, the first of them, and equal rulers.
std::vector<std::optional<double>> localDimensions(const std::vector<PassRecord>& passes);
// The same for pass index alone.
std::optional<double> localDimension(const std::vector<PassRecord>& passes, std::size_t index);

} // namespace ravnalo

#pragma once
// The Richardson fit over every pass of a measurement: which passes enter it, and the
// local D between neighbouring passes.

#include "core/geometry/log_log_fit.h"
#include "core/record/pass_record.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace ravnalo {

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

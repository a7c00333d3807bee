#pragma once
// The Richardson fit over every pass of a measurement: which passes enter it, and the
// local D between neighbouring passes.

#include "core/geometry/log_log_fit.h"
#include "core/geometry/ruler_band.h"
#include "core/record/pass_record.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace ravnalo {

// The user's word on a pass in the fit: none yet (then the band of trusted rulers decides,
// where there is one), or ticked in or out.
class FitTick {
public:
    constexpr FitTick() = default;
    // A tick is a yes or a no.
    constexpr FitTick(bool in) : choice_(in ? 1 : 2) {} // NOLINT(google-explicit-constructor)
    constexpr bool chosen() const { return choice_ != 0; }
    constexpr bool in() const { return choice_ == 1; }
    bool operator==(const FitTick&) const = default;

private:
    std::uint8_t choice_ = 0;
};

// By pass index; passes past its end have no word yet.
using FitTicks = std::vector<FitTick>;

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
    OutsideBand,    // its ruler lies outside the band of rulers trusted, and it is not ticked
};

// The band the fit keeps to by default, where there is one (with a trace, once its
// reference walk is known), in the passes' rulers' units.
using FitBand = std::optional<RulerBand>;

// Whether pass index enters the fit and why not: a pass without the user's word enters it
// when its ruler lies within the band (or there is none).
FitExclusion fitExclusion(const std::vector<PassRecord>& passes, const FitTicks& ticks,
                          std::size_t index, const FitBand& band = std::nullopt);

// For each pass, whether it enters the fit and why not.
std::vector<FitExclusion> fitExclusions(const std::vector<PassRecord>& passes,
                                        const FitTicks& ticks = {},
                                        const FitBand& band = std::nullopt);

// Whether the tick beside pass index shows it in the fit (its own word, or the band's).
bool fitTicked(const std::vector<PassRecord>& passes, const FitTicks& ticks, std::size_t index,
               const FitBand& band = std::nullopt);
// The same for every pass.
std::vector<bool> fitTickedAll(const std::vector<PassRecord>& passes, const FitTicks& ticks,
                               const FitBand& band = std::nullopt);

// (ln r, ln N) of each pass that enters the fit, in pass order.
std::vector<FitPoint> fitPoints(const std::vector<PassRecord>& passes, const FitTicks& ticks = {},
                                const FitBand& band = std::nullopt);

// Whether the passes that enter the fit have one ruler at most: no line goes through them.
bool oneRulerInFit(const std::vector<PassRecord>& passes, const FitTicks& ticks = {},
                   const FitBand& band = std::nullopt);

// The least-squares line (fitLogLog) through (ln r, ln N) of the passes that enter the fit: D is
// minus its slope. None with fewer than two distinct rulers among them.
std::optional<RichardsonFit> fitRichardson(const std::vector<PassRecord>& passes,
                                           const FitTicks& ticks = {},
                                           const FitBand& band = std::nullopt);

// For each pass, D between it and the last pass before it that can count (ticked or
// not): none for a pass that cannot count, the first of them, and equal rulers.
std::vector<std::optional<double>> localDimensions(const std::vector<PassRecord>& passes);
// The same for pass index alone.
std::optional<double> localDimension(const std::vector<PassRecord>& passes, std::size_t index);

} // namespace ravnalo

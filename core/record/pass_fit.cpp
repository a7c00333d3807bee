/*
 * Rules on each pass, then turns the passes that enter the fit into (ln r, ln N) points for
 * fitLogLog. fitExclusion is the single ruling behind the exclusion list, the points and the
 * one-ruler check, so a reason shown for a pass agrees with the line drawn. fitTicked answers only
 * how the tick stands, and local dimensions go by countsInFit alone, without ticks or band.
 * Nothing is kept between calls.
 */
#include "core/record/pass_fit.h"

#include <algorithm>
#include <cmath>

namespace ravnalo {

FitExclusion fitExclusion(const std::vector<PassRecord>& passes, const FitTicks& ticks,
                          std::size_t index, const FitBand& band) {
    const PassRecord& pass = passes[index];
    // Ruler and point count are tested before the user's tick, so no tick can bring in a pass
    // without a usable logarithm: one point means N = 0.
    if (pass.ruler <= 0) {
        return FitExclusion::RulerNotPositive;
    }
    if (pass.points.size() < 2) {
        return FitExclusion::TooFewPoints;
    }
    const FitTick tick = index < ticks.size() ? ticks[index] : FitTick();
    // The user's word beats the band both ways: a pass ticked in stays in the fit with its ruler
    // outside the band.
    if (tick.chosen()) {
        return tick.in() ? FitExclusion::None : FitExclusion::ExcludedByUser;
    }
    if (band && !band->contains(rulerOnPicture(pass))) {
        return FitExclusion::OutsideBand;
    }
    return FitExclusion::None;
}

std::vector<FitExclusion> fitExclusions(const std::vector<PassRecord>& passes,
                                        const FitTicks& ticks, const FitBand& band) {
    std::vector<FitExclusion> exclusions;
    exclusions.reserve(passes.size());
    for (std::size_t i = 0; i < passes.size(); ++i) {
        exclusions.push_back(fitExclusion(passes, ticks, i, band));
    }
    return exclusions;
}

bool fitTicked(const std::vector<PassRecord>& passes, const FitTicks& ticks, std::size_t index,
               const FitBand& band) {
    const FitTick tick = index < ticks.size() ? ticks[index] : FitTick();
    if (tick.chosen()) {
        return tick.in();
    }
    // Ruler sign and point count are not asked here, so a pass with one point can show as ticked
    // while fitExclusion says TooFewPoints.
    return !band || index >= passes.size() || band->contains(rulerOnPicture(passes[index]));
}

std::vector<bool> fitTickedAll(const std::vector<PassRecord>& passes, const FitTicks& ticks,
                               const FitBand& band) {
    std::vector<bool> ticked;
    ticked.reserve(passes.size());
    for (std::size_t i = 0; i < passes.size(); ++i) {
        ticked.push_back(fitTicked(passes, ticks, i, band));
    }
    return ticked;
}

namespace {

FitPoint passPoint(const PassRecord& pass) {
    // Needs at least two points, since size() is unsigned and would wrap on an empty pass. Ruler
    // 10 at scale 2 with 9 points gives (ln 20, ln 8).
    return {std::log(rulerOnPicture(pass)), std::log(static_cast<double>(pass.points.size() - 1))};
}

} // namespace

std::vector<FitPoint> fitPoints(const std::vector<PassRecord>& passes, const FitTicks& ticks,
                                const FitBand& band) {
    const std::vector<FitExclusion> exclusions = fitExclusions(passes, ticks, band);
    std::vector<FitPoint> points;
    for (std::size_t i = 0; i < passes.size(); ++i) {
        if (exclusions[i] == FitExclusion::None) {
            points.push_back(passPoint(passes[i]));
        }
    }
    return points;
}

bool oneRulerInFit(const std::vector<PassRecord>& passes, const FitTicks& ticks,
                   const FitBand& band) {
    std::optional<double> ruler;
    for (std::size_t i = 0; i < passes.size(); ++i) {
        const PassRecord& pass = passes[i];
        if (fitExclusion(passes, ticks, i, band) != FitExclusion::None) {
            continue;
        }
        // Rulers are compared on the picture: 10 at scale 2 and 20 at scale 1 are one ruler.
        if (ruler && *ruler != rulerOnPicture(pass)) {
            return false;
        }
        ruler = rulerOnPicture(pass);
    }
    return true;
}

std::optional<RichardsonFit> fitRichardson(const std::vector<PassRecord>& passes,
                                           const FitTicks& ticks, const FitBand& band) {
    // Passes of one ruler give no line, known without a logarithm: a walk of a thousand
    // passes of S = 1 asks at every step.
    if (oneRulerInFit(passes, ticks, band)) {
        return std::nullopt;
    }
    return fitLogLog(fitPoints(passes, ticks, band));
}

std::optional<double> localDimension(const std::vector<PassRecord>& passes, std::size_t index) {
    if (!countsInFit(passes[index])) {
        return std::nullopt;
    }
    // Testing before decrementing lets the unsigned k reach 0 without wrapping; for index 0 the
    // body never runs.
    for (std::size_t k = index; k-- > 0;) {
        if (countsInFit(passes[k])) {
            return localDimensions({passPoint(passes[k]), passPoint(passes[index])})[1];
        }
    }
    return std::nullopt;
}

std::vector<std::optional<double>> localDimensions(const std::vector<PassRecord>& passes) {
    std::vector<std::optional<double>> dimensions(passes.size());
    for (std::size_t i = 0; i < passes.size(); ++i) {
        dimensions[i] = localDimension(passes, i);
    }
    return dimensions;
}

} // namespace ravnalo

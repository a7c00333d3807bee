/*
 * Turns point counts and walked passes into a divider dimension by two routes. finishMeasurement
 * copies the running pass's point count into the state, and listResult reads the counts back
 * through twoPassResult, which computes d and picks the fault that decides between a value and
 * ERROR. The other route works on the pass records: fitExclusion decides which passes take part,
 * and those become log points for one fitted line, while localDimension compares a pass with an
 * earlier one.
 */
#include "core/dimension_estimate.h"

#include "core/walk_history.h"

#include <algorithm>
#include <cmath>

namespace ravnalo {

// With N = 10, N1 = 25 and S = 2, P is 2.5 and d is log 2.5 / log 2, about 1.32. P stays 0 when N
// is 0, and N1 = 0 gives 0 as well, so one test of P keeps both out of the logarithm.
double dividerDimension(std::int16_t segmentsN, std::int16_t segmentsN1, std::int16_t ratioS) {
    double p = 0.0;
    if (segmentsN > 0) {
        p = static_cast<double>(segmentsN1) / static_cast<double>(segmentsN);
    }
    // S = 1 would divide by log 1 = 0: no usable dimension either.
    if (p > 0.0 && ratioS > 0 && ratioS != 1) {
        return std::log(p) / std::log(static_cast<double>(ratioS));
    }
    return -1.0;
}

TwoPassResult twoPassResult(const MeasureState& state) {
    return twoPassResult(state.countN, state.countN1, state.ratioS, state.passes.size());
}

TwoPassResult twoPassResult(std::int16_t pointsN, std::int16_t pointsN1, std::int16_t ratioS,
                            std::size_t passesWalked) {
    TwoPassResult result{};
    // Point counts become segment counts; a pass without points has no segment, not
    // minus one, and gives no usable P either way.
    result.segmentsN = narrowShort(std::max<std::int32_t>(0, std::int32_t{pointsN} - 1));
    result.segmentsN1 = narrowShort(std::max<std::int32_t>(0, std::int32_t{pointsN1} - 1));
    result.ratioS = ratioS;
    result.dimension = dividerDimension(result.segmentsN, result.segmentsN1, result.ratioS);
    // The order of the tests picks the most telling reason. After a lone pass countN is 0 and so
    // is segmentsN; were the segment test first, it would hide that no further pass was walked.
    if (dimensionInRange(result.dimension)) {
        result.fault = EndFault::None;
    } else if (passesWalked == 0) {
        result.fault = EndFault::NoPass;
    } else if (passesWalked < 2) {
        result.fault = EndFault::NoFurtherPass;
    } else if (result.segmentsN <= 0 || result.segmentsN1 <= 0) {
        result.fault = EndFault::PassWithoutSegment;
    } else if (result.ratioS <= 1) {
        result.fault = EndFault::RatioNotAboveOne;
    } else {
        result.fault = EndFault::OutsideRange;
    }
    return result;
}

std::string_view endFaultReason(EndFault fault) {
    switch (fault) {
    case EndFault::None:
        break;
    case EndFault::NoPass:
        return "nije pokrenuta nijedna iteracija";
    case EndFault::NoFurtherPass:
        return "nakon n-te iteracije nije bilo (n+1)-ve";
    case EndFault::PassWithoutSegment:
        return "jedna od iteracija nema nijedan segment";
    case EndFault::RatioNotAboveOne:
        return "S nije veći od 1";
    case EndFault::OutsideRange:
        return "d nije između 1 i 2";
    }
    return "";
}

std::string dimensionValue(const TwoPassResult& result, std::string_view decimalSeparator) {
    // Testing the fault, not the number, keeps -1 and a value such as 2.4 out of the text.
    if (result.fault != EndFault::None) {
        return "ERROR";
    }
    return decimalText(result.dimension, decimalSeparator);
}

std::string dimensionLine(const TwoPassResult& result, std::string_view decimalSeparator) {
    return "d = " + dimensionValue(result, decimalSeparator);
}

void listResult(const MeasureState& state, MeasureView& view) {
    view.addListItem("Fraktalna dimenzija d:");
    view.addListItem(" ");
    view.addListItem(dimensionLine(twoPassResult(state), view.decimalSeparator()));
}

void finishMeasurement(MeasureState& state, MeasureView& view) {
    // Pressed again on the same result it changes nothing: no step to take back.
    const bool again = state.resultListed == 1 && state.passMode == PassMode::Idle &&
                       state.countN1 == state.pointCount;
    WalkStep step{WalkStepKind::End, scalarsOf(state), false, {}};
    // listResult reads countN1, so the count is taken before the result is listed; countN stays as
    // startNextPass left it, or 0 after a single pass.
    state.countN1 = state.pointCount;
    state.awaitingFirstPoint = 0;
    state.passMode = PassMode::Idle;
    state.resultListed = 1;
    view.clearList();
    view.clearPicture();
    listResult(state, view);
    if (!again) {
        recordStep(state, std::move(step));
    }
}

// index must be below passes.size(). The first two tests are countsInFit spelled out with reasons,
// so the two have to change together. They come before the tick: an unticked pass with one point
// is reported as TooFewPoints.
FitExclusion fitExclusion(const std::vector<PassRecord>& passes, const std::vector<bool>& included,
                          std::size_t index) {
    const PassRecord& pass = passes[index];
    if (pass.ruler <= 0) {
        return FitExclusion::RulerNotPositive;
    }
    if (pass.points.size() < 2) {
        return FitExclusion::TooFewPoints;
    }
    if (index < included.size() && !included[index]) {
        return FitExclusion::ExcludedByUser;
    }
    return FitExclusion::None;
}

std::vector<FitExclusion> fitExclusions(const std::vector<PassRecord>& passes,
                                        const std::vector<bool>& included) {
    std::vector<FitExclusion> exclusions;
    exclusions.reserve(passes.size());
    for (std::size_t i = 0; i < passes.size(); ++i) {
        exclusions.push_back(fitExclusion(passes, included, i));
    }
    return exclusions;
}

namespace {

// Needs a pass that countsInFit accepts: with no points size() - 1 would wrap round to a huge
// number, and with one point the logarithm of 0 is minus infinity. Ruler 100 with 11 points gives
// (ln 100, ln 10).
FitPoint passPoint(const PassRecord& pass) {
    return {std::log(static_cast<double>(pass.ruler)),
            std::log(static_cast<double>(pass.points.size() - 1))};
}

} // namespace

std::vector<FitPoint> fitPoints(const std::vector<PassRecord>& passes,
                                const std::vector<bool>& included) {
    const std::vector<FitExclusion> exclusions = fitExclusions(passes, included);
    std::vector<FitPoint> points;
    for (std::size_t i = 0; i < passes.size(); ++i) {
        if (exclusions[i] == FitExclusion::None) {
            points.push_back(passPoint(passes[i]));
        }
    }
    return points;
}

bool oneRulerInFit(const std::vector<PassRecord>& passes, const std::vector<bool>& included) {
    // Stays empty when no pass enters the fit, and the answer is then true.
    std::optional<std::int16_t> ruler;
    for (std::size_t i = 0; i < passes.size(); ++i) {
        const PassRecord& pass = passes[i];
        if (fitExclusion(passes, included, i) != FitExclusion::None) {
            continue;
        }
        if (ruler && *ruler != pass.ruler) {
            return false;
        }
        ruler = pass.ruler;
    }
    return true;
}

std::optional<RichardsonFit> fitRichardson(const std::vector<PassRecord>& passes,
                                           const std::vector<bool>& included) {
    // Passes of one ruler give no line, known without a logarithm: a walk of a thousand
    // passes of S = 1 asks at every step.
    if (oneRulerInFit(passes, included)) {
        return std::nullopt;
    }
    return fitLogLog(fitPoints(passes, included));
}

std::optional<double> localDimension(const std::vector<PassRecord>& passes, std::size_t index) {
    if (!countsInFit(passes[index])) {
        return std::nullopt;
    }
    // Looks back from index - 1 to 0 for the nearest pass that can count, whatever its tick; for
    // index 0 the loop body never runs.
    for (std::size_t k = index; k-- > 0;) {
        if (countsInFit(passes[k])) {
            // Entry 1 belongs to the later point of the pair, passes[index]. Rulers 90 and 30 with
            // 10 and 35 segments give ln 3.5 / ln 3, about 1.14.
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

#include "core/dimension_estimate.h"

#include <algorithm>
#include <cmath>

namespace ravnalo {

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
    // Point counts become segment counts.
    result.segmentsN = narrowShort(std::int32_t{pointsN} - 1);
    result.segmentsN1 = narrowShort(std::int32_t{pointsN1} - 1);
    result.ratioS = ratioS;
    result.dimension = dividerDimension(result.segmentsN, result.segmentsN1, result.ratioS);
    if (result.dimension >= 1.0 && result.dimension < 2.0) {
        result.fault = EndFault::None;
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

std::string dimensionValue(const TwoPassResult& result, std::string_view decimalSeparator) {
    if (result.fault != EndFault::None) {
        return "ERROR";
    }
    return decimalText(result.dimension, decimalSeparator);
}

std::string dimensionLine(const TwoPassResult& result, std::string_view decimalSeparator) {
    return "d = " + dimensionValue(result, decimalSeparator);
}

void finishMeasurement(MeasureState& state, MeasureView& view) {
    state.countN1 = state.pointCount;
    state.awaitingFirstPoint = 0;
    state.passMode = PassMode::Idle;
    view.clearList();
    view.clearPicture();

    const TwoPassResult result = twoPassResult(state);
    view.addListItem("Fraktalna dimenzija d:");
    view.addListItem(" ");
    view.addListItem(dimensionLine(result, view.decimalSeparator()));
}

std::optional<RichardsonFit> fitRichardson(const std::vector<PassRecord>& passes) {
    // Centred sums, so that rulers of nearly one size lose no digits.
    double sumX = 0.0;
    double sumY = 0.0;
    int n = 0;
    for (const PassRecord& pass : passes) {
        if (countsInFit(pass)) {
            sumX += std::log(static_cast<double>(pass.ruler));
            sumY += std::log(static_cast<double>(pass.points.size() - 1));
            ++n;
        }
    }
    if (n < 2) {
        return std::nullopt;
    }
    const double meanX = sumX / n;
    const double meanY = sumY / n;
    double sxx = 0.0;
    double sxy = 0.0;
    double syy = 0.0;
    for (const PassRecord& pass : passes) {
        if (countsInFit(pass)) {
            const double dx = std::log(static_cast<double>(pass.ruler)) - meanX;
            const double dy = std::log(static_cast<double>(pass.points.size() - 1)) - meanY;
            sxx += dx * dx;
            sxy += dx * dy;
            syy += dy * dy;
        }
    }
    if (sxx == 0.0) {
        return std::nullopt; // one ruler only: no slope
    }
    const double slope = sxy / sxx;
    const double residual = std::max(0.0, syy - slope * sxy);
    RichardsonFit fit{};
    fit.passes = n;
    fit.dimension = -slope;
    fit.standardError = n > 2 ? std::sqrt(residual / (n - 2) / sxx) : 0.0;
    fit.rSquared = (n == 2 || syy == 0.0) ? 1.0 : 1.0 - residual / syy;
    return fit;
}

} // namespace ravnalo

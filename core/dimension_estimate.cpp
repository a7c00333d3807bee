#include "core/dimension_estimate.h"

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

void finishMeasurement(MeasureState& state, MeasureView& view) {
    state.countN1 = state.pointCount;
    state.awaitingFirstPoint = 0;
    state.passMode = PassMode::Idle;
    view.clearList();
    view.clearPicture();

    // Point counts become segment counts; repeated Ends stop at the 16-bit floor.
    state.countN = narrowShort(std::int32_t{state.countN} - 1);
    state.countN1 = narrowShort(std::int32_t{state.countN1} - 1);

    const double d = dividerDimension(state.countN, state.countN1, state.ratioS);
    view.addListItem("Fraktalna dimenzija d:");
    view.addListItem(" ");
    if (d >= 1.0 && d < 2.0) {
        view.addListItem("d = " + decimalText(d, view.decimalSeparator()));
    } else {
        view.addListItem("d = ERROR");
    }
}

} // namespace ravnalo

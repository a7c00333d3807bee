/*
 * Ends the walk: finishMeasurement takes the last pass's count, stops the pass and lists the
 * result, which twoPassResult works out afresh from the state's counts.
 */
#include "core/walk/dimension_estimate.h"

#include "core/language/translation.h"
#include "core/walk/walk_history.h"

#include <algorithm>
#include <cmath>

namespace ravnalo {

TwoPassResult twoPassResult(const MeasureState& state) {
    return twoPassResult(state.countN, state.countN1, state.ratioS, state.passes.size());
}

void listResult(const MeasureState& state, MeasureView& view) {
    view.addListItem(translated("dimension_estimate", "Fraktalna dimenzija d:"));
    view.addListItem(" ");
    view.addListItem(dimensionLine(twoPassResult(state), view.decimalSeparator()));
}

void finishMeasurement(MeasureState& state, MeasureView& view) {
    // Pressed again on the same result it changes nothing: no step to take back.
    const bool again = state.resultListed == 1 && state.passMode == PassMode::Idle &&
                       state.countN1 == state.pointCount;
    // Copies the walk's fields before the lines below change them, so the step holds what undo has
    // to bring back.
    WalkStep step{WalkStepKind::End, walkFieldsOf(state), state.view, false, {}};
    // Has to come before listResult, which reads countN1 through twoPassResult.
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

} // namespace ravnalo

#pragma once
// What must hold after every core operation, whatever came before it.

#include "core/walk/Module1.h"
#include "fuzz/checked_view.h"

#include <string>

namespace ravnalo::fuzz {

enum class Operation {
    ResetState,
    StartNthPass,
    StartNextPass,
    PointerMoved,
    PictureClicked,
    FinishMeasurement,
    ArmDistance,
    UndoStep,
    RedoStep,
    UserEdit,    // an entry, the colour or the locale changed; no core call
    ShowPicture, // a picture opened, then pictureLoaded
    ChangeView,  // another view of the picture shown, then viewChanged
};

// The first breach after `op` took the state from `before` to `after`, or "".
// backdropCurrent: the saved block was sampled from the picture as it was when the
// operation began (it may then be painted back).
std::string checkOperation(Operation op, const MeasureState& before, const MeasureState& after,
                           const CheckedView& view, bool backdropCurrent);

// Whether `op` leaves a block sampled from the picture as it is now.
bool samplesBackdrop(Operation op, const MeasureState& before, const MeasureState& after,
                     const CheckedView& view);

// Every line of the list against the points of the pass (costly: run once at the end).
std::string checkWholeList(const MeasureState& state, const CheckedView& view);

} // namespace ravnalo::fuzz

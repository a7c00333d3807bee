#include "core/walk/Module1.h"

#include "core/walk/walk_points.h"

namespace ravnalo {

void resetState(MeasureState& state) {
    state.awaitingFirstPoint = 0;
    clearMeasurement(state);
    state.passMode = PassMode::Idle;
    state.backdrop = kNothingSaved;
    state.distanceArmed = 0;
    state.originSet = 0;
    state.markerFromLastPoint = 0;
    // Nothing walked before can be taken back into the new record.
    state.history.clear();
    state.undone.clear();
}

} // namespace ravnalo

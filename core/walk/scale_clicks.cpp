#include "core/walk/scale_clicks.h"

namespace ravnalo {

void armScale(MeasureState& state) {
    state.scaleClicks = 1;
}

bool captureScalePoint(MeasureState& state) {
    const WalkPoint pointer{state.pointerX, state.pointerY};
    if (state.scaleClicks == 1) {
        state.scaleFrom = pointer;
        state.scaleClicks = 2;
        return true;
    }
    if (state.scaleClicks == 2) {
        state.scaleTo = pointer;
        state.scaleClicks = 3;
        return true;
    }
    return false;
}

bool setScaleFromClicks(MeasureState& state, GroundLength length) {
    const std::optional<MapScale> scale = scaleFromPoints(
        toPicture(state.view, state.scaleFrom), toPicture(state.view, state.scaleTo), length);
    if (!scale) {
        return false;
    }
    state.scale = scale;
    state.scaleClicks = 0;
    state.recordChange.everythingChanged();
    return true;
}

void setMapScale(MeasureState& state, std::optional<MapScale> scale) {
    if (scale != state.scale) {
        // The unit's columns come, go or change their unit.
        state.recordChange.everythingChanged();
    }
    state.scale = scale;
    state.scaleClicks = 0;
}

} // namespace ravnalo

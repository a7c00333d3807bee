/*
 * Runs the scale tool as a counter in the state: 1 awaits the first click, 2 the second, 3 holds
 * both ends until a length is accepted, and 0 is the tool at rest. The ends are kept in picture
 * pixels.
 */
#include "core/walk/scale_clicks.h"

#include <cmath>

namespace ravnalo {

void armScale(MeasureState& state) {
    state.scaleClicks = 1;
}

bool captureScalePoint(MeasureState& state) {
    // Where the click fell on the picture, through the view it fell on.
    const PicturePoint pointer = toPicture(state.view, WalkPoint{state.pointerX, state.pointerY});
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

double scaleClickPixels(const MeasureState& state) {
    // Ends at (10, 20) and (40, 60) are hypot(30, 40) = 50 pixels apart.
    return std::hypot(state.scaleTo.x - state.scaleFrom.x, state.scaleTo.y - state.scaleFrom.y);
}

bool setScaleFromClicks(MeasureState& state, GroundLength length, std::string& reason) {
    const std::optional<MapScale> scale =
        scaleFromPoints(state.scaleFrom, state.scaleTo, length, reason);
    // A refused length leaves the counter as it was, so both ends stay for another length.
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

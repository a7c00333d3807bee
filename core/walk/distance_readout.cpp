#include "core/walk/distance_readout.h"

#include "core/views/map_scale.h"

#include <cmath>

namespace ravnalo {

void armDistance(MeasureState& state) {
    state.distanceArmed = 1;
}

void captureOrigin(MeasureState& state) {
    if (state.distanceArmed != 1) {
        return;
    }
    // The pointer itself, never the snapped marker.
    state.originX = state.pointerX;
    state.originY = state.pointerY;
    state.originSet = 1;
    state.distanceArmed = 0;
}

void updateDistance(const MeasureState& state, MeasureView& view) {
    if (state.originSet != 1) {
        return;
    }
    const std::int16_t dx = narrowShort(std::int32_t{state.pointerX} - state.originX);
    const std::int16_t dy = narrowShort(std::int32_t{state.pointerY} - state.originY);
    const double length = std::sqrt(static_cast<double>(squaredLength(dx, dy)));
    char text[40];
    char* end = appendDigits(appendText(text, "udaljenost = "), toLong(length));
    if (!state.scale) {
        view.setDistanceText(std::string(text, end));
        return;
    }
    // With the picture's scale, the same distance on the ground beside the pixels.
    const double metres = groundMetres(*state.scale, picturePixels(state.view, length));
    view.setDistanceText(std::string(text, end) + " (" +
                         groundText(*state.scale, metres, view.decimalSeparator()) + ")");
}

} // namespace ravnalo

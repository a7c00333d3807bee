#include "core/walk/distance_readout.h"

#include "core/language/translation.h"
#include "core/views/map_scale.h"
#include "core/walk/walk_points.h"

#include <cmath>

namespace ravnalo {

void armDistance(MeasureState& state) {
    state.distanceArmed = 1;
}

void captureOrigin(MeasureState& state) {
    if (state.distanceArmed != 1) {
        return;
    }
    // The picture pixel under the pointer itself, never the snapped marker.
    placeOrigin(state, picturePixelAt(state.view, WalkPoint{state.pointerX, state.pointerY}));
    state.originSet = 1;
    state.distanceArmed = 0;
}

void updateDistance(const MeasureState& state, MeasureView& view) {
    if (state.originSet != 1) {
        return;
    }
    // In the picture's pixels, whatever view shows the two.
    const PicturePixel pointer =
        picturePixelAt(state.view, WalkPoint{state.pointerX, state.pointerY});
    const double dx = static_cast<double>(pointer.x) - state.origin.x;
    const double dy = static_cast<double>(pointer.y) - state.origin.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    static const CachedText kDistance(marked("distance_readout", "udaljenost = "));
    char text[72];
    char* end = appendDigits(appendText(text, kDistance.text().substr(0, 48)), toLong(length));
    if (!state.scale) {
        view.setDistanceText(std::string(text, end));
        return;
    }
    // With the picture's scale, the same distance on the ground beside the pixels.
    const double metres = groundMetres(*state.scale, length);
    view.setDistanceText(std::string(text, end) + " (" +
                         groundText(*state.scale, metres, view.decimalSeparator()) + ")");
}

} // namespace ravnalo

#include "core/measurements.h"

#include "core/divider_walk.h"
#include "core/step_marker.h"
#include "core/walk_points.h"

#include <algorithm>

namespace ravnalo {

bool hasAnyPoint(const std::vector<PassRecord>& passes) {
    return std::any_of(passes.begin(), passes.end(),
                       [](const PassRecord& pass) { return !pass.points.empty(); });
}

FinishedMeasurement asFinished(const MeasureState& state) {
    // After End the result stands as End took it; a running pass counts as it stands.
    const std::int16_t lastCount = state.resultListed == 1 ? state.countN1 : state.pointCount;
    return FinishedMeasurement{state.passes, state.picture, state.view, state.scale,
                               TwoPassRecord{state.countN, lastCount, state.ratioS}};
}

void archiveMeasurement(MeasureState& state) {
    state.finished.push_back(asFinished(state));
    clearMeasurement(state);
}

void pictureLoaded(MeasureState& state, MeasureView& view, const MeasuredPicture& picture,
                   const PictureView& pictureView) {
    const bool newPicture = picture != state.picture;
    state.history.clear();
    state.undone.clear();
    if (!hasAnyPoint(state.passes)) {
        // Nothing walked yet: a running pass goes on over what the area shows now.
        state.picture = picture;
        state.view = pictureView;
        if (newPicture) {
            // The scale belongs to the picture; a view of it keeps it.
            state.scale.reset();
        }
        resampleMarker(state, view);
        return;
    }
    const bool walking = isPassRunning(state.passMode);
    archiveMeasurement(state);
    state.picture = picture;
    state.view = pictureView;
    if (newPicture) {
        state.scale.reset();
    }
    state.passMode = PassMode::Idle;
    state.awaitingFirstPoint = 0;
    state.markerFromLastPoint = 0;
    state.resultListed = 0;
    state.countN = 0;
    state.countN1 = 0;
    view.clearList();
    resampleMarker(state, view);
    if (walking) {
        startNthPass(state, view);
        // The new measurement begins here: undo has nothing before it.
        state.history.clear();
    }
}

} // namespace ravnalo

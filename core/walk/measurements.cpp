#include "core/walk/measurements.h"

#include "core/walk/distance_readout.h"
#include "core/walk/divider_walk.h"
#include "core/walk/step_marker.h"
#include "core/walk/walk_points.h"

#include <algorithm>

namespace ravnalo {

FinishedMeasurement asFinished(const MeasureState& state) {
    // After End the result stands as End took it; a running pass counts as it stands.
    const std::int16_t lastCount = state.resultListed == 1 ? state.countN1 : state.pointCount;
    return FinishedMeasurement{state.passes,
                               state.picture,
                               state.view,
                               state.scale,
                               TwoPassRecord{state.countN, lastCount, state.ratioS},
                               state.trace,
                               state.fitIncluded};
}

void archiveMeasurement(MeasureState& state) {
    state.finished.push_back(asFinished(state));
    clearMeasurement(state);
    state.fitIncluded.clear();
}

void armTrace(MeasureState& state, bool ofEdge) {
    state.traceClicks = 1;
    state.traceOfEdge = ofEdge;
}

bool captureTracePoint(MeasureState& state) {
    const WalkPoint pointer{state.pointerX, state.pointerY};
    if (state.traceClicks == 1) {
        state.traceFrom = pointer;
        state.traceClicks = state.traceOfEdge ? 3 : 2;
        return true;
    }
    if (state.traceClicks == 2) {
        state.traceTo = pointer;
        state.traceClicks = 3;
        return true;
    }
    return false;
}

void disarmTrace(MeasureState& state) {
    state.traceClicks = 0;
}

void setTrace(MeasureState& state, std::optional<TracedLine> trace) {
    state.trace = std::move(trace);
    state.traceClicks = 0;
    // The reference's columns come or go, and the line over the picture.
    state.recordChange.traceChanged();
}

void setTraceFromArea(MeasureState& state, std::optional<TracedLine> trace) {
    if (trace) {
        for (LinePoint& p : trace->points) {
            const PicturePoint at = toPicture(state.view, PicturePoint{p.x, p.y});
            p = LinePoint{at.x, at.y};
        }
    }
    setTrace(state, std::move(trace));
}

void includeInFit(MeasureState& state, std::size_t index, bool included) {
    if (index >= state.fitIncluded.size()) {
        state.fitIncluded.resize(index + 1);
    }
    // The user's word is kept even where the band of rulers would say the same, so that a
    // band known later does not overrule it.
    if (state.fitIncluded[index] == FitTick(included)) {
        return;
    }
    state.fitIncluded[index] = included;
    state.recordChange.tickChanged(index);
}

void areaResized(MeasureState& state, AreaSize area) {
    state.view.area = area;
}

void viewChanged(MeasureState& state, MeasureView& view, const PictureView& pictureView) {
    state.view = pictureView;
    // The trace tool's clicks lie on the area as it was.
    if (state.traceClicks == 1 || state.traceClicks == 2 || state.traceClicks == 3) {
        state.traceClicks = 0;
    }
    showOnView(state);
    showMarksAgain(state, view);
    // The record names the view it shows the measurement on.
    state.recordChange.everythingChanged();
    // The picture under the pointer has moved.
    view.setCoordinateText(pointerReadout(state));
    updateDistance(state, view);
}

void pictureLoaded(MeasureState& state, MeasureView& view, const MeasuredPicture& picture,
                   const PictureView& pictureView) {
    if (picture == state.picture) {
        viewChanged(state, view, pictureView);
        return;
    }
    state.history.clear();
    state.undone.clear();
    // A measurement with points is kept as it was, on the picture it was walked on.
    const bool walked = hasAnyPoint(state.passes);
    const bool walking = walked && isPassRunning(state.passMode);
    if (walked) {
        archiveMeasurement(state);
    }
    state.picture = picture;
    state.view = pictureView;
    // The scale, the trace and the clicks of both belong to the picture.
    state.scale.reset();
    state.scaleClicks = 0;
    state.trace.reset();
    state.traceClicks = 0;
    state.recordChange.traceChanged();
    showOnView(state);
    if (!walked) {
        // Nothing walked yet: a running pass goes on over what the area shows now.
        resampleMarker(state, view);
        return;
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

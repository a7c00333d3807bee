#include "core/walk/step_marker.h"

#include "core/walk/divider_walk.h"

namespace ravnalo {

namespace {

// The pixel at offset (i, j) of the 3 x 3 block centred on (cx, cy).
std::int16_t blockCoordinate(std::int16_t centre, int offset) {
    return narrowShort(std::int64_t{narrowShort(std::int64_t{centre} - 1)} + offset);
}

} // namespace

void sampleBackdrop(MeasureState& state, const MeasureView& view, std::int16_t cx,
                    std::int16_t cy) {
    for (int i = 0; i <= 2; ++i) {
        for (int j = 0; j <= 2; ++j) {
            state.backdrop[i][j] = view.pixelAt(blockCoordinate(cx, i), blockCoordinate(cy, j));
        }
    }
}

void restoreBackdrop(const MeasureState& state, MeasureView& view, std::int16_t cx,
                     std::int16_t cy) {
    for (int i = 0; i <= 2; ++i) {
        for (int j = 0; j <= 2; ++j) {
            const std::int32_t saved = state.backdrop[i][j];
            if (saved >= 0) {
                view.setDrawColor(saved);
                view.plot(blockCoordinate(cx, i), blockCoordinate(cy, j));
            }
        }
    }
}

void paintMarker(MeasureView& view, std::int16_t cx, std::int16_t cy) {
    for (int i = 0; i <= 2; ++i) {
        for (int j = 0; j <= 2; ++j) {
            view.plot(blockCoordinate(cx, i), blockCoordinate(cy, j));
        }
    }
}

// The pointer, not the marker, decides: in the two leftmost columns and the two top
// rows the square is left alone.
bool markerShown(const MeasureState& state) {
    return isPassRunning(state.passMode) && state.awaitingFirstPoint == 0 && state.pointerX >= 2 &&
           state.pointerY >= 2;
}

void moveMarker(MeasureState& state, MeasureView& view) {
    if (!markerShown(state)) {
        return;
    }
    restoreBackdrop(state, view, state.prevMarkerX, state.prevMarkerY);
    sampleBackdrop(state, view, state.markerX, state.markerY);
    view.setDrawColor(view.lineColor());
    paintMarker(view, state.markerX, state.markerY);
}

void resampleMarker(MeasureState& state, MeasureView& view) {
    state.prevMarkerX = state.markerX;
    state.prevMarkerY = state.markerY;
    sampleBackdrop(state, view, state.markerX, state.markerY);
    if (markerShown(state)) {
        view.setDrawColor(view.lineColor());
        paintMarker(view, state.markerX, state.markerY);
    }
}

void drawCapturedSegment(MeasureState& state, MeasureView& view) {
    const int newest = state.pointCount - 1;
    if (newest < 1) {
        return;
    }
    if (!markerShown(state)) {
        // The segment in the colour the last move left, as the walk always drew it.
        drawSegmentTo(state, view, newest);
        return;
    }
    restoreBackdrop(state, view, state.markerX, state.markerY);
    view.setDrawColor(view.lineColor());
    drawSegmentTo(state, view, newest);
    sampleBackdrop(state, view, state.markerX, state.markerY);
    paintMarker(view, state.markerX, state.markerY);
}

} // namespace ravnalo

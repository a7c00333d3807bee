#include "core/walk/walk_history.h"

#include "core/walk/divider_walk.h"
#include "core/walk/measurements.h"
#include "core/walk/step_marker.h"
#include "core/walk/walk_points.h"

#include <algorithm>

namespace ravnalo {

namespace {

struct Box {
    int left;
    int top;
    int right;
    int bottom;
    bool meets(const Box& other) const {
        return left <= other.right && other.left <= right && top <= other.bottom &&
               other.top <= bottom;
    }
};

// Every pixel a line between the two points may set, with a pixel to spare.
Box aroundSegment(WalkPoint a, WalkPoint b) {
    return Box{std::min<int>(a.x, b.x) - 1, std::min<int>(a.y, b.y) - 1,
               std::max<int>(a.x, b.x) + 1, std::max<int>(a.y, b.y) + 1};
}

// The newest segment goes: the picture comes back under it, and every other segment
// that has a pixel there is drawn again, so the rest of the picture is not touched.
void eraseNewestSegment(const MeasureState& state, MeasureView& view) {
    const int newest = state.pointCount - 1;
    const Box gone = aroundSegment(shownPoint(state, newest - 1), shownPoint(state, newest));
    view.restorePicture(narrowShort(gone.left), narrowShort(gone.top), narrowShort(gone.right),
                        narrowShort(gone.bottom));
    view.setDrawColor(view.lineColor());
    for (int i = 1; i < newest; ++i) {
        const Box box = aroundSegment(shownPoint(state, i - 1), shownPoint(state, i));
        if (box.meets(gone)) {
            drawSegmentTo(state, view, i);
        }
    }
}

bool aimMarker(MeasureState& state, const WalkFields& target, const PictureView& targetView);
void keepMarkerAsBefore(MeasureState& state, const WalkFields& target, bool moved);
void showPassLevelAs(MeasureState& state, MeasureView& view, const WalkFields& target,
                     const PictureView& targetView);

void undoCapture(MeasureState& state, MeasureView& view, const WalkStep& step) {
    // With the square standing at the marker, only the newest segment and the square
    // change. Otherwise a square may stand elsewhere (left behind while the pointer was
    // in the strip by the edges), and the walk is drawn afresh; so is a walk left
    // without a segment, which costs nothing.
    const bool inPlace = markerShown(state) && state.pointCount >= 2;
    if (inPlace) {
        restoreBackdrop(state, view, state.markerX, state.markerY);
        eraseNewestSegment(state, view);
    }
    removeLastPoint(state);
    view.removeLastListItem();
    restoreWalkFields(state, step.before);
    if (!inPlace) {
        view.clearPicture();
        redrawSegments(state, view);
    }
    if (state.pointCount >= 1) {
        snapMarker(state);
    } else {
        state.awaitingFirstPoint = 1;
        state.markerFromLastPoint = 0;
    }
    // Sampled from the picture as it is now: nothing of the removed segment comes back.
    resampleMarker(state, view);
}

void undoPassLevel(MeasureState& state, MeasureView& view, const WalkStep& step) {
    switch (step.kind) {
    case WalkStepKind::NextPass:
        dropLastPass(state);
        break;
    case WalkStepKind::NthPass:
        if (step.archived && !state.finished.empty()) {
            restorePasses(state, std::move(state.finished.back().passes));
            state.fitIncluded = std::move(state.finished.back().fitIncluded);
            state.finished.pop_back();
        } else {
            restorePasses(state, step.replaced);
        }
        break;
    case WalkStepKind::End:
    case WalkStepKind::Capture:
        break;
    }
    showPassLevelAs(state, view, step.before, step.view);
}

// Undo and redo give the marker back as it was before the step or the undo; when the
// pointer has moved since, or the view has changed under it, it snaps towards the pointer
// where it is now. True when it moved.
bool aimMarker(MeasureState& state, const WalkFields& target, const PictureView& targetView) {
    const bool moved = state.pointerX != target.pointerX || state.pointerY != target.pointerY ||
                       state.view != targetView;
    if (moved && state.pointCount >= 1) {
        snapMarker(state);
    }
    return moved;
}

// Showing the marker again sets the previous marker to it and samples the block under
// it. With the pointer where it was, both go back to what they were before:
// the previous marker is read only after a move has set it again, and under a square
// not shown the block keeps what it saved then.
void keepMarkerAsBefore(MeasureState& state, const WalkFields& target, bool moved) {
    if (moved) {
        return;
    }
    state.prevMarkerX = target.prevMarkerX;
    state.prevMarkerY = target.prevMarkerY;
    if (!markerShown(state)) {
        state.backdrop = target.backdrop;
    }
}

// After a pass-level step is undone or redone: the scalars it names, the walk shown
// again in full, and the marker as it stood.
void showPassLevelAs(MeasureState& state, MeasureView& view, const WalkFields& target,
                     const PictureView& targetView) {
    restoreWalkFields(state, target);
    const bool moved = aimMarker(state, target, targetView);
    showWalkAgain(state, view);
    keepMarkerAsBefore(state, target, moved);
}

void redoCapture(MeasureState& state, MeasureView& view, const UndoneStep& undone) {
    if (markerShown(state)) {
        restoreBackdrop(state, view, state.markerX, state.markerY);
    }
    const int index = state.pointCount;
    appendPoint(state, undone.point);
    view.addListItem(pointLogLine(index, undone.point));
    if (index >= 1) {
        view.setDrawColor(view.lineColor());
        drawSegmentTo(state, view, index);
    }
    restoreWalkFields(state, undone.beforeUndo);
    const bool moved = aimMarker(state, undone.beforeUndo, undone.viewBeforeUndo);
    resampleMarker(state, view);
    keepMarkerAsBefore(state, undone.beforeUndo, moved);
}

void redoPassLevel(MeasureState& state, MeasureView& view, const UndoneStep& undone) {
    switch (undone.step.kind) {
    case WalkStepKind::NextPass:
        beginNextPass(state, undone.pass);
        break;
    case WalkStepKind::NthPass:
        if (undone.step.archived) {
            archiveMeasurement(state);
        }
        beginMeasurement(state, undone.pass);
        break;
    case WalkStepKind::End:
    case WalkStepKind::Capture:
        break;
    }
    showPassLevelAs(state, view, undone.beforeUndo, undone.viewBeforeUndo);
}

} // namespace

WalkFields walkFieldsOf(const MeasureState& state) {
    return state;
}

void restoreWalkFields(MeasureState& state, const WalkFields& fields) {
    const std::int16_t pointerX = state.pointerX;
    const std::int16_t pointerY = state.pointerY;
    static_cast<WalkFields&>(state) = fields;
    state.pointerX = pointerX;
    state.pointerY = pointerY;
    // The marker kept on the picture, shown on the view shown now.
    placeMarker(state, state.marker);
}

void recordStep(MeasureState& state, WalkStep step) {
    state.history.push(std::move(step));
    state.undone.clear();
}

bool canUndo(const MeasureState& state) {
    return !state.history.empty();
}

bool canRedo(const MeasureState& state) {
    return !state.undone.empty();
}

void undoStep(MeasureState& state, MeasureView& view) {
    if (state.history.empty()) {
        return;
    }
    UndoneStep undone{state.history.top(), walkFieldsOf(state), state.view, PicturePixel{0, 0},
                      PassRecord{}};
    state.history.pop();
    if (undone.step.kind == WalkStepKind::Capture) {
        if (state.pointCount >= 1) {
            undone.point = lastPoint(state);
        }
        undoCapture(state, view, undone.step);
    } else {
        // The pass the step began, as redo begins it again: the ruler is kept with it.
        if (!state.passes.empty()) {
            undone.pass = state.passes.back();
        }
        undoPassLevel(state, view, undone.step);
    }
    state.undone.push(std::move(undone));
}

void redoStep(MeasureState& state, MeasureView& view) {
    if (state.undone.empty()) {
        return;
    }
    UndoneStep undone = state.undone.top();
    state.undone.pop();
    if (undone.step.kind == WalkStepKind::Capture) {
        redoCapture(state, view, undone);
    } else {
        redoPassLevel(state, view, undone);
    }
    state.history.push(std::move(undone.step));
}

} // namespace ravnalo

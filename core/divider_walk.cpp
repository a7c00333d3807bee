/*
 * Walks a ruler of fixed length along a line that the user follows with the pointer. Each pointer
 * move rounds the position and, once the pass has a point, puts the marker one ruler away from the
 * last stored point. A click then stores the pointer as the first point, or the marker as a later
 * one, so it relies on the position the last move left in MeasureState. Starting a pass sets the
 * point count back to 0, which stops the snapping until the next click gives it an anchor.
 */
#include "core/divider_walk.h"

#include "core/distance_readout.h"
#include "core/step_marker.h"

#include <algorithm>
#include <cmath>

namespace ravnalo {

namespace {

// Built on the stack and copied out once: this runs on every pointer move.
std::string pointerText(const MeasureState& state) {
    // The longest text takes 25 characters: 10 before the numbers, 6 for each number such as
    // -32768, and 3 for the separator and closing bracket.
    char text[40];
    char* end = appendText(text, "(x, y) = (");
    end = appendDigits(end, state.pointerX);
    end = appendText(end, ", ");
    end = appendDigits(end, state.pointerY);
    *end++ = ')';
    return std::string(text, end);
}

// Moves the marker one ruler from the last point along the ray towards the pointer.
void snapMarker(MeasureState& state) {
    state.prevMarkerX = state.markerX;
    state.prevMarkerY = state.markerY;

    // Needs at least one stored point, which trackPointer checks; with none, the index would be
    // -1.
    const int last = std::min<int>(state.pointCount, kPointCapacity) - 1;
    const WalkPoint anchor = state.points[last];
    std::int32_t dx = narrowShort(std::int32_t{state.pointerX} - anchor.x);
    std::int32_t dy = narrowShort(std::int32_t{state.pointerY} - anchor.y);

    const std::int32_t r = toLong(std::sqrt(static_cast<double>(squaredLength(dx, dy))));
    if (state.rulerLength == 0) {
        // A zero ruler leaves no step to take: the marker stays on the last point.
        dx = 0;
        dy = 0;
    } else {
        // k is how many rulers fit between anchor and pointer. With the anchor at (0, 0), the
        // pointer at (30, 40) and a ruler of 10, r is 50 and k is 5, so the marker lands on (6,
        // 8).
        const double k = static_cast<double>(r) / state.rulerLength;
        // A pointer on the anchor gives k = 0; skipping the division avoids 0 / 0 and leaves the
        // marker on the anchor.
        if (k != 0.0) {
            dx = toLong(dx / k);
            dy = toLong(dy / k);
        }
    }
    state.markerX = narrowShort(std::int64_t{anchor.x} + dx);
    state.markerY = narrowShort(std::int64_t{anchor.y} + dy);
}

} // namespace

std::string pointLogLine(int index, WalkPoint point) {
    std::string text = "Tocka ";
    appendInteger(text, index + 1);
    text += ": (";
    appendInteger(text, point.x);
    text += ", ";
    appendInteger(text, point.y);
    text += ')';
    return text;
}

void startNthPass(MeasureState& state, MeasureView& view) {
    // Both entries are checked before anything changes, so a typing slip
    // costs the user nothing of the walk on screen.
    const std::string separator = view.decimalSeparator();
    const std::optional<std::int16_t> ruler = parseShort(view.rulerText(), separator);
    if (!ruler || *ruler == 0) {
        view.reportProblem(std::string(kRulerProblem));
        return;
    }
    const std::optional<std::int16_t> ratio = parseShort(view.ratioText(), separator);
    if (!ratio || *ratio == 0) {
        view.reportProblem(std::string(kRatioProblem));
        return;
    }

    view.clearPicture();
    state.awaitingFirstPoint = 1;
    state.passMode = PassMode::NthPass;
    state.ratioS = *ratio;
    state.rulerLength = *ruler;
    view.clearList();
    state.pointCount = 0;
}

void startNextPass(MeasureState& state, MeasureView& view) {
    // startNthPass refuses an S of 0, so 0 here means no n-th pass has set one. The check also
    // guards the division below.
    if (state.ratioS == 0) {
        view.reportProblem(std::string(kNoNthPassProblem));
        return;
    }
    // Worked out before anything changes, so a refusal leaves the current pass intact. A ruler of
    // 90 with S = 3 becomes 30, then 10 in the pass after.
    const std::int16_t nextRuler =
        toShort(static_cast<double>(state.rulerLength) / static_cast<double>(state.ratioS));
    if (nextRuler == 0) {
        view.reportProblem(std::string(kZeroRulerProblem));
        return;
    }

    view.clearPicture();
    sampleBackdrop(state, view, state.markerX, state.markerY);
    state.awaitingFirstPoint = 1;
    state.passMode = PassMode::NextPass;
    // Has to precede the reset below, or the finished pass would lose its point count.
    state.countN = state.pointCount;
    state.pointCount = 0;
    view.clearList();
    state.rulerLength = nextRuler;
}

void trackPointer(MeasureState& state, MeasureView& view, double x, double y) {
    state.pointerX = toShort(x);
    state.pointerY = toShort(y);
    view.setCoordinateText(pointerText(state));
    if (state.pointCount >= 1) {
        snapMarker(state);
    }
}

void capturePoint(MeasureState& state, MeasureView& view) {
    if (!isPassRunning(state.passMode)) {
        return;
    }
    // The test on pointCount also keeps the segment drawing below from reading index -1.
    if (state.awaitingFirstPoint == 1 || state.pointCount <= 0) {
        state.awaitingFirstPoint = 0;
        state.pointCount = 1;
        state.points[0] = WalkPoint{state.pointerX, state.pointerY};
        view.addListItem(pointLogLine(0, state.points[0]));
        return;
    }
    const int i = state.pointCount;
    // A click on a full table is reported and dropped; the points already stored stay valid.
    if (i >= kPointCapacity) {
        view.reportProblem(std::string(kPointTableFullProblem));
        return;
    }
    state.points[i] = WalkPoint{state.markerX, state.markerY};
    view.addListItem(pointLogLine(i, state.points[i]));
    view.drawLine(state.points[i].x, state.points[i].y, state.points[i - 1].x,
                  state.points[i - 1].y);
    state.pointCount = static_cast<std::int16_t>(i + 1);
}

void pointerMoved(MeasureState& state, MeasureView& view, double x, double y) {
    trackPointer(state, view, x, y);
    moveMarker(state, view);
    updateDistance(state, view);
}

void pictureClicked(MeasureState& state, MeasureView& view) {
    capturePoint(state, view);
    captureOrigin(state);
}

} // namespace ravnalo

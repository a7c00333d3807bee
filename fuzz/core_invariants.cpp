#include "fuzz/core_invariants.h"

#include "core/divider_walk.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ravnalo::fuzz {

namespace {

bool sameState(const MeasureState& a, const MeasureState& b) {
    if (a.pointerX != b.pointerX || a.pointerY != b.pointerY || a.prevMarkerX != b.prevMarkerX ||
        a.prevMarkerY != b.prevMarkerY || a.markerX != b.markerX || a.markerY != b.markerY ||
        a.pointCount != b.pointCount || a.awaitingFirstPoint != b.awaitingFirstPoint ||
        a.passMode != b.passMode || a.ratioS != b.ratioS || a.countN != b.countN ||
        a.countN1 != b.countN1 || a.rulerLength != b.rulerLength ||
        a.distanceArmed != b.distanceArmed || a.originSet != b.originSet ||
        a.originX != b.originX || a.originY != b.originY) {
        return false;
    }
    // WalkPoint is two 16-bit fields without padding.
    if (std::memcmp(a.points.data(), b.points.data(), sizeof a.points) != 0) {
        return false;
    }
    for (int i = 0; i <= 2; ++i) {
        for (int j = 0; j <= 2; ++j) {
            if (a.backdrop[i][j] != b.backdrop[i][j]) {
                return false;
            }
        }
    }
    return true;
}

bool running(const MeasureState& s) {
    return s.passMode == PassMode::NthPass || s.passMode == PassMode::NextPass;
}

std::string pointLine(int number, WalkPoint p) {
    return "Tocka " + std::to_string(number) + ": (" + std::to_string(p.x) + ", " +
           std::to_string(p.y) + ")";
}

// The pixel at offset i of the 3 x 3 block around centre, as 16-bit arithmetic
// that saturates gives it.
int blockCoordinate(int centre, int i) {
    return std::clamp(std::clamp(centre - 1, -32768, 32767) + i, -32768, 32767);
}

bool inBlock(PaintedPixel p, int cx, int cy) {
    for (int i = 0; i <= 2; ++i) {
        for (int j = 0; j <= 2; ++j) {
            if (p.x == blockCoordinate(cx, i) && p.y == blockCoordinate(cy, j)) {
                return true;
            }
        }
    }
    return false;
}

double distanceToSegment(PaintedPixel p, WalkPoint a, WalkPoint b) {
    const double vx = static_cast<double>(b.x) - a.x;
    const double vy = static_cast<double>(b.y) - a.y;
    const double wx = static_cast<double>(p.x) - a.x;
    const double wy = static_cast<double>(p.y) - a.y;
    const double length2 = vx * vx + vy * vy;
    const double t = length2 == 0.0 ? 0.0 : std::clamp((wx * vx + wy * vy) / length2, 0.0, 1.0);
    return std::hypot(wx - t * vx, wy - t * vy);
}

std::string checkAlways(const MeasureState& s, const CheckedView& view) {
    if (!view.fault().empty()) {
        return view.fault();
    }
    if (s.pointCount < 0 || s.pointCount > kPointCapacity) {
        return "pointCount " + std::to_string(s.pointCount) + " outside 0..1001";
    }
    const auto mode = static_cast<int>(s.passMode);
    if (mode < 0 || mode > 2) {
        return "passMode " + std::to_string(mode);
    }
    if ((s.awaitingFirstPoint != 0 && s.awaitingFirstPoint != 1) ||
        (s.distanceArmed != 0 && s.distanceArmed != 1) || (s.originSet != 0 && s.originSet != 1)) {
        return "a flag that is neither 0 nor 1";
    }
    if (!running(s)) {
        return s.awaitingFirstPoint == 0 ? "" : "awaitingFirstPoint 1 while no pass runs";
    }
    if ((s.awaitingFirstPoint == 1) != (s.pointCount == 0)) {
        return "awaitingFirstPoint " + std::to_string(s.awaitingFirstPoint) + " with pointCount " +
               std::to_string(s.pointCount);
    }
    if (s.rulerLength == 0 || s.ratioS == 0) {
        return "a pass runs with a ruler or S of 0";
    }
    if (view.resultLines() != 0 || view.pointLines() != s.pointCount) {
        return "the list holds " + std::to_string(view.pointLines()) + " point lines and " +
               std::to_string(view.resultLines()) + " result lines with pointCount " +
               std::to_string(s.pointCount);
    }
    if (s.pointCount > 0 &&
        view.list().back() != pointLine(s.pointCount, s.points[s.pointCount - 1])) {
        return "last list line \"" + view.list().back() + "\" is not the last point";
    }
    return "";
}

std::string checkNothingShown(const CheckedView& view) {
    if (!view.painted().empty()) {
        return "painted " + std::to_string(view.painted().size()) + " pixels";
    }
    if (view.listChanged()) {
        return "changed the list";
    }
    if (view.coordinateTextChanged() || view.distanceTextChanged()) {
        return "changed a readout";
    }
    return "";
}

std::string checkRefused(const MeasureState& before, const MeasureState& after,
                         const CheckedView& view) {
    if (view.problemsReported() != 1) {
        return "reported " + std::to_string(view.problemsReported()) + " problems";
    }
    if (!sameState(before, after)) {
        return "a refused operation changed the state";
    }
    return checkNothingShown(view);
}

std::string checkPassStarted(const MeasureState& after, const CheckedView& view, PassMode mode) {
    if (after.passMode != mode || after.pointCount != 0 || after.awaitingFirstPoint != 1) {
        return "the pass did not start awaiting its first point";
    }
    if (view.showsMarks() || !view.list().empty()) {
        return "marks or list lines left after a pass started";
    }
    return "";
}

std::string checkMove(const MeasureState& before, const MeasureState& after,
                      const CheckedView& view) {
    const std::string readout =
        "(x, y) = (" + std::to_string(after.pointerX) + ", " + std::to_string(after.pointerY) + ")";
    if (!view.coordinateTextChanged() || view.coordinateText() != readout) {
        return "pointer readout \"" + view.coordinateText() + "\", not \"" + readout + "\"";
    }
    if (view.listChanged() || view.problemsReported() != 0) {
        return "a move changed the list or reported a problem";
    }
    if (after.pointCount >= 1 &&
        (after.prevMarkerX != before.markerX || after.prevMarkerY != before.markerY)) {
        return "the previous marker is not the marker before the move";
    }
    const bool marks = running(after) && after.awaitingFirstPoint == 0 && after.pointerX >= 2 &&
                       after.pointerY >= 2;
    if (!marks && !view.painted().empty()) {
        return "a move painted while no marker is shown";
    }
    for (const PaintedPixel p : view.painted()) {
        if (!inBlock(p, after.prevMarkerX, after.prevMarkerY) &&
            !inBlock(p, after.markerX, after.markerY)) {
            return "a move painted (" + std::to_string(p.x) + ", " + std::to_string(p.y) +
                   "), away from the old and the new marker";
        }
    }
    if (marks) {
        for (int i = 0; i <= 2; ++i) {
            for (int j = 0; j <= 2; ++j) {
                const auto x = static_cast<std::int16_t>(blockCoordinate(after.markerX, i));
                const auto y = static_cast<std::int16_t>(blockCoordinate(after.markerY, j));
                const std::int32_t shown = view.pixelAt(x, y);
                if (shown != kNoPixel && shown != view.lineColor()) {
                    return "the marker is not shown in the line colour";
                }
            }
        }
    }
    if (after.originSet == 1) {
        std::int64_t distance = -1;
        const std::string& text = view.distanceText();
        const bool wellFormed = view.distanceTextChanged() && text.starts_with("udaljenost = ") &&
                                parseIntegerText(std::string_view(text).substr(13), distance);
        if (!wellFormed || distance < 0 || distance > 92682) {
            return "distance readout \"" + text + "\"";
        }
    } else if (view.distanceTextChanged()) {
        return "distance readout changed without an origin";
    }
    return "";
}

std::string checkClick(const MeasureState& before, const MeasureState& after,
                       const CheckedView& view) {
    if (before.distanceArmed == 1 &&
        (after.distanceArmed != 0 || after.originSet != 1 || after.originX != before.pointerX ||
         after.originY != before.pointerY)) {
        return "an armed click did not set the origin at the pointer";
    }
    MeasureState expected = before;
    expected.distanceArmed = after.distanceArmed;
    expected.originSet = after.originSet;
    expected.originX = after.originX;
    expected.originY = after.originY;

    if (!running(before)) {
        if (!sameState(expected, after)) {
            return "a click while idle changed the walk";
        }
        return checkNothingShown(view);
    }
    if (before.awaitingFirstPoint == 1) {
        expected.awaitingFirstPoint = 0;
        expected.pointCount = 1;
        expected.points[0] = WalkPoint{before.pointerX, before.pointerY};
        if (!sameState(expected, after) || !view.painted().empty()) {
            return "the first click did not store the pointer alone";
        }
        return "";
    }
    if (before.pointCount >= kPointCapacity) {
        if (view.problemsReported() != 1 || !sameState(expected, after)) {
            return "a click on a full table was not refused cleanly";
        }
        return checkNothingShown(view);
    }
    const int i = before.pointCount;
    expected.points[i] = WalkPoint{before.markerX, before.markerY};
    expected.pointCount = static_cast<std::int16_t>(i + 1);
    if (!sameState(expected, after) || view.problemsReported() != 0) {
        return "a click did not store the marker as the next point";
    }
    for (const PaintedPixel p : view.painted()) {
        if (distanceToSegment(p, after.points[i - 1], after.points[i]) > 1.0) {
            return "a click painted (" + std::to_string(p.x) + ", " + std::to_string(p.y) +
                   "), away from its segment";
        }
    }
    return "";
}

std::string checkFinish(const MeasureState& before, const MeasureState& after,
                        const CheckedView& view) {
    MeasureState expected = before;
    expected.passMode = PassMode::Idle;
    expected.awaitingFirstPoint = 0;
    expected.countN = static_cast<std::int16_t>(std::max(before.countN - 1, -32768));
    expected.countN1 = static_cast<std::int16_t>(std::max(before.pointCount - 1, -32768));
    if (!sameState(expected, after)) {
        return "End changed more than the mode and the counts";
    }
    if (view.showsMarks() || view.list().size() != 3 || view.resultLines() != 3) {
        return "End left marks or a list other than the three result lines";
    }
    if ((after.countN <= 0 || after.countN1 <= 0 || after.ratioS <= 1) &&
        view.list().back() != "d = ERROR") {
        return "End gave \"" + view.list().back() + "\" without a usable P and S";
    }
    return "";
}

std::string checkSpecific(Operation op, const MeasureState& before, const MeasureState& after,
                          const CheckedView& view) {
    switch (op) {
    case Operation::ResetState: {
        MeasureState expected = before;
        expected.awaitingFirstPoint = 0;
        expected.pointCount = 0;
        expected.passMode = PassMode::Idle;
        for (auto& column : expected.backdrop) {
            std::fill(column.begin(), column.begin() + 3, 0);
        }
        expected.distanceArmed = 0;
        expected.originSet = 0;
        return sameState(expected, after) ? checkNothingShown(view) : "resetState changed more";
    }
    case Operation::StartNthPass: {
        if (view.problemsReported() != 0) {
            return checkRefused(before, after, view);
        }
        MeasureState expected = before;
        expected.passMode = PassMode::NthPass;
        expected.awaitingFirstPoint = 1;
        expected.pointCount = 0;
        expected.ratioS = after.ratioS;
        expected.rulerLength = after.rulerLength;
        if (!sameState(expected, after)) {
            return "startNthPass changed more than the pass";
        }
        return checkPassStarted(after, view, PassMode::NthPass);
    }
    case Operation::StartNextPass: {
        if (view.problemsReported() != 0) {
            return checkRefused(before, after, view);
        }
        MeasureState expected = before;
        expected.passMode = PassMode::NextPass;
        expected.awaitingFirstPoint = 1;
        expected.pointCount = 0;
        expected.countN = before.pointCount;
        expected.rulerLength = after.rulerLength;
        for (int i = 0; i <= 2; ++i) {
            for (int j = 0; j <= 2; ++j) {
                expected.backdrop[i][j] =
                    view.pixelAt(static_cast<std::int16_t>(blockCoordinate(after.markerX, i)),
                                 static_cast<std::int16_t>(blockCoordinate(after.markerY, j)));
            }
        }
        if (!sameState(expected, after)) {
            return "startNextPass changed more than the pass and the pixels under the marker";
        }
        return checkPassStarted(after, view, PassMode::NextPass);
    }
    case Operation::PointerMoved:
        return checkMove(before, after, view);
    case Operation::PictureClicked:
        return checkClick(before, after, view);
    case Operation::FinishMeasurement:
        return checkFinish(before, after, view);
    case Operation::ArmDistance: {
        MeasureState expected = before;
        expected.distanceArmed = 1;
        return sameState(expected, after) ? checkNothingShown(view) : "arming changed more";
    }
    case Operation::UserEdit:
        return sameState(before, after) ? checkNothingShown(view) : "an edit changed the state";
    case Operation::ShowPicture:
        if (!sameState(before, after)) {
            return "opening a picture changed the state";
        }
        return view.showsMarks() ? "a new picture shows old marks" : "";
    }
    return "unknown operation";
}

} // namespace

std::string checkOperation(Operation op, const MeasureState& before, const MeasureState& after,
                           const CheckedView& view) {
    std::string breach = checkAlways(after, view);
    if (breach.empty()) {
        breach = checkSpecific(op, before, after, view);
    }
    return breach;
}

std::string checkWholeList(const MeasureState& state, const CheckedView& view) {
    if (!running(state)) {
        return "";
    }
    for (int k = 0; k < state.pointCount; ++k) {
        if (view.list()[k] != pointLine(k + 1, state.points[k])) {
            return "list line " + std::to_string(k + 1) + " \"" + view.list()[k] +
                   "\" is not its point";
        }
    }
    return "";
}

} // namespace ravnalo::fuzz

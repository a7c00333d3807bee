/*
 * Judges one core operation from the state before it, the state after it and what the CheckedView
 * recorded meanwhile, and answers with the first breach as text, or an empty string.
 * checkOperation runs checkAlways, then checkSpecific, which hands over to the check for that
 * operation. Those checks mostly copy the old state, change in the copy what the operation may
 * change, take from the new state what cannot be worked out, and compare the two, so a stray
 * change elsewhere shows up. The view's records must cover that single operation, so
 * beginOperation has to come right before it.
 */
#include "fuzz/core_invariants.h"

#include "core/walk/divider_walk.h"
#include "core/walk/measurements.h"
#include "core/walk/walk_history.h"
#include "core/walk/walk_points.h"
#include "tests/support/state_expectations.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <vector>

namespace ravnalo::fuzz {

namespace {

bool running(const MeasureState& s) {
    return s.passMode == PassMode::NthPass || s.passMode == PassMode::NextPass;
}

std::string pointLine(int number, PicturePixel p) {
    return "Tocka " + std::to_string(number) + ": (" + std::to_string(p.x) + ", " +
           std::to_string(p.y) + ")";
}

PicturePixel underPointer(const MeasureState& s) {
    return picturePixelAt(s.view, WalkPoint{s.pointerX, s.pointerY});
}

// Where a point of the running pass lies on the area, before any rounding to 16 bits.
PicturePoint onArea(const MeasureState& s, PicturePixel p) {
    return toArea(s.view, PicturePoint{static_cast<double>(p.x), static_cast<double>(p.y)});
}

PicturePoint asPosition(WalkPoint p) {
    return PicturePoint{static_cast<double>(p.x), static_cast<double>(p.y)};
}

// The two extremes count as out of reach too, so a coordinate that was held at the 16-bit limit is
// not taken for the point's true place.
bool withinReach(WalkPoint p) {
    return p.x > -32768 && p.x < 32767 && p.y > -32768 && p.y < 32767;
}

// The pixel at offset i of the 3 x 3 block around centre, as 16-bit arithmetic
// that saturates gives it.
int blockCoordinate(int centre, int i) {
    // Both clamps matter. Around 32767 the offsets give 32766, 32767, 32767; around -32768 the
    // inner clamp moves the start, giving -32768, -32767, -32766 rather than -32768 twice.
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

// The block a sample at (cx, cy) reads from the area as it is now.
Backdrop sampledAt(const CheckedView& view, int cx, int cy) {
    // The first index is the column and the second the row, as in the state's own block, since the
    // two are compared whole. The reading serves as an expected value while no square is drawn
    // there.
    Backdrop block = kNothingSaved;
    for (int i = 0; i <= 2; ++i) {
        for (int j = 0; j <= 2; ++j) {
            block[i][j] = view.pixelAt(static_cast<std::int16_t>(blockCoordinate(cx, i)),
                                       static_cast<std::int16_t>(blockCoordinate(cy, j)));
        }
    }
    return block;
}

// No square is shown before the pass has its first point, or while the pointer has a coordinate
// below 2.
bool markerShown(const MeasureState& s) {
    return running(s) && s.awaitingFirstPoint == 0 && s.pointerX >= 2 && s.pointerY >= 2;
}

bool savesAnything(const Backdrop& block) {
    for (int i = 0; i <= 2; ++i) {
        for (int j = 0; j <= 2; ++j) {
            if (block[i][j] != kNoPixel) {
                return true;
            }
        }
    }
    return false;
}

// The expected state with what undo and redo remember taken from the actual one: that
// part is checked on its own.
// In place: a long walk's state is not copied once more for the comparison.
const MeasureState& withSteps(MeasureState& expected, const MeasureState& after) {
    // Writes into the caller's expected state, so after this call its history says nothing about
    // what was expected; callers judge the steps from before and after with checkRecorded or
    // checkNotRecorded.
    expected.history = after.history;
    expected.undone = after.undone;
    return expected;
}

// A step taken: undo can take it back, redo has nothing left.
std::string checkRecorded(WalkStepKind kind, const MeasureState& before,
                          const MeasureState& after) {
    // One step more and nothing to redo, because a new step drops the undone ones. The step must
    // also carry the walk as it was before, which is what undo goes back to.
    if (after.history.size() != before.history.size() + 1 || !after.undone.empty()) {
        return "a step was not recorded for undo, or left something to redo";
    }
    if (after.history.top().kind != kind || after.history.top().before != walkFieldsOf(before)) {
        return "the recorded step is not what was done, from the state before it";
    }
    return "";
}

// Nothing taken that undo could take back.
std::string checkNotRecorded(const MeasureState& before, const MeasureState& after) {
    if (after.history != before.history || after.undone != before.undone) {
        return "an operation that is no step changed what undo or redo can reach";
    }
    return "";
}

double distanceToSegment(double px, double py, PicturePoint a, PicturePoint b) {
    const double vx = b.x - a.x;
    const double vy = b.y - a.y;
    const double wx = px - a.x;
    const double wy = py - a.y;
    const double length2 = vx * vx + vy * vy;
    // t is where the foot of the perpendicular falls, held to the segment. For the point (5, 3)
    // and the segment (0, 0) to (4, 0) it is 20 / 16, held to 1, so the distance is taken from (4,
    // 0): about 3.16. A segment of no length takes t as 0, which avoids dividing by zero.
    const double t = length2 == 0.0 ? 0.0 : std::clamp((wx * vx + wy * vy) / length2, 0.0, 1.0);
    return std::hypot(wx - t * vx, wy - t * vy);
}

// How far a painted pixel lies from segment k of the running pass as the area shows it: its
// ends as the table holds them, or, where one lies past what 16 bits reach, where it lies
// on the area (the line is then cut along it, its ends rounded: half a pixel more).
double offSegment(const MeasureState& s, int k, double px, double py) {
    // Segment k joins points k - 1 and k counted from 0, so k runs from 1 to pointCount - 1.
    const WalkPoint a = shownPoint(s, k - 1);
    const WalkPoint b = shownPoint(s, k);
    if (withinReach(a) && withinReach(b)) {
        return distanceToSegment(px, py, asPosition(a), asPosition(b));
    }
    const std::vector<PicturePixel>& walked = s.passes.back().points;
    // The record keeps picture pixels, which may lie past 16 bits, so the true line can be worked
    // out from it. The half pixel is taken off the distance, so a point right on the line gives
    // -0.5; callers compare against an upper limit alone.
    return distanceToSegment(px, py, onArea(s, walked[static_cast<std::size_t>(k - 1)]),
                             onArea(s, walked[static_cast<std::size_t>(k)])) -
           0.5;
}

// Whether a line drawn lies along segment k: as the table holds it, or cut along it.
bool drawnAlong(const MeasureState& s, int k, const DrawnLine& line) {
    // Tests the two ends and not their order, so a piece of the segment passes, as does the
    // segment drawn backwards.
    return offSegment(s, k, line.from.x, line.from.y) <= 1.0 &&
           offSegment(s, k, line.to.x, line.to.y) <= 1.0;
}

// Holds after each operation, whatever it was. The order counts: later lines use what earlier ones
// have made sure of, and the specific checks rely on it as well.
std::string checkAlways(const MeasureState& s, const CheckedView& view) {
    if (!view.fault().empty()) {
        return view.fault();
    }
    if (s.pointCount < 0 || s.pointCount > kPassPointCapacity) {
        return "pointCount " + std::to_string(s.pointCount) + " outside 0..32767";
    }
    const auto mode = static_cast<int>(s.passMode);
    if (mode < 0 || mode > 2) {
        return "passMode " + std::to_string(mode);
    }
    if ((s.awaitingFirstPoint != 0 && s.awaitingFirstPoint != 1) ||
        (s.distanceArmed != 0 && s.distanceArmed != 1) || (s.originSet != 0 && s.originSet != 1)) {
        return "a flag that is neither 0 nor 1";
    }
    if (!pointsAgree(s)) {
        return "the table and the record of the running pass hold different points";
    }
    if (!running(s)) {
        return s.awaitingFirstPoint == 0 ? "" : "awaitingFirstPoint 1 while no pass runs";
    }
    if ((s.awaitingFirstPoint == 1) != (s.pointCount == 0)) {
        return "awaitingFirstPoint " + std::to_string(s.awaitingFirstPoint) + " with pointCount " +
               std::to_string(s.pointCount);
    }
    if (s.rulerLength() == 0 || s.ratioS == 0) {
        return "a pass runs with a ruler or S of 0";
    }
    if (s.markerFromLastPoint != 0 && s.markerFromLastPoint != 1) {
        return "markerFromLastPoint neither 0 nor 1";
    }
    if (s.passes.empty()) {
        return "a pass runs without a record";
    }
    // With this passed, a pass with points has a list that is not empty, which the call to back()
    // below needs.
    if (view.resultLines() != 0 || view.pointLines() != s.pointCount) {
        return "the list holds " + std::to_string(view.pointLines()) + " point lines and " +
               std::to_string(view.resultLines()) + " result lines with pointCount " +
               std::to_string(s.pointCount);
    }
    if (s.pointCount > 0 && view.list().back() != pointLine(s.pointCount, lastPoint(s))) {
        return "last list line \"" + view.list().back() + "\" is not the last point";
    }
    // Written as a negation so that a scale that is not a number fails too; infinity is caught by
    // the second part.
    if (!(s.passes.back().scale > 0) || !std::isfinite(s.passes.back().scale)) {
        return "a pass began on a view of no scale";
    }
    return "";
}

// Problems are left out, since a refused operation reports one and must otherwise show nothing. A
// readout written again with the same text counts as changed.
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
    if (before != after) {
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

// Follows the move from the readout to the square: the old marker's block may be painted back, the
// new one's must show the line colour, and no pixel outside those two blocks may be painted.
std::string checkMove(const MeasureState& before, const MeasureState& after,
                      const CheckedView& view, bool backdropCurrent) {
    const PicturePixel pointer = underPointer(after);
    const std::string readout =
        "(x, y) = (" + std::to_string(pointer.x) + ", " + std::to_string(pointer.y) + ")";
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
    if (after.pointCount >= 1 && after.markerFromLastPoint != 1) {
        return "a move snapped the marker without marking it as one ruler from the last point";
    }
    const bool marks = markerShown(after);
    if (!marks && !view.painted().empty()) {
        return "a move painted while no marker is shown";
    }
    // With backdropCurrent false the saved block comes from an earlier picture. Painting it back
    // would put old pixels on the new one, so the block must hold kNoPixel throughout.
    if (marks && !backdropCurrent && savesAnything(before.backdrop)) {
        return "a move painted back a block saved from a picture no longer shown";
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
                // A pixel that reads as kNoPixel is passed over, so a marker at the edge of the
                // area is judged by the part that can be seen.
                if (shown != kNoPixel && shown != view.lineColor()) {
                    return "the marker is not shown in the line colour";
                }
            }
        }
    }
    if (after.originSet == 1) {
        std::int64_t distance = -1;
        const std::string& text = view.distanceText();
        // The prefix is 13 characters long and starts_with comes first, so substr(13) never starts
        // past the end. Once there is an origin the readout must be written on each move, even if
        // the number stays the same.
        const bool wellFormed = view.distanceTextChanged() && text.starts_with("udaljenost = ") &&
                                parseIntegerText(std::string_view(text).substr(13), distance);
        if (!wellFormed || distance < 0 || distance > 2147483647) {
            return "distance readout \"" + text + "\"";
        }
    } else if (view.distanceTextChanged()) {
        return "distance readout changed without an origin";
    }
    return "";
}

std::string checkClick(const MeasureState& before, const MeasureState& after,
                       const CheckedView& view) {
    MeasureState expected = before;
    // The armed distance tool takes the click before the walk does, also while a pass runs, so
    // this branch comes before the others. It leaves no step for undo.
    if (before.distanceArmed == 1) {
        // the distance tool's click sets the origin and nothing of the walk
        expected.distanceArmed = 0;
        expected.originSet = 1;
        placeOrigin(expected, underPointer(before));
        if (expected != after) {
            return "an armed click did more than set the origin at the pointer";
        }
        return checkNothingShown(view);
    }
    if (!running(before)) {
        if (expected != after) {
            return "a click while idle changed the state";
        }
        return checkNothingShown(view);
    }
    // A click that added no point must leave undo and redo alone; one that did must have left a
    // Capture step. Settling this first lets the branches below take the steps from the new state.
    const bool refused = view.problemsReported() != 0 || after.pointCount == before.pointCount;
    const std::string steps = refused ? checkNotRecorded(before, after)
                                      : checkRecorded(WalkStepKind::Capture, before, after);
    if (!steps.empty()) {
        return steps;
    }
    if (before.awaitingFirstPoint == 1) {
        const PicturePixel first = underPointer(before);
        expected.awaitingFirstPoint = 0;
        expected.pointCount = 1;
        // The point is kept twice: in the table as its place on the area, in the record as the
        // picture pixel. pointsAgree in checkAlways holds the two together.
        expected.points[0] = areaPixelOf(before.view, first);
        expected.markerFromLastPoint = 0;
        expected.passes.back().points.assign(1, first);
        if (withSteps(expected, after) != after || !view.painted().empty()) {
            return "the first click did not store the pointer alone";
        }
        return "";
    }
    const int i = before.pointCount;
    const PicturePixel next = before.marker;
    // The marker can be taken while markerFromLastPoint is 1. Taking it sets the flag to 0, so a
    // second click with no move between changes nothing. A marker lying on the last point would
    // add a segment of no length.
    if (before.markerFromLastPoint != 1 || next == lastPoint(before)) {
        if (expected != after) {
            return "a click without a fresh marker one ruler away changed the state";
        }
        return checkNothingShown(view);
    }
    if (i >= kPassPointCapacity) {
        if (view.problemsReported() != 1 || expected != after) {
            return "a click on a full pass was not refused cleanly";
        }
        return checkNothingShown(view);
    }
    // The table ends at kPointCapacity; from there on the point goes into the record alone, and
    // writing the table would run past its end.
    if (i < kPointCapacity) {
        expected.points[i] = WalkPoint{before.markerX, before.markerY};
    }
    expected.pointCount = static_cast<std::int16_t>(i + 1);
    expected.markerFromLastPoint = 0;
    expected.passes.back().points.push_back(next);
    // The square comes off and back on around the segment, the block saved again.
    expected.backdrop = after.backdrop;
    if (withSteps(expected, after) != after || view.problemsReported() != 0) {
        return "a click did not store the marker as the next point";
    }
    const bool markerInside = after.markerX >= 0 && after.markerY >= 0 &&
                              after.markerX < CheckedView::kWidth &&
                              after.markerY < CheckedView::kHeight;
    // Index 1, 1 is the marker itself, where the new segment ends. Line colour there shows that
    // the block was saved after the segment was drawn; saved earlier, the next move would paint a
    // hole into the segment's end.
    if (markerShown(after) && markerInside && after.backdrop[1][1] != view.lineColor()) {
        return "the block saved under the square does not hold the segment's end";
    }
    for (const PaintedPixel p : view.painted()) {
        // The new point has index i, so the new segment is segment i. Besides it the square's
        // block may be painted, since the square goes off and on around the drawing.
        if (offSegment(after, i, p.x, p.y) > 1.0 && !inBlock(p, after.markerX, after.markerY)) {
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
    // the counts stay as they are, so that End gives the same result when pressed again
    expected.countN1 = before.pointCount;
    expected.resultListed = 1;
    if (withSteps(expected, after) != after) {
        return "End changed more than the mode and the last count";
    }
    // Pressing End again with the same count repeats the result without a new step, so undo does
    // not have to go back through the repeats.
    const bool again = before.resultListed == 1 && before.passMode == PassMode::Idle &&
                       before.countN1 == before.pointCount;
    if (const std::string recorded = again ? checkNotRecorded(before, after)
                                           : checkRecorded(WalkStepKind::End, before, after);
        !recorded.empty()) {
        return recorded;
    }
    if (view.showsMarks() || view.list().size() != 3 || view.resultLines() != 3) {
        return "End left marks or a list other than the three result lines";
    }
    // A pass of n points has n - 1 segments. After an n-th pass alone countN is still 0, so countN
    // - 1 is -1 and the answer must be ERROR; an S of 1 or less gives ERROR as well.
    if ((after.countN - 1 <= 0 || after.countN1 - 1 <= 0 || after.ratioS <= 1) &&
        view.list().back() != "d = ERROR") {
        return "End gave \"" + view.list().back() + "\" without a usable P and S";
    }
    return "";
}

// The square at the marker, if shown, is the only mark besides segments; where it is
// not shown the saved block is what the area shows there.
std::string checkResampled(const MeasureState& after, const CheckedView& view) {
    if (after.prevMarkerX != after.markerX || after.prevMarkerY != after.markerY) {
        return "the block was not saved at the marker";
    }
    // While the square is shown it covers the block, so the saved pixels cannot be compared with
    // the area then.
    if (!markerShown(after) && after.backdrop != sampledAt(view, after.markerX, after.markerY)) {
        return "the saved block is not the picture under the marker";
    }
    return "";
}

std::string checkPassStart(Operation op, const MeasureState& before, const MeasureState& after,
                           const CheckedView& view) {
    if (view.problemsReported() != 0) {
        return checkRefused(before, after, view);
    }
    MeasureState expected = before;
    const bool nth = op == Operation::StartNthPass;
    expected.passMode = nth ? PassMode::NthPass : PassMode::NextPass;
    expected.awaitingFirstPoint = 1;
    expected.pointCount = 0;
    expected.points.fill(WalkPoint{0, 0});
    expected.markerFromLastPoint = 0;
    expected.resultListed = 0;
    // The ratio, the ruler and entryNote cannot be worked out from the state before, so they are
    // taken from the one after. checkAlways has already turned down a ruler or an S of 0.
    expected.ratioS = after.ratioS;
    if (nth) {
        // a new measurement: nothing of the last one reaches its result, and a walked
        // one is kept whole among the finished ones
        expected.countN = 0;
        expected.countN1 = 0;
        if (hasAnyPoint(before.passes)) {
            expected.finished.push_back(asFinished(before));
        }
        expected.passes.assign(1, PassRecord{after.rulerLength(), {}, before.view.scale});
        expected.entryNote = after.entryNote;
    } else {
        // The pass just ended gives the first count of the result: after 41 points countN is 41,
        // and End later puts the new pass's count into countN1.
        expected.countN = before.pointCount;
        expected.passes.push_back(PassRecord{after.rulerLength(), {}, before.view.scale});
    }
    expected.prevMarkerX = before.markerX;
    expected.prevMarkerY = before.markerY;
    // The new pass waits for its first point, so no square is drawn and the area shows what the
    // core must have saved. The marker itself does not move at a start.
    expected.backdrop = sampledAt(view, before.markerX, before.markerY);
    if (withSteps(expected, after) != after) {
        return nth ? "startNthPass changed more than the pass and the block under the marker"
                   : "startNextPass changed more than the pass and the block under the marker";
    }
    const std::string recorded =
        checkRecorded(nth ? WalkStepKind::NthPass : WalkStepKind::NextPass, before, after);
    return recorded.empty() ? checkPassStarted(after, view, expected.passMode) : recorded;
}

// Every mark on the area was painted by this operation: it drew the walk afresh.
std::string checkDrawnAfresh(const CheckedView& view) {
    if (!view.marksAllFromThisOperation()) {
        return "marks were left from before the walk was drawn again";
    }
    return "";
}

// What the list shows for the state: End's result, or the running pass's points.
std::string checkListFor(const MeasureState& after, const CheckedView& view) {
    // Counts lines alone; the form of the texts was checked as they were added, and checkWholeList
    // compares them with the points.
    if (after.resultListed == 1) {
        return view.resultLines() == 3 && view.pointLines() == 0 ? "" : "the result is not listed";
    }
    if (view.resultLines() != 0 || view.pointLines() != after.pointCount) {
        return "the list does not hold the points of the pass";
    }
    return "";
}

std::string checkUndo(const MeasureState& before, const MeasureState& after,
                      const CheckedView& view) {
    if (before.history.empty()) {
        if (before != after) {
            return "undo with nothing to take back changed the state";
        }
        return checkNothingShown(view);
    }
    if (after.history.size() + 1 != before.history.size() ||
        after.undone.size() != before.undone.size() + 1 ||
        !(after.undone.top().step == before.history.top())) {
        return "undo did not move its step over to redo";
    }
    const WalkStep& step = before.history.top();
    if (const std::string list = checkListFor(after, view); !list.empty()) {
        return list;
    }
    if (step.kind != WalkStepKind::Capture) {
        const std::size_t passes = before.passes.size();
        // What undo gives back depends on the step: a next pass goes and the passes before it
        // stay; End leaves the passes alone; an n-th pass takes back the finished measurement it
        // set aside or, when there was none, the passes kept in step.replaced. The size test comes
        // before std::equal, so that it does not read past before.passes.
        const bool shapeHolds =
            step.kind == WalkStepKind::NextPass
                ? after.passes.size() + 1 == passes &&
                      std::equal(after.passes.begin(), after.passes.end(), before.passes.begin())
            : step.kind == WalkStepKind::End ? after.passes == before.passes
            : step.archived                  ? after.finished.size() + 1 == before.finished.size()
                                             : after.passes == step.replaced;
        if (!shapeHolds || after.passMode != step.before.passMode) {
            return "undo did not return to the state before the pass step";
        }
        return checkDrawnAfresh(view);
    }
    if (after.pointCount != before.pointCount - 1 || after.passMode != before.passMode ||
        after.passes.size() != before.passes.size()) {
        return "undo did not take back exactly one point";
    }
    if (after.pointCount == 0 && (after.awaitingFirstPoint != 1 || !view.showsOnlyThePicture())) {
        return "undoing the first point did not return to awaiting it";
    }
    if (after.pointCount > 0 && after.markerFromLastPoint != 1) {
        return "undo did not snap the marker from the new last point";
    }
    // The picture back under the removed segment, and the remaining segments that pass
    // there drawn again: every line drawn is one of them.
    const auto key = [](WalkPoint from, WalkPoint to) {
        return (std::uint64_t{static_cast<std::uint16_t>(from.x)} << 48) |
               (std::uint64_t{static_cast<std::uint16_t>(from.y)} << 32) |
               (std::uint64_t{static_cast<std::uint16_t>(to.x)} << 16) |
               std::uint64_t{static_cast<std::uint16_t>(to.y)};
    };
    // A segment is drawn as it stands in the table, or cut along it where one of its ends
    // lies past what 16 bits reach.
    const auto alongSome = [&](const DrawnLine& line) {
        for (int k = 1; k < after.pointCount; ++k) {
            if (drawnAlong(after, k, line)) {
                return true;
            }
        }
        return false;
    };
    std::unordered_set<std::uint64_t> remaining;
    for (int k = 1; k < after.pointCount; ++k) {
        // Keyed from the later point to the earlier one; a line drawn the other way round is not
        // found here and is left to alongSome.
        remaining.insert(key(shownPoint(after, k), shownPoint(after, k - 1)));
    }
    std::unordered_set<std::uint64_t> drawn;
    std::vector<DrawnLine> cut;
    for (const DrawnLine& line : view.lines()) {
        if (remaining.count(key(line.from, line.to)) != 0) {
            drawn.insert(key(line.from, line.to));
        } else if (alongSome(line)) {
            cut.push_back(line);
        } else {
            return "undo drew a line that is no remaining segment";
        }
    }
    // Every remaining segment with a pixel where the picture came back is drawn again.
    for (const auto& [left, top, right, bottom] : view.restored()) {
        for (int k = 1; k < after.pointCount; ++k) {
            const WalkPoint a = shownPoint(after, k - 1);
            const WalkPoint b = shownPoint(after, k);
            // Compares boxes, the segment's grown by one pixel, so a slanted segment may have to
            // be drawn again though its pixels miss the rectangle: (0, 0) to (10, 10) meets a
            // restored (9, 0) to (12, 2).
            const bool meets =
                std::min<int>(a.x, b.x) - 1 <= right && std::max<int>(a.x, b.x) + 1 >= left &&
                std::min<int>(a.y, b.y) - 1 <= bottom && std::max<int>(a.y, b.y) + 1 >= top;
            const bool cutAlong = std::any_of(cut.begin(), cut.end(), [&](const DrawnLine& line) {
                return drawnAlong(after, k, line);
            });
            if (meets && drawn.count(key(b, a)) == 0 && !cutAlong) {
                return "undo left segment " + std::to_string(k) + " broken where it erased";
            }
        }
    }
    // The removed segment runs between the last two points of the old state. Where a sole point
    // was undone both indexes are 0, and the box is that of the point itself.
    const WalkPoint a = shownPoint(before, before.pointCount - 2 < 0 ? 0 : before.pointCount - 2);
    const WalkPoint b = shownPoint(before, before.pointCount - 1);
    for (const auto& [left, top, right, bottom] : view.restored()) {
        // For a removed segment (10, 20) to (30, 20) the rectangle must span at least 9 to 31
        // across and 19 to 21 down. The bounds are clipped to the area, as the recorded ones are.
        if (left > std::max(std::min<int>(a.x, b.x) - 1, 0) ||
            top > std::max(std::min<int>(a.y, b.y) - 1, 0) ||
            right < std::min<int>(std::max<int>(a.x, b.x) + 1, CheckedView::kWidth - 1) ||
            bottom < std::min<int>(std::max<int>(a.y, b.y) + 1, CheckedView::kHeight - 1)) {
            return "undo restored less than the removed segment";
        }
    }
    // With nothing restored the segment would still be seen, unless it lay off the area; a first
    // point has no segment to remove.
    if (before.pointCount >= 2 && view.restored().empty() && markerShown(before) &&
        std::max(a.x, b.x) >= 0 && std::max(a.y, b.y) >= 0 &&
        std::min<int>(a.x, b.x) < CheckedView::kWidth &&
        std::min<int>(a.y, b.y) < CheckedView::kHeight) {
        return "undo left the removed segment on the picture";
    }
    // Lines were judged above, so this takes the pixels set one by one: the old square coming off
    // and the new one going on.
    for (const PaintedPixel p : view.plotted()) {
        if (!inBlock(p, before.markerX, before.markerY) &&
            !inBlock(p, after.markerX, after.markerY)) {
            return "undo painted (" + std::to_string(p.x) + ", " + std::to_string(p.y) +
                   "), off the marker";
        }
    }
    return checkResampled(after, view);
}

std::string checkRedo(const MeasureState& before, const MeasureState& after,
                      const CheckedView& view) {
    if (before.undone.empty()) {
        if (before != after) {
            return "redo with nothing to take again changed the state";
        }
        return checkNothingShown(view);
    }
    const UndoneStep& undone = before.undone.top();
    if (after.undone.size() + 1 != before.undone.size() ||
        after.history.size() != before.history.size() + 1 ||
        !(after.history.top() == undone.step)) {
        return "redo did not move its step back to undo";
    }
    const bool passStep =
        undone.step.kind == WalkStepKind::NthPass || undone.step.kind == WalkStepKind::NextPass;
    if (after.passMode != undone.beforeUndo.passMode ||
        after.resultListed != undone.beforeUndo.resultListed ||
        (passStep && after.passes.back() != undone.pass)) {
        return "redo did not return to the state before the undo";
    }
    if (undone.step.kind == WalkStepKind::Capture &&
        (after.pointCount != before.pointCount + 1 || !(lastPoint(after) == undone.point))) {
        return "redo did not take the point again";
    }
    return checkListFor(after, view);
}

std::string checkSpecific(Operation op, const MeasureState& before, const MeasureState& after,
                          const CheckedView& view, bool backdropCurrent) {
    switch (op) {
    case Operation::ResetState:
        return (testing::afterReset(before) == after) ? checkNothingShown(view)
                                                      : "resetState changed more";
    case Operation::StartNthPass:
    case Operation::StartNextPass:
        return checkPassStart(op, before, after, view);
    case Operation::PointerMoved:
        return checkMove(before, after, view, backdropCurrent);
    case Operation::PictureClicked:
        return checkClick(before, after, view);
    case Operation::FinishMeasurement:
        return checkFinish(before, after, view);
    case Operation::ArmDistance: {
        MeasureState expected = before;
        expected.distanceArmed = 1;
        return (expected == after) ? checkNothingShown(view) : "arming changed more";
    }
    case Operation::UndoStep:
        return checkUndo(before, after, view);
    case Operation::RedoStep:
        return checkRedo(before, after, view);
    case Operation::UserEdit:
        return (before == after) ? checkNothingShown(view) : "an edit changed the state";
    case Operation::ShowPicture: {
        if (after.picture == before.picture) {
            // the same picture again: another view of it
            return checkSpecific(Operation::ChangeView, before, after, view, backdropCurrent);
        }
        // Recorded steps refer to the old picture's pixels, so both stacks must be empty.
        if (!after.history.empty() || !after.undone.empty()) {
            return "undo or redo reaches back past a new picture";
        }
        if (hasAnyPoint(before.passes)) {
            // set aside whole; a walk goes on as a new n-th pass on the new picture
            if (after.finished.size() != before.finished.size() + 1 ||
                after.finished.back().passes != before.passes || hasAnyPoint(after.passes)) {
                return "a new picture did not set the walked measurement aside";
            }
            return checkDrawnAfresh(view);
        }
        MeasureState expected = before;
        expected.prevMarkerX = after.prevMarkerX;
        expected.prevMarkerY = after.prevMarkerY;
        expected.backdrop = after.backdrop;
        expected.picture = after.picture;
        expected.view = after.view;
        // the scale, the trace and their clicks belong to the picture
        expected.scale.reset();
        expected.scaleClicks = 0;
        expected.trace.reset();
        expected.traceClicks = 0;
        // Works out the area positions from expected.view, so it comes after the view is set.
        showOnView(expected);
        expected.history.clear();
        expected.undone.clear();
        if (expected != after) {
            return "opening a picture changed more than the block under the marker";
        }
        for (const PaintedPixel p : view.painted()) {
            if (!inBlock(p, after.markerX, after.markerY)) {
                return "a new picture shows old marks";
            }
        }
        return checkResampled(after, view);
    }
    case Operation::ChangeView: {
        // the walk goes on, where it lies on the picture, drawn on the new view; the trace
        // tool's clicks, which lay on the area as it was, go
        MeasureState expected = before;
        // The history is neither cleared nor copied from the new state here: another view of the
        // same picture must leave undo and redo as they were.
        expected.view = after.view;
        expected.traceClicks = 0;
        showOnView(expected);
        expected.prevMarkerX = after.prevMarkerX;
        expected.prevMarkerY = after.prevMarkerY;
        expected.backdrop = after.backdrop;
        if (expected != after) {
            return "another view changed more than where the walk shows";
        }
        if (view.listChanged() || view.problemsReported() != 0) {
            return "another view changed the list or reported a problem";
        }
        const PicturePixel pointer = underPointer(after);
        if (view.coordinateText() !=
            "(x, y) = (" + std::to_string(pointer.x) + ", " + std::to_string(pointer.y) + ")") {
            return "the pointer readout does not name the picture pixel now under the pointer";
        }
        if (const std::string fresh = checkDrawnAfresh(view); !fresh.empty()) {
            return fresh;
        }
        return checkResampled(after, view);
    }
    }
    // The switch has no default, so a compiler can warn of an operation without a check; this line
    // is reached for a value outside the enum.
    return "unknown operation";
}

} // namespace

std::string checkOperation(Operation op, const MeasureState& before, const MeasureState& after,
                           const CheckedView& view, bool backdropCurrent) {
    // Goes first because the checks after it index the points and passes whose presence it has
    // established.
    std::string breach = checkAlways(after, view);
    if (breach.empty()) {
        breach = checkSpecific(op, before, after, view, backdropCurrent);
    }
    return breach;
}

// Decides from the operation and its outcome: a refused pass start saved nothing, undo or redo
// counts when the state changed, and a move counts when its square is shown afterwards.
bool samplesBackdrop(Operation op, const MeasureState& before, const MeasureState& after,
                     const CheckedView& view) {
    switch (op) {
    case Operation::ResetState:
    case Operation::ShowPicture:
    case Operation::ChangeView:
        return true;
    case Operation::StartNthPass:
    case Operation::StartNextPass:
        return view.problemsReported() == 0;
    case Operation::UndoStep:
    case Operation::RedoStep:
        return before != after;
    case Operation::PointerMoved:
        return markerShown(after);
    default:
        return false;
    }
}

// Goes through the whole list, which costs more on a long pass, where checkAlways looks at the
// last line alone. checkAlways must have passed first: it makes sure the list has a line for each
// point, which the indexing needs.
std::string checkWholeList(const MeasureState& state, const CheckedView& view) {
    if (!running(state)) {
        return "";
    }
    for (int k = 0; k < state.pointCount; ++k) {
        if (view.list()[k] != pointLine(k + 1, state.passes.back().points[k])) {
            return "list line " + std::to_string(k + 1) + " \"" + view.list()[k] +
                   "\" is not its point";
        }
    }
    return "";
}

} // namespace ravnalo::fuzz

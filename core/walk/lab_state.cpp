/*
 * Turns the live measurement state into a plain lab value and puts such a value back in place of
 * the state. Saving copies everything, while the list for the record only refers into the lab.
 * Opening does no checking of its own: it relies on labProblem having found nothing and on the
 * lab's current picture being shown already. It replaces the measurements first, then the walk,
 * and redraws last, because the drawing reads the finished state.
 */
#include "core/walk/lab_state.h"

#include "core/walk/distance_readout.h"
#include "core/walk/divider_walk.h"
#include "core/walk/measurements.h"
#include "core/walk/walk_points.h"

#include <utility>

namespace ravnalo {

LabContents labOf(const MeasureState& state, const MeasureView& view,
                  const std::function<PictureOrigin(const MeasuredPicture&)>& origin) {
    LabContents lab;
    lab.rulerText = view.rulerText();
    lab.ratioText = view.ratioText();
    lab.entrySeparator = view.decimalSeparator();
    lab.lineColour = view.lineColor();
    lab.finished.reserve(state.finished.size());
    for (const FinishedMeasurement& m : state.finished) {
        lab.finished.push_back(LabMeasurement{m, origin(m.picture)});
    }
    lab.current = LabMeasurement{asFinished(state), origin(state.picture)};
    // The state keeps its flags as numbers and the lab as booleans; 1 alone counts as set. countN1
    // is stored as it stands, even while a pass is running.
    lab.walk = LabWalk{state.passMode, state.awaitingFirstPoint == 1, state.ratioS,   state.countN,
                       state.countN1,  state.resultListed == 1,       state.entryNote};
    return lab;
}

// The parts refer into the lab, so it must outlive the returned list and stay unchanged while the
// list is used.
std::vector<MeasurementParts> labMeasurements(const LabContents& lab) {
    std::vector<MeasurementParts> all;
    all.reserve(lab.finished.size() + 1);
    for (const LabMeasurement& m : lab.finished) {
        all.push_back(partsOf(m.record));
    }
    const FinishedMeasurement& current = lab.current.record;
    // The second count follows the same rule as partsOf for the state: a listed result gives
    // countN1, otherwise a last pass of 12 points gives 12. No passes give 0, which also keeps
    // back() off an empty vector.
    const LabWalk& walk = lab.walk;
    // As the state reads its current measurement: a running pass counts as it stands.
    const std::int16_t last = walk.resultListed ? walk.countN1
                              : current.passes.empty()
                                  ? std::int16_t{0}
                                  : static_cast<std::int16_t>(current.passes.back().points.size());
    all.push_back(MeasurementParts{
        current.passes, current.picture, current.view, current.scale, current.fitIncluded,
        current.trace, walk.ratioS,
        twoPassResult(walk.countN, last, walk.ratioS, current.passes.size()), walk.resultListed});
    return all;
}

// Size alone decides, so a renamed or moved picture still fits; 800 by 1200 does not fit 1200 by
// 800.
bool fitsShownPicture(const LabContents& lab, const MeasuredPicture& shown) {
    const MeasuredPicture& wanted = lab.current.record.picture;
    return wanted.width == shown.width && wanted.height == shown.height;
}

void openLab(MeasureState& state, MeasureView& view, const LabContents& lab) {
    // The pictures of the finished measurements, numbered anew: the one shown keeps its
    // revision, the others one each by where they came from.
    const LabMeasurement& current = lab.current;
    const auto sameAsShown = [&](const LabMeasurement& m) {
        return m.origin == current.origin && m.record.picture.fileName == state.picture.fileName &&
               m.record.picture.width == state.picture.width &&
               m.record.picture.height == state.picture.height;
    };
    // One entry for each distinct picture other than the shown one; its index becomes the
    // revision's offset. Pictures A, B, A get base + 0, base + 1 and base + 0, so measurements on
    // the same picture keep sharing a revision. The pointers stay valid because the lab is not
    // modified here.
    std::vector<const LabMeasurement*> others;
    state.finished.clear();
    state.finished.reserve(lab.finished.size());
    for (const LabMeasurement& m : lab.finished) {
        FinishedMeasurement record = m.record;
        if (sameAsShown(m)) {
            // The whole picture is taken over, revision included, so that this measurement
            // compares equal to the one on the area.
            record.picture = state.picture;
        } else {
            std::size_t k = 0;
            while (k < others.size() &&
                   !(others[k]->origin == m.origin &&
                     others[k]->record.picture.fileName == m.record.picture.fileName &&
                     others[k]->record.picture.width == m.record.picture.width &&
                     others[k]->record.picture.height == m.record.picture.height)) {
                ++k;
            }
            if (k == others.size()) {
                others.push_back(&m);
            }
            record.picture.revision = kLabRevisionBase + static_cast<std::uint32_t>(k);
        }
        state.finished.push_back(std::move(record));
    }

    state.history.clear();
    state.undone.clear();
    // The record's picture and view are not copied: the state keeps those already shown, and the
    // walk is drawn on them.
    const FinishedMeasurement& walked = current.record;
    state.scale = walked.scale;
    state.scaleClicks = 0;
    state.trace = walked.trace;
    state.traceClicks = 0;
    state.fitIncluded = walked.fitIncluded;
    state.passMode = lab.walk.passMode;
    state.awaitingFirstPoint = lab.walk.awaitingFirstPoint ? 1 : 0;
    state.ratioS = lab.walk.ratioS;
    state.countN = lab.walk.countN;
    state.countN1 = lab.walk.countN1;
    state.resultListed = lab.walk.resultListed ? 1 : 0;
    state.entryNote = lab.walk.entryNote;
    // A lab does not store the distance origin or whether it was armed, so both start cleared.
    state.distanceArmed = 0;
    state.originSet = 0;
    // The passes go back before the marker is placed, since its place comes from the last point of
    // the restored walk.
    restorePasses(state, walked.passes);
    // The marker waits on the last point for the pointer's next move.
    placeMarker(state, lastPoint(state));
    state.markerFromLastPoint = 0;
    state.backdrop = kNothingSaved;
    state.recordChange.everythingChanged();
    showWalkAgain(state, view);
    view.setCoordinateText(pointerReadout(state));
    updateDistance(state, view);
}

} // namespace ravnalo

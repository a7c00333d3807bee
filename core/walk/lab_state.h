#pragma once
// The measurement state as a lab, and a lab opened into the state: every measurement
// with its passes, views, scale, trace and ticks, and the walk going on where it stood.

#include "core/record/pass_rows.h"
#include "core/walk/Module1.h"
#include "core/walk/lab_contents.h"

#include <functional>
#include <vector>

namespace ravnalo {

// Revisions given to the pictures of a lab's finished measurements that are not the one
// shown: far above those the window numbers its pictures with, so that no picture it
// opens later counts as one of them.
inline constexpr std::uint32_t kLabRevisionBase = 0x80000000u;

// The state's measurements as a lab, with the entries and the line colour as the view
// holds them; origin tells where each measurement's picture came from. The student, the
// dates and the instructions are the caller's to fill in.
LabContents labOf(const MeasureState& state, const MeasureView& view,
                  const std::function<PictureOrigin(const MeasuredPicture&)>& origin);

// The lab in place of every measurement of the state. The area shows the current
// measurement's picture already (the state's picture and view are the ones shown, of the
// lab's size): the finished measurements come back as they were, the current one with its
// passes, scale, trace and ticks, and the walk goes on where it stood, drawn on the view
// shown. Undo starts afresh. The entries and the colour are the window's to set.
void openLab(MeasureState& state, MeasureView& view, const LabContents& lab);

// The lab's measurements as the record reads them, the finished ones first and the current
// one last, by reference to the lab.
std::vector<MeasurementParts> labMeasurements(const LabContents& lab);

// Whether the lab's current measurement can go on over the picture shown: of its size.
bool fitsShownPicture(const LabContents& lab, const MeasuredPicture& shown);

} // namespace ravnalo

#pragma once
// The 3 x 3 square that shows where the next click puts its point, painted
// straight onto the picture over pixels saved beforehand.

#include "core/walk/Module1.h"

namespace ravnalo {

void moveMarker(MeasureState& state, MeasureView& view);

// Saves the pixels now under the marker as the block the next move paints back, and
// shows the square there while a walk has points: after the picture beneath changed.
void resampleMarker(MeasureState& state, MeasureView& view);

// Whether the 3 x 3 square stands on the picture at the marker: while a pass walks,
// unless the pointer is in the two leftmost columns or the two top rows.
bool markerShown(const MeasureState& state);

// Draws the segment to the newest point: the square is taken off first and painted
// again after, so the block saved under it holds the segment and the next move never
// paints the old pixels back over the line's end.
void drawCapturedSegment(MeasureState& state, MeasureView& view);

void sampleBackdrop(MeasureState& state, const MeasureView& view, std::int16_t cx, std::int16_t cy);
void restoreBackdrop(const MeasureState& state, MeasureView& view, std::int16_t cx,
                     std::int16_t cy);
void paintMarker(MeasureView& view, std::int16_t cx, std::int16_t cy);

} // namespace ravnalo

#pragma once
// Measurements kept: the current one set aside among the finished ones when a new one
// begins, so that nothing walked is lost, and the picture and view under each, and the view
// changing under a walk that goes on; the trace tool's clicks and the trace a measurement is
// compared with; the fit's ticks.

#include "core/walk/Module1.h"

#include <vector>

namespace ravnalo {

// The current measurement as a finished one, with its picture, view and two-pass result.
FinishedMeasurement asFinished(const MeasureState& state);

// Sets the current measurement aside among the finished ones; the record is left empty.
void archiveMeasurement(MeasureState& state);

// The reference line: the next click on the picture chooses an edge (ofEdge) or the start
// of a drawn line, whose end a second click chooses; they capture no walk point.
void armTrace(MeasureState& state, bool ofEdge);
// The trace tool's click, when it awaits one: true when it took the click.
bool captureTracePoint(MeasureState& state);
// The trace tool's clicks given up (the window could not trace them): the trace stays.
void disarmTrace(MeasureState& state);
// The measurement's trace, in the picture's pixels, or none to take it away.
void setTrace(MeasureState& state, std::optional<TracedLine> trace);
// The line traced for the clicks, in the area's pixels of the view shown: kept on the
// picture.
void setTraceFromArea(MeasureState& state, std::optional<TracedLine> trace);
// Whether the user lets pass index into the fit.
void includeInFit(MeasureState& state, std::size_t index, bool included);

// The drawing area has a new size while no picture file can fill it (none loaded, or one
// made by the program): the view is of that size from now on; what the area showed stays.
void areaResized(MeasureState& state, AreaSize area);

// The area shows another view of the picture, without marks: the walk goes on, drawn on
// the new view where it lies on the picture; undo reaches back past the change.
void viewChanged(MeasureState& state, MeasureView& view, const PictureView& pictureView);

// The area shows a picture, without marks: another view of the same one (viewChanged), or
// another picture. A walk on one picture never goes on over another: a measurement with
// points goes among the finished ones (the window asks the user first), and when a pass
// was running a new n-th pass starts on the new picture with the entries as they are.
// Undo cannot reach back past a new picture.
void pictureLoaded(MeasureState& state, MeasureView& view, const MeasuredPicture& picture,
                   const PictureView& pictureView);

} // namespace ravnalo

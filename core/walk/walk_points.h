#pragma once
// The walk's points and marker are held on the picture (the record of every pass, the
// running or last one at the back, whose ruler the walk steps with; the marker; the
// distance origin) and shown on the area, in the fields the walk's steps name: the table
// of the running pass's points (points, pointCount), markerX and markerY, originX and
// originY. These functions are the only ones that change either, and they change both
// together (the area's fields are the picture's seen through the view shown), and say in
// the record's news which passes they changed.

#include "core/walk/Module1.h"

namespace ravnalo {

// A new measurement whose n-th pass is pass (its ruler, no point yet), awaiting its first
// point.
void beginMeasurement(MeasureState& state, PassRecord pass);

// A further pass of the measurement, awaiting its first point; the pass before it keeps
// its points in the record.
void beginNextPass(MeasureState& state, PassRecord pass);

// The running pass starts over with no point.
void clearPassPoints(MeasureState& state);

// Stores point as the running pass's next one; false when the pass holds all it may.
bool appendPoint(MeasureState& state, PicturePixel point);

// Takes the running pass's last point away; false when it has none.
bool removeLastPoint(MeasureState& state);

// The last pass goes from the record; the one before it runs again with its points.
void dropLastPass(MeasureState& state);

// The record replaced whole, its last pass running with its points.
void restorePasses(MeasureState& state, std::vector<PassRecord> passes);

// No measurement at all, as at start-up.
void clearMeasurement(MeasureState& state);

// The running pass's last point on the picture; (0, 0) while it has none.
PicturePixel lastPoint(const MeasureState& state);
// Point i of the running pass on the view shown: the table's entry, or past the table
// where the record's point lies on the area.
WalkPoint shownPoint(const MeasureState& state, int i);

// The marker moved to a picture pixel, and shown where it lies on the area.
void placeMarker(MeasureState& state, PicturePixel marker);
// The distance origin set at a picture pixel.
void placeOrigin(MeasureState& state, PicturePixel origin);

// The area's fields shown afresh from the picture's through the view shown: after the
// view changed, or the walk's fields came back from undo.
void showOnView(MeasureState& state);

// Whether the area's fields show the picture's through the view: the table the running
// pass's points and nothing past them, the marker and the origin where theirs lie.
bool pointsAgree(const MeasureState& state);

} // namespace ravnalo

#pragma once
// The running pass's points are held twice: in the fixed table the walk indexes
// (points, pointCount) and in the record of every pass (passes, the running or last
// one at the back, whose ruler the walk steps with). These functions are the only ones
// that change either, and they change both together, and say in the record's news which
// passes they changed.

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

// Stores point as the running pass's next one; false when the table is full.
bool appendPoint(MeasureState& state, WalkPoint point);

// Takes the running pass's last point away; false when it has none.
bool removeLastPoint(MeasureState& state);

// The last pass goes from the record; the one before it runs again with its points.
void dropLastPass(MeasureState& state);

// The record replaced whole, its last pass running with its points.
void restorePasses(MeasureState& state, std::vector<PassRecord> passes);

// No measurement at all, as at start-up.
void clearMeasurement(MeasureState& state);

// Whether the table and the record hold the same points of the running pass, and the
// table nothing past them.
bool pointsAgree(const MeasureState& state);

} // namespace ravnalo

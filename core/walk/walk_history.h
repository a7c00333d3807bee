#pragma once
// Undo and redo of the walk's steps: a captured point, the start of a pass, End. Each
// redraws exactly what the walk then holds; redo takes again what undo took back, until
// a new step is taken.

#include "core/walk/Module1.h"

namespace ravnalo {

// The walk's fields as they stand, as a step keeps them.
WalkFields walkFieldsOf(const MeasureState& state);

// The walk's fields given back, all but the pointer, which stays where the user holds it.
void restoreWalkFields(MeasureState& state, const WalkFields& fields);

// A step just taken: undo can take it back, and nothing undone can be redone.
void recordStep(MeasureState& state, WalkStep step);

bool canUndo(const MeasureState& state);
bool canRedo(const MeasureState& state);

// Takes the last step back: a point (its line and segment go, the marker snaps from the
// point before), a pass start (the pass before runs again with its ruler), End (the
// result goes, the last pass runs again), or an n-th pass (the measurement it replaced
// comes back). With nothing to take back, nothing changes.
void undoStep(MeasureState& state, MeasureView& view);

// Takes again the step undo took back last; after an undo and a redo the state is as
// before the undo.
void redoStep(MeasureState& state, MeasureView& view);

} // namespace ravnalo

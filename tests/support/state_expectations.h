#pragma once
// What the core's operations are expected to leave of a state, for the checks of the
// tests and the fuzzer alike: each said once.

#include "core/walk/Module1.h"

namespace ravnalo::testing {

// resetState: no pass, no point, nothing saved under the marker, no distance origin and
// nothing to undo or redo; the marker, S, the counts and everything else as they were.
MeasureState afterReset(MeasureState state);

} // namespace ravnalo::testing

#pragma once
// Straight-line distance from a chosen origin to the pointer.

#include "core/walk/Module1.h"

namespace ravnalo {

void armDistance(MeasureState& state);
void captureOrigin(MeasureState& state);
void updateDistance(const MeasureState& state, MeasureView& view);

} // namespace ravnalo

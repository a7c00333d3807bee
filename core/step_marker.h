#pragma once
// The 3 x 3 square that shows where the next click puts its point, painted
// straight onto the picture over pixels saved beforehand.

#include "core/Module1.h"

namespace ravnalo {

void moveMarker(MeasureState& state, MeasureView& view);
void sampleBackdrop(MeasureState& state, const MeasureView& view, std::int16_t cx, std::int16_t cy);
void restoreBackdrop(const MeasureState& state, MeasureView& view, std::int16_t cx,
                     std::int16_t cy);
void paintMarker(MeasureView& view, std::int16_t cx, std::int16_t cy);

} // namespace ravnalo

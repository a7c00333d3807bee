#pragma once
// End of a measurement: segment counts of the last two passes into the
// divider dimension d = log(P) / log(S).

#include "core/Module1.h"

namespace ravnalo {

void finishMeasurement(MeasureState& state, MeasureView& view);

// d for segment counts and S, or -1 when they give no usable dimension.
double dividerDimension(std::int16_t segmentsN, std::int16_t segmentsN1, std::int16_t ratioS);

} // namespace ravnalo

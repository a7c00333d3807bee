#pragma once
// End of a measurement: segment counts of the last two passes into the divider
// dimension d = log(P) / log(S).

#include "core/record/pass_fit.h"
#include "core/record/two_pass_result.h"
#include "core/walk/Module1.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ravnalo {

void finishMeasurement(MeasureState& state, MeasureView& view);

// End's three result lines, from the counts End took.
void listResult(const MeasureState& state, MeasureView& view);

// What End reports from the counts it has taken; reading it consumes nothing, so
// End may be pressed again for the same result.
TwoPassResult twoPassResult(const MeasureState& state);

} // namespace ravnalo

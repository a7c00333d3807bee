#pragma once
// The view that follows the walk: a point captured within a ruler of the area's edge
// brings the view along, so that the walk goes on past the edge without a pan by hand.

#include "core/views/view_steps.h"
#include "core/walk/Module1.h"

#include <optional>

namespace ravnalo {

// The view to show once the last point has been captured, when it lies within one ruler
// (on the view shown) of the area's edge and the picture reaches further; none else.
std::optional<PictureView> viewFollowingWalk(const MeasureState& state);

} // namespace ravnalo

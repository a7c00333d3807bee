/*
 * Offers a moved view once the walk's last point comes too near the area's edge, and nothing when
 * no walk runs or the view would stay the same.
 */
#include "core/walk/walk_follow.h"

#include "core/walk/walk_points.h"

#include <cmath>

namespace ravnalo {

std::optional<PictureView> viewFollowingWalk(const MeasureState& state) {
    if (!isPassRunning(state.passMode) || state.pointCount < 1 || state.picture.width <= 0 ||
        state.picture.height <= 0 || !(state.view.scale > 0)) {
        return std::nullopt;
    }
    const PicturePixel last = lastPoint(state);
    // A ruler of 40 picture pixels at scale 2 gives a margin of 20.
    const double margin = std::fabs(rulerOnPicture(state.passes.back())) / state.view.scale;
    const PictureView followed =
        followedTo(state.view, PictureSize{state.picture.width, state.picture.height},
                   PicturePoint{static_cast<double>(last.x), static_cast<double>(last.y)}, margin);
    if (followed == state.view) {
        return std::nullopt;
    }
    return followed;
}

} // namespace ravnalo

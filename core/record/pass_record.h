#pragma once
// One pass of a measurement as the record keeps it.

#include "core/views/picture_view.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace ravnalo {

// One pass of a measurement: its ruler as the walk was given it, in the area's pixels of
// the view where the pass began, and its points as captured, in the picture's own pixels.
// From its first point on, the ruler is fixed on the picture: ruler times that view's
// scale, whatever view shows the walk later.
struct PassRecord {
    std::int16_t ruler;
    std::vector<PicturePixel> points;
    // Picture pixels per area pixel of the view where the pass began.
    double scale = 1;
    bool operator==(const PassRecord&) const = default;
};

// The pass's ruler in the picture's own pixels.
inline double rulerOnPicture(const PassRecord& pass) {
    return pass.ruler * pass.scale;
}

// Passes one measurement records at most; with S of 1 or -1 the ruler never shrinks to 0,
// and the record of every pass must stay bounded all the same.
inline constexpr int kPassCapacity = 1000;

// Whether any pass of the record has a point.
inline bool hasAnyPoint(const std::vector<PassRecord>& passes) {
    return std::any_of(passes.begin(), passes.end(),
                       [](const PassRecord& pass) { return !pass.points.empty(); });
}

} // namespace ravnalo

#pragma once
// Which part of the picture the area shows, and the conversion between the area's
// pixels and the picture's own.

#include "core/views/walk_point.h"

#include <cstdint>

namespace ravnalo {

// The part of the picture the area shows: picture pixels per area pixel (2 for a view
// reduced by 2, 0.25 for one enlarged 4 times) and the picture pixel at the area's
// top-left corner.
struct PictureView {
    std::int32_t left = 0;
    std::int32_t top = 0;
    double scale = 1;
    bool operator==(const PictureView&) const = default;
};

// A point in the picture's own pixels, which may lie past 32767 in a large scan.
struct PicturePoint {
    double x;
    double y;
    bool operator==(const PicturePoint&) const = default;
};

// The centre of the picture pixels the area pixel covers: at scale 1, left + x.
PicturePoint toPicture(const PictureView& view, WalkPoint point);

} // namespace ravnalo

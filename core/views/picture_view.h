#pragma once
// Which part of the picture the area shows, and the one conversion between positions in
// the area's pixels and in the picture's own.

#include "core/views/area_size.h"
#include "core/views/walk_point.h"

#include <cstdint>

namespace ravnalo {

// The part of the picture the area shows: picture pixels per area pixel (2 for a view
// reduced by 2, 0.25 for one enlarged 4 times), the picture pixel at the area's top-left
// corner, and the area's size. Area pixel (x, y) shows the picture's
// [left + x * scale, left + (x + 1) * scale) x [top + y * scale, top + (y + 1) * scale).
struct PictureView {
    std::int32_t left = 0;
    std::int32_t top = 0;
    double scale = 1;
    AreaSize area{};
    bool operator==(const PictureView&) const = default;
};

// A position in pixels, of the area or of the picture, in one convention for both:
// (x, y) is the middle of pixel (x, y), so that a pixel spans x - 0.5 to x + 0.5. Picture
// positions may lie past 32767 in a large scan.
struct PicturePoint {
    double x;
    double y;
    bool operator==(const PicturePoint&) const = default;
};

// A pixel of the picture, by column and row: where the walk's points lie, whatever view
// shows them. A scan may be wider than 32767.
struct PicturePixel {
    std::int32_t x;
    std::int32_t y;
    bool operator==(const PicturePixel&) const = default;
};

// The picture position under an area position: at scale 1, left + x.
PicturePoint toPicture(const PictureView& view, PicturePoint areaPosition);
// The centre of the picture pixels the area pixel covers.
PicturePoint toPicture(const PictureView& view, WalkPoint point);
// The area position over a picture position; the inverse of toPicture.
PicturePoint toArea(const PictureView& view, PicturePoint picturePosition);

// The pixel a position lies in, halves to even as every conversion rounds.
PicturePixel nearestPixel(PicturePoint position);
// The picture pixel under the area pixel's centre: at scale 1, (left + x, top + y).
PicturePixel picturePixelAt(const PictureView& view, WalkPoint point);
// The area pixel the picture pixel's centre lies over, as far as 16 bits reach.
WalkPoint areaPixelOf(const PictureView& view, PicturePixel pixel);
// The pixel itself, or, when its area pixel lies past what 16 bits reach, the picture
// pixel under the last area pixel they reach on that side.
PicturePixel withinAreaReach(const PictureView& view, PicturePixel pixel);

} // namespace ravnalo

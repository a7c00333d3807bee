/*
 * Converts positions between the area and the picture from the view's corner and scale, and rounds
 * them to whole pixels where a pixel is asked for. The pixel functions all build on toPicture and
 * toArea, which undo each other up to floating-point error.
 */
#include "core/views/picture_view.h"

#include "core/numbers/numeric_conventions.h"

#include <cmath>

namespace ravnalo {

// The halves shift between pixel middles and pixel edges: with left 10 and scale 2, area x 0 gives
// 10 + 0.5 * 2 - 0.5 = 10.5, midway between pixels 10 and 11.
PicturePoint toPicture(const PictureView& view, PicturePoint area) {
    return PicturePoint{view.left + (area.x + 0.5) * view.scale - 0.5,
                        view.top + (area.y + 0.5) * view.scale - 0.5};
}

PicturePoint toPicture(const PictureView& view, WalkPoint point) {
    return toPicture(view,
                     PicturePoint{static_cast<double>(point.x), static_cast<double>(point.y)});
}

PicturePoint toArea(const PictureView& view, PicturePoint picture) {
    return PicturePoint{(picture.x + 0.5 - view.left) / view.scale - 0.5,
                        (picture.y + 0.5 - view.top) / view.scale - 0.5};
}

PicturePixel nearestPixel(PicturePoint position) {
    return PicturePixel{toLong(position.x), toLong(position.y)};
}

PicturePixel picturePixelAt(const PictureView& view, WalkPoint point) {
    return nearestPixel(toPicture(view, point));
}

WalkPoint areaPixelOf(const PictureView& view, PicturePixel pixel) {
    const PicturePoint at =
        toArea(view, PicturePoint{static_cast<double>(pixel.x), static_cast<double>(pixel.y)});
    return WalkPoint{toShort(at.x), toShort(at.y)};
}

PicturePixel withinAreaReach(const PictureView& view, PicturePixel pixel) {
    const PicturePoint at =
        toArea(view, PicturePoint{static_cast<double>(pixel.x), static_cast<double>(pixel.y)});
    const WalkPoint reached = areaPixelOf(view, pixel);
    const PicturePixel edge = picturePixelAt(view, reached);
    // Each axis is judged alone; a gap over half a pixel is more than rounding makes, so it means
    // the 16-bit limit cut in.
    return PicturePixel{std::fabs(at.x - reached.x) > 0.5 ? edge.x : pixel.x,
                        std::fabs(at.y - reached.y) > 0.5 ? edge.y : pixel.y};
}

} // namespace ravnalo

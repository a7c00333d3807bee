#include "core/views/picture_view.h"

namespace ravnalo {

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

} // namespace ravnalo

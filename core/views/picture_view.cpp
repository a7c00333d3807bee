#include "core/views/picture_view.h"

namespace ravnalo {

PicturePoint toPicture(const PictureView& view, WalkPoint point) {
    return PicturePoint{view.left + (point.x + 0.5) * view.scale - 0.5,
                        view.top + (point.y + 0.5) * view.scale - 0.5};
}

} // namespace ravnalo

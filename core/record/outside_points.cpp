/*
 * Finds the points that lie off the picture and lists their numbers in words. pointsOutside counts
 * all of them but keeps just the first kNamed numbers, counted from 1, and outsideList tells of
 * the rest by the difference.
 */
#include "core/record/outside_points.h"

#include "core/language/translation.h"

namespace ravnalo {

bool outsidePicture(const MeasuredPicture& picture, const PictureView& view, PicturePixel point) {
    // With no picture loaded, the size of the view's area serves as the bounds.
    const bool loaded = picture.width > 0 && picture.height > 0;
    const std::int32_t width = loaded ? picture.width : view.area.width;
    const std::int32_t height = loaded ? picture.height : view.area.height;
    // The far edges are exclusive: at width 800, x = 799 is inside and 800 outside.
    return point.x < 0 || point.y < 0 || point.x >= width || point.y >= height;
}

OutsidePoints pointsOutside(const MeasuredPicture& picture, const PictureView& view,
                            std::span<const PicturePixel> points) {
    OutsidePoints outside;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (outsidePicture(picture, view, points[i])) {
            ++outside.count;
            if (outside.first.size() < OutsidePoints::kNamed) {
                outside.first.push_back(static_cast<int>(i) + 1);
            }
        }
    }
    return outside;
}

std::string outsideList(const OutsidePoints& outside) {
    std::string text;
    const std::size_t named = outside.first.size();
    for (std::size_t k = 0; k < named; ++k) {
        // The last number is joined with " i " only if none are left over: "2, 5 i 7", but "2, 5,
        // 7 i još 4" for seven points.
        text += k == 0 ? ""
                : (k + 1 == named && outside.count <= static_cast<int>(named))
                    ? translated("outside_points", " i ")
                    : ", ";
        appendInteger(text, outside.first[k]);
    }
    if (outside.count > static_cast<int>(named)) {
        text += filled(translated("outside_points", " i još %1"),
                       {integerText(outside.count - static_cast<int>(named))});
    }
    return text;
}

} // namespace ravnalo

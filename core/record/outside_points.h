#pragma once
// Points of a measurement that lie off the picture it was walked on.

#include "core/numbers/numeric_conventions.h"
#include "core/record/measured_picture.h"
#include "core/views/picture_view.h"
#include "core/views/walk_point.h"

#include <span>
#include <string>
#include <vector>

namespace ravnalo {

// Whether a point of a measurement over that picture lies off it; with no picture loaded,
// off the area of the view it was walked on.
bool outsidePicture(const MeasuredPicture& picture, const PictureView& view, PicturePixel point);

// The points of a pass outside the picture: the numbers (from 1) of the first few, and
// how many there are.
struct OutsidePoints {
    static constexpr std::size_t kNamed = 3;
    std::vector<int> first;
    int count = 0;
};
OutsidePoints pointsOutside(const MeasuredPicture& picture, const PictureView& view,
                            std::span<const PicturePixel> points);
// "12", "3 i 5", "3, 5, 9 i još 2"; empty when none is outside.
std::string outsideList(const OutsidePoints& outside);

} // namespace ravnalo

#pragma once
// Between Qt's pictures and the core's grey ones: the picture area's pixels for the tracers,
// and the examples' drawings for the picture area.

#include "core/geometry/grey_picture.h"

#include <QImage>

namespace ravnalo {

// Each pixel's grey level (Qt's weighting of red, green and blue).
GreyPicture greyOf(const QImage& image);

// Grey levels as a picture.
QImage imageOf(const GreyPicture& picture);

} // namespace ravnalo

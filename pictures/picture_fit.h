#pragma once
// What part of a picture the picture area shows, and the area's size: all a reader
// and the row sink need to know of the window.

#include "core/views/area_size.h"

namespace ravnalo {

inline constexpr int kVisibleWidth = kAreaWidth;
inline constexpr int kVisibleHeight = kAreaHeight;

enum class PictureFit {
    Corner, // the top-left 638 x 478 of the upright picture, at natural size
    Whole,  // the whole upright picture, scaled down to fit 638 x 478 with its aspect kept
};

} // namespace ravnalo

#pragma once
// The grey level that parts a picture's dark pixels from its light ones, for the tracers.

#include "core/geometry/grey_picture.h"
#include "core/geometry/grey_tiles.h"

namespace ravnalo {

// Otsu's threshold: the level that best separates the picture's grey levels into two
// classes (the largest variance between them), the middle of the levels that do so equally
// well; a pixel below it is dark. 128 for a picture without pixels or of one grey level.
int otsuThreshold(const GreyPicture& picture);

// The same over the square of pixels within `half` of (x, y) on a picture read in tiles,
// cut at its edges: the threshold near a click, where the whole picture is not read.
int otsuThresholdAround(GreyTiles& tiles, int x, int y, int half);

} // namespace ravnalo

#pragma once
// The reader of WebP through libwebp: lossy and lossless, with alpha, and the first
// frame of an animation.

#include "forms/pictures/picture_reader.h"

namespace ravnalo::pictures {

ReadOutcome readWebp(const PictureFile& file, RowSink& sink);

} // namespace ravnalo::pictures

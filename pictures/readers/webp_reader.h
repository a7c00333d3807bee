#pragma once
// The reader of WebP through libwebp: lossy and lossless, with alpha, and the first
// frame of an animation.

#include "files/read_only_file.h"
#include "pictures/picture_reader.h"

namespace ravnalo::pictures {

ReadOutcome readWebp(const files::ReadOnlyFile& file, RowSink& sink);

} // namespace ravnalo::pictures

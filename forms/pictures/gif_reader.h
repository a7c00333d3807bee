#pragma once
// The reader of GIF: the first frame, decoded by our own LZW decoder as Qt's reader
// decodes it.

#include "forms/pictures/picture_reader.h"

namespace ravnalo::pictures {

ReadOutcome readGif(const PictureFile& file, RowSink& sink);

} // namespace ravnalo::pictures

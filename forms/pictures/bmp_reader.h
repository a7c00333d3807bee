#pragma once
// The reader of uncompressed BMP, read by row offsets.

#include "forms/pictures/picture_reader.h"

namespace ravnalo::pictures {

ReadOutcome readBmp(const PictureFile& file, RowSink& sink);

} // namespace ravnalo::pictures

#pragma once
// The reader of binary PBM, PGM and PPM, read by row offsets.

#include "forms/pictures/picture_reader.h"

namespace ravnalo::pictures {

ReadOutcome readPnm(const PictureFile& file, RowSink& sink);

} // namespace ravnalo::pictures

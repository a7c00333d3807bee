#pragma once
// The reader of TIFF through libtiff: the first directory, strips or tiles, only those
// that meet the rows and columns the picture needs.

#include "forms/pictures/picture_reader.h"

namespace ravnalo::pictures {

ReadOutcome readTiff(const PictureFile& file, RowSink& sink);

} // namespace ravnalo::pictures

#pragma once
// The reader of TIFF through libtiff: the first directory, strips or tiles, only those
// that meet the rows and columns the picture needs.

#include "files/read_only_file.h"
#include "pictures/picture_reader.h"

namespace ravnalo::pictures {

ReadOutcome readTiff(const files::ReadOnlyFile& file, RowSink& sink);

} // namespace ravnalo::pictures

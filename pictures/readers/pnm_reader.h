#pragma once
// The reader of binary PBM, PGM and PPM, read by row offsets.

#include "files/read_only_file.h"
#include "pictures/picture_reader.h"

namespace ravnalo::pictures {

ReadOutcome readPnm(const files::ReadOnlyFile& file, RowSink& sink);

} // namespace ravnalo::pictures

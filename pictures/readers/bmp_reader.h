#pragma once
// The reader of uncompressed BMP, read by row offsets.

#include "files/read_only_file.h"
#include "pictures/picture_reader.h"

namespace ravnalo::pictures {

ReadOutcome readBmp(const files::ReadOnlyFile& file, RowSink& sink);

} // namespace ravnalo::pictures

#pragma once
// The reader of GIF: the first frame, decoded by our own LZW decoder as Qt's reader
// decodes it.

#include "files/read_only_file.h"
#include "pictures/picture_reader.h"

namespace ravnalo::pictures {

ReadOutcome readGif(const files::ReadOnlyFile& file, RowSink& sink);

} // namespace ravnalo::pictures

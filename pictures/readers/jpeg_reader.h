#pragma once
// JPEG through libjpeg: only the rows and columns the picture needs, upright by the
// EXIF orientation, or the whole picture through libjpeg's own scaled decode.

#include "files/read_only_file.h"
#include "pictures/picture_reader.h"

namespace ravnalo::pictures {

ReadOutcome readJpeg(const files::ReadOnlyFile& file, RowSink& sink);

} // namespace ravnalo::pictures

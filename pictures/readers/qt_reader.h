#pragma once
// The formats that have no reader of ours yet go through Qt's own reader: the corner
// clipped where the format's handler can clip, the whole picture otherwise, under a
// 1024 MB allocation limit. Either way the rows go to the same sink.

#include "files/read_only_file.h"
#include "pictures/picture_reader.h"

namespace ravnalo::pictures {

struct PictureFormat;

ReadOutcome readThroughQt(const files::ReadOnlyFile& file, const PictureFormat& format,
                          RowSink& sink);

} // namespace ravnalo::pictures

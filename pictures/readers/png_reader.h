#pragma once
// The reader of PNG through libpng.

#include "files/read_only_file.h"
#include "pictures/picture_reader.h"

namespace ravnalo::pictures {

ReadOutcome readPng(const files::ReadOnlyFile& file, RowSink& sink);

} // namespace ravnalo::pictures

#pragma once
// The reader of PNG through libpng.

#include "forms/pictures/picture_reader.h"

namespace ravnalo::pictures {

ReadOutcome readPng(const PictureFile& file, RowSink& sink);

} // namespace ravnalo::pictures

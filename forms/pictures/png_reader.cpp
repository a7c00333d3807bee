/*
 * Leaves every PNG to Qt's reader, touching neither file nor sink.
 */
#include "forms/pictures/png_reader.h"

namespace ravnalo::pictures {

ReadOutcome readPng(const PictureFile&, RowSink&) {
    return ReadOutcome::handToQt();
}

} // namespace ravnalo::pictures

/*
 * Leaves every BMP to Qt's reader, touching neither file nor sink.
 */
#include "forms/pictures/bmp_reader.h"

namespace ravnalo::pictures {

ReadOutcome readBmp(const PictureFile&, RowSink&) {
    return ReadOutcome::handToQt();
}

} // namespace ravnalo::pictures

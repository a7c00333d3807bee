/*
 * Leaves every PNM to Qt's reader, touching neither file nor sink.
 */
#include "forms/pictures/pnm_reader.h"

namespace ravnalo::pictures {

ReadOutcome readPnm(const PictureFile&, RowSink&) {
    return ReadOutcome::handToQt();
}

} // namespace ravnalo::pictures

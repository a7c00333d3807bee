#pragma once
// The picture area's pointer: a cross-hair whose centre stays open, so that the 3 x 3
// marker under it, and the line there, stay in sight while the pointer rests on them.

#include <QCursor>

namespace ravnalo {

// Drawn in device pixels for this ratio of device to logical pixels, so that its
// lines stay one crisp device pixel (or a whole number of them) at every scale factor.
QCursor openCrossCursor(qreal devicePixelRatio);

} // namespace ravnalo

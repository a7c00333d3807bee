#pragma once
// The picture Qt's Fusion style frames every group box with, put where the style looks for
// it before it would read it: the style loads it from Qt's resources by file name, and
// reading that file would make Qt load and ask every image-format plugin at start.

#include <QPixmap>

namespace ravnalo {

// Puts the frame, from pixels taken from the same resource when the program was built,
// into Qt's pixmap cache under the key QPixmap's file loading looks it up by, unless it is
// there already; gives the frame as the cache holds it. Does nothing and gives a null pixmap
// when Qt's resource is no longer the one the pixels came from. The key is Qt's own, not a
// promise of its: a test loads the resource and checks that the cache gives this frame.
QPixmap preloadStylePixmaps();

} // namespace ravnalo

#pragma once
// The picture Qt's Fusion style frames every group box with, put where the style looks for
// it before it would read it: the style loads it from Qt's resources by file name, and
// reading that file would make Qt load and ask every image-format plugin at start.

namespace ravnalo {

// Puts the frame, from pixels taken from the same resource when the program was built,
// into Qt's pixmap cache under the key QPixmap's file loading looks it up by. Does nothing
// when it is there already, or when Qt's resource is no longer the one the pixels came from.
void preloadStylePixmaps();

} // namespace ravnalo

#pragma once
// Where the windows open on the screen.

#include <QRect>
#include <QSize>

class QWidget;

namespace ravnalo {

// In the middle of the primary screen by the window's outer size, its title bar on screen.
void centreOnScreen(QWidget& window);

// Where a second window opens beside the main window, by outer (frame) rectangles in the
// screen's logical pixels: inside `available`, beside or below `main` where there is room
// (right, below, left, above, the first that takes `wanted` whole, else the one that gives
// the most of it), never over `keepInSight` (the picture) while a place beside it has room
// for `minimum`, and as a last resort over the main window within the screen. Its size is
// `wanted` or what the place has room for, never below `minimum` where the screen has
// that much.
QRect placeBeside(const QRect& available, const QRect& main, const QRect& keepInSight, QSize wanted,
                  QSize minimum);

// The same for real windows: window beside anchor, on anchor's screen, sized to the room and
// kept out of keepInSight (a widget of anchor).
void placeBeside(const QWidget& anchor, const QWidget& keepInSight, QWidget& window, QSize wanted,
                 QSize minimum);

} // namespace ravnalo

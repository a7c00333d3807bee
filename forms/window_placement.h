#pragma once
// Where the windows open on the screen: the main window centred, and a second window beside
// it, the pair moved apart where the screen has room for both side by side while the user
// has not put the main window somewhere. A window the user moved stays where it is put.

#include <QRect>
#include <QSize>

#include <optional>
#include <utility>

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

// The main window and the second one side by side within `available`, the pair centred
// across it (the second right of the main one, as wide as the rest lets it up to `wanted`),
// each at its height where the main window stood: none when they do not both fit.
std::optional<std::pair<QRect, QRect>> placePair(const QRect& available, const QRect& main,
                                                 QSize wanted, QSize minimum);

// The same for real windows: window beside anchor, on anchor's screen, sized to the room and
// kept out of keepInSight (a widget of anchor). Where the window finds no room beside the
// anchor as it stands, or less than side by side would give it, an anchor still where this
// program put it moves so that the two stand side by side (placePair); one the user has
// moved stays.
void placeBeside(QWidget& anchor, const QWidget& keepInSight, QWidget& window, QSize wanted,
                 QSize minimum);

// Whether the user has moved the window since this program last placed it.
bool movedByUser(const QWidget& window);

} // namespace ravnalo

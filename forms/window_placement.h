#pragma once
// Where the windows open on the screen.

class QWidget;

namespace ravnalo {

// In the middle of the primary screen by the window's outer size, its title bar on screen.
void centreOnScreen(QWidget& window);

// Right of anchor where the screen has room, so that what anchor shows stays in sight.
void placeBeside(const QWidget& anchor, QWidget& window);

} // namespace ravnalo

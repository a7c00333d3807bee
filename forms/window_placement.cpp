#include "forms/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace ravnalo {

void centreOnScreen(QWidget& window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->geometry();
    const QSize outer = window.frameGeometry().size();
    const float left = static_cast<float>(area.width() - outer.width()) / 2.0f;
    const float top = static_cast<float>(area.height() - outer.height()) / 2.0f;
    // On a screen lower than the window the title bar stays on screen, or the window
    // could no longer be dragged.
    window.move(area.left() + qRound(left), area.top() + std::max(0, qRound(top)));
}

void placeBeside(const QWidget& anchor, QWidget& window) {
    const QScreen* screen = anchor.screen();
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->availableGeometry();
    const QRect mine = anchor.frameGeometry();
    const int left = std::min(mine.right() + 8, area.right() - window.width());
    window.move(std::max(area.left(), left), std::max(area.top(), mine.top()));
}

} // namespace ravnalo

/*
 * Turns a left press and release on the same label, or Space, Return or Enter at the keyboard,
 * into one clicked signal, while other buttons and keys go on to QLabel.
 */
#include "forms/clickable_label.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace ravnalo {

ClickableLabel::ClickableLabel(QWidget* parent) : QLabel(parent) {}

void ClickableLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
    } else {
        QLabel::mousePressEvent(event);
    }
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QLabel::mouseReleaseEvent(event);
        return;
    }
    // A press dragged off the label and let go outside it is no click, nor is a release whose
    // press began elsewhere.
    const bool click = pressed_ && rect().contains(event->position().toPoint());
    // Cleared before the signal goes out, so that a slot opening a dialog leaves no press pending.
    pressed_ = false;
    if (click) {
        emit clicked();
    }
}

void ClickableLabel::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit clicked();
        break;
    default:
        QLabel::keyPressEvent(event);
    }
}

void ClickableLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    // Focused, a frame in the selection's colour two pixels wide: it shows over any
    // picture or colour the label holds.
    if (hasFocus()) {
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

} // namespace ravnalo

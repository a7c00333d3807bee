#include "forms/picture_area.h"

#include "forms/picture_loader.h"
#include "forms/port_colour.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cstring>

namespace ravnalo {

PictureArea::PictureArea(QWidget* parent)
    : QFrame(parent), background_(palette().color(QPalette::Base)),
      shown_(kVisibleWidth, kVisibleHeight, QImage::Format_RGB32),
      drawColour_(palette().color(QPalette::Text).rgb()) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setFixedSize(kVisibleWidth + 2, kVisibleHeight + 2);
    // Every pixel is painted from the image or the border.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    setFocusPolicy(Qt::StrongFocus);
    shown_.fill(background_);
}

void PictureArea::setPicture(const QImage& picture) {
    if (picture_.isNull()) {
        picture_ = QImage(shown_.size(), QImage::Format_RGB32);
    }
    picture_.fill(background_);
    QPainter painter(&picture_);
    painter.drawImage(0, 0, picture);
    painter.end();
    clearMarks();
}

void PictureArea::clearMarks() {
    if (picture_.isNull()) {
        shown_.fill(background_);
    } else {
        std::memcpy(shown_.bits(), picture_.constBits(),
                    static_cast<size_t>(picture_.sizeInBytes()));
    }
    markChanged(shown_.rect());
}

std::int32_t PictureArea::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= shown_.width() || y >= shown_.height()) {
        return -1;
    }
    return toPortColour(reinterpret_cast<const QRgb*>(shown_.constScanLine(y))[x]);
}

void PictureArea::setDrawColor(std::int32_t colour) {
    drawColour_ = fromPortColour(colour);
}

void PictureArea::plot(int x, int y) {
    if (x < 0 || y < 0 || x >= shown_.width() || y >= shown_.height()) {
        return;
    }
    reinterpret_cast<QRgb*>(shown_.scanLine(y))[x] = drawColour_;
    markChanged(QRect(x, y, 1, 1));
}

void PictureArea::drawLine(int x1, int y1, int x2, int y2) {
    QPainter painter(&shown_);
    painter.setPen(QPen(QColor(drawColour_), 1));
    painter.drawLine(x1, y1, x2, y2);
    painter.end();
    const QRect span(QPoint(std::min(x1, x2), std::min(y1, y2)),
                     QPoint(std::max(x1, x2), std::max(y1, y2)));
    markChanged(span.adjusted(-1, -1, 1, 1) & shown_.rect());
}

void PictureArea::markChanged(const QRect& rect) {
    if (rect.isEmpty()) {
        return;
    }
    for (int i = 0; i < changedCount_; ++i) {
        if (changed_[i].adjusted(-1, -1, 1, 1).intersects(rect)) {
            changed_[i] |= rect;
            return;
        }
    }
    if (changedCount_ < static_cast<int>(changed_.size())) {
        changed_[changedCount_++] = rect;
    } else {
        changed_.back() |= rect;
    }
}

void PictureArea::flushChanges() {
    const QPoint origin = contentsRect().topLeft();
    for (int i = 0; i < changedCount_; ++i) {
        update(changed_[i].translated(origin));
    }
    changedCount_ = 0;
}

void PictureArea::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = contentsRect();
    const QRect target = event->rect() & area;
    if (!target.isEmpty()) {
        painter.drawImage(target.topLeft(), shown_, target.translated(-area.topLeft()));
    }
    if (!area.contains(event->rect())) {
        drawFrame(&painter);
    }
}

void PictureArea::mouseMoveEvent(QMouseEvent* event) {
    const QRect area = contentsRect();
    const QPointF position = event->position();
    // The border is no part of the picture, unless a held button drags the pointer on.
    if (event->buttons() == Qt::NoButton && !area.contains(position.toPoint())) {
        return;
    }
    emit pointerMoved(position.x() - area.left(), position.y() - area.top());
}

void PictureArea::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        pressedInside_ = contentsRect().contains(event->position().toPoint());
    }
}

void PictureArea::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const bool click = pressedInside_ && contentsRect().contains(event->position().toPoint());
    pressedInside_ = false;
    if (click) {
        emit clicked();
    }
}

} // namespace ravnalo

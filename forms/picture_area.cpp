#include "forms/picture_area.h"

#include "forms/crosshair_cursor.h"
#include "forms/port_colour.h"
#include "pictures/picture_loader.h"
#include "pictures/polyline_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace ravnalo {

namespace {

// The trace over the picture lets it show through, as much as its colour says.
const qreal kOverlayOpacity = kOverlayColour.alphaF();

} // namespace

PictureArea::PictureArea(QWidget* parent)
    : QFrame(parent), background_(palette().color(QPalette::Base)),
      shown_(kVisibleWidth, kVisibleHeight, QImage::Format_RGB32),
      drawColour_(palette().color(QPalette::Text).rgb()) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setMinimumSize(kVisibleWidth + 2, kVisibleHeight + 2);
    resize(minimumSize());
    // Every pixel is painted from the image or the border.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setCursor(openCrossCursor(devicePixelRatioF()));
    setFocusPolicy(Qt::StrongFocus);
    shown_.fill(background_);
}

void PictureArea::setPicture(const QImage& picture, const QImage& fine) {
    if (picture_.isNull()) {
        picture_ = QImage(shown_.size(), QImage::Format_RGB32);
    }
    picture_.fill(background_);
    QPainter painter(&picture_);
    painter.drawImage(0, 0, picture);
    painter.end();
    fine_ = fine;
    if (fine_.isNull()) {
        marks_ = QImage();
    } else if (marks_.size() != shown_.size()) {
        marks_ = QImage(shown_.size(), QImage::Format_ARGB32_Premultiplied);
    }
    clearMarks();
}

void PictureArea::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    const QSize size = contentsRect().size().expandedTo(QSize(kVisibleWidth, kVisibleHeight));
    if (size == shown_.size()) {
        return;
    }
    // What was shown stays at the top-left; the rest is the background.
    const auto grown = [&](const QImage& old, QImage::Format format, QColor fill) {
        if (old.isNull()) {
            return old;
        }
        QImage image(size, format);
        image.fill(fill);
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, old);
        return image;
    };
    picture_ = grown(picture_, QImage::Format_RGB32, background_);
    shown_ = grown(shown_, QImage::Format_RGB32, background_);
    marks_ = grown(marks_, QImage::Format_ARGB32_Premultiplied, Qt::transparent);
    changedCount_ = 0;
    update();
    emit areaResized(size);
}

QImage PictureArea::pictureWithoutMarks() const {
    if (!picture_.isNull()) {
        return picture_;
    }
    QImage plain(shown_.size(), QImage::Format_RGB32);
    plain.fill(background_);
    return plain;
}

void PictureArea::clearMarks() {
    if (picture_.isNull()) {
        shown_.fill(background_);
    } else {
        std::memcpy(shown_.bits(), picture_.constBits(),
                    static_cast<size_t>(picture_.sizeInBytes()));
    }
    if (!marks_.isNull()) {
        marks_.fill(Qt::transparent);
    }
    markChanged(shown_.rect());
}

void PictureArea::markPixel(int x, int y, QRgb colour) {
    if (marks_.isNull()) {
        return;
    }
    // A pixel painted back as the picture has it is no mark: the fine picture shows there.
    const bool picture =
        !picture_.isNull() && reinterpret_cast<const QRgb*>(picture_.constScanLine(y))[x] == colour;
    reinterpret_cast<QRgb*>(marks_.scanLine(y))[x] = picture ? 0 : (colour | 0xFF000000u);
}

void PictureArea::unmark(const QRect& rect) {
    if (marks_.isNull()) {
        return;
    }
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(marks_.scanLine(y));
        std::fill(row + rect.left(), row + rect.right() + 1, 0u);
    }
}

void PictureArea::restorePicture(const QRect& rect) {
    const QRect inside = rect & shown_.rect();
    if (inside.isEmpty()) {
        return;
    }
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(shown_.scanLine(y));
        if (picture_.isNull()) {
            std::fill(row + inside.left(), row + inside.right() + 1, background_.rgb());
        } else {
            const auto* from = reinterpret_cast<const QRgb*>(picture_.constScanLine(y));
            std::copy(from + inside.left(), from + inside.right() + 1, row + inside.left());
        }
    }
    unmark(inside);
    markChanged(inside);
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
    markPixel(x, y, drawColour_);
    markChanged(QRect(x, y, 1, 1));
}

void PictureArea::drawLine(int x1, int y1, int x2, int y2) {
    QPainter painter(&shown_);
    painter.setPen(QPen(QColor(drawColour_), 1));
    painter.drawLine(x1, y1, x2, y2);
    painter.end();
    if (!marks_.isNull()) {
        QPainter marks(&marks_);
        marks.setPen(QPen(QColor(drawColour_), 1));
        marks.drawLine(x1, y1, x2, y2);
    }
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

bool PictureArea::event(QEvent* event) {
    // On a screen of another scale the cursor is drawn again for its pixels.
    if (event->type() == QEvent::ScreenChangeInternal || event->type() == QEvent::Show) {
        setCursor(openCrossCursor(devicePixelRatioF()));
    }
    return QFrame::event(event);
}

void PictureArea::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = contentsRect();
    const QRect target = event->rect() & area;
    if (!target.isEmpty()) {
        painter.drawImage(target.topLeft(), shown_, target.translated(-area.topLeft()));
    }
    if (!fine_.isNull() && !target.isEmpty()) {
        // The picture at the screen's pixels, then the marks over it on the area's.
        const QRectF fineRect(area.topLeft(), fine_.deviceIndependentSize());
        const QRectF part = QRectF(target) & fineRect;
        if (!part.isEmpty()) {
            const qreal ratio = fine_.devicePixelRatio();
            const QRectF from((part.left() - area.left()) * ratio,
                              (part.top() - area.top()) * ratio, part.width() * ratio,
                              part.height() * ratio);
            painter.drawImage(part, fine_, from);
        }
        painter.drawImage(target.topLeft(), marks_, target.translated(-area.topLeft()));
    }
    if (overlayShown_ && !overlay_.isNull() && !target.isEmpty()) {
        // An area grown since the overlay was drawn shows it where it reaches until the
        // view of the new size comes.
        const qreal ratio = overlay_.devicePixelRatio();
        const QRectF part =
            QRectF(target) & QRectF(area.topLeft(), overlay_.deviceIndependentSize());
        if (!part.isEmpty()) {
            const QRectF from = part.translated(-area.topLeft());
            painter.setOpacity(kOverlayOpacity);
            painter.drawImage(part, overlay_, QRectF(from.topLeft() * ratio, from.size() * ratio));
            painter.setOpacity(1.0);
        }
    }
    if (!area.contains(event->rect())) {
        drawFrame(&painter);
        // Focused, the border takes the selection's colour.
        if (hasFocus()) {
            painter.setPen(palette().color(QPalette::Highlight));
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }
    if (keyPointer_ && event->rect().intersects(keyPointerRect())) {
        // A cross open at its middle, white around black, so that it shows on any picture
        // and leaves the marker beneath it in sight.
        const QPoint at = *keyPointer_ + area.topLeft();
        painter.setClipRect(area);
        const std::pair<QColor, int> pens[] = {{Qt::white, 3}, {Qt::black, 1}};
        for (const auto& [colour, width] : pens) {
            painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(QPointF(at.x() - 8, at.y() + 0.5), QPointF(at.x() - 2, at.y() + 0.5));
            painter.drawLine(QPointF(at.x() + 3, at.y() + 0.5), QPointF(at.x() + 9, at.y() + 0.5));
            painter.drawLine(QPointF(at.x() + 0.5, at.y() - 8), QPointF(at.x() + 0.5, at.y() - 2));
            painter.drawLine(QPointF(at.x() + 0.5, at.y() + 3), QPointF(at.x() + 0.5, at.y() + 9));
        }
    }
}

QRect PictureArea::keyPointerRect() const {
    if (!keyPointer_) {
        return QRect();
    }
    return QRect(*keyPointer_ + contentsRect().topLeft() - QPoint(10, 10), QSize(21, 21));
}

void PictureArea::moveKeyPointer(int dx, int dy) {
    const QPoint from = keyPointer_ ? *keyPointer_
                        : insideDrawingArea(pointerPixel_)
                            ? pointerPixel_
                            : QPoint((shown_.width() - 1) / 2, (shown_.height() - 1) / 2);
    update(keyPointerRect());
    keyPointer_ = QPoint(std::clamp(from.x() + dx, 0, shown_.width() - 1),
                         std::clamp(from.y() + dy, 0, shown_.height() - 1));
    pointerPixel_ = *keyPointer_;
    update(keyPointerRect());
    emit pointerMoved(keyPointer_->x(), keyPointer_->y());
}

void PictureArea::focusInEvent(QFocusEvent* event) {
    QFrame::focusInEvent(event);
    update();
}

void PictureArea::focusOutEvent(QFocusEvent* event) {
    QFrame::focusOutEvent(event);
    update();
}

void PictureArea::setOverlay(const std::vector<OverlayStroke>& strokes, double ratio) {
    overlay_ = QImage();
    if (!strokes.empty()) {
        const double fine = std::isfinite(ratio) && ratio >= 1.0 ? ratio : 1.0;
        overlay_ = QImage(QSize(static_cast<int>(std::ceil(shown_.width() * fine)),
                                static_cast<int>(std::ceil(shown_.height() * fine))),
                          QImage::Format_ARGB32_Premultiplied);
        overlay_.fill(Qt::transparent);
        QPainter painter(&overlay_);
        painter.setRenderHint(QPainter::Antialiasing);
        // Position (x, y) is the middle of pixel (x, y). Opaque in its layer, which is
        // shown see-through, so that the strokes that make its width add up to one colour.
        painter.translate(0.5, 0.5);
        for (const OverlayStroke& stroke : strokes) {
            QColor colour = stroke.colour;
            colour.setAlpha(255);
            strokeStretches(painter, stroke.stretches, colour, 1.5 * fine);
        }
        painter.end();
        overlay_.setDevicePixelRatio(fine);
    }
    update();
}

void PictureArea::setOverlayShown(bool shown) {
    overlayShown_ = shown;
    update();
}

// The pixel of the drawing area under the pointer, as the pixel that contains it: at a
// scale factor positions fall between whole pixels, and rounding would name the
// neighbour for the upper half of each one. The event's local position has been rounded
// already. Its position in the window keeps the fraction and needs nothing of where the
// window stands, which at a scale factor may be half a pixel off the logical grid; only
// the first move after the pointer comes in lacks it (Qt gives it as -1), and then the
// global position, exact on that event alone, is mapped back through the window.
QPoint PictureArea::pixelUnder(const QMouseEvent* event) const {
    const QPointF offset = mapTo(window(), QPoint(0, 0));
    const QPointF fromWindow = event->scenePosition() - offset;
    const QPointF rounded = event->position();
    const bool windowKnows =
        std::abs(fromWindow.x() - rounded.x()) <= 1 && std::abs(fromWindow.y() - rounded.y()) <= 1;
    const QPointF position = windowKnows ? fromWindow : mapFromGlobal(event->globalPosition());
    const QPoint origin = contentsRect().topLeft();
    return QPoint(static_cast<int>(std::floor(position.x())) - origin.x(),
                  static_cast<int>(std::floor(position.y())) - origin.y());
}

bool PictureArea::insideDrawingArea(QPoint pixel) const {
    return shown_.rect().contains(pixel);
}

void PictureArea::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pixel = pixelUnder(event);
    pointerPixel_ = pixel;
    // The mouse takes over: the keyboard pointer starts from here when next used.
    if (keyPointer_) {
        update(keyPointerRect());
        keyPointer_.reset();
    }
    if (dragFrom_) {
        const QPoint moved = pixel - *dragFrom_;
        if (!moved.isNull()) {
            dragFrom_ = pixel;
            emit panAsked(moved.x(), moved.y());
        }
        return;
    }
    // The border is no part of the picture, unless a held button drags the pointer on.
    if (event->buttons() == Qt::NoButton && !insideDrawingArea(pixel)) {
        return;
    }
    emit pointerMoved(pixel.x(), pixel.y());
}

// Qt rounds the position of a press or release to whole logical pixels, which at a
// scale factor may be the next pixel; the last move knows the pixel the pointer is on.
QPoint PictureArea::buttonPixel(const QMouseEvent* event) const {
    const QPoint pixel = pixelUnder(event);
    const QPoint offset = pixel - pointerPixel_;
    return std::abs(offset.x()) <= 1 && std::abs(offset.y()) <= 1 ? pointerPixel_ : pixel;
}

void PictureArea::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton || event->button() == Qt::MiddleButton) {
        dragFrom_ = pixelUnder(event);
        return;
    }
    if (event->button() == Qt::LeftButton) {
        pressedInside_ = insideDrawingArea(buttonPixel(event));
    }
}

void PictureArea::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton || event->button() == Qt::MiddleButton) {
        dragFrom_.reset();
        return;
    }
    if (event->button() != Qt::LeftButton) {
        return;
    }
    if (pressedInside_ && (event->modifiers() & Qt::ControlModifier) != 0) {
        // Ctrl and a click opens the place at natural size; it is no walk point.
        pressedInside_ = false;
        emit naturalAsked(QPointF(buttonPixel(event)), false);
        return;
    }
    const bool click = pressedInside_ && insideDrawingArea(buttonPixel(event));
    pressedInside_ = false;
    if (click) {
        emit clicked();
    }
}

void PictureArea::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double-click is a press as ever (a walk takes it as one click);
    // where no walk takes it, the window may open the place at natural size.
    mousePressEvent(event);
    if (event->button() == Qt::LeftButton && pressedInside_) {
        emit naturalAsked(QPointF(buttonPixel(event)), true);
    }
}

void PictureArea::wheelEvent(QWheelEvent* event) {
    // A notch is 120; a touchpad turns less at a time.
    wheelAngle_ += event->angleDelta().y();
    const int steps = wheelAngle_ / 120;
    if (steps == 0) {
        return;
    }
    wheelAngle_ -= steps * 120;
    // From the area's corner to the middle of its first pixel, as every area position is.
    const QPointF at = event->position() - QPointF(contentsRect().topLeft()) - QPointF(0.5, 0.5);
    emit zoomAsked(at, -steps);
}

void PictureArea::keyPressEvent(QKeyEvent* event) {
    // An eighth of the area a press, as far as the picture reaches.
    const int stepX = shown_.width() / 8;
    const int stepY = shown_.height() / 8;
    const QPointF centre((shown_.width() - 1) / 2.0, (shown_.height() - 1) / 2.0);
    const QPointF at = insideDrawingArea(pointerPixel_) ? QPointF(pointerPixel_) : centre;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if ((modifiers & Qt::ControlModifier) != 0) {
        const int step = (modifiers & Qt::ShiftModifier) != 0 ? 10 : 1;
        switch (event->key()) {
        case Qt::Key_Left:
            moveKeyPointer(-step, 0);
            return;
        case Qt::Key_Right:
            moveKeyPointer(step, 0);
            return;
        case Qt::Key_Up:
            moveKeyPointer(0, -step);
            return;
        case Qt::Key_Down:
            moveKeyPointer(0, step);
            return;
        default:
            QFrame::keyPressEvent(event);
            return;
        }
    }
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (event->isAutoRepeat()) {
            break;
        }
        // A click where the pointer stands; with none over the area yet, in its middle.
        if (!keyPointer_ && !insideDrawingArea(pointerPixel_)) {
            moveKeyPointer(0, 0);
        }
        emit clicked();
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        emit zoomAsked(at, -1);
        break;
    case Qt::Key_Minus:
        emit zoomAsked(at, 1);
        break;
    case Qt::Key_0:
        emit wholeAsked();
        break;
    case Qt::Key_1:
        emit naturalAsked(centre, false);
        break;
    case Qt::Key_Left:
        emit panAsked(stepX, 0);
        break;
    case Qt::Key_Right:
        emit panAsked(-stepX, 0);
        break;
    case Qt::Key_Up:
        emit panAsked(0, stepY);
        break;
    case Qt::Key_Down:
        emit panAsked(0, -stepY);
        break;
    default:
        QFrame::keyPressEvent(event);
    }
}

} // namespace ravnalo

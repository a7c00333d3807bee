#pragma once
// The floor of the window pointer path: a bare widget with mouse tracking
// whose only work per move is a 3 x 3 square following the pointer over a
// QImage, repainting just the two squares; and of opening a picture, which it
// shows as it is given.

#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <functional>

namespace ravnalo::bench {

class BarePictureWidget final : public QWidget {
public:
    explicit BarePictureWidget(QSize area, QWidget* parent = nullptr)
        : QWidget(parent), image_(area, QImage::Format_RGB32) {
        image_.fill(QColor(240, 240, 240));
        saved_ = image_.copy(square_);
        setFixedSize(area);
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    int moves() const { return moves_; }

    // A picture in place of the area's, shown from the top-left as the window shows one.
    void setPicture(const QImage& picture) {
        image_ = picture;
        saved_ = image_.copy(square_);
        update();
    }

    // Called with the pointer's position after each move, if set.
    std::function<void(QPoint)> moved;

protected:
    void mouseMoveEvent(QMouseEvent* event) override {
        const QPoint p = event->position().toPoint();
        QPainter painter(&image_);
        painter.drawImage(square_.topLeft(), saved_);
        const QRect previous = square_;
        square_ = QRect(p.x() - 1, p.y() - 1, 3, 3);
        saved_ = image_.copy(square_);
        painter.fillRect(square_, Qt::red);
        update(previous);
        update(square_);
        ++moves_;
        if (moved) {
            moved(p);
        }
    }

    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.drawImage(event->rect(), image_, event->rect());
    }

private:
    QImage image_;
    QImage saved_;
    QRect square_{0, 0, 3, 3};
    int moves_ = 0;
};

} // namespace ravnalo::bench

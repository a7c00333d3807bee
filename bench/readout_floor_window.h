#pragma once
// A second, higher floor of the window pointer path: the bare picture widget
// inside a window of the main window's size, with the two readouts the main
// window updates on every move (pointer position and distance) as plain
// QLabels at the same places. Form1 against it shows what Form1 costs beyond
// drawing those two texts.

#include "bench/bare_picture_widget.h"

#include <QFont>
#include <QLabel>
#include <QWidget>

#include <cmath>

namespace ravnalo::bench {

class ReadoutFloorWindow final : public QWidget {
public:
    ReadoutFloorWindow(QSize area, QPoint areaOrigin, QPoint distanceOrigin)
        : area_(new BarePictureWidget(area, this)) {
        setFixedSize(949, 522);
        area_->move(areaOrigin);
        pointer_ = readout(QStringLiteral("(x, y) = (0, 0)"), QRect(664, 8, 129, 25));
        distance_ = readout(QStringLiteral("udaljenost = 0"), QRect(816, 488, 113, 17));
        area_->moved = [this, distanceOrigin](QPoint p) {
            pointer_->setText(QStringLiteral("(x, y) = (%1, %2)").arg(p.x()).arg(p.y()));
            const QPoint d = p - distanceOrigin;
            const double length = std::sqrt(static_cast<double>(d.x() * d.x() + d.y() * d.y()));
            distance_->setText(QStringLiteral("udaljenost = %1").arg(std::lround(length)));
        };
    }

    QPoint areaOrigin() const { return area_->pos(); }

private:
    QLabel* readout(const QString& text, QRect geometry) {
        auto* label = new QLabel(text, this);
        label->setGeometry(geometry);
        label->setAlignment(Qt::AlignCenter);
        label->setAutoFillBackground(true);
        label->setTextFormat(Qt::PlainText);
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(9.75);
        font.setBold(true);
        font.setStyleStrategy(QFont::PreferNoShaping);
        label->setFont(font);
        return label;
    }

    BarePictureWidget* area_;
    QLabel* pointer_ = nullptr;
    QLabel* distance_ = nullptr;
};

} // namespace ravnalo::bench

#include "forms/results/walk_picture.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <array>

namespace ravnalo {

QColor passColour(int passIndex) {
    static constexpr std::array<QRgb, 8> kColours = {0xE41A1C, 0x377EB8, 0x4DAF4A, 0x984EA3,
                                                     0xFF7F00, 0x00A0A0, 0xA65628, 0xF781BF};
    return QColor(kColours[static_cast<std::size_t>(passIndex) % kColours.size()]);
}

QImage walksOverPicture(const QImage& picture, const PictureView& view,
                        const std::vector<PassRecord>& passes) {
    QImage figure = picture.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&figure);
    for (std::size_t k = 0; k < passes.size(); ++k) {
        painter.setPen(QPen(passColour(static_cast<int>(k)), 1));
        QPolygon walk;
        for (const PicturePixel& p : passes[k].points) {
            const WalkPoint shown = areaPixelOf(view, p);
            walk << QPoint(shown.x, shown.y);
        }
        painter.drawPolyline(walk);
        painter.setBrush(passColour(static_cast<int>(k)));
        for (const QPoint& p : walk) {
            painter.drawRect(p.x() - 1, p.y() - 1, 2, 2);
        }
        painter.setBrush(Qt::NoBrush);
    }

    if (!passes.empty()) {
        QFont font = painter.font();
        font.setPointSizeF(8.0);
        painter.setFont(font);
        const QFontMetrics metrics(font);
        QStringList lines;
        for (std::size_t k = 0; k < passes.size(); ++k) {
            const int segments = std::max(0, static_cast<int>(passes[k].points.size()) - 1);
            lines << QCoreApplication::translate("walk_picture", "%1. prolaz: r = %2 px, N = %3")
                         .arg(k + 1)
                         .arg(passes[k].ruler)
                         .arg(segments);
        }
        int textWidth = 0;
        for (const QString& line : lines) {
            textWidth = std::max(textWidth, metrics.horizontalAdvance(line));
        }
        const int lineHeight = metrics.height();
        const QRect box(6, 6, textWidth + 30, lineHeight * static_cast<int>(lines.size()) + 8);
        painter.setPen(QColor(120, 120, 120));
        painter.setBrush(QColor(255, 255, 255, 220));
        painter.drawRect(box);
        for (int k = 0; k < lines.size(); ++k) {
            const int y = box.top() + 4 + k * lineHeight;
            painter.fillRect(QRect(box.left() + 6, y + lineHeight / 2 - 1, 14, 3), passColour(k));
            painter.setPen(Qt::black);
            painter.drawText(QRect(box.left() + 24, y, textWidth + 4, lineHeight),
                             Qt::AlignLeft | Qt::AlignVCenter, lines[k]);
        }
    }
    return figure;
}

} // namespace ravnalo

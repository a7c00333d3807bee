#include "forms/results/walk_picture.h"

#include "forms/colour_contrast.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <array>

namespace ravnalo {

QColor passColour(int passIndex) {
    // Okabe and Ito's colours, told apart with each of the common colour-vision
    // deficiencies (red, green or blue cones missing), in the order that keeps the first
    // passes furthest apart.
    static constexpr std::array<QRgb, 8> kColours = {0xD55E00, 0x0072B2, 0x009E73, 0xE69F00,
                                                     0x56B4E9, 0xCC79A7, 0xF0E442, 0x000000};
    return QColor(kColours[static_cast<std::size_t>(passIndex) % kColours.size()]);
}

QColor passOutline(int passIndex) {
    const QColor colour = passColour(passIndex);
    // White around the dark colours, black around the light: whichever stands further off.
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    return contrastRatio(colour, white) > contrastRatio(colour, black) ? white : black;
}

QImage walksOverPicture(const QImage& picture, const PictureView& view,
                        const std::vector<PassRecord>& passes) {
    QImage figure = picture.convertToFormat(QImage::Format_RGB32);
    QPainter painter(&figure);
    for (std::size_t k = 0; k < passes.size(); ++k) {
        QPolygon walk;
        for (const PicturePixel& p : passes[k].points) {
            const WalkPoint shown = areaPixelOf(view, p);
            walk << QPoint(shown.x, shown.y);
        }
        // The outline first, a pixel wider on each side, so that the walk shows on any
        // picture: light on dark, dark on light.
        const int pass = static_cast<int>(k);
        painter.setPen(QPen(passOutline(pass), 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawPolyline(walk);
        painter.setBrush(passOutline(pass));
        for (const QPoint& p : walk) {
            painter.drawRect(p.x() - 2, p.y() - 2, 4, 4);
        }
        painter.setPen(QPen(passColour(pass), 1));
        painter.drawPolyline(walk);
        painter.setBrush(passColour(pass));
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
            painter.fillRect(QRect(box.left() + 5, y + lineHeight / 2 - 2, 16, 5), passOutline(k));
            painter.fillRect(QRect(box.left() + 6, y + lineHeight / 2 - 1, 14, 3), passColour(k));
            painter.setPen(Qt::black);
            painter.drawText(QRect(box.left() + 24, y, textWidth + 4, lineHeight),
                             Qt::AlignLeft | Qt::AlignVCenter, lines[k]);
        }
    }
    return figure;
}

} // namespace ravnalo

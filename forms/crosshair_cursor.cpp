#include "forms/crosshair_cursor.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace ravnalo {

QCursor openCrossCursor(qreal devicePixelRatio) {
    const qreal ratio = std::max<qreal>(1.0, devicePixelRatio);
    // In logical pixels: arms reaching 11 from the centre and stopping 4 short of it, so
    // that with their rim the centre stays open 2 around: the marker's 3 x 3 square and
    // a pixel beyond it.
    const int arm = qRound(11 * ratio);
    const int gap = qRound(4 * ratio);
    const int thickness = std::max(1, qRound(ratio));
    const int size = 2 * arm + 1;
    const int lineStart = arm - (thickness - 1) / 2;

    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const QRect arms[] = {
        QRect(0, lineStart, arm - gap + 1, thickness),         // left
        QRect(arm + gap, lineStart, arm - gap + 1, thickness), // right
        QRect(lineStart, 0, thickness, arm - gap + 1),         // top
        QRect(lineStart, arm + gap, thickness, arm - gap + 1), // bottom
    };
    // A white rim first, so that the black lines show on dark pictures too.
    for (const QRect& line : arms) {
        painter.fillRect(line.adjusted(-1, -1, 1, 1) & image.rect(), Qt::white);
    }
    for (const QRect& line : arms) {
        painter.fillRect(line, Qt::black);
    }
    painter.end();

    // The pixmap stays at ratio 1 and the hot spot in its pixels: the window system
    // shows a cursor image pixel for pixel.
    return QCursor(QPixmap::fromImage(image), arm, arm);
}

} // namespace ravnalo

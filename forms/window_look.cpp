/*
 * Rounds twips to pixels, sets up the fonts and turns pixel words into pixmaps, which
 * programIcon() gathers into one icon for Qt to choose a size from.
 */
#include "forms/window_look.h"

#include "forms/icon_pixels.h"

#include <QImage>
#include <QtGlobal>

namespace ravnalo {

// Each value is rounded by itself, so edges can shift by a pixel: left 100 and width 100 give 7 +
// 7 = 14, while 200 twips alone give 13.
QRect twips(int left, int top, int width, int height) {
    const auto pixels = [](int value) { return qRound(value / 15.0); };
    return QRect(pixels(left), pixels(top), pixels(width), pixels(height));
}

QFont captionFont() {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9.75);
    font.setBold(true);
    return font;
}

QFont listFont() {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.0);
    return font;
}

QIcon programIcon() {
    QIcon icon;
    for (const IconPixels* size : {&icon_pixels::programIcon16, &icon_pixels::programIcon32,
                                   &icon_pixels::programIcon48, &icon_pixels::programIcon256}) {
        icon.addPixmap(pixmapOf(*size));
    }
    return icon;
}

QPixmap pixmapOf(const IconPixels& picture) {
    // Over the words as they are; the pixmap takes its own copy.
    const QImage image(reinterpret_cast<const uchar*>(picture.pixels), picture.width,
                       picture.height, picture.width * 4,
                       picture.opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    return QPixmap::fromImage(image);
}

} // namespace ravnalo

/*
 * Turns a stored picture, or a size or part of it, to and from the upright view. fromExif()
 * reduces the orientation to three switches, and the other functions go by those alone.
 * uprightImage() walks the upright pixels and asks for each which stored pixel it comes from, so
 * no pixel is left unset.
 */
#include "pictures/orientation.h"

namespace ravnalo::pictures {

Orientation Orientation::fromExif(int value) {
    switch (value) {
    case 2:
        return {true, false, false};
    case 3:
        return {true, true, false};
    case 4:
        return {false, true, false};
    case 5:
        return {false, true, true};
    case 6:
        return {false, false, true};
    case 7:
        return {true, false, true};
    // Mirror and flip together are a half turn, so with the quarter turn this is three quarters
    // clockwise.
    case 8:
        return {true, true, true};
    default:
        return {};
    }
}

QSize uprightSize(QSize stored, Orientation orientation) {
    return orientation.turn ? stored.transposed() : stored;
}

QRect storedPart(QSize stored, Orientation orientation, QRect part) {
    // A quarter turn clockwise brings the stored columns to the upright rows, and the
    // stored rows from the bottom up to the upright columns.
    QRect region = orientation.turn ? QRect(part.top(), stored.height() - part.right() - 1,
                                            part.height(), part.width())
                                    : part;
    // For value 8, stored 100 x 60 and the part at (10, 20) of 30 x 40, the turn gives (20, 20) of
    // 40 x 30. The mirror then moves left to 100 - 20 - 40 = 40, and the flip moves top to 60 - 20
    // - 30 = 10.
    if (orientation.mirror) {
        region.moveLeft(stored.width() - region.left() - region.width());
    }
    if (orientation.flip) {
        region.moveTop(stored.height() - region.top() - region.height());
    }
    return region;
}

QImage uprightImage(const QImage& stored, Orientation orientation) {
    if (!orientation.mirror && !orientation.flip && !orientation.turn) {
        return stored;
    }
    const int width = stored.width();
    const int height = stored.height();
    QImage upright(uprightSize(stored.size(), orientation), QImage::Format_RGB32);
    // Null when the memory cannot be had or stored is empty; there are no rows to write then.
    if (upright.isNull()) {
        return upright;
    }
    for (int v = 0; v < upright.height(); ++v) {
        auto* out = reinterpret_cast<QRgb*>(upright.scanLine(v));
        for (int u = 0; u < upright.width(); ++u) {
            // Undo the quarter turn, then the mirror and the flip.
            int x = orientation.turn ? v : u;
            int y = orientation.turn ? height - 1 - u : v;
            if (orientation.mirror) {
                x = width - 1 - x;
            }
            if (orientation.flip) {
                y = height - 1 - y;
            }
            out[u] = reinterpret_cast<const QRgb*>(stored.constScanLine(y))[x];
        }
    }
    return upright;
}

} // namespace ravnalo::pictures

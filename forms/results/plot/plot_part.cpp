/*
 * Draws lines for a partial repaint, shortening upright and level ones to the stretch near the
 * part.
 */
#include "forms/results/plot/plot_part.h"

#include <algorithm>

namespace ravnalo::plot {

void RepaintedPart::drawLine(QPainter& painter, QPointF from, QPointF to) const {
    // Normalized because the ends may come in either order.
    if (!reaches(QRectF(from, to).normalized())) {
        return;
    }
    // Slanted lines stay whole, since moving one coordinate of an end would change their slope.
    if (from.x() == to.x()) {
        const double top = std::min(from.y(), to.y());
        const double bottom = std::max(from.y(), to.y());
        from.setY(std::max(top, piece_.top()));
        to.setY(std::min(bottom, piece_.bottom()));
    } else if (from.y() == to.y()) {
        const double left = std::min(from.x(), to.x());
        const double right = std::max(from.x(), to.x());
        from.setX(std::max(left, piece_.left()));
        to.setX(std::min(right, piece_.right()));
    }
    painter.drawLine(from, to);
}

} // namespace ravnalo::plot

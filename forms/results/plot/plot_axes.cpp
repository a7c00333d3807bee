/*
 * Draws the plot's frame from numbers alone. plotTicks steps through both ranges and gives each
 * tick its pixel and text box. paintAxes steps through the same ranges for the grid, then asks
 * plotTicks for the marks and tickText for the values. Grid and ticks agree because both use the
 * same loops and a ToScreen built from the same frame and scales. Lines go through the repainted
 * part, and a text is drawn only where its box reaches it.
 */
#include "forms/results/plot/plot_axes.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPainter>

#include <cmath>

namespace ravnalo::plot {

// The cutoff is a billionth of a step: with a step of 0.5, anything nearer 0 than 5e-10 is written
// as 0, so a tiny negative remainder cannot bring a minus sign with it.
QString tickText(const Tick& tick) {
    // The steps add up to a rounding error where the axis passes 0.
    return QLocale().toString(std::fabs(tick.value) < tick.step * 1e-9 ? 0.0 : tick.value, 'f',
                              decimalsFor(tick.step));
}

// Both steps must be above 0, or the loops would not end.
std::vector<Tick> plotTicks(const QRectF& frame, const Scales& scales, int lineHeight) {
    const ToScreen toScreen(frame, scales);
    std::vector<Tick> ticks;
    const Range& xs = scales.xs;
    const Range& ys = scales.ys;
    // The half step of slack keeps the last tick when the sum lands a hair past high: to 0.6 by
    // 0.2 the limit is 0.7, which lets 0.6000000000000001 in and keeps 0.8 out.
    for (double x = xs.low; x <= xs.high + scales.xStep / 2; x += scales.xStep) {
        const QPointF at = toScreen({x, ys.low});
        ticks.push_back(
            {at, QRectF(at.x() - 40, at.y() + 3, 80, lineHeight), x, scales.xStep, true});
    }
    for (double y = ys.low; y <= ys.high + scales.yStep / 2; y += scales.yStep) {
        const QPointF at = toScreen({xs.low, y});
        // The box runs from the widget's left edge to 5 pixels short of the frame, so the space
        // left of the frame is all the room a value has.
        ticks.push_back({at, QRectF(0, at.y() - lineHeight / 2.0, at.x() - 5, lineHeight), y,
                         scales.yStep, false});
    }
    return ticks;
}

// Leaves the painter with smoothing on, a black pen and no brush, whatever it came with.
void paintAxes(QPainter& painter, const RepaintedPart& part, const QRectF& frame,
               const Scales& scales, const QString& rulerNote, int width) {
    const QFontMetrics metrics(painter.font());
    const ToScreen toScreen(frame, scales);
    const Range& xs = scales.xs;
    const Range& ys = scales.ys;

    // Grid, frame and ticks on whole pixels, without smoothing.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(225, 225, 225), 1));
    for (double x = xs.low; x <= xs.high + scales.xStep / 2; x += scales.xStep) {
        part.drawLine(painter, toScreen({x, ys.low}), toScreen({x, ys.high}));
    }
    for (double y = ys.low; y <= ys.high + scales.yStep / 2; y += scales.yStep) {
        part.drawLine(painter, toScreen({xs.low, y}), toScreen({xs.high, y}));
    }
    // The frame goes over the grid, whose outermost lines lie on the same edges and would leave
    // them grey.
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    part.drawLine(painter, frame.topLeft(), frame.topRight());
    part.drawLine(painter, frame.bottomLeft(), frame.bottomRight());
    part.drawLine(painter, frame.topLeft(), frame.bottomLeft());
    part.drawLine(painter, frame.topRight(), frame.bottomRight());
    for (const Tick& tick : plotTicks(frame, scales, metrics.height())) {
        // The marks point 4 pixels into the frame, away from the values written outside it.
        part.drawLine(painter, tick.at, tick.at + (tick.alongX ? QPointF(0, -4) : QPointF(4, 0)));
        if (part.reaches(tick.box)) {
            painter.drawText(tick.box,
                             tick.alongX ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter,
                             tickText(tick));
        }
    }
    painter.setRenderHint(QPainter::Antialiasing, true);

    // Axis titles with their units, shortened to the room there is.
    const QRectF xTitle(0, frame.bottom() + metrics.height() + 6, width, metrics.height());
    // The title starts 3 pixels under the tick values, whose boxes begin 3 pixels below the frame
    // and are one line high.
    if (part.reaches(xTitle)) {
        painter.drawText(xTitle, Qt::AlignCenter,
                         metrics.elidedText(
                             QCoreApplication::translate("plot_axes", "ln r   (%1)").arg(rulerNote),
                             Qt::ElideRight, static_cast<int>(xTitle.width()) - 8));
    }
    // The test uses the upright strip the turned title ends up in, since the part is measured in
    // unrotated widget pixels.
    if (part.reaches(QRectF(2, frame.top(), metrics.height(), frame.height()))) {
        painter.save();
        // With the origin in the middle of that strip and a quarter turn back, the text's width
        // runs along the frame's height. The restore undoes this for later drawing.
        painter.translate(metrics.height() / 2.0 + 2, frame.center().y());
        painter.rotate(-90);
        painter.drawText(
            QRectF(-frame.height() / 2, -metrics.height() / 2.0, frame.height(), metrics.height()),
            Qt::AlignCenter,
            metrics.elidedText(
                QCoreApplication::translate("plot_axes", "ln N   (N: broj segmenata)"),
                Qt::ElideRight, static_cast<int>(frame.height())));
        painter.restore();
    }
}

} // namespace ravnalo::plot

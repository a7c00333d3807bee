/*
 * Turns passes and reference rulers into points in ln r and ln N and draws them with their fitted
 * lines. Logarithms are taken once, in markAt and referencePoints; the painting functions take
 * those values and map them through ToScreen. Points and error bars are skipped where the
 * repainted part doesn't reach them, while the fitted lines are drawn whole.
 */
#include "forms/results/plot/plot_series.h"

#include "core/record/reference_report.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ravnalo::plot {

// One pixel wider than the dot on each side, which takes in the outer half of its outline.
QRectF dotBox(QPointF at) {
    return QRectF(at - QPointF(kDot + 1, kDot + 1), QSizeF(2 * kDot + 2, 2 * kDot + 2));
}

void drawDot(QPainter& painter, QPointF at, bool filled) {
    painter.setPen(QPen(kHandColour, filled ? 1.0 : 1.6));
    painter.setBrush(filled ? QBrush(kHandColour) : QBrush(Qt::white));
    painter.drawEllipse(at, kDot, kDot);
}

// The count is the steps between points plus the remainder: 13 points and 0.4 give ln 12.4, about
// 2.52. The points must not be empty, as the unsigned size less 1 would wrap round, and the sum
// must be above 0 for a finite logarithm.
QPointF markAt(const PassRecord& pass, double remainder) {
    return QPointF(std::log(rulerOnPicture(pass)),
                   std::log(static_cast<double>(pass.points.size() - 1) + remainder));
}

std::vector<ReferencePoint> referencePoints(const ReferenceSeries& series) {
    std::vector<ReferencePoint> points;
    for (const ReferenceRuler& r : series.walk.rulers) {
        // Rulers without a logarithm to take are left out, so the result can be shorter than the
        // list of rulers.
        if (r.walks <= 0 || !(r.meanCount > 0) || !(r.ruler > 0)) {
            continue;
        }
        // The lower end stays at 5 % of the mean or more, because an SD as large as the mean would
        // leave no logarithm: mean 10 and SD 12 give 0.5 and not -2.
        const double low = std::max(r.meanCount - r.sdCount, r.meanCount * 0.05);
        points.push_back({std::log(r.ruler), std::log(r.meanCount), std::log(low),
                          std::log(r.meanCount + r.sdCount)});
    }
    return points;
}

void paintReference(QPainter& painter, const RepaintedPart& part, const ToScreen& toScreen,
                    const Scales& scales, const std::vector<ReferencePoint>& points,
                    const std::optional<RichardsonFit>& fit) {
    if (points.empty()) {
        return;
    }
    // Error bars of one SD, its line, then its points over them.
    painter.setPen(QPen(kReferenceColour, 1.2));
    for (const ReferencePoint& p : points) {
        const QPointF low = toScreen({p.x, p.low});
        const QPointF high = toScreen({p.x, p.high});
        // Widened by kDot for the end strokes, which stick out that far on both sides of the bar.
        if (part.reaches(QRectF(low, high).normalized().adjusted(-kDot, -kDot, kDot, kDot))) {
            painter.drawLine(low, high);
            painter.drawLine(low - QPointF(kDot, 0), low + QPointF(kDot, 0));
            painter.drawLine(high - QPointF(kDot, 0), high + QPointF(kDot, 0));
        }
    }
    if (fit) {
        painter.setPen(QPen(kReferenceColour, 1.4, Qt::DashLine));
        const auto lineAt = [&](double x) { return QPointF(x, fittedLogCount(*fit, x)); };
        // A fit is straight in these logarithmic axes, so its two ends are enough. They lie at the
        // limits of the x axis, and their height isn't held within the frame here.
        painter.drawLine(toScreen(lineAt(scales.xs.low)), toScreen(lineAt(scales.xs.high)));
    }
    painter.setPen(QPen(kReferenceColour.darker(130), 1));
    painter.setBrush(kReferenceColour);
    for (const ReferencePoint& p : points) {
        const QPointF at = toScreen({p.x, p.y});
        if (part.reaches(dotBox(at))) {
            painter.drawRect(QRectF(at - QPointF(3, 3), QSizeF(6, 6)));
        }
    }
}

// Takes no repainted part, so the whole line is drawn at each call.
void paintFitLine(QPainter& painter, const ToScreen& toScreen, const Scales& scales,
                  const RichardsonFit& fit) {
    const auto lineAt = [&](double x) { return QPointF(x, fittedLogCount(fit, x)); };
    painter.setPen(QPen(kLineColour, 1.6));
    painter.drawLine(toScreen(lineAt(scales.xs.low)), toScreen(lineAt(scales.xs.high)));
}

} // namespace ravnalo::plot

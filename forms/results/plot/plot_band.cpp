/*
 * Turns the reference series into marks in ln r and then draws them. bandMarks does the choosing
 * and stays in logarithms; paintBand only maps the result to pixels, shading first so that the
 * lines lie over the band.
 */
#include "forms/results/plot/plot_band.h"

#include "core/record/reference_report.h"

#include <QPainter>
#include <QPen>

#include <cmath>

namespace ravnalo::plot {

// The tests are written as negated comparisons so that a bound that is not a number also gives
// none. Past them both logarithms are finite for finite bounds, and low is below high.
std::optional<BandMarks> bandMarks(const ReferenceSeries& series) {
    if (!(series.band.largest > series.band.smallest) || !(series.band.smallest > 0.0)) {
        return std::nullopt;
    }
    BandMarks marks;
    marks.low = std::log(series.band.smallest);
    marks.high = std::log(series.band.largest);
    const std::vector<FitPoint> points = series.bandPoints();
    const StraightPart& straight = series.straight;
    // first and last index the points of bandPoints; checking last covers first only while first
    // does not come after it.
    if (straight.first && straight.fit && straight.last < points.size()) {
        marks.straight.push_back(
            {points[*straight.first].x, points[straight.last].x, *straight.fit});
    } else if (straight.pieces && straight.pieces->firstCount >= 1 &&
               straight.pieces->firstCount < points.size()) {
        // The break is kept as a ruler, so it needs its logarithm to stand on the axis: 20 becomes
        // about 3.0. firstCount from 1 to one less than the number of points leaves a point on
        // each side, so front and back exist.
        const double split = std::log(straight.pieces->breakRuler);
        marks.straight.push_back({points.front().x, split, straight.pieces->first});
        marks.straight.push_back({split, points.back().x, straight.pieces->second});
        marks.bent = true;
    }
    // With neither a straight part nor a usable bend, the band is still returned, without lines.
    return marks;
}

void paintBand(QPainter& painter, const RepaintedPart& part, const ToScreen& toScreen,
               const QRectF& frame, const BandMarks& band) {
    // Only x is read from the result, so the 0 for ln N has no effect.
    const double left = toScreen(QPointF(band.low, 0)).x();
    const double right = toScreen(QPointF(band.high, 0)).x();
    // Cut to the frame, a band wholly outside it gets a negative width and is skipped: 470 to 520
    // against a right edge of 450 gives -20.
    const QRectF shaded(QPointF(std::max(left, frame.left()), frame.top()),
                        QPointF(std::min(right, frame.right()), frame.bottom()));
    if (shaded.width() > 0 && part.reaches(shaded)) {
        painter.fillRect(shaded, kBandColour);
    }
    // The straight part wide and pale under the marks; a bend's two lines dashed.
    QPen pen(kStraightColour, band.bent ? 2.0 : 6.0);
    pen.setCapStyle(Qt::FlatCap);
    if (band.bent) {
        pen.setStyle(Qt::DashLine);
    }
    painter.setPen(pen);
    for (const PlotLine& line : band.straight) {
        const QPointF from = toScreen(QPointF(line.from, fittedLogCount(line.fit, line.from)));
        const QPointF to = toScreen(QPointF(line.to, fittedLogCount(line.fit, line.to)));
        part.drawLine(painter, from, to);
    }
}

} // namespace ravnalo::plot

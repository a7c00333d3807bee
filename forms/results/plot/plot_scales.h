#pragma once
// The Richardson plot's axes as numbers: the spans of ln r and ln N in whole ticks (Scales,
// from the extremes the marks and the reference reach, PlotExtent), the tick step of 1, 2
// or 5 times a power of ten and the decimals its values are written with, and the map from
// (ln r, ln N) to the widget's pixels (ToScreen).

#include <QPointF>
#include <QRectF>

#include <utility>

namespace ravnalo::plot {

struct Range {
    double low;
    double high;
    bool operator==(const Range&) const = default;
};

// What the marks' and the reference's values span, in whole ticks.
struct Scales {
    Range xs;
    Range ys;
    double xStep;
    double yStep;
    bool operator==(const Scales&) const = default;
};

// A tick step of 1, 2 or 5 times a power of ten giving about `wanted` ticks over span.
double tickStep(double span, int wanted);
// The data's range widened by a margin and to whole ticks.
std::pair<double, double> axisRange(double low, double high, double step);
// Decimals enough to tell the ticks of this step apart.
int decimalsFor(double step);

// The extremes of what the plot shows: a point at x spanning yFrom to yTo in ln N.
class PlotExtent {
public:
    void take(double x, double yFrom, double yTo);
    // In whole ticks, about six across and five up; 0 to 5 on both axes with nothing.
    Scales scales() const;

private:
    bool any_ = false;
    double xLow_ = 0.0, xHigh_ = 5.0, yLow_ = 0.0, yHigh_ = 5.0;
};

// From (ln r, ln N) to the pixels of a frame.
struct ToScreen {
    ToScreen(const QRectF& frame, const Scales& scales);
    QPointF operator()(QPointF p) const {
        return QPointF(left + (p.x() - xLow) * xScale, bottom - (p.y() - yLow) * yScale);
    }
    double xLow, yLow, left, bottom, xScale, yScale;
};

} // namespace ravnalo::plot

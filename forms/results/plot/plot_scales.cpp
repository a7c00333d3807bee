/*
 * Chooses round axis ranges for the data and maps them to pixels. PlotExtent gathers the extremes,
 * then scales() picks each step before axisRange rounds outward to it, and ToScreen relies on the
 * resulting ranges having a width.
 */
#include "forms/results/plot/plot_scales.h"

#include <algorithm>
#include <cmath>

namespace ravnalo::plot {

// The span must be above 0. Span 3 for 6 ticks is 0.5 raw and stays 0.5; span 4.4 is about 0.73,
// past 5 times 0.1, and becomes 1.
double tickStep(double span, int wanted) {
    const double raw = span / std::max(1, wanted);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= raw) {
            return factor * power;
        }
    }
    return 10.0 * power;
}

// From 2.1 to 4.9 by 0.5 the 8 % margin is 0.224, giving 1.5 to 5.5.
std::pair<double, double> axisRange(double low, double high, double step) {
    if (high - low < 1e-9) {
        low -= 0.5;
        high += 0.5;
    }
    const double margin = (high - low) * 0.08;
    return {std::floor((low - margin) / step) * step, std::ceil((high + margin) / step) * step};
}

// Step 0.5 gives 1 and step 20 gives 0; the 1e-9 stops a rounding error at 0.01 from adding a
// third decimal.
int decimalsFor(double step) {
    return std::max(0, static_cast<int>(std::ceil(-std::log10(step) - 1e-9)));
}

void PlotExtent::take(double x, double yFrom, double yTo) {
    // The first point replaces the starting 0 to 5, which is not data. yFrom must not be above
    // yTo.
    if (!any_) {
        xLow_ = xHigh_ = x;
        yLow_ = yFrom;
        yHigh_ = yTo;
        any_ = true;
        return;
    }
    xLow_ = std::min(xLow_, x);
    xHigh_ = std::max(xHigh_, x);
    yLow_ = std::min(yLow_, yFrom);
    yHigh_ = std::max(yHigh_, yTo);
}

Scales PlotExtent::scales() const {
    // A span of at least 1 keeps the step above 0 for a single point.
    const double xStep = tickStep(std::max(xHigh_ - xLow_, 1.0), 6);
    const double yStep = tickStep(std::max(yHigh_ - yLow_, 1.0), 5);
    const auto [xFrom, xTo] = axisRange(xLow_, xHigh_, xStep);
    const auto [yFrom, yTo] = axisRange(yLow_, yHigh_, yStep);
    return {{xFrom, xTo}, {yFrom, yTo}, xStep, yStep};
}

ToScreen::ToScreen(const QRectF& frame, const Scales& scales)
    : xLow(scales.xs.low), yLow(scales.ys.low), left(frame.left()), bottom(frame.bottom()),
      xScale(frame.width() / (scales.xs.high - scales.xs.low)),
      yScale(frame.height() / (scales.ys.high - scales.ys.low)) {}

} // namespace ravnalo::plot

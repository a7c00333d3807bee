#include "core/geometry/log_log_fit.h"

#include "core/geometry/student_t.h"

#include <algorithm>
#include <cmath>

namespace ravnalo {

namespace {

bool isFinite(const FitPoint& point) {
    return std::isfinite(point.x) && std::isfinite(point.y);
}

} // namespace

std::optional<RichardsonFit> fitLogLog(const std::vector<FitPoint>& points) {
    // Centred sums, so that rulers of nearly one size lose no digits.
    double sumX = 0.0;
    double sumY = 0.0;
    int n = 0;
    // Every x alike is one ruler only, whatever rounding leaves of their spread about
    // the mean (six passes of ruler 10 would give a slope of noise).
    bool oneX = true;
    double firstX = 0.0;
    for (const FitPoint& point : points) {
        if (isFinite(point)) {
            if (n == 0) {
                firstX = point.x;
            }
            oneX = oneX && point.x == firstX;
            sumX += point.x;
            sumY += point.y;
            ++n;
        }
    }
    if (n < 2 || oneX) {
        return std::nullopt;
    }
    const double meanX = sumX / n;
    const double meanY = sumY / n;
    double sxx = 0.0;
    double sxy = 0.0;
    double syy = 0.0;
    for (const FitPoint& point : points) {
        if (isFinite(point)) {
            const double dx = point.x - meanX;
            const double dy = point.y - meanY;
            sxx += dx * dx;
            sxy += dx * dy;
            syy += dy * dy;
        }
    }
    if (!(sxx > 0.0) || !std::isfinite(sxx) || !std::isfinite(syy)) {
        return std::nullopt; // one ruler only: no slope
    }
    const double slope = sxy / sxx;
    const double residual = std::max(0.0, syy - slope * sxy);
    RichardsonFit fit{};
    fit.passes = n;
    fit.dimension = -slope;
    fit.intercept = meanY - slope * meanX;
    // Two points always lie on their line: the scatter about it says nothing.
    if (n > 2) {
        fit.standardError = std::sqrt(residual / (n - 2) / sxx);
        fit.confidence95 = studentT975(n - 2) * *fit.standardError;
    }
    fit.rSquared = (n == 2 || syy == 0.0) ? 1.0 : 1.0 - residual / syy;
    return fit;
}

std::vector<std::optional<double>> localDimensions(const std::vector<FitPoint>& points) {
    std::vector<std::optional<double>> dimensions(points.size());
    for (std::size_t i = 1; i < points.size(); ++i) {
        const FitPoint& a = points[i - 1];
        const FitPoint& b = points[i];
        if (isFinite(a) && isFinite(b) && a.x != b.x) {
            dimensions[i] = -(b.y - a.y) / (b.x - a.x);
        }
    }
    return dimensions;
}

} // namespace ravnalo

#include "core/geometry/dimension_interval.h"

#include "core/geometry/reference_walk.h"
#include "core/geometry/student_t.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ravnalo {

std::optional<DimensionEstimate> estimateDimension(const TracedLine& line,
                                                   const std::vector<double>& rulers,
                                                   const std::vector<double>& counts, int starts,
                                                   double smallest) {
    std::vector<FitPoint> points;
    for (std::size_t k = 0; k < rulers.size() && k < counts.size(); ++k) {
        if (rulers[k] > 0.0 && counts[k] > 0.0) {
            points.push_back({std::log(rulers[k]), std::log(counts[k])});
        }
    }
    const std::optional<RichardsonFit> fit = fitLogLog(points);
    if (!fit || points.size() < 3 || !std::isfinite(fit->dimension) || !(fit->dimension > 0.0)) {
        return std::nullopt;
    }
    const std::size_t n = points.size();
    double meanX = 0.0;
    for (const FitPoint& p : points) {
        meanX += p.x / static_cast<double>(n);
    }
    double sxx = 0.0;
    for (const FitPoint& p : points) {
        sxx += (p.x - meanX) * (p.x - meanX);
    }
    // The slope is sum weight * ln N: D is minus it.
    std::vector<double> weight(n);
    for (std::size_t k = 0; k < n; ++k) {
        weight[k] = (points[k].x - meanX) / sxx;
    }
    const auto dimensionOf = [&](const std::vector<double>& y) {
        double slope = 0.0;
        for (std::size_t k = 0; k < n; ++k) {
            slope += weight[k] * y[k];
        }
        return -slope;
    };

    // The quarters, at the rulers scaled down to where a quarter looks like the whole.
    const double scale = std::pow(static_cast<double>(kLineQuarters), -1.0 / fit->dimension);
    std::vector<double> scaled(n);
    for (std::size_t k = 0; k < n; ++k) {
        scaled[k] = std::exp(points[k].x) * scale;
    }
    const double length = lineLength(line);
    std::array<std::vector<double>, kLineQuarters> quarterCounts;
    for (int q = 0; q < kLineQuarters; ++q) {
        const TracedLine quarter =
            subLine(line, length * q / kLineQuarters, length * (q + 1) / kLineQuarters);
        const ReferenceMeasurement m = measureReference(quarter, scaled, starts);
        for (std::size_t k = 0; k < n; ++k) {
            quarterCounts[static_cast<std::size_t>(q)].push_back(m.rulers[k].meanCount);
        }
    }
    std::array<std::vector<double>, kLineQuarters> departures;
    for (std::vector<double>& d : departures) {
        d.assign(n, 0.0);
    }
    std::vector<bool> trusted(n);
    for (std::size_t k = 0; k < n; ++k) {
        trusted[k] = scaled[k] >= smallest * (1.0 - 1e-9);
        bool counted = trusted[k];
        double mean = 0.0;
        for (const std::vector<double>& c : quarterCounts) {
            counted = counted && c[k] > 0.0;
            mean += counted ? std::log(c[k]) / kLineQuarters : 0.0;
        }
        for (int q = 0; q < kLineQuarters && counted; ++q) {
            departures[static_cast<std::size_t>(q)][k] =
                std::log(quarterCounts[static_cast<std::size_t>(q)][k]) - mean;
        }
    }
    // The waves in the counts about the line: the residuals the whole line and its quarters
    // share (where a quarter is walked with rulers trusted), their own randomness averaged out.
    std::vector<double> residual(n);
    std::vector<double> shares(n, 1.0);
    for (std::size_t k = 0; k < n; ++k) {
        residual[k] = points[k].y - fittedLogCount(*fit, points[k].x);
    }
    for (const std::vector<double>& counts : quarterCounts) {
        std::vector<FitPoint> own;
        std::vector<std::size_t> at;
        for (std::size_t k = 0; k < n; ++k) {
            if (trusted[k] && counts[k] > 0.0) {
                own.push_back({points[k].x, std::log(counts[k])});
                at.push_back(k);
            }
        }
        const std::optional<RichardsonFit> ownFit = own.size() >= 3 ? fitLogLog(own) : std::nullopt;
        for (std::size_t i = 0; ownFit && i < own.size(); ++i) {
            residual[at[i]] += own[i].y - fittedLogCount(*ownFit, own[i].x);
            shares[at[i]] += 1.0;
        }
    }
    for (std::size_t k = 0; k < n; ++k) {
        residual[k] /= shares[k];
    }
    // Those residuals continued past the last ruler both ways, round to the first again and
    // mirrored back, and every run of n of them in turn: the slopes the waves make at every
    // place along the rulers.
    std::vector<double> shifts;
    std::vector<double> shifted(n);
    const auto add = [&](const auto& continued) {
        for (std::size_t s = 1; s < 2 * n; ++s) {
            for (std::size_t k = 0; k < n; ++k) {
                shifted[k] = continued(s + k);
            }
            const double d = dimensionOf(shifted);
            shifts.push_back(d);
            shifts.push_back(-d);
        }
    };
    add([&](std::size_t i) { return residual[i % n]; });
    add([&](std::size_t i) {
        const std::size_t j = i % (2 * n);
        return j < n ? residual[j] : residual[2 * n - 1 - j];
    });
    double moved = 0.0;
    for (const double d : shifts) {
        moved += d * d / static_cast<double>(shifts.size());
    }

    double quarters = 0.0;
    for (const std::vector<double>& d : departures) {
        const double e = dimensionOf(d);
        quarters += e * e / (kLineQuarters - 1);
    }

    DimensionEstimate estimate{
        *fit, fit->dimension, fit->dimension, std::sqrt(quarters), std::sqrt(moved), {}};
    for (const std::vector<double>& d : departures) {
        estimate.departures.push_back(d);
    }
    // The half-width that holds 95 % of the error: a slope the moved residuals make (each
    // as likely, either sign), plus the quarters' error, Student's t at their degrees of
    // freedom.
    const double spread = estimate.quarterSpread;
    const auto held = [&](double half) {
        double sum = 0.0;
        for (const double d : shifts) {
            if (spread > 0.0) {
                sum += studentTDistribution((half - d) / spread, kLineQuarters - 1) -
                       studentTDistribution((-half - d) / spread, kLineQuarters - 1);
            } else {
                sum += std::fabs(d) <= half ? 1.0 : 0.0;
            }
        }
        return sum / static_cast<double>(shifts.size());
    };
    double low = 0.0;
    double high = 0.0;
    for (const double d : shifts) {
        high = std::max(high, std::fabs(d));
    }
    high += studentT975(kLineQuarters - 1) * spread * 2.0 + 1e-12;
    for (int i = 0; i < 100 && high - low > 1e-7 * (1.0 + high); ++i) {
        const double middle = (low + high) / 2.0;
        (held(middle) >= 0.95 ? high : low) = middle;
    }
    estimate.low = fit->dimension - high;
    estimate.high = fit->dimension + high;
    return estimate;
}

} // namespace ravnalo

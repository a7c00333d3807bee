#include "core/geometry/dimension_interval.h"

#include "core/geometry/reference_walk.h"
#include "core/geometry/student_t.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ravnalo {

double halfWidth95(const std::vector<double>& slopes, double spread, int freedom) {
    const std::vector<double> none{0.0};
    const std::vector<double>& moved = slopes.empty() ? none : slopes;
    const auto held = [&](double half) {
        double sum = 0.0;
        for (const double d : moved) {
            if (spread > 0.0) {
                sum += studentTDistribution((half - d) / spread, freedom) -
                       studentTDistribution((-half - d) / spread, freedom);
            } else {
                sum += std::fabs(d) <= half ? 1.0 : 0.0;
            }
        }
        return sum / static_cast<double>(moved.size());
    };
    double low = 0.0;
    double high = 0.0;
    for (const double d : moved) {
        high = std::max(high, std::fabs(d));
    }
    high += studentT975(freedom) * spread * 2.0 + 1e-12;
    for (int i = 0; i < 100 && high - low > 1e-7 * (1.0 + high); ++i) {
        const double middle = (low + high) / 2.0;
        (held(middle) >= 0.95 ? high : low) = middle;
    }
    return high;
}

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

    // The line cut into `pieces` equal lengths, each walked with the rulers scaled down to
    // where such a piece looks like the whole; each piece's departures from the pieces' mean
    // ln N at each ruler, and its counts.
    const double length = lineLength(line);
    // A piece's counts at rulers the line resolves, down to twice its point spacing, tell
    // its departures even below the band: there the pieces share what the pixels do to
    // them, and their departures from each other are their own randomness.
    const double floor = std::min(smallest, 2.0 * pointSpacing(line));
    std::vector<bool> trusted(n, true);
    const auto cut = [&](int pieces, std::vector<std::vector<double>>& counts, bool keepTrust) {
        const double scale = std::pow(static_cast<double>(pieces), -1.0 / fit->dimension);
        std::vector<double> scaled(n);
        std::vector<bool> counted(n);
        // Only the rulers at or above the floor are walked: below it a piece's count is not
        // used, and the walks, of many steps each, would cost most of the time.
        std::vector<double> walked;
        std::vector<std::size_t> at;
        for (std::size_t k = 0; k < n; ++k) {
            scaled[k] = std::exp(points[k].x) * scale;
            counted[k] = scaled[k] >= floor * (1.0 - 1e-9);
            if (counted[k]) {
                walked.push_back(scaled[k]);
                at.push_back(k);
            }
        }
        counts.assign(static_cast<std::size_t>(pieces), std::vector<double>(n, 0.0));
        for (int q = 0; q < pieces && !walked.empty(); ++q) {
            const TracedLine piece = subLine(line, length * q / pieces, length * (q + 1) / pieces);
            const ReferenceMeasurement m = measureReference(piece, walked, starts);
            for (std::size_t i = 0; i < at.size(); ++i) {
                counts[static_cast<std::size_t>(q)][at[i]] = m.rulers[i].meanCount;
            }
        }
        std::vector<std::vector<double>> departures(static_cast<std::size_t>(pieces),
                                                    std::vector<double>(n, 0.0));
        for (std::size_t k = 0; k < n; ++k) {
            double mean = 0.0;
            for (const std::vector<double>& c : counts) {
                counted[k] = counted[k] && c[k] > 0.0;
                mean += counted[k] ? std::log(c[k]) / pieces : 0.0;
            }
            for (int q = 0; q < pieces && counted[k]; ++q) {
                departures[static_cast<std::size_t>(q)][k] =
                    std::log(counts[static_cast<std::size_t>(q)][k]) - mean;
            }
        }
        // Below the rulers a piece can be trusted with, its departure goes on as it is at the
        // smallest it can: a piece's counts a share above the others' everywhere tilt no fit,
        // and departures cut off to nothing at the small rulers would.
        const auto first = std::find(counted.begin(), counted.end(), true);
        if (first != counted.end()) {
            const auto from = static_cast<std::size_t>(first - counted.begin());
            for (std::vector<double>& d : departures) {
                for (std::size_t k = 0; k < from; ++k) {
                    d[k] = d[from];
                }
            }
        }
        if (keepTrust) {
            trusted = counted;
        }
        return departures;
    };
    std::vector<std::vector<double>> quarterCounts;
    const std::vector<std::vector<double>> departures = cut(kLineQuarters, quarterCounts, true);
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

    // The line's own randomness, from the spread of the D of its sixteenths: four quarters
    // would give it with 3 degrees of freedom, so uncertain that the intervals of lines with
    // long memory (whose neighbouring pieces are alike, so that their spread tells too little
    // of the line) held the truth in 92 % of them; sixteen give 15.
    std::vector<std::vector<double>> sixteenthCounts;
    double pieces = 0.0;
    for (const std::vector<double>& d : cut(kSpreadPieces, sixteenthCounts, false)) {
        const double e = dimensionOf(d);
        pieces += e * e / (kSpreadPieces - 1);
    }

    DimensionEstimate estimate{
        *fit, fit->dimension, fit->dimension, std::sqrt(pieces), std::sqrt(moved), {}};
    for (const std::vector<double>& d : departures) {
        estimate.departures.push_back(d);
    }
    const double high = halfWidth95(shifts, estimate.pieceSpread, kSpreadPieces - 1);
    estimate.low = fit->dimension - high;
    estimate.high = fit->dimension + high;
    return estimate;
}

} // namespace ravnalo

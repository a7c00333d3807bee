/*
 * Tests a log-log plot for curvature by least squares and finds the widest stretch of points that
 * shows none. findStraightPart gives bendOf all the points first; unless they pass, it tries
 * shorter runs, cut from points and departures alike, and then fits a line through the one chosen.
 * The two-line fit is worked out whatever that search found. Points must ascend in x, since a span
 * is the difference of a run's two end points.
 */
#include "core/geometry/straight_part.h"

#include "core/geometry/student_t.h"

#include <cmath>
#include <limits>

namespace ravnalo {

std::optional<Bend> bendOf(const std::vector<FitPoint>& points, const Departures& departures) {
    const std::size_t n = points.size();
    // The scatter is divided by n - 3, one for each coefficient of the parabola, so four points
    // are the least that leave a degree of freedom.
    if (n < 4) {
        return std::nullopt;
    }
    // y = a + b u + c (u^2 - m2) with u centred: the quadratic part made square to the rest.
    double meanX = 0.0;
    for (const FitPoint& p : points) {
        meanX += p.x / static_cast<double>(n);
    }
    // The mean of u^2, taken off so that q sums to zero as u does; the constant then drops out and
    // two unknowns are left to solve.
    double m2 = 0.0;
    for (const FitPoint& p : points) {
        m2 += (p.x - meanX) * (p.x - meanX) / static_cast<double>(n);
    }
    double suu = 0.0;
    double suq = 0.0;
    double sqq = 0.0;
    double suy = 0.0;
    double sqy = 0.0;
    double meanY = 0.0;
    for (const FitPoint& p : points) {
        meanY += p.y / static_cast<double>(n);
    }
    for (const FitPoint& p : points) {
        const double u = p.x - meanX;
        const double q = u * u - m2;
        const double y = p.y - meanY;
        suu += u * u;
        suq += u * q;
        sqq += q * q;
        suy += u * y;
        sqy += q * y;
    }
    // With fewer than three distinct x the parabola is not determined and det falls to zero. The
    // negated tests turn away NaN as well.
    const double det = suu * sqq - suq * suq;
    if (!(det > 0.0) || !(suu > 0.0)) {
        return std::nullopt;
    }
    // Cramer's rule on the two normal equations for b and c.
    const double b = (sqq * suy - suq * sqy) / det;
    const double c = (suu * sqy - suq * suy) / det;
    double residual = 0.0;
    for (const FitPoint& p : points) {
        const double u = p.x - meanX;
        const double e = p.y - meanY - b * u - c * (u * u - m2);
        residual += e * e;
    }
    // The variance of c: the residual variance times suu / det, the entry for c in the inverse of
    // the normal matrix.
    const double scatter = residual / static_cast<double>(n - 3) * suu / det;
    // The quadratic term is sum weight * ln N: each quarter's departures carried through it
    // are one draw of the term's error from the line's randomness.
    double quarters = 0.0;
    for (const std::vector<double>& d : departures) {
        double term = 0.0;
        // The weight on d[i] is the one that c gives to y[i] in the solution above, so term is the
        // shift in c that this quarter's departures would cause.
        for (std::size_t i = 0; i < n && i < d.size(); ++i) {
            const double u = points[i].x - meanX;
            term += d[i] * (suu * (u * u - m2) - suq * u) / det;
        }
        quarters +=
            term * term / static_cast<double>(std::max<std::size_t>(departures.size() - 1, 1));
    }
    const double error = std::sqrt(scatter + quarters);
    Bend bend{c, error, false};
    // Degrees of freedom between the two (Welch and Satterthwaite), rounded down.
    const double scatterFreedom = static_cast<double>(n - 3);
    // Taking at least 2 before subtracting keeps the unsigned size from wrapping and the divisor
    // from being zero; without departures quarters is 0 and its share vanishes.
    const double quartersFreedom =
        static_cast<double>(std::max<std::size_t>(departures.size(), 2) - 1);
    const double spread =
        scatter * scatter / scatterFreedom + quarters * quarters / quartersFreedom;
    // With scatter and quarters equal, eight points and four quarters, the freedoms are 5 and 3,
    // giving 4 / (1/5 + 1/3) = 7.5, rounded down to 7.
    const double freedom =
        spread > 0.0 ? (scatter + quarters) * (scatter + quarters) / spread : scatterFreedom;
    const double t = studentT975(std::max(1, static_cast<int>(std::floor(freedom))));
    // Points on a parabola exactly bend when it is one, and not when it is their line.
    bend.significant = error > 0.0 ? std::fabs(c) > t * error : std::fabs(c) > 1e-12;
    return bend;
}

namespace {

// Both ends are included, hence the + 1 on the end iterator; last must be a valid index.
std::vector<FitPoint> run(const std::vector<FitPoint>& points, std::size_t first,
                          std::size_t last) {
    return {points.begin() + static_cast<std::ptrdiff_t>(first),
            points.begin() + static_cast<std::ptrdiff_t>(last) + 1};
}

// Cuts the departures to the same indices as the points, so that d[i] still belongs to points[i].
// A quarter too short to reach last is left out, which also lowers the quarters' degrees of
// freedom in bendOf.
Departures run(const Departures& departures, std::size_t first, std::size_t last) {
    Departures part;
    for (const std::vector<double>& d : departures) {
        if (d.size() > last) {
            part.emplace_back(d.begin() + static_cast<std::ptrdiff_t>(first),
                              d.begin() + static_cast<std::ptrdiff_t>(last) + 1);
        }
    }
    return part;
}

double squares(const std::vector<FitPoint>& points, const RichardsonFit& fit) {
    double sum = 0.0;
    for (const FitPoint& p : points) {
        const double e = p.y - fittedLogCount(fit, p.x);
        sum += e * e;
    }
    return sum;
}

} // namespace

StraightPart findStraightPart(const std::vector<FitPoint>& points, const Departures& departures) {
    StraightPart part;
    const std::size_t n = points.size();
    part.bend = bendOf(points, departures);
    // The count is tested first, so back() and front() are not reached on an empty vector. The
    // small allowance lets rulers from 2 to 8, a factor of exactly 4, pass after rounding in the
    // logarithms.
    if (n >= kLeastStraightPoints && part.bend && !part.bend->significant &&
        std::exp(points.back().x - points.front().x) >= kLeastStraightSpan * (1.0 - 1e-9)) {
        part.first = 0;
        part.last = n - 1;
        part.whole = true;
    } else {
        // The widest run without a bend; of runs as wide, the one with more points.
        double widest = 0.0;
        for (std::size_t a = 0; a < n; ++a) {
            for (std::size_t b = a + kLeastStraightPoints - 1; b < n; ++b) {
                const double span = points[b].x - points[a].x;
                // The cheap tests on the span come before bendOf, which copies and fits the run.
                if (std::exp(span) < kLeastStraightSpan * (1.0 - 1e-9) || span <= widest) {
                    continue;
                }
                const std::optional<Bend> bend = bendOf(run(points, a, b), run(departures, a, b));
                if (bend && !bend->significant) {
                    widest = span;
                    part.first = a;
                    part.last = b;
                }
            }
        }
    }
    // Asks whether an index is held, not whether it is nonzero: a run starting at index 0 is
    // fitted too.
    if (part.first) {
        part.fit = fitLogLog(run(points, *part.first, part.last));
    }
    // Two lines, each through three points at the least, where they fit best together.
    double best = std::numeric_limits<double>::infinity();
    // k is the first point of the right piece. Eight points give k = 3, 4 and 5; with fewer than
    // six the loop does not run and pieces stays empty.
    for (std::size_t k = 3; k + 3 <= n; ++k) {
        const std::vector<FitPoint> left = run(points, 0, k - 1);
        const std::vector<FitPoint> right = run(points, k, n - 1);
        const std::optional<RichardsonFit> a = fitLogLog(left);
        const std::optional<RichardsonFit> b = fitLogLog(right);
        if (!a || !b) {
            continue;
        }
        const double total = squares(left, *a) + squares(right, *b);
        if (total < best) {
            best = total;
            // The mean of two logarithms is the log of the geometric mean: rulers 4 and 9 on
            // either side give a break at 6.
            part.pieces = TwoPieces{k, std::exp((points[k - 1].x + points[k].x) / 2.0), *a, *b};
        }
    }
    return part;
}

} // namespace ravnalo

#include "core/geometry/student_t.h"

#include <array>
#include <cmath>
#include <limits>

namespace ravnalo {

namespace {

// Lentz's evaluation of the continued fraction of the regularised incomplete beta
// I_x(a, b); it converges quickly for x < (a + 1) / (a + b + 2).
double betaFraction(double a, double b, double x) {
    constexpr double tiny = 1e-300;
    constexpr int kMaxTerms = 10000;
    double c = 1.0;
    double d = 1.0 - (a + b) * x / (a + 1.0);
    d = 1.0 / (std::fabs(d) < tiny ? tiny : d);
    double result = d;
    for (int m = 1; m <= kMaxTerms; ++m) {
        const double m2 = 2.0 * m;
        const std::array<double, 2> numerators = {m * (b - m) * x / ((a + m2 - 1.0) * (a + m2)),
                                                  -(a + m) * (a + b + m) * x /
                                                      ((a + m2) * (a + m2 + 1.0))};
        for (const double numerator : numerators) {
            d = 1.0 + numerator * d;
            d = 1.0 / (std::fabs(d) < tiny ? tiny : d);
            c = 1.0 + numerator / c;
            c = std::fabs(c) < tiny ? tiny : c;
            result *= d * c;
        }
        if (std::fabs(d * c - 1.0) < 1e-16) {
            break;
        }
    }
    return result;
}

double regularisedBeta(double a, double b, double x) {
    if (x <= 0.0) {
        return 0.0;
    }
    if (x >= 1.0) {
        return 1.0;
    }
    const double front = std::exp(std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b) +
                                  a * std::log(x) + b * std::log1p(-x));
    if (x < (a + 1.0) / (a + b + 2.0)) {
        return front * betaFraction(a, b, x) / a;
    }
    return 1.0 - front * betaFraction(b, a, 1.0 - x) / b;
}

// Above this many degrees of freedom the expansion in 1/df is exact to double
// precision and the continued fraction would need ever more terms.
constexpr int kExpansionFrom = 1000;

// The Cornish-Fisher expansion of t in powers of 1/df around the normal quantile
// (Abramowitz and Stegun 26.7.5), through the fourth power.
double expandedT(double z, double df) {
    const double z2 = z * z;
    const double g1 = (z2 + 1.0) * z / 4.0;
    const double g2 = ((5.0 * z2 + 16.0) * z2 + 3.0) * z / 96.0;
    const double g3 = (((3.0 * z2 + 19.0) * z2 + 17.0) * z2 - 15.0) * z / 384.0;
    const double g4 =
        ((((79.0 * z2 + 776.0) * z2 + 1482.0) * z2 - 1920.0) * z2 - 945.0) * z / 92160.0;
    return z + g1 / df + g2 / (df * df) + g3 / (df * df * df) + g4 / (df * df * df * df);
}

} // namespace

double studentTDistribution(double t, int degreesOfFreedom) {
    if (degreesOfFreedom < 1 || std::isnan(t)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    const double df = degreesOfFreedom;
    const double tail = 0.5 * regularisedBeta(df / 2.0, 0.5, df / (df + t * t));
    return t >= 0.0 ? 1.0 - tail : tail;
}

double studentT975(int degreesOfFreedom) {
    if (degreesOfFreedom < 1) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    constexpr double z975 = 1.959963984540054;
    if (degreesOfFreedom >= kExpansionFrom) {
        return expandedT(z975, degreesOfFreedom);
    }
    // The distribution rises with t: bisect between z (below every t) and 13 (above
    // t at one degree of freedom, 12.706).
    double low = z975;
    double high = 13.0;
    for (int i = 0; i < 60; ++i) {
        const double middle = 0.5 * (low + high);
        (studentTDistribution(middle, degreesOfFreedom) < 0.975 ? low : high) = middle;
    }
    return 0.5 * (low + high);
}

} // namespace ravnalo

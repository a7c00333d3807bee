/*
 * Makes a random open trail of known dimension and fits it into a drawing area. brownianTrail
 * takes two runs of correlated steps from gaussianNoise, one for x and one for y, sums them into
 * points and scales the result. A run goes through fourier twice: first to turn covariances into a
 * spectrum, then to turn scaled random numbers into steps. One Normal feeds both runs in turn, so
 * the order of its draws decides which trail a seed gives.
 */
#include "core/geometry/random_lines.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace ravnalo {

namespace {

using Complex = std::complex<double>;

// The discrete Fourier transform in place, for a power-of-two size.
void fourier(std::vector<Complex>& a) {
    const std::size_t n = a.size();
    // Bit-reversed order first: j counts up with its carry running from the top bit down, so for n
    // = 8, i = 1, 2, 3 meet j = 4, 2, 6. Testing i < j swaps a pair once, not back again.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; (j & bit) != 0; bit >>= 1) {
            j ^= bit;
        }
        j ^= bit;
        if (i < j) {
            std::swap(a[i], a[j]);
        }
    }
    // Joins neighbouring transforms of half the length until one spans n. Nothing is divided by n
    // here; gaussianNoise puts that factor into its scale.
    for (std::size_t length = 2; length <= n; length <<= 1) {
        const double angle = -2.0 * std::numbers::pi / static_cast<double>(length);
        const Complex turn(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += length) {
            Complex w(1.0);
            for (std::size_t k = 0; k < length / 2; ++k) {
                const Complex u = a[i + k];
                const Complex v = a[i + k + length / 2] * w;
                a[i + k] = u + v;
                a[i + k + length / 2] = u - v;
                w *= turn;
            }
        }
    }
}

// splitmix64 and the Box–Muller transform: normal numbers, the same on every machine.
class Normal {
public:
    explicit Normal(std::uint64_t seed) : state_(seed) {}
    // Two uniform numbers give two normal ones: the first call returns the cosine half and keeps
    // the sine half for the next.
    double operator()() {
        if (spare_) {
            spare_ = false;
            return kept_;
        }
        // The added half keeps u above zero (2^-54 at the least), so its logarithm stays finite.
        const double u = (static_cast<double>(next() >> 11) + 0.5) * 0x1.0p-53;
        const double v = static_cast<double>(next() >> 11) * 0x1.0p-53;
        const double r = std::sqrt(-2.0 * std::log(u));
        kept_ = r * std::sin(2.0 * std::numbers::pi * v);
        spare_ = true;
        return r * std::cos(2.0 * std::numbers::pi * v);
    }

private:
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    std::uint64_t state_;
    bool spare_ = false;
    double kept_ = 0.0;
};

// Fractional Gaussian noise of n (a power of two) steps by circulant embedding (Davies and
// Harte): exact in distribution for H of 1/2 and above.
std::vector<double> gaussianNoise(std::size_t n, double hurst, Normal& normal) {
    // The covariance of two steps k apart, for steps of variance 1: k = 0 gives 1, and k = 1 gives
    // 0 at H = 0.5 but about 0.52 at H = 0.8, where steps tend to keep their direction.
    const auto covariance = [hurst](double k) {
        return 0.5 *
               (std::pow(std::fabs(k + 1), 2 * hurst) - 2 * std::pow(std::fabs(k), 2 * hurst) +
                std::pow(std::fabs(k - 1), 2 * hurst));
    };
    const std::size_t m = 2 * n;
    std::vector<Complex> c(m);
    for (std::size_t k = 0; k <= n; ++k) {
        c[k] = covariance(static_cast<double>(k));
    }
    // Mirrors the covariances into a circle, for n = 4 c[5] = c[3] and c[7] = c[1], which makes
    // the spectrum real.
    for (std::size_t k = n + 1; k < m; ++k) {
        c[k] = c[m - k];
    }
    fourier(c);
    std::vector<Complex> w(m);
    for (std::size_t k = 0; k < m; ++k) {
        // Rounding can leave a spectrum value just below zero, whose root would be NaN.
        const double scale = std::sqrt(std::max(c[k].real(), 0.0) / static_cast<double>(m));
        // Entries 0 and n are their own mirror images and must be real. The others share their
        // variance between two parts, and their conjugates fill the upper half, so the second
        // transform comes out real but for rounding.
        if (k == 0 || k == n) {
            w[k] = scale * normal();
        } else if (k < n) {
            const double a = normal();
            const double b = normal();
            w[k] = scale * Complex(a, b) / std::sqrt(2.0);
            w[m - k] = std::conj(w[k]); // the covariance is symmetric: so is its spectrum
        }
    }
    fourier(w);
    std::vector<double> noise(n);
    for (std::size_t k = 0; k < n; ++k) {
        noise[k] = w[k].real();
    }
    return noise;
}

} // namespace

KnownShape brownianTrail(ShapeArea area, double hurst, int steps, std::uint64_t seed) {
    const double h = std::clamp(std::isfinite(hurst) ? hurst : 0.8, 0.55, 0.95);
    const std::size_t wanted = static_cast<std::size_t>(std::clamp(steps, 2, kMaxTrailSteps));
    std::size_t n = 2;
    while (n < wanted) {
        n *= 2;
    }
    Normal normal(seed * 0xD1B54A32D192ED03ULL + 1);
    const std::vector<double> dx = gaussianNoise(n, h, normal);
    const std::vector<double> dy = gaussianNoise(n, h, normal);
    KnownShape shape{
        "trag frakcionalnoga Brownova gibanja", {{{0.0, 0.0}}, false}, 1.0 / h, "1 / H", {}};
    std::vector<LinePoint>& points = shape.line.points;
    points.reserve(wanted + 1);
    for (std::size_t i = 0; i < wanted; ++i) {
        points.push_back({points.back().x + dx[i], points.back().y + dy[i]});
    }
    // Scaled to fill the area as the other shapes do.
    const auto [left, top, right, bottom] = boundingBox(points);
    // The smaller ratio serves both axes, so the trail keeps its proportions; the tiny floor
    // prevents division by zero on a flat trail.
    const double room = std::min((area.width - 2 * area.margin) / std::max(right - left, 1e-300),
                                 (area.height - 2 * area.margin) / std::max(bottom - top, 1e-300));
    for (LinePoint& p : points) {
        p = {area.width / 2 + room * (p.x - (left + right) / 2),
             area.height / 2 + room * (p.y - (top + bottom) / 2)};
    }
    return shape;
}

} // namespace ravnalo

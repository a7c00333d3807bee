#include "pictures/resolution.h"

#include <cmath>

namespace ravnalo::pictures {

namespace {

constexpr double kLeastDpi = 1;
constexpr double kMostDpi = 100000;
// Files store the two as integers or fractions: a hair apart still means square pixels.
constexpr double kSquareTolerance = 1e-3;

} // namespace

std::optional<double> dotsPerInchOf(double across, double down, double unitsPerInch) {
    if (!(across > 0) || !(down > 0) || !std::isfinite(across) || !std::isfinite(down) ||
        std::abs(across - down) > kSquareTolerance * std::max(across, down)) {
        return std::nullopt;
    }
    const double dpi = across * unitsPerInch;
    if (!(dpi >= kLeastDpi && dpi <= kMostDpi)) {
        return std::nullopt;
    }
    return dpi;
}

} // namespace ravnalo::pictures

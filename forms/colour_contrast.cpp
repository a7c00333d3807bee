/*
 * Undoes the sRGB curve of each channel, weights them into a luminance and compares two.
 */
#include "forms/colour_contrast.h"

#include <algorithm>
#include <cmath>

namespace ravnalo {

namespace {

double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

} // namespace

double relativeLuminance(QColor colour) {
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

double contrastRatio(QColor a, QColor b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // Lighter over darker, so the arguments' order is free: white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace ravnalo

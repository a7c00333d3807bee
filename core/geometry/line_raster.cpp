/*
 * Darkens pixels by their distance to a polyline, over a ramp one pixel wide at the edge. A stroke
 * takes its coverage from the distance alone; a filled shape first marks the pixel centres inside
 * the outline, row by row, then uses the distance on either side of it. Both work on a whole
 * picture only, and neither makes a pixel lighter.
 */
#include "core/geometry/line_raster.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ravnalo {

namespace {

// The polyline's segments, the closing one too when the line is closed.
template <class Visit> void forEachSegment(const TracedLine& line, Visit visit) {
    const std::vector<LinePoint>& p = line.points;
    for (std::size_t i = 1; i < p.size(); ++i) {
        visit(p[i - 1], p[i]);
    }
    // With two points the closing segment would be the first one over again.
    if (line.closed && p.size() > 2) {
        visit(p.back(), p.front());
    }
}

// Each pixel's distance to the polyline, where it is under `reach`; infinity elsewhere.
std::vector<double> nearDistances(const GreyPicture& picture, const TracedLine& line,
                                  double reach) {
    std::vector<double> distances(pixelCount(picture), std::numeric_limits<double>::infinity());
    forEachSegment(line, [&](LinePoint a, LinePoint b) {
        const double left = std::max(std::min(a.x, b.x) - reach, 0.0);
        const double right = std::min(std::max(a.x, b.x) + reach, picture.width - 1.0);
        const double top = std::max(std::min(a.y, b.y) - reach, 0.0);
        const double bottom = std::min(std::max(a.y, b.y) + reach, picture.height - 1.0);
        if (!(left <= right && top <= bottom)) {
            return; // off the picture, or no number
        }
        for (int y = static_cast<int>(std::ceil(top)); y <= static_cast<int>(bottom); ++y) {
            for (int x = static_cast<int>(std::ceil(left)); x <= static_cast<int>(right); ++x) {
                double& d = distances[static_cast<std::size_t>(y) *
                                          static_cast<std::size_t>(picture.width) +
                                      static_cast<std::size_t>(x)];
                // Windows of neighbouring segments overlap, so the smallest distance wins. A
                // window's corner can keep one above reach, which the clamp in darken makes
                // harmless.
                d = std::min(d, distanceToSegment({double(x), double(y)}, a, b));
            }
        }
    });
    return distances;
}

void darken(std::uint8_t& grey, double coverage) {
    // Coverage 0.5 gives 128; minus infinity, from a pixel no segment came near, gives 255 and
    // changes nothing.
    const double level = 255.0 * (1.0 - std::clamp(coverage, 0.0, 1.0));
    grey = std::min(grey, static_cast<std::uint8_t>(std::lround(level)));
}

} // namespace

void drawDarkLine(GreyPicture& picture, const TracedLine& line, double width) {
    if (!isWhole(picture) || !(width > 0.0) || !std::isfinite(width)) {
        return;
    }
    const double half = width / 2.0;
    const std::vector<double> distances = nearDistances(picture, line, half + 1.0);
    // With a width of 3, half is 1.5: distance 1 is fully dark, 1.5 half dark and 2 untouched.
    for (std::size_t i = 0; i < distances.size(); ++i) {
        // A pixel's share of a line of this width, over a one-pixel ramp at its edge.
        darken(picture.grey[i], half + 0.5 - distances[i]);
    }
}

void fillDarkShape(GreyPicture& picture, const TracedLine& line) {
    if (!isWhole(picture)) {
        return;
    }
    const TracedLine outline{line.points, true};
    std::vector<bool> inside(pixelCount(picture), false);
    std::vector<double> crossings;
    for (int y = 0; y < picture.height; ++y) {
        // Where the outline crosses the row of pixel centres; inside lies between pairs.
        crossings.clear();
        forEachSegment(outline, [&](LinePoint a, LinePoint b) {
            // A vertex exactly on the row counts once where the outline passes through it, which
            // keeps the pairs right. Level segments never count, so the division below is not by
            // 0.
            if ((a.y <= y) != (b.y <= y)) {
                const double x = a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x);
                if (std::isfinite(x)) {
                    crossings.push_back(x);
                }
            }
        });
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
            // Crossings at 2.3 and 6.8 fill pixels 3 to 6.
            const double from = std::max(std::ceil(crossings[k]), 0.0);
            const double to = std::min(crossings[k + 1], picture.width - 1.0);
            if (!(from <= to)) {
                continue;
            }
            for (int x = static_cast<int>(from); x <= to; ++x) {
                inside[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                       static_cast<std::size_t>(x)] = true;
            }
        }
    }
    const std::vector<double> distances = nearDistances(picture, outline, 1.0);
    for (std::size_t i = 0; i < distances.size(); ++i) {
        // On the outline itself both sides give 0.5, so the edge is continuous; half a pixel
        // inwards is full, half a pixel outwards none.
        darken(picture.grey[i], inside[i] ? 0.5 + distances[i] : 0.5 - distances[i]);
    }
}

} // namespace ravnalo

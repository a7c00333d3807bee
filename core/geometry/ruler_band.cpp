/*
 * Sets the two ends of the range of rulers to be used on a line. smallestTrusted takes the
 * greatest of several lower limits drawn from the picture, the line's point spacing and the
 * caller's floor, while largestTrusted works from counts already made.
 */
#include "core/geometry/ruler_band.h"

#include <algorithm>
#include <cmath>

namespace ravnalo {

double smallestTrusted(const TracedLine& line, double floor) {
    const double pixel =
        line.source.pixel > 0.0 && std::isfinite(line.source.pixel) ? line.source.pixel : 1.0;
    const double width = std::isfinite(line.source.drawnWidth) ? line.source.drawnWidth : 0.0;
    const double spacing = pointSpacing(line);
    return std::max({kFewPixels * pixel, width, 2.0 * (std::isfinite(spacing) ? spacing : 0.0),
                     std::isfinite(floor) ? floor : 0.0});
}

double largestTrusted(const std::vector<RulerCount>& counts) {
    double largest = 0.0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        const RulerCount c = counts[i];
        if (!(c.ruler > 0.0) || !(c.count >= kLeastSteps)) {
            continue;
        }
        largest = std::max(largest, c.ruler);
        // Beyond it, where the count falls below: the ruler between them that walks just
        // kLeastSteps.
        if (i + 1 < counts.size()) {
            // Looks only at the next entry, so the counts must come in ascending order of ruler
            // for the crossing to be found.
            const RulerCount d = counts[i + 1];
            if (d.ruler > c.ruler && d.count > 0.0 && d.count < kLeastSteps) {
                // Interpolates in logarithms: if ruler 10 walks 4 * kLeastSteps and ruler 40 a
                // quarter of kLeastSteps, t is 0.5 and the crossing is 10 * 4^0.5 = 20.
                const double t = std::log(c.count / kLeastSteps) / std::log(c.count / d.count);
                largest = std::max(largest, c.ruler * std::pow(d.ruler / c.ruler, t));
            }
        }
    }
    return largest;
}

} // namespace ravnalo

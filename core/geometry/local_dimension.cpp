/*
 * Cuts a traced line into overlapping or spaced windows, finds a divider dimension for each, and
 * carries those dimensions back to the line's points. localDimensions makes each window a line of
 * its own, walks it through measureReference with one shared list of rulers and fits the counts
 * that are large enough. dimensionAtPoints needs the same line the windows were made from, since
 * both place things by arc length from its start.
 */
#include "core/geometry/local_dimension.h"

#include "core/geometry/reference_walk.h"
#include "core/geometry/ruler_band.h"

#include <algorithm>
#include <cmath>

namespace ravnalo {

std::vector<LocalDimension> localDimensions(const TracedLine& line, double smallest,
                                            double window) {
    std::vector<LocalDimension> windows;
    const ArcLine arcs = arcLine(line);
    const double length = arcs.length;
    // The comparisons are negated so that a NaN fails them too.
    if (!(length > 0.0) || !std::isfinite(length) || !(smallest > 0.0) ||
        !std::isfinite(smallest)) {
        return windows;
    }
    const double w =
        window > 0.0 && std::isfinite(window) ? std::min(window, length) : length / 4.0;
    // Windows shorter than length / 16 would start closer than length / kMostLocalWindows, so that
    // floor takes over: with w = length / 100 the step is length / 64, and the gaps between
    // windows hold no D.
    const double step = std::max(w / 4.0, length / kMostLocalWindows);
    std::vector<double> rulers;
    for (double r = smallest; r <= w / kLeastSteps * (1.0 + 1e-9) && rulers.size() < 64;
         r *= std::sqrt(2.0)) {
        rulers.push_back(r);
    }
    for (double from = 0.0; from + w <= length * (1.0 + 1e-12) || windows.empty(); from += step) {
        const double to = std::min(from + w, length);
        LocalDimension local{from, to, pointAtArc(arcs, (from + to) / 2.0), std::nullopt};
        if (rulers.size() >= 3) {
            const TracedLine piece = subLine(line, from, to);
            const ReferenceMeasurement m = measureReference(piece, rulers, kLocalStarts);
            std::vector<FitPoint> points;
            for (const ReferenceRuler& r : m.rulers) {
                // A crooked piece walks fewer steps than its arc length over the ruler, so a ruler
                // that passed the limit on w can still fall short here.
                if (r.meanCount >= kLeastSteps) {
                    points.push_back({std::log(r.ruler), std::log(r.meanCount)});
                }
            }
            if (points.size() >= 3) {
                local.fit = fitLogLog(points);
            }
        }
        windows.push_back(local);
        if (to >= length) {
            break;
        }
    }
    return windows;
}

std::vector<std::optional<double>> dimensionAtPoints(const TracedLine& line,
                                                     const std::vector<LocalDimension>& windows) {
    const ArcLine arcs = arcLine(line);
    std::vector<std::optional<double>> at(line.points.size());
    // The line's points in order, their arcs along it (points that are no numbers have none).
    std::size_t vertex = 0;
    for (std::size_t i = 0; i < line.points.size(); ++i) {
        const LinePoint p = line.points[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || vertex >= arcs.arcs.size()) {
            continue;
        }
        const double arc = arcs.arcs[vertex++];
        double sum = 0.0;
        int count = 0;
        for (const LocalDimension& w : windows) {
            // Both ends count as inside: at arc 2, windows 0 to 4 and 1 to 5 with D 1.2 and 1.4
            // give 1.3.
            if (w.fit && arc >= w.from && arc <= w.to) {
                sum += w.fit->dimension;
                ++count;
            }
        }
        if (count > 0) {
            at[i] = sum / count;
        }
    }
    return at;
}

} // namespace ravnalo

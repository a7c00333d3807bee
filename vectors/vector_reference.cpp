/*
 * Picks ruler lengths for a vector line and measures the line with them. Each part is walked
 * separately, on the ellipsoid for degrees and on the plane otherwise; the mean counts are then
 * summed ruler by ruler and fitted on log-log axes. The result's ruler and box rows keep the order
 * of the caller's list, so one index serves them all, even where nothing was measured.
 */
#include "vectors/vector_reference.h"

#include "core/geometry/ellipsoid_walk.h"
#include "vectors/parallel_tasks.h"

#include <algorithm>
#include <cmath>

namespace ravnalo {

std::vector<double> suggestedVectorRulers(const VectorLine& line) {
    std::vector<double> rulers;
    if (line.points < 2 || !(line.length > 0.0)) {
        return rulers;
    }
    const double spacing = line.length / static_cast<double>(line.points - 1);
    double ruler = std::max(2.0 * spacing, 1e-3);
    const double largest = std::min(line.length / 10.0, kMaxSurfaceRuler);
    // With 1001 points over 100 km the rulers start at 200 m and, unless kMaxSurfaceRuler is
    // lower, stop below 10 km: twelve of them. The slack keeps a last ruler that rounding lifts
    // just over the limit.
    for (int k = 0; k < 64 && ruler <= largest * (1.0 + 1e-9); ++k) {
        rulers.push_back(ruler);
        ruler *= std::sqrt(2.0);
    }
    return rulers;
}

std::vector<double> rulerRange(double smallest, double largest, int count) {
    std::vector<double> rulers;
    // The negated comparisons turn away NaN as well.
    if (!(smallest > 0.0) || !(largest >= smallest) || !std::isfinite(largest) || count < 1 ||
        count > 200) {
        return rulers;
    }
    if (count == 1) {
        return {smallest};
    }
    // From 100 to 800 with count 4 the step is log 2: 100, 200, 400, 800.
    const double ratio = std::log(largest / smallest) / (count - 1);
    for (int k = 0; k < count; ++k) {
        rulers.push_back(smallest * std::exp(ratio * k));
    }
    // The exponential may miss the end by rounding, so it is set exactly.
    rulers.back() = largest;
    return rulers;
}

VectorReference measureVectorLine(const VectorLine& line, const std::vector<double>& rulers,
                                  int starts, int gridOrigins) {
    VectorReference result;
    for (const double ruler : rulers) {
        result.rulers.push_back({ruler, 0.0, 0.0, 0});
    }
    // A ruler longer than the whole line counts nothing but a remainder: left unwalked.
    std::vector<double> walked = rulers;
    for (double& ruler : walked) {
        // Zeroed, not erased, so that index r still means the same ruler in every part.
        ruler = ruler <= line.length ? ruler : 0.0;
    }
    for (std::size_t p = 0; p < line.plane.size(); ++p) {
        const ReferenceMeasurement part =
            line.kind == CoordinateKind::degrees
                ? measureSurfaceReference(line.surface[p], walked, starts)
                : measureReference(line.plane[p], walked, starts);
        for (std::size_t r = 0; r < rulers.size(); ++r) {
            ReferenceRuler& row = result.rulers[r];
            const ReferenceRuler& own = part.rulers[r];
            if (own.walks > 0) {
                row.meanCount += own.meanCount;
                // The parts' starts are independent: their spreads add as variances.
                row.sdCount = std::hypot(row.sdCount, own.sdCount);
                row.walks = std::max(row.walks, own.walks);
            }
        }
    }
    std::vector<FitPoint> points;
    for (const ReferenceRuler& row : result.rulers) {
        // A zero count has no logarithm.
        if (row.walks > 0 && row.meanCount > 0.0) {
            points.push_back({std::log(row.ruler), std::log(row.meanCount)});
        }
    }
    result.fit = fitLogLog(points);
    // Sized before the tasks start, since each writes its own element.
    result.boxes.assign(rulers.size(), BoxCountRow{0.0, 0.0});
    for (std::size_t r = 0; r < rulers.size(); ++r) {
        result.boxes[r].size = rulers[r];
    }
    // Boxes are counted on one line: the boxes of several parts would overlap where they
    // lie close, and their sum is no cover.
    if (line.plane.size() == 1) {
        // Each size on a core of its own.
        runTasks(rulers.size(), [&](std::size_t r) {
            result.boxes[r] = countBoxes(line.plane.front(), {rulers[r]}, gridOrigins).front();
        });
    }
    result.boxFit = boxDimension(result.boxes);
    return result;
}

} // namespace ravnalo

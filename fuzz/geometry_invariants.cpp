/*
 * Checks what the reference walk, its measurement, box counting and the tracers return, and
 * describes the first breach found as text, an empty string meaning that all held. The functions
 * share no state and can be called in any order; the caller decides what a breach leads to.
 * Several range tests on doubles are written so that NaN fails them, either negated as a whole or
 * through isfinite, and turning them into the opposite comparisons would let NaN pass.
 */
#include "fuzz/geometry_invariants.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace ravnalo::fuzz {

namespace {

std::string number(double value) {
    char text[32];
    // 17 significant digits tell any two doubles apart, and the longest such text, 24 characters,
    // fits the buffer.
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

bool finiteNonNegative(double value) {
    return std::isfinite(value) && value >= 0.0;
}

} // namespace

std::string checkWalk(const TracedLine& line, double ruler, const DividerSteps& walk) {
    const LineBox bounds = boundingBox(line.points);
    // Steps are bounded first, because the cast to size_t further down would turn a negative count
    // into a huge one.
    if (walk.steps < 0 || walk.steps > kMaxDividerSteps) {
        return "walk of " + std::to_string(walk.steps) + " steps";
    }
    if (!(walk.remainder >= 0.0 && walk.remainder < 1.0)) {
        return "remainder " + number(walk.remainder);
    }
    // A line without a point must leave here: the next rule asks for one point more than steps, so
    // at least one.
    if (bounds.empty()) {
        return walk.points.empty() ? "" : "points on a line without a point";
    }
    if (walk.points.size() != static_cast<std::size_t>(walk.steps) + 1) {
        return std::to_string(walk.points.size()) + " points for " + std::to_string(walk.steps) +
               " steps";
    }
    // Within the bounding box grown by a ruler (and by the rounding of its coordinates).
    const double extent = std::max({std::fabs(bounds.left), std::fabs(bounds.right),
                                    std::fabs(bounds.top), std::fabs(bounds.bottom)});
    // An infinite ruler adds nothing, as it would stretch the box until every point passed.
    const double slack = (std::isfinite(ruler) && ruler > 0.0 ? ruler : 0.0) + 1e-9 * extent;
    for (const LinePoint& p : walk.points) {
        if (!(p.x >= bounds.left - slack && p.x <= bounds.right + slack &&
              p.y >= bounds.top - slack && p.y <= bounds.bottom + slack)) {
            return "point (" + number(p.x) + ", " + number(p.y) + ") off the line's box";
        }
    }
    // Each step one ruler, where the coordinates' digits can show it.
    if (walk.steps > 0 && extent < 1e9 && ruler > 1e-6 * extent) {
        for (std::size_t i = 1; i < walk.points.size(); ++i) {
            const double step = distance(walk.points[i - 1], walk.points[i]);
            if (std::fabs(step - ruler) > 1e-6 * ruler + 1e-9 * extent) {
                return "step " + std::to_string(i) + " of " + number(step) + " for a ruler of " +
                       number(ruler);
            }
        }
    }
    return {};
}

std::string checkMeasurement(const std::vector<double>& rulers, int starts,
                             const ReferenceMeasurement& measurement) {
    if (measurement.rulers.size() != rulers.size()) {
        return "rows for " + std::to_string(rulers.size()) + " rulers";
    }
    // A request for 0 starts still allows one walk per ruler.
    const int most = std::clamp(starts, 1, kMaxReferenceStarts);
    for (const ReferenceRuler& row : measurement.rulers) {
        if (!finiteNonNegative(row.meanCount) || !finiteNonNegative(row.sdCount) || row.walks < 0 ||
            row.walks > most) {
            return "row for ruler " + number(row.ruler) + ": mean " + number(row.meanCount) +
                   ", sd " + number(row.sdCount) + ", walks " + std::to_string(row.walks);
        }
    }
    // A missing fit is accepted; one that is given needs at least two passes, as a single point
    // fixes no slope.
    if (measurement.fit &&
        (!std::isfinite(measurement.fit->dimension) || !std::isfinite(measurement.fit->intercept) ||
         measurement.fit->passes < 2)) {
        return "fit D " + number(measurement.fit->dimension);
    }
    return {};
}

std::string checkBoxes(const std::vector<double>& sizes, const std::vector<BoxCountRow>& rows) {
    if (rows.size() != sizes.size()) {
        return "box rows for " + std::to_string(sizes.size()) + " sizes";
    }
    for (const BoxCountRow& row : rows) {
        if (!finiteNonNegative(row.meanBoxes)) {
            return "boxes " + number(row.meanBoxes) + " at size " + number(row.size);
        }
    }
    return {};
}

std::string checkTrace(const GreyPicture& picture, const TraceResult& trace) {
    if (!trace.line) {
        return trace.reason.empty() ? "no trace and no reason" : "";
    }
    if (!trace.reason.empty()) {
        return "a trace with a reason: " + trace.reason;
    }
    if (trace.line->points.empty()) {
        return "a trace without a point";
    }
    for (const LinePoint& p : trace.line->points) {
        // A picture 64 wide has pixel columns 0 to 63, so x may run from -1 to 64, one pixel
        // beyond each side.
        if (!(p.x >= -1.0 && p.y >= -1.0 && p.x <= picture.width && p.y <= picture.height)) {
            return "traced point (" + number(p.x) + ", " + number(p.y) + ") off the picture";
        }
    }
    return {};
}

} // namespace ravnalo::fuzz

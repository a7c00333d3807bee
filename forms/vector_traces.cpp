/*
 * Keeps a short list of lines in degrees, found again by their pixel trace, and computes their
 * reference series. The list is shared between threads under one mutex, while the series works
 * only on what it is given: the walk uses the surface line in metres, and the box counting uses
 * the pixel trace.
 */
#include "forms/vector_traces.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

namespace ravnalo {

namespace {

std::mutex guard;
std::vector<std::shared_ptr<const VectorTrace>>& traces() {
    static std::vector<std::shared_ptr<const VectorTrace>> kept;
    return kept;
}

// The walk over the plan's rulers in metres, its rows and fit given back in pixels.
ReferenceMeasurement walkInPixels(const VectorTrace& line, const std::vector<double>& rulers,
                                  int starts) {
    std::vector<double> metres = rulers;
    for (double& ruler : metres) {
        // At 2.5 metres per pixel, a ruler of 4 pixels is walked as 10 metres and reported as 4
        // again below.
        ruler *= line.metresPerPixel;
    }
    ReferenceMeasurement walked = measureSurfaceReference(line.surface, metres, starts);
    std::vector<FitPoint> points;
    for (std::size_t i = 0; i < walked.rulers.size(); ++i) {
        ReferenceRuler& row = walked.rulers[i];
        row.ruler = rulers[i];
        // A mean count of zero has no logarithm, so such a row stays in the table but out of the
        // fit.
        if (row.walks > 0 && row.meanCount > 0.0) {
            points.push_back({std::log(row.ruler), std::log(row.meanCount)});
        }
    }
    walked.fit = fitLogLog(points);
    return walked;
}

} // namespace

void rememberVectorTrace(std::shared_ptr<const VectorTrace> trace) {
    const std::lock_guard lock(guard);
    // Erasing first moves a trace opened again to the newest place. The trace must not be null.
    std::erase_if(traces(), [&](const auto& known) { return known->trace == trace->trace; });
    traces().push_back(std::move(trace));
    // A handful of lines opened in one sitting; the oldest go first.
    constexpr std::size_t kKept = 8;
    // A ninth line pushes out the first; holders of its shared pointer keep it alive.
    if (traces().size() > kKept) {
        traces().erase(traces().begin());
    }
}

std::shared_ptr<const VectorTrace> vectorTraceOf(const TracedLine& trace) {
    const std::lock_guard lock(guard);
    for (const auto& known : traces()) {
        if (known->trace == trace) {
            return known;
        }
    }
    return nullptr;
}

ReferenceSeries surfaceSeries(const VectorTrace& line, const ReferencePlan& plan) {
    ReferenceSeries series;
    series.walk = walkInPixels(line, plan.rulers, plan.starts);
    series.starts = std::clamp(plan.starts, 1, kMaxReferenceStarts);
    if (plan.fromBeginning) {
        series.fromBeginning = walkInPixels(line, plan.rulers, 1).fit;
    }
    series.boxes = countBoxes(line.trace, plan.boxSizes, plan.gridOrigins);
    series.boxFit = boxDimension(series.boxes);
    return series;
}

} // namespace ravnalo

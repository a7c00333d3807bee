#include "core/record/reference_report.h"

#include "core/record/pass_fit.h"

#include <algorithm>
#include <cmath>

namespace ravnalo {

ReferencePlan planForTrace(const TracedLine& trace) {
    ReferencePlan plan;
    plan.rulers = suggestedRulers(trace, 0.0);
    plan.boxSizes = plan.rulers;
    return plan;
}

ReferencePlan planForShape(const KnownShape& shape) {
    ReferencePlan plan;
    plan.rulers = shape.rulers;
    if (shape.rulers.size() > 3) {
        plan.boxSizes.assign(shape.rulers.begin() + 2, shape.rulers.end() - 1);
    }
    plan.fromBeginning = true;
    return plan;
}

ReferenceSeries referenceSeries(const TracedLine& trace, const ReferencePlan& plan) {
    ReferenceSeries series;
    series.walk = measureReference(trace, plan.rulers, plan.starts);
    series.starts = std::clamp(plan.starts, 1, kMaxReferenceStarts);
    if (plan.fromBeginning) {
        series.fromBeginning = measureReference(trace, plan.rulers, 1).fit;
    }
    series.boxes = countBoxes(trace, plan.boxSizes, plan.gridOrigins);
    series.boxFit = boxDimension(series.boxes);
    return series;
}

std::vector<std::optional<HandComparison>>
compareHandPasses(const TracedLine& trace, const std::vector<PassRecord>& passes) {
    std::vector<std::optional<HandComparison>> comparisons(passes.size());
    for (std::size_t i = 0; i < passes.size(); ++i) {
        const PassRecord& pass = passes[i];
        if (pass.ruler <= 0 || pass.points.empty() || trace.points.empty()) {
            continue;
        }
        const DividerSteps reference = referenceForHandPass(trace, pass);
        comparisons[i] =
            HandComparison{reference.steps, reference.remainder, handRemainder(trace, pass)};
    }
    return comparisons;
}

std::optional<RichardsonFit>
fitWithRemainders(const std::vector<PassRecord>& passes, const std::vector<bool>& included,
                  const std::vector<std::optional<HandComparison>>& comparisons) {
    if (oneRulerInFit(passes, included)) {
        return std::nullopt;
    }
    const std::vector<FitExclusion> exclusions = fitExclusions(passes, included);
    std::vector<FitPoint> points;
    for (std::size_t i = 0; i < passes.size(); ++i) {
        if (exclusions[i] != FitExclusion::None) {
            continue;
        }
        const double f =
            i < comparisons.size() && comparisons[i] ? comparisons[i]->handRemainder : 0.0;
        const double count = static_cast<double>(passes[i].points.size() - 1) + f;
        points.push_back({std::log(rulerOnPicture(passes[i])), std::log(count)});
    }
    return fitLogLog(points);
}

} // namespace ravnalo

/*
 * Plans a reference walk along a trace, runs it with box counting, and sets hand passes beside it.
 * A plan fixes the rulers, box sizes and smallest trusted ruler; referenceSeries walks first,
 * derives the band from the counts, and then applies that one band to its fits, the estimate and
 * the boxes. Its steps therefore depend on their order. fitBandOf passes the band on to the hand
 * passes, and the remainders from compareHandPasses feed fitWithRemainders.
 */
#include "core/record/reference_report.h"

#include "core/record/pass_fit.h"

#include <algorithm>
#include <cmath>

namespace ravnalo {

ReferencePlan planForTrace(const TracedLine& trace, double floor) {
    ReferencePlan plan;
    plan.rulers = suggestedRulers(trace, 0.0);
    plan.boxSizes = plan.rulers;
    plan.smallestTrusted = smallestTrusted(trace, floor);
    // Only a finite floor above 0 is recorded; NaN, infinity and negative values become 0.
    plan.mapFloor = std::isfinite(floor) && floor > 0.0 ? floor : 0.0;
    return plan;
}

ReferencePlan planForShape(const KnownShape& shape) {
    ReferencePlan plan;
    plan.rulers = shape.rulers;
    // Ascending, as the band reads them.
    std::sort(plan.rulers.begin(), plan.rulers.end());
    // Needs the sorted order. Rulers 1, 3, 9, 27, 81 leave boxes 3 and 9. With three or fewer
    // nothing would remain, and with fewer than three the range would run backwards, so the box
    // sizes stay empty.
    if (plan.rulers.size() > 3) {
        plan.boxSizes.assign(plan.rulers.begin() + 1, plan.rulers.end() - 2);
    }
    plan.fromBeginning = true;
    // The shape's points are exact, however far apart: only the pixels it is drawn in bound
    // the rulers below.
    plan.smallestTrusted = kFewPixels * shape.line.source.pixel;
    return plan;
}

namespace {

// The fit through the rulers of a measurement within the band.
std::optional<RichardsonFit> bandFit(const ReferenceMeasurement& m, const RulerBand& band) {
    std::vector<FitPoint> points;
    for (const ReferenceRuler& r : m.rulers) {
        // A mean count of 0 has no logarithm, so such a ruler is skipped even within the band.
        if (band.contains(r.ruler) && r.meanCount > 0.0) {
            points.push_back({std::log(r.ruler), std::log(r.meanCount)});
        }
    }
    return fitLogLog(points);
}

} // namespace

std::vector<FitPoint> ReferenceSeries::bandPoints() const {
    std::vector<FitPoint> points;
    for (const ReferenceRuler& r : walk.rulers) {
        if (band.contains(r.ruler) && r.meanCount > 0.0) {
            points.push_back({std::log(r.ruler), std::log(r.meanCount)});
        }
    }
    // Sorted by ln r, so the order does not rest on that of the walk's rulers.
    std::sort(points.begin(), points.end(),
              [](const FitPoint& a, const FitPoint& b) { return a.x < b.x; });
    return points;
}

ReferenceSeries referenceSeries(const TracedLine& trace, const ReferencePlan& plan) {
    ReferenceSeries series;
    std::vector<double> rulers = plan.rulers;
    std::sort(rulers.begin(), rulers.end());
    series.walk = measureReference(trace, rulers, plan.starts);
    // Kept within the permitted range whatever the plan says: a plan with 0 starts is recorded as
    // 1.
    series.starts = std::clamp(plan.starts, 1, kMaxReferenceStarts);
    std::vector<RulerCount> counts;
    for (const ReferenceRuler& r : series.walk.rulers) {
        counts.push_back({r.ruler, r.meanCount});
    }
    // The upper end comes from the walk's counts, so the band cannot be set before the walk.
    series.band = {plan.smallestTrusted, largestTrusted(counts)};
    series.mapFloor = plan.mapFloor;
    series.walk.fit = bandFit(series.walk, series.band);
    // Ruler and count are paired by position, so both vectors must be filled under the same
    // condition.
    std::vector<double> bandRulers;
    std::vector<double> bandCounts;
    for (const ReferenceRuler& r : series.walk.rulers) {
        if (series.band.contains(r.ruler) && r.meanCount > 0.0) {
            bandRulers.push_back(r.ruler);
            bandCounts.push_back(r.meanCount);
        }
    }
    series.estimate =
        estimateDimension(trace, bandRulers, bandCounts, plan.starts, plan.smallestTrusted);
    // bandPoints reads walk and band from the series, so both must be set by now. Without an
    // estimate, empty departures are passed.
    series.straight = findStraightPart(
        series.bandPoints(), series.estimate ? series.estimate->departures : Departures());
    if (plan.fromBeginning) {
        // One start instead of the plan's number, but the same rulers and the band already found,
        // so the two fits can be compared.
        series.fromBeginning = bandFit(measureReference(trace, rulers, 1), series.band);
    }
    series.boxes = countBoxes(trace, plan.boxSizes, plan.gridOrigins);
    std::vector<BoxCountRow> inBand;
    for (const BoxCountRow& row : series.boxes) {
        if (series.band.contains(row.size)) {
            inBand.push_back(row);
        }
    }
    series.boxFit = boxDimension(inBand);
    series.boxCoverFit = boxDimension(inBand, true);
    if (plan.alongTheLine) {
        series.local = localDimensions(trace, plan.smallestTrusted);
    }
    return series;
}

FitBand fitBandOf(const ReferenceSeries* series) {
    // Without a series there is no band, and a pass without the user's word is then not held back
    // by its ruler.
    return series != nullptr ? FitBand(series->band) : std::nullopt;
}

std::vector<std::optional<HandComparison>>
compareHandPasses(const TracedLine& trace, const std::vector<PassRecord>& passes) {
    // Sized to the passes up front, so a skipped pass keeps its empty place and indices match.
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
fitWithRemainders(const std::vector<PassRecord>& passes, const FitTicks& ticks,
                  const std::vector<std::optional<HandComparison>>& comparisons,
                  const FitBand& band) {
    if (oneRulerInFit(passes, ticks, band)) {
        return std::nullopt;
    }
    const std::vector<FitExclusion> exclusions = fitExclusions(passes, ticks, band);
    std::vector<FitPoint> points;
    for (std::size_t i = 0; i < passes.size(); ++i) {
        if (exclusions[i] != FitExclusion::None) {
            continue;
        }
        const double f =
            i < comparisons.size() && comparisons[i] ? comparisons[i]->handRemainder : 0.0;
        // With 9 points, f = 0.4 gives 8.4 and f = -0.3 gives 7.7. A pass without a comparison
        // keeps its plain N, 8.
        const double count = static_cast<double>(passes[i].points.size() - 1) + f;
        points.push_back({std::log(rulerOnPicture(passes[i])), std::log(count)});
    }
    return fitLogLog(points);
}

} // namespace ravnalo

#pragma once
// What the reference walk says of a measurement with a trace: the series the program walks
// along the trace (its mean and spread per ruler, its fit) with box counting beside it, and
// each hand pass set beside the reference walk of its own ruler. Every function takes copies
// or constant references and touches no MeasureState, so that a worker thread may run it.

#include "core/geometry/box_count.h"
#include "core/geometry/dimension_interval.h"
#include "core/geometry/known_shapes.h"
#include "core/geometry/local_dimension.h"
#include "core/geometry/log_log_fit.h"
#include "core/geometry/reference_walk.h"
#include "core/geometry/ruler_band.h"
#include "core/geometry/straight_part.h"
#include "core/record/hand_pass.h"
#include "core/record/pass_fit.h"
#include "core/record/pass_record.h"

#include <optional>
#include <vector>

namespace ravnalo {

// The rulers, box sizes, starts and grid offsets of a reference series.
struct ReferencePlan {
    std::vector<double> rulers;
    std::vector<double> boxSizes;
    int starts = 20;
    int gridOrigins = 16;
    // Also a walk from the line's beginning alone: what a shape of known dimension gives
    // exactly when its vertices are met.
    bool fromBeginning = false;
    // The smallest ruler trusted (ruler_band.h); the largest follows from the walk.
    double smallestTrusted = 0.0;
    // What the map generalises away, in the trace's units (0 without a map's 1 : n).
    double mapFloor = 0.0;
    // D along the line too.
    bool alongTheLine = true;
};

// Rulers in the ratio sqrt(2) from twice the trace's point spacing up to a tenth of its
// length, boxes of the same sizes, 20 starts and 16 grid offsets; the smallest ruler trusted
// from the trace's source, raised to `floor` (what the map generalises away, in the trace's
// units).
ReferencePlan planForTrace(const TracedLine& trace, double floor = 0.0);
// A shape's own rulers (those that meet its vertices), from the beginning as well; boxes
// of its ratio short of the two largest (a box or two cover the shape) and the smallest (its
// straight segments); no ruler trusted below a few pixels.
ReferencePlan planForShape(const KnownShape& shape);

struct ReferenceSeries {
    // Over the plan's starts; its fit through the rulers within the band.
    ReferenceMeasurement walk;
    int starts = 0;
    RulerBand band;
    double mapFloor = 0.0; // the plan's
    // D through the band's rulers with its 95 % interval; none with fewer than three there.
    std::optional<DimensionEstimate> estimate;
    // Where the plot of the band's rulers is straight.
    StraightPart straight;
    std::optional<RichardsonFit> fromBeginning; // when the plan asked for it, in the band
    std::vector<BoxCountRow> boxes;
    std::optional<RichardsonFit> boxFit;      // the mean boxes over the band's sizes
    std::optional<RichardsonFit> boxCoverFit; // the least boxes over the grids, the same sizes
    std::vector<LocalDimension> local;        // D along the line
    // The reference walk's rulers within the band, ascending (the plot's points).
    std::vector<FitPoint> bandPoints() const;
};

ReferenceSeries referenceSeries(const TracedLine& trace, const ReferencePlan& plan);

// The band the hand passes' fit keeps to by default: the series', once it is known.
FitBand fitBandOf(const ReferenceSeries* series);

// A hand pass beside the reference walk of its ruler: walked from the trace's point nearest
// the pass's first point, the pass's way.
struct HandComparison {
    int referenceSteps = 0;
    double referenceRemainder = 0; // in [0, 1)
    // The covered share of the hand pass's last ruler: its last point's distance to the end
    // its walk heads for, over r, or, where its last step went past that end, minus the
    // share of that step beyond it (N + f is then the steps the line holds).
    double handRemainder = 0;
    bool operator==(const HandComparison&) const = default;
};

// One per pass; none for a pass without a positive ruler or without a point.
std::vector<std::optional<HandComparison>> compareHandPasses(const TracedLine& trace,
                                                             const std::vector<PassRecord>& passes);

// The Richardson fit through (ln r, ln (N + f)) of the passes that enter it, f each pass's
// remainder (0 where none is known).
std::optional<RichardsonFit>
fitWithRemainders(const std::vector<PassRecord>& passes, const FitTicks& ticks,
                  const std::vector<std::optional<HandComparison>>& comparisons,
                  const FitBand& band = std::nullopt);

} // namespace ravnalo

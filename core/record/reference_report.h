#pragma once
// What the reference walk says of a measurement with a trace: the series the program walks
// along the trace (its mean and spread per ruler, its fit) with box counting beside it, and
// each hand pass set beside the reference walk of its own ruler. Every function takes copies
// or constant references and touches no MeasureState, so that a worker thread may run it.

#include "core/geometry/box_count.h"
#include "core/geometry/known_shapes.h"
#include "core/geometry/log_log_fit.h"
#include "core/geometry/reference_walk.h"
#include "core/record/hand_pass.h"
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
};

// Rulers in the ratio sqrt(2) from twice the trace's point spacing up to a tenth of its
// length, boxes of the same sizes, 20 starts and 16 grid offsets.
ReferencePlan planForTrace(const TracedLine& trace);
// A shape's own rulers (those that meet its vertices), from the beginning as well; boxes
// of its ratio short of the two largest (a box or two cover the shape) and the smallest (its
// straight segments).
ReferencePlan planForShape(const KnownShape& shape);

struct ReferenceSeries {
    ReferenceMeasurement walk; // over the plan's starts
    int starts = 0;
    std::optional<RichardsonFit> fromBeginning; // when the plan asked for it
    std::vector<BoxCountRow> boxes;
    std::optional<RichardsonFit> boxFit;
};

ReferenceSeries referenceSeries(const TracedLine& trace, const ReferencePlan& plan);

// A hand pass beside the reference walk of its ruler: walked from the trace's point nearest
// the pass's first point, the pass's way.
struct HandComparison {
    int referenceSteps = 0;
    double referenceRemainder = 0; // in [0, 1)
    // The hand pass's last point's distance to the end its walk heads for, over r.
    double handRemainder = 0;
    bool operator==(const HandComparison&) const = default;
};

// One per pass; none for a pass without a positive ruler or without a point.
std::vector<std::optional<HandComparison>> compareHandPasses(const TracedLine& trace,
                                                             const std::vector<PassRecord>& passes);

// The Richardson fit through (ln r, ln (N + f)) of the passes that enter it, f each pass's
// remainder (0 where none is known).
std::optional<RichardsonFit>
fitWithRemainders(const std::vector<PassRecord>& passes, const std::vector<bool>& included,
                  const std::vector<std::optional<HandComparison>>& comparisons);

} // namespace ravnalo

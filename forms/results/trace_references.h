#pragma once
// TraceReferences: what is known of the reference walk along each trace the measurements
// hold, the series walked once per trace and the comparisons of the passes last compared on
// it, asked of the ReferenceRunner off the window's thread (or worked out at once for a save
// that needs them now).

#include "core/record/example_shapes.h"
#include "core/record/pass_rows.h"
#include "core/record/reference_report.h"
#include "core/walk/Module1.h"
#include "forms/real_coast_files.h"
#include "forms/results/reference_runner.h"

#include <QObject>

#include <memory>
#include <optional>
#include <vector>

namespace ravnalo {

// What the reference walk along a measurement's trace walks: an example's own line with the
// rulers that meet its vertices, a real coast with a published dimension over the rulers it
// was published for, or any other trace over its own.
struct ReferenceChoice {
    ReferencePlan plan;
    std::optional<ExampleShape> example;
    std::optional<RealCoast> coast;
    // The dimension known for the line: the example's true one, the coast's published one.
    std::optional<double> known() const;
};
// None without a trace; safe from any thread.
std::optional<ReferenceChoice> referenceChoice(const MeasurementParts& measurement);

class TraceReferences : public QObject {
    Q_OBJECT

public:
    // What is known of the reference walk along one trace.
    struct Reference {
        std::shared_ptr<const TracedLine> trace;
        double length = 0; // of the trace, measured once
        ReferencePlan plan;
        std::optional<ExampleShape> example; // when the trace is an example's own line
        std::optional<RealCoast> coast;      // when the trace is a real coast of "Primjeri"
        bool seriesAsked = false;
        std::shared_ptr<const ReferenceSeries> series;
        // The passes last asked about, and those the comparisons belong to.
        std::vector<PassRecord> askedPasses;
        std::vector<PassRecord> comparedPasses;
        std::vector<std::optional<HandComparison>> comparisons;

        // The comparisons that still hold for these passes: a pass changed since is unknown.
        std::vector<std::optional<HandComparison>>
        validFor(const std::vector<PassRecord>& passes) const;
    };

    // state is the owner's record, which outlives this.
    explicit TraceReferences(const MeasureState& state, QObject* parent = nullptr);

    // What is known of the reference of a measurement with a trace, none without; of() makes
    // it known on first asking.
    const Reference* find(const MeasurementParts& measurement) const;
    Reference* of(const MeasurementParts& measurement);
    // The comparisons that hold for the measurement's passes (empty without a trace).
    std::vector<std::optional<HandComparison>>
    comparisonsFor(const MeasurementParts& measurement) const;

    // Asks the runner for what the measurement's trace still lacks; ready() tells when it
    // is in.
    void request(const MeasurementParts& measurement);
    // Works out now what the measurement's trace still lacks. True when it had to.
    bool complete(const MeasurementParts& measurement);
    bool busy() const { return runner_.busy(); }

signals:
    void ready(const ravnalo::TraceReferences::Reference* reference);

private:
    void taken(const ReferenceRunner::Result& result);
    void forgetLostTraces();

    const MeasureState& state_;
    std::vector<std::unique_ptr<Reference>> references_;
    ReferenceRunner runner_;
};

} // namespace ravnalo

/*
 * Keeps what is known of the reference walk for each trace asked about. request() finds or makes
 * the trace's entry through of(), which takes its plan from referenceChoice(), and sends the
 * runner a job; taken() files the result in the entry and emits ready(). complete() does the same
 * work on the calling thread and files it directly. Entries are looked up by the trace's value,
 * but results by the shared pointer that the job carried.
 */
#include "forms/results/trace_references.h"

#include "core/views/map_scale.h"
#include "core/walk/measurement_record.h"
#include "vectors/vector_reference.h"

#include <algorithm>
#include <utility>

namespace ravnalo {

std::vector<std::optional<HandComparison>>
TraceReferences::Reference::validFor(const std::vector<PassRecord>& passes) const {
    std::vector<std::optional<HandComparison>> valid(passes.size());
    // Passes are matched by position as well as by value. With A, B, C compared and B then
    // removed, A keeps its comparison, while C now stands against the old B and gets none unless
    // the two are equal. The answer has one slot for each pass given, empty where nothing holds.
    for (std::size_t i = 0; i < passes.size() && i < comparedPasses.size(); ++i) {
        if (i < comparisons.size() && comparedPasses[i] == passes[i]) {
            valid[i] = comparisons[i];
        }
    }
    return valid;
}

std::optional<double> ReferenceChoice::known() const {
    if (example) {
        return example->shape.dimension;
    }
    if (coast && coast->published) {
        return coast->published->dimension;
    }
    return std::nullopt;
}

std::optional<ReferenceChoice> referenceChoice(const MeasurementParts& parts) {
    if (!parts.trace) {
        return std::nullopt;
    }
    ReferenceChoice choice;
    // An example's own line is walked with the rulers that meet its vertices.
    choice.example = exampleOfPicture(parts.picture);
    if (choice.example && choice.example->shape.line == *parts.trace) {
        choice.plan = planForShape(choice.example->shape);
        return choice;
    }
    // The picture is an example's but the trace is not its line, so the example is dropped;
    // otherwise known() would give the shape's dimension for a different line.
    choice.example.reset();
    // Nothing finer than the map draws is trusted, in the picture's pixels of the trace.
    const double mapFloor = parts.scale ? mapDetailPixels(*parts.scale) : 0.0;
    choice.plan = planForTrace(*parts.trace, mapFloor);
    // A real coast with a published dimension is walked over the rulers it was published
    // for.
    choice.coast = realCoastOfPicture(parts.picture.fileName);
    if (choice.coast && choice.coast->published && parts.scale &&
        parts.scale->metresPerPixel > 0.0) {
        const PublishedDimension& published = *choice.coast->published;
        // Pixels in a kilometre: at 250 metres per pixel this is 4, so rulers published from 30 to
        // 100 km become 120 to 400 pixels. The check above keeps the division from meeting a zero
        // scale.
        const double perKm = 1000.0 / parts.scale->metresPerPixel;
        choice.plan.rulers =
            rulerRange(published.smallestKm * perKm, published.largestKm * perKm, 9);
        choice.plan.boxSizes = choice.plan.rulers;
    }
    return choice;
}

TraceReferences::TraceReferences(const MeasureState& state, QObject* parent)
    : QObject(parent), state_(state) {
    connect(&runner_, &ReferenceRunner::finished, this, &TraceReferences::taken);
}

const TraceReferences::Reference* TraceReferences::find(const MeasurementParts& parts) const {
    if (!parts.trace) {
        return nullptr;
    }
    for (const std::unique_ptr<Reference>& reference : references_) {
        if (*reference->trace == *parts.trace) {
            return reference.get();
        }
    }
    return nullptr;
}

TraceReferences::Reference* TraceReferences::of(const MeasurementParts& parts) {
    if (!parts.trace) {
        return nullptr;
    }
    if (const Reference* known = std::as_const(*this).find(parts)) {
        return const_cast<Reference*>(known);
    }
    // Done before the new entry is added, so that the new one cannot be dropped. Entries are held
    // by unique_ptr, so a Reference pointer given out earlier survives the growth of the vector,
    // but not this clearing if its trace is lost.
    forgetLostTraces();
    auto reference = std::make_unique<Reference>();
    reference->trace = std::make_shared<const TracedLine>(*parts.trace);
    reference->length = lineLength(*parts.trace);
    // The dereference relies on the check at the top: referenceChoice() gives nothing only when
    // there is no trace.
    ReferenceChoice choice = *referenceChoice(parts);
    reference->plan = std::move(choice.plan);
    reference->example = std::move(choice.example);
    reference->coast = std::move(choice.coast);
    references_.push_back(std::move(reference));
    return references_.back().get();
}

std::vector<std::optional<HandComparison>>
TraceReferences::comparisonsFor(const MeasurementParts& parts) const {
    const Reference* reference = find(parts);
    return reference ? reference->validFor(parts.passes)
                     : std::vector<std::optional<HandComparison>>();
}

void TraceReferences::forgetLostTraces() {
    // A few traces no measurement holds any more cost nothing; past that they go.
    constexpr std::size_t kKept = 8;
    // A threshold, not a cap: when eight entries all have traces still held by measurements, none
    // goes and a ninth is added.
    if (references_.size() < kKept) {
        return;
    }
    const std::vector<MeasurementParts> all = allMeasurements(state_);
    std::erase_if(references_, [&](const std::unique_ptr<Reference>& reference) {
        return std::none_of(all.begin(), all.end(), [&](const MeasurementParts& m) {
            return m.trace && *m.trace == *reference->trace;
        });
    });
}

void TraceReferences::request(const MeasurementParts& parts) {
    Reference* reference = of(parts);
    if (reference == nullptr) {
        return;
    }
    const bool series = !reference->seriesAsked;
    // Once the series has been asked for, the same passes send no further job, so repeated calls
    // are cheap.
    if (!series && reference->askedPasses == parts.passes) {
        return;
    }
    ReferenceRunner::Job job{reference->trace, std::nullopt, parts.passes};
    if (series) {
        job.plan = reference->plan;
        reference->seriesAsked = true;
    }
    reference->askedPasses = parts.passes;
    runner_.request(std::move(job));
}

bool TraceReferences::complete(const MeasurementParts& parts) {
    Reference* reference = of(parts);
    // Looks at the series itself, not at seriesAsked: a walk still under way in the runner does
    // not count, and is done again here so that the caller has it on return.
    if (reference == nullptr || (reference->series && reference->comparedPasses == parts.passes)) {
        return false;
    }
    const ReferenceRunner::Result done = ReferenceRunner::run(
        {reference->trace,
         reference->series ? std::nullopt : std::optional<ReferencePlan>(reference->plan),
         parts.passes});
    if (done.series) {
        reference->series = done.series;
        // Keeps a later request() from asking for the series that was just walked.
        reference->seriesAsked = true;
    }
    reference->comparedPasses = done.passes;
    reference->comparisons = done.comparisons;
    return true;
}

void TraceReferences::taken(const ReferenceRunner::Result& result) {
    const auto known = std::find_if(references_.begin(), references_.end(),
                                    [&](const std::unique_ptr<Reference>& reference) {
                                        // Compares pointers, since the job carried the entry's
                                        // own. A result for an entry forgotten meanwhile finds
                                        // nothing and is dropped, even if an equal trace has been
                                        // added again.
                                        return reference->trace == result.trace;
                                    });
    if (known == references_.end()) {
        return;
    }
    Reference& reference = **known;
    if (result.series) {
        reference.series = result.series;
    }
    // A superseded job brings its series with empty passes, which must not wipe the comparisons
    // filed earlier. A job without passes leaves them too; validFor() still checks each against
    // the passes it is given.
    if (result.comparisons.size() == result.passes.size() && !result.passes.empty()) {
        reference.comparedPasses = result.passes;
        reference.comparisons = result.comparisons;
    }
    emit ready(&reference);
}

} // namespace ravnalo

#include "forms/results/reference_runner.h"

#include "forms/vector_traces.h"

#include <QtConcurrent/QtConcurrentRun>

namespace ravnalo {

ReferenceRunner::ReferenceRunner(QObject* parent) : QObject(parent) {
    connect(&watcher_, &QFutureWatcher<Result>::finished, this, &ReferenceRunner::done);
}

ReferenceRunner::~ReferenceRunner() {
    watcher_.waitForFinished();
}

ReferenceRunner::Result ReferenceRunner::run(const Job& job) {
    Result result{job.trace, nullptr, job.passes, {}};
    if (!job.trace) {
        return result;
    }
    if (job.plan) {
        // A line in degrees is walked on the ellipsoid, not on the plane it is drawn in.
        const std::shared_ptr<const VectorTrace> surface = vectorTraceOf(*job.trace);
        result.series = std::make_shared<const ReferenceSeries>(
            surface ? surfaceSeries(*surface, *job.plan) : referenceSeries(*job.trace, *job.plan));
    }
    result.comparisons = compareHandPasses(*job.trace, job.passes);
    return result;
}

void ReferenceRunner::request(Job job) {
    if (running_) {
        // A series asked for and not yet begun is still wanted for the same trace.
        if (waiting_ && waiting_->plan && !job.plan && waiting_->trace == job.trace) {
            job.plan = std::move(waiting_->plan);
        }
        waiting_ = std::move(job);
        return;
    }
    start(std::move(job));
}

void ReferenceRunner::start(Job job) {
    running_ = true;
    watcher_.setFuture(QtConcurrent::run([job = std::move(job)] { return run(job); }));
}

void ReferenceRunner::done() {
    running_ = false;
    const Result result = watcher_.result();
    // A newer request supersedes this result's passes, but a series walked stays good for
    // its trace.
    if (waiting_) {
        Job next = std::move(*waiting_);
        waiting_.reset();
        if (result.series) {
            emit finished(Result{result.trace, result.series, {}, {}});
        }
        start(std::move(next));
        return;
    }
    emit finished(result);
}

} // namespace ravnalo

#pragma once
// The reference walk of a trace and the hand passes beside it, off the window's thread: one
// job at a time on copies of what it needs, a newer request taking the place of one still
// waiting, and the result handed back on the window's thread when it is ready.

#include "core/geometry/traced_line.h"
#include "core/record/reference_report.h"
#include "core/walk/Module1.h"

#include <QFutureWatcher>
#include <QObject>

#include <memory>
#include <optional>
#include <vector>

namespace ravnalo {

class ReferenceRunner : public QObject {
    Q_OBJECT

public:
    struct Job {
        std::shared_ptr<const TracedLine> trace;
        // The series to walk, when it is not known yet.
        std::optional<ReferencePlan> plan;
        // The hand passes to set beside the reference walks of their rulers.
        std::vector<PassRecord> passes;
    };
    struct Result {
        std::shared_ptr<const TracedLine> trace;
        std::shared_ptr<const ReferenceSeries> series; // none when the job did not ask for it
        std::vector<PassRecord> passes;
        std::vector<std::optional<HandComparison>> comparisons;
    };

    explicit ReferenceRunner(QObject* parent = nullptr);
    ~ReferenceRunner() override;

    void request(Job job);
    bool busy() const { return running_; }
    // What a job gives, on the calling thread: for a save that must have it now.
    static Result run(const Job& job);

signals:
    void finished(const ravnalo::ReferenceRunner::Result& result);

private:
    void start(Job job);
    void done();

    QFutureWatcher<Result> watcher_;
    bool running_ = false;
    std::optional<Job> waiting_;
};

} // namespace ravnalo

#pragma once
// Traces a line off the window's thread (line_tracing.h), so that the window keeps painting
// and answering while the tracer reads the picture's parts the line passes through: past half
// a second a bar over the bottom of the picture area says how many of the line's pixels it
// has found, and Esc cancels, leaving the trace as it was. A newer trace cancels an older one.

#include "forms/line_tracing.h"

#include <QObject>
#include <QTimer>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

class QProgressBar;
class QShortcut;
class QWidget;

namespace ravnalo {

class ReadControl;

class TraceRunner : public QObject {
    Q_OBJECT

public:
    using Done = std::function<void(const TraceResult&)>;

    // The bar lies over area's bottom edge; Esc is taken in window while a trace runs.
    TraceRunner(QWidget& window, QWidget& area);
    ~TraceRunner() override;

    // done runs on this thread with the trace (kTraceCancelled's reason after Esc), unless
    // a newer trace superseded it.
    void start(TraceRequest request, Done done);
    void cancel();
    bool busy() const { return control_ != nullptr; }
    // Until no trace runs, handling events meanwhile.
    void wait();

signals:
    void finished();

private:
    void ended(std::uint64_t trace, const TraceResult& result);

    std::uint64_t trace_ = 0;
    int running_ = 0;
    std::shared_ptr<ReadControl> control_;
    std::shared_ptr<std::atomic<std::size_t>> pixels_;
    Done done_;
    QTimer slow_;
    QTimer tick_;
    QProgressBar* bar_ = nullptr;
    QShortcut* escape_ = nullptr;
};

} // namespace ravnalo

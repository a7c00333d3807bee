/*
 * Runs traceLine on a pool thread and brings its result back to the runner's thread through a
 * future watcher. The worker and the runner share two objects: a control that carries the cancel
 * and an atomic count that feeds the bar. A number given to each trace tells the newest from those
 * it superseded, whose results are dropped.
 */
#include "forms/trace_runner.h"

#include "core/language/translation.h"

#include "pictures/read_control.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QLocale>
#include <QProgressBar>
#include <QShortcut>
#include <QtConcurrent/QtConcurrentRun>

namespace ravnalo {

namespace {

constexpr int kShowBarAfterMs = 500;
constexpr int kTickMs = 100;

} // namespace

TraceRunner::TraceRunner(QWidget& window, QWidget& area) {
    bar_ = new QProgressBar(&area);
    bar_->setObjectName(QStringLiteral("barTracing"));
    // How much of a line is left to find is not known: the bar moves without an end.
    bar_->setRange(0, 0);
    bar_->setTextVisible(true);
    const int height = bar_->sizeHint().height();
    bar_->setGeometry(2, area.height() - height - 2, area.width() - 4, height);
    bar_->hide();
    slow_.setSingleShot(true);
    slow_.setInterval(kShowBarAfterMs);
    connect(&slow_, &QTimer::timeout, bar_, &QWidget::show);
    tick_.setInterval(kTickMs);
    connect(&tick_, &QTimer::timeout, this, [this] {
        if (pixels_) {
            bar_->setFormat(tr("Praćenje linije: %1 piksela  (Esc prekida)")
                                .arg(QLocale().toString(static_cast<qulonglong>(pixels_->load()))));
        }
    });
    escape_ = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
    // Enabled just while a trace runs, so that Esc otherwise keeps its usual meaning in the
    // window.
    escape_->setEnabled(false);
    connect(escape_, &QShortcut::activated, this, &TraceRunner::cancel);
}

TraceRunner::~TraceRunner() {
    // The finished handlers use this object and lower running_, so events are handled here until
    // the last worker has reported, superseded ones included.
    cancel();
    // A trace still running reads the picture's source: it ends at its next look.
    while (running_ > 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

// The older trace is cancelled but not waited for. Its done is replaced here and so is never
// called, and its control lives on in the worker's own copy.
void TraceRunner::start(TraceRequest request, Done done) {
    cancel();
    const std::uint64_t trace = ++trace_;
    auto control = std::make_shared<ReadControl>();
    auto pixels = std::make_shared<std::atomic<std::size_t>>(0);
    control_ = control;
    pixels_ = pixels;
    done_ = std::move(done);
    bar_->setFormat(tr("Praćenje linije…  (Esc prekida)"));
    escape_->setEnabled(true);
    slow_.start();
    tick_.start();
    ++running_;
    auto* watcher = new QFutureWatcher<TraceResult>(this);
    connect(watcher, &QFutureWatcher<TraceResult>::finished, this, [this, watcher, trace] {
        // Counted down before ended() sorts out old traces, since the destructor waits for those
        // too.
        --running_;
        const TraceResult result = watcher->result();
        watcher->deleteLater();
        ended(trace, result);
    });
    watcher->setFuture(QtConcurrent::run([request = std::move(request), control, pixels] {
        const TraceWatch watch{[control] { return control->cancelled(); },
                               [pixels](std::size_t found) { pixels->store(found); }};
        return traceLine(request, &watch, control.get());
    }));
}

// Merely asks: busy() stays true until the worker has returned and ended() has run.
void TraceRunner::cancel() {
    if (control_) {
        control_->cancel();
    }
}

// A superseded trace emits no finished(), so the loop lasts until a newer one ends.
void TraceRunner::wait() {
    if (!busy()) {
        return;
    }
    QEventLoop loop;
    connect(this, &TraceRunner::finished, &loop, &QEventLoop::quit);
    loop.exec();
}

void TraceRunner::ended(std::uint64_t trace, const TraceResult& result) {
    if (trace != trace_) {
        return;
    }
    // The state is cleared before done is called, so that done finds the runner idle and may start
    // another trace.
    const std::shared_ptr<ReadControl> control = std::move(control_);
    pixels_.reset();
    const Done done = std::move(done_);
    slow_.stop();
    tick_.stop();
    bar_->hide();
    escape_->setEnabled(false);
    if (done) {
        // A cancel is said as the tracer's own reason, so that whoever waits stops waiting.
        done(control && control->cancelled()
                 ? TraceResult{std::nullopt, translated(kTraceCancelled), 0}
                 : result);
    }
    emit finished();
}

} // namespace ravnalo

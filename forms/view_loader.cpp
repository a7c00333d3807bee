/*
 * Reads pictures on pool threads and hands each result back on the window's thread, where all the
 * bookkeeping is done. Every start takes a new number, and a reading that ends under an old number
 * is ignored. Cancelling is only a request passed through the shared control, so older readings
 * may still be running beside the current one; running_ counts them all.
 */
#include "forms/view_loader.h"

#include "pictures/read_control.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QProgressBar>
#include <QShortcut>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>

namespace ravnalo {

namespace {

constexpr int kShowBarAfterMs = 500;

} // namespace

ViewLoader::ViewLoader(QWidget& window, QWidget& area) {
    bar_ = new QProgressBar(&area);
    bar_->setObjectName(QStringLiteral("barViewLoading"));
    bar_->setRange(0, 1000);
    bar_->setTextVisible(true);
    bar_->setFormat(
        QCoreApplication::translate("view_loader", "Učitavanje slike… %p %  (Esc prekida)"));
    const int height = bar_->sizeHint().height();
    bar_->setGeometry(2, area.height() - height - 2, area.width() - 4, height);
    // The bar keeps to the bottom of an area that grows.
    area.installEventFilter(this);
    bar_->hide();
    slow_.setSingleShot(true);
    slow_.setInterval(kShowBarAfterMs);
    connect(&slow_, &QTimer::timeout, bar_, &QWidget::show);
    escape_ = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
    escape_->setEnabled(false);
    // Connected before the signal below, so whoever hears escaped finds the reading already
    // cancelled.
    connect(escape_, &QShortcut::activated, this, &ViewLoader::cancel);
    connect(escape_, &QShortcut::activated, this, &ViewLoader::escaped);
}

bool ViewLoader::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && watched == bar_->parentWidget()) {
        const QWidget& area = *bar_->parentWidget();
        const int height = bar_->height();
        bar_->setGeometry(2, area.height() - height - 2, area.width() - 4, height);
    }
    // Never swallows the event: the area still has to handle its own resize.
    return false;
}

ViewLoader::~ViewLoader() {
    cancel();
    // A reading still running holds the picture's source: it ends at its next look.
    while (running_ > 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

void ViewLoader::start(Reading read, Done done) {
    // The reading before ends at its next look; what it gives is dropped.
    cancel();
    const std::uint64_t reading = ++reading_;
    // The value is posted to the bar's own thread, since the worker may not touch a widget. A
    // fraction of 0.25 sets 250 of 1000.
    auto control = std::make_shared<ReadControl>([bar = bar_](double fraction) {
        QMetaObject::invokeMethod(
            bar, [bar, fraction] { bar->setValue(static_cast<int>(std::lround(fraction * 1000))); },
            Qt::QueuedConnection);
    });
    control_ = control;
    done_ = std::move(done);
    bar_->setValue(0);
    escape_->setEnabled(true);
    slow_.start();
    ++running_;
    auto* watcher = new QFutureWatcher<LoadedPicture>(this);
    connect(watcher, &QFutureWatcher<LoadedPicture>::finished, this, [this, watcher, reading] {
        // Counted down before the number is checked, so dropped readings also release the
        // destructor's wait.
        --running_;
        const LoadedPicture loaded = watcher->result();
        watcher->deleteLater();
        readingEnded(reading, loaded);
    });
    // The task shares ownership of the control, which therefore outlives a reset of control_.
    watcher->setFuture(
        QtConcurrent::run([read = std::move(read), control] { return read(*control); }));
}

// busy() stays true until the reading has really ended.
void ViewLoader::cancel() {
    if (control_) {
        control_->cancel();
    }
}

void ViewLoader::supersede() {
    if (!control_) {
        return;
    }
    control_->cancel();
    // The new number makes readingEnded return early for this reading, so finished has to be
    // emitted here or wait() would never return.
    ++reading_;
    control_.reset();
    done_ = {};
    slow_.stop();
    bar_->hide();
    escape_->setEnabled(false);
    emit finished();
}

void ViewLoader::wait() {
    if (!busy()) {
        return;
    }
    QEventLoop loop;
    connect(this, &ViewLoader::finished, &loop, &QEventLoop::quit);
    loop.exec();
}

void ViewLoader::readingEnded(std::uint64_t reading, const LoadedPicture& loaded) {
    if (reading != reading_) {
        return;
    }
    // Both are moved out before done is called, so that done may start another reading without its
    // state being cleared here.
    const std::shared_ptr<ReadControl> control = std::move(control_);
    const Done done = std::move(done_);
    slow_.stop();
    bar_->hide();
    escape_->setEnabled(false);
    // The control is asked too, because a cancel can come after the reading returned but before
    // this call.
    if (control && !control->cancelled() && !loaded.cancelled && done) {
        done(loaded);
    }
    emit finished();
}

} // namespace ravnalo

#pragma once
// Ends a start-up program when its window has been painted for the first
// time. The whole paint pass of a window (its own paint, every child's, the
// flush) runs inside one outermost event, so the pass is over when the
// outermost event that contained the window's first Paint returns. Prints
// the monotonic clock at that moment and the resident memory, for
// startup_runner, and quits.

#include "bench/process_memory.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <cstdio>
#include <ctime>

namespace ravnalo::bench {

class FirstPaintApplication final : public QApplication {
public:
    using QApplication::QApplication;

    void watch(QWidget* window) { window_ = window; }

    bool notify(QObject* receiver, QEvent* event) override {
        if (event->type() == QEvent::Paint && receiver == window_) {
            painted_ = true;
        }
        ++depth_;
        const bool result = QApplication::notify(receiver, event);
        --depth_;
        if (depth_ == 0 && painted_ && !reported_) {
            reported_ = true;
            report();
            exit(0);
        }
        return result;
    }

private:
    static void report() {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        const ResidentMemory memory = residentMemory();
        std::printf("first_paint_ns %lld\nrss_kb %lld\nhwm_kb %lld\n",
                    static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec,
                    static_cast<long long>(memory.currentKb),
                    static_cast<long long>(memory.peakKb));
        std::fflush(stdout);
    }

    QPointer<QWidget> window_;
    int depth_ = 0;
    bool painted_ = false;
    bool reported_ = false;
};

} // namespace ravnalo::bench

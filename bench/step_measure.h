#pragma once
// One step's wall time and the peak resident memory it adds.

#include "bench/median.h"
#include "bench/process_memory.h"

#include <QElapsedTimer>

#include <algorithm>
#include <functional>
#include <vector>

#include <malloc.h>

namespace ravnalo::bench {

struct Sample {
    double ms = 0.0;
    double addedMb = 0.0; // peak during the step minus the resident size before it
};

template <typename Step> Sample measure(Step step) {
    resetPeakMemory();
    const ResidentMemory before = residentMemory();
    QElapsedTimer timer;
    timer.start();
    step();
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    const ResidentMemory after = residentMemory();
    return {ms, static_cast<double>(after.peakKb - before.currentKb) / 1024.0};
}

// A step that may fail; failed is set when it does.
inline Sample measure(const std::function<bool()>& step, bool& failed) {
    return measure([&] {
        if (!step()) {
            failed = true;
        }
    });
}

// What a step adds to the resident peak once the memory freed before it has gone back to
// the system, so that its own buffers show rather than pages the allocator kept.
inline double coldPeak(const std::function<bool()>& step, bool& failed) {
    ::malloc_trim(0);
    return measure(step, failed).addedMb;
}

} // namespace ravnalo::bench

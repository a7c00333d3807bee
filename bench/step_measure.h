#pragma once
// One step's wall time and the peak resident memory it adds, and the median of runs.

#include "bench/process_memory.h"

#include <QElapsedTimer>

#include <algorithm>
#include <vector>

namespace ravnalo::bench {

struct Sample {
    double ms = 0.0;
    double addedMb = 0.0; // peak during the step minus the resident size before it
};

inline double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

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

} // namespace ravnalo::bench

#pragma once
// Steps compared with each other: every step's time over warm runs taken in turn, then its
// peak after the freed memory went back, over at most three runs (the peaks barely vary).

#include "bench/median.h"
#include "bench/step_measure.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace ravnalo::bench {

struct StepMedians {
    double ms = 0.0;
    double mb = 0.0;
};

// One median pair for each step, in the steps' order; failed is set when a step fails.
inline std::vector<StepMedians> warmTimesColdPeaks(const std::vector<std::function<bool()>>& steps,
                                                   int runs, bool& failed) {
    std::vector<std::vector<double>> ms(steps.size());
    std::vector<std::vector<double>> mb(steps.size());
    for (int k = 0; k < runs; ++k) {
        for (std::size_t i = 0; i < steps.size(); ++i) {
            ms[i].push_back(measure(steps[i], failed).ms);
        }
    }
    for (int k = 0; k < std::min(runs, 3); ++k) {
        for (std::size_t i = 0; i < steps.size(); ++i) {
            mb[i].push_back(coldPeak(steps[i], failed));
        }
    }
    std::vector<StepMedians> medians;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        medians.push_back({median(ms[i]), median(mb[i])});
    }
    return medians;
}

} // namespace ravnalo::bench

#pragma once
// Our step and its floor run in turn several times: the medians of both, so that a slow
// moment of the shared machine weighs on neither alone.

#include "bench/median.h"
#include "bench/step_measure.h"

#include <vector>

namespace ravnalo::bench {

struct PairedMedians {
    double oursMs = 0.0;
    double oursAddedMb = 0.0;
    double floorMs = 0.0;
    double floorAddedMb = 0.0;
};

template <typename Ours, typename Floor>
PairedMedians measurePaired(int runs, Ours ours, Floor floor) {
    std::vector<double> oursMs, oursMb, floorMs, floorMb;
    for (int run = 0; run < runs; ++run) {
        const Sample a = measure(ours);
        oursMs.push_back(a.ms);
        oursMb.push_back(a.addedMb);
        const Sample b = measure(floor);
        floorMs.push_back(b.ms);
        floorMb.push_back(b.addedMb);
    }
    return {median(oursMs), median(oursMb), median(floorMs), median(floorMb)};
}

} // namespace ravnalo::bench

// Benchmark 1: the core's answer to one pointer move during a walk (snap,
// marker restore, sample and paint, both readouts) through an in-memory view.

#include "bench/walk_path.h"
#include "core/walk/distance_readout.h"
#include "core/walk/divider_walk.h"
#include "tests/support/memory_view.h"

#include <benchmark/benchmark.h>

namespace {

using namespace ravnalo;

void BM_CorePointerMove(benchmark::State& run) {
    MeasureState state;
    testing::MemoryView view(0xF0F0F0);
    // Not `= ","`: GCC 12 at -O3 takes a one-character literal assigned to a string for an
    // overlapping copy (-Wrestrict, a false alarm of its own); assign(1, c) copies none.
    view.separator.assign(1, ',');
    resetState(state);
    startNthPass(state, view);
    const std::vector<bench::PointerPosition> path = bench::walkPath();

    // The distance origin, then the pass's first point on the same spot.
    armDistance(state);
    pointerMoved(state, view, bench::kWalkStartX, bench::kWalkStartY);
    pictureClicked(state, view);
    pictureClicked(state, view);

    std::size_t next = 0;
    for (auto _ : run) {
        const bench::PointerPosition& p = path[next];
        pointerMoved(state, view, p.x, p.y);
        next = next + 1 == path.size() ? 0 : next + 1;
    }
    benchmark::DoNotOptimize(view.shown().coordinateText.data());
    benchmark::DoNotOptimize(view.shown().distanceText.data());
    run.SetItemsProcessed(run.iterations());
}
BENCHMARK(BM_CorePointerMove);

} // namespace

BENCHMARK_MAIN();

// Benchmark 7: the reference walk and box counting of a long trace: 100 000 points, 12
// rulers in the ratio sqrt(2) from 2 px, 20 starts (20 grid offsets for the boxes).

#include "core/geometry/reference_walk.h"
#include "core/geometry/box_count.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

namespace {

using namespace ravnalo;

// A closed coast about an island: a radius ragged at every scale, as a real coast, in
// 100 000 points scaled to a mean spacing of one pixel, as a traced edge has.
TracedLine islandCoast() {
    constexpr int kPoints = 100000;
    TracedLine line{{}, true};
    line.points.reserve(kPoints);
    for (int i = 0; i < kPoints; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / kPoints;
        double radius = 1.0;
        double amplitude = 0.12;
        double frequency = 3.0;
        for (int octave = 0; octave < 12; ++octave) {
            radius += amplitude * std::sin(frequency * angle + octave * 1.7);
            amplitude *= 0.62;
            frequency = std::round(frequency * 2.1);
        }
        line.points.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    const double scale = kPoints / lineLength(line);
    for (LinePoint& p : line.points) {
        p = {p.x * scale, p.y * scale};
    }
    return line;
}

const TracedLine& trace() {
    static const TracedLine line = islandCoast();
    return line;
}

std::vector<double> twelveRulers() {
    std::vector<double> rulers = suggestedRulers(trace(), 2.0);
    rulers.resize(12);
    return rulers;
}

// On 1 and 2 threads, and on one a core (0).
void BM_ReferenceWalk(benchmark::State& run) {
    const std::vector<double> rulers = twelveRulers();
    for (auto _ : run) {
        const ReferenceMeasurement m =
            measureReference(trace(), rulers, 20, static_cast<int>(run.range(0)));
        benchmark::DoNotOptimize(m.fit);
    }
}
BENCHMARK(BM_ReferenceWalk)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BoxCount(benchmark::State& run) {
    const std::vector<double> sizes = twelveRulers();
    for (auto _ : run) {
        const std::vector<BoxCountRow> rows = countBoxes(trace(), sizes, 20);
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_BoxCount)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

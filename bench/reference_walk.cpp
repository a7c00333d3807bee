// Benchmark 7: the reference walk and box counting of a long trace: 100 000 points, 12
// rulers in the ratio sqrt(2) from 2 px, 20 starts (20 grid offsets for the boxes).

#include "core/geometry/reference_walk.h"
#include "core/geometry/box_count.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <thread>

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

// The floor: a tight exact divider written for this benchmark alone, sharing no code with
// the program's. The line unrolled into two rounds (a closed line walks a full round from
// any start), each walk a scan of the vertices past its last point for the first that lies a
// ruler or more away, and the circle's crossing with the segment before it. The walks
// are split over the threads as the program splits them.
struct Unrolled {
    std::vector<double> x;
    std::vector<double> y;
    std::vector<double> arc;
    double length = 0.0;
};

Unrolled unrolled(const TracedLine& line, bool reversed) {
    std::vector<LinePoint> p = line.points;
    p.push_back(p.front());
    if (reversed) {
        std::reverse(p.begin(), p.end());
    }
    Unrolled u;
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = round == 0 ? 0 : 1; i < p.size(); ++i) {
            if (!u.x.empty()) {
                u.length += std::hypot(p[i].x - u.x.back(), p[i].y - u.y.back());
            }
            u.x.push_back(p[i].x);
            u.y.push_back(p[i].y);
            u.arc.push_back(u.length);
        }
    }
    u.length /= 2.0;
    return u;
}

// Steps and remainder of one full round from arc `start`.
double tightWalk(const Unrolled& u, double start, double ruler) {
    const double end = start + u.length;
    std::size_t i = static_cast<std::size_t>(std::upper_bound(u.arc.begin(), u.arc.end(), start) -
                                             u.arc.begin());
    const auto at = [&](double arc, std::size_t k) { // on segment k-1 .. k
        const double t = (arc - u.arc[k - 1]) / (u.arc[k] - u.arc[k - 1]);
        return LinePoint{u.x[k - 1] + t * (u.x[k] - u.x[k - 1]),
                         u.y[k - 1] + t * (u.y[k] - u.y[k - 1])};
    };
    const std::size_t last =
        static_cast<std::size_t>(std::lower_bound(u.arc.begin(), u.arc.end(), end) - u.arc.begin());
    const LinePoint finish = at(end, last);
    LinePoint c = at(start, i);
    LinePoint tail = c;
    const double r2 = ruler * ruler;
    int steps = 0;
    while (true) {
        // The first vertex before the end a ruler or more from c.
        std::size_t j = i;
        while (j < last) {
            const double dx = u.x[j] - c.x;
            const double dy = u.y[j] - c.y;
            if (dx * dx + dy * dy >= r2 * (1.0 - 2e-9)) {
                break;
            }
            ++j;
        }
        LinePoint b = j < last ? LinePoint{u.x[j], u.y[j]} : finish;
        if (j > i) {
            tail = {u.x[j - 1], u.y[j - 1]};
        }
        const double bx = b.x - c.x;
        const double by = b.y - c.y;
        if (j == last && bx * bx + by * by < r2 * (1.0 - 2e-9)) {
            return steps + std::sqrt(bx * bx + by * by) / ruler;
        }
        // Where tail..b leaves the circle about c.
        const double dx = b.x - tail.x;
        const double dy = b.y - tail.y;
        const double fx = tail.x - c.x;
        const double fy = tail.y - c.y;
        const double qa = dx * dx + dy * dy;
        const double qb = fx * dx + fy * dy;
        const double qc = fx * fx + fy * fy - r2;
        const double root = std::sqrt(std::max(0.0, qb * qb - qa * qc));
        const double t = qa > 0.0 ? std::clamp((root - qb) / qa, 0.0, 1.0) : 1.0;
        c = {tail.x + t * dx, tail.y + t * dy};
        tail = c;
        i = j;
        ++steps;
    }
}

struct Floor {
    Unrolled ahead = unrolled(trace(), false);
    Unrolled back = unrolled(trace(), true);
};

const Floor& floorLine() {
    static const Floor line;
    return line;
}

// The mean count of each ruler over 20 starts, a full round each way, on `threads` threads.
std::vector<double> tightMeasure(const std::vector<double>& rulers, int threads) {
    constexpr int kStarts = 20;
    const Floor& line = floorLine();
    const std::size_t walks = rulers.size() * kStarts * 2;
    std::vector<double> counts(walks);
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t w = next++; w < walks; w = next++) {
            const std::size_t r = w / (kStarts * 2);
            const std::size_t s = (w / 2) % kStarts;
            const bool forward = w % 2 == 0;
            const double start = line.ahead.length * static_cast<double>(s) / kStarts;
            counts[w] = forward ? tightWalk(line.ahead, start, rulers[r])
                                : tightWalk(line.back, line.back.length - start, rulers[r]);
        }
    };
    std::vector<std::jthread> helpers;
    for (int t = 1; t < threads; ++t) {
        helpers.emplace_back(work);
    }
    work();
    helpers.clear();
    std::vector<double> means(rulers.size(), 0.0);
    for (std::size_t w = 0; w < walks; ++w) {
        means[w / (kStarts * 2)] += counts[w] / (2.0 * kStarts);
    }
    return means;
}

int cores() {
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// The floor gives the program's counts: else it is no floor.
void checkFloor() {
    const std::vector<double> rulers = twelveRulers();
    const ReferenceMeasurement m = measureReference(trace(), rulers, 20, 0);
    const std::vector<double> floor = tightMeasure(rulers, cores());
    for (std::size_t r = 0; r < rulers.size(); ++r) {
        if (std::fabs(floor[r] - m.rulers[r].meanCount) > 1e-6 * m.rulers[r].meanCount) {
            std::fprintf(stderr, "bench_reference_walk: floor %.9g against %.9g at ruler %g\n",
                         floor[r], m.rulers[r].meanCount, rulers[r]);
            std::abort();
        }
    }
}

void BM_TightDivider(benchmark::State& run) {
    static const bool checked = (checkFloor(), true);
    benchmark::DoNotOptimize(checked);
    const std::vector<double> rulers = twelveRulers();
    const int threads = run.range(0) > 0 ? static_cast<int>(run.range(0)) : cores();
    for (auto _ : run) {
        const std::vector<double> means = tightMeasure(rulers, threads);
        benchmark::DoNotOptimize(means.data());
    }
}
BENCHMARK(BM_TightDivider)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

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

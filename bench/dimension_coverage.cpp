// Benchmark 15: how often D's 95 % interval holds the true D, on lines whose D is known but
// whose every detail is random: 200 Koch curves with their bumps turned up or down at random
// (D ln 4 / ln 3; each drawn at a size picked at random over a factor of 3, so that the
// rulers meet the curve's own scales at every place along the waves its counts make) and
// 200 trails of plane fractional Brownian motion (H = 0.8, D 1.25). Each is measured as the
// program measures a trace: rulers in the ratio sqrt(2) over the band it trusts, 20 starts.
// Prints the coverage of the interval the program gives, and beside it that of the Student
// t interval of the one regression the program gave before; and the time it all took.

#include "core/geometry/known_shapes.h"
#include "core/geometry/random_lines.h"
#include "core/record/reference_report.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

using namespace ravnalo;

struct Coverage {
    int lines = 0;
    int held = 0;     // by the program's interval
    int heldByT = 0;  // by the t interval of the fit
    double width = 0; // mean half-width of the program's interval
    double widthT = 0;
    double error = 0; // mean and spread of D less the truth
    double squares = 0;
};

void measure(const KnownShape& shape, Coverage& c) {
    ReferencePlan plan = planForTrace(shape.line);
    plan.boxSizes.clear();
    plan.alongTheLine = false;
    const ReferenceSeries series = referenceSeries(shape.line, plan);
    if (!series.estimate) {
        std::fprintf(stderr, "dimension_coverage: no estimate for a line\n");
        std::exit(1);
    }
    const DimensionEstimate& e = *series.estimate;
    const double truth = shape.dimension;
    ++c.lines;
    c.held += truth >= e.low && truth <= e.high ? 1 : 0;
    const double t = e.fit.confidence95.value_or(0.0);
    c.heldByT += std::fabs(e.fit.dimension - truth) <= t ? 1 : 0;
    c.width += (e.high - e.low) / 2.0;
    c.widthT += t;
    c.error += e.fit.dimension - truth;
    c.squares += (e.fit.dimension - truth) * (e.fit.dimension - truth);
}

void print(const char* name, const Coverage& c, double seconds) {
    const double n = c.lines;
    const double mean = c.error / n;
    std::printf("coverage %s %.1f %.1f %.4f %.4f %+.4f %.4f %d %.1f\n", name, 100.0 * c.held / n,
                100.0 * c.heldByT / n, c.width / n, c.widthT / n, mean,
                std::sqrt(std::max(0.0, c.squares / n - mean * mean)), c.lines, seconds);
}

} // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 200;
    const auto started = std::chrono::steady_clock::now();
    Coverage koch;
    // The sizes: a factor of 3 evenly on a log scale, by the golden ratio's steps.
    double phase = 0.0;
    for (int i = 0; i < count; ++i) {
        phase = std::fmod(phase + 0.6180339887498949, 1.0);
        const double size = std::pow(3.0, -phase);
        measure(randomKochCurve({638 * size, 478 * size, 20 * size}, 7, i + 1), koch);
    }
    const double kochSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    Coverage trails;
    for (int i = 0; i < count; ++i) {
        measure(brownianTrail({638, 478, 20}, 0.8, 1 << 14, i + 1), trails);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // coverage NAME ours% t% half-width t-half-width error-mean error-sd lines seconds
    print("koch", koch, kochSeconds);
    print("fbm", trails, seconds - kochSeconds);
    std::printf("coverage all %.1f\n", seconds);
    return 0;
}

// Bytes become a polyline or a picture (traced both ways); the reference walk, its
// measurement and box counting run on each line, and every result is checked.

#include "core/geometry/box_count.h"
#include "core/geometry/dark_line_trace.h"
#include "core/geometry/edge_trace.h"
#include "core/geometry/reference_walk.h"
#include "fuzz/geometry_input.h"
#include "fuzz/geometry_invariants.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace ravnalo;
using namespace ravnalo::fuzz;

namespace {

std::uint64_t linesChecked = 0;

void reportTotals() {
    std::fprintf(stderr, "fuzz_geometry: %llu lines checked\n",
                 static_cast<unsigned long long>(linesChecked));
}

void fail(const char* what, const std::string& breach) {
    if (!breach.empty()) {
        std::fprintf(stderr, "fuzz_geometry: %s: %s\n", what, breach.c_str());
        std::abort();
    }
}

struct Walking {
    std::vector<double> rulerFractions;
    double startFraction;
    int starts;
    int origins;
    bool forward;
};

// What rulers and box sizes are made in proportion to, so that no walk or count takes
// more than a few thousand steps: the line's length, or where that is no positive
// number (its points too far apart, or all in one place) the span of its points.
double lineSpan(const TracedLine& line, double length) {
    if (length > 0.0 && std::isfinite(length)) {
        return length;
    }
    const LineBox box = boundingBox(line.points);
    const double span = box.empty() ? 0.0 : std::max(box.right - box.left, box.bottom - box.top);
    return span > 0.0 ? std::min(span, DBL_MAX) : 1.0;
}

// Special values as they are, but for a tiny ruler the walk would still take: from every
// start it walks up to a million steps, which the program may do but a fuzzer cannot afford;
// it walks the least proportional ruler instead. One the walk refuses at once stays.
double scaled(double fraction, double span) {
    if (fraction >= 1e-3 && fraction <= 2.0) {
        return fraction * span;
    }
    if (fraction > 0.0 && span / fraction <= kMaxDividerSteps) {
        return 1e-3 * span;
    }
    return fraction;
}

void checkLine(const TracedLine& line, const Walking& walking) {
    ++linesChecked;
    const double length = lineLength(line);
    const double span = lineSpan(line, length);
    std::vector<double> rulers;
    for (const double fraction : walking.rulerFractions) {
        rulers.push_back(scaled(fraction, span));
    }
    for (const double ruler : rulers) {
        const DividerSteps walk =
            walkDivider(line, ruler, walking.startFraction * length, walking.forward);
        fail("walkDivider", checkWalk(line, ruler, walk));
        const DividerSteps near =
            walkFromNearest(line, ruler, {walking.startFraction * 100.0, 50.0}, !walking.forward);
        fail("walkFromNearest", checkWalk(line, ruler, near));
    }
    fail("measureReference",
         checkMeasurement(rulers, walking.starts, measureReference(line, rulers, walking.starts)));
    fail("countBoxes", checkBoxes(rulers, countBoxes(line, rulers, walking.origins)));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::atexit(reportTotals);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ByteReader in(data, size);
    const std::uint8_t flags = in.byte();
    std::vector<TracedLine> lines;
    if ((flags & kPicture) != 0) {
        GreyPicture picture{in.byte() % 65, in.byte() % 65, {}};
        const int threshold = in.byte() + ((flags & kThreshold256) != 0 ? 1 : 0);
        std::array<LinePoint, 2> clicks{};
        for (LinePoint& click : clicks) {
            click = {coordinateOf(in.twoBytes()), coordinateOf(in.twoBytes())};
        }
        picture.grey.resize(pixelCount(picture));
        for (std::uint8_t& grey : picture.grey) {
            grey = static_cast<std::uint8_t>(255 - in.byte());
        }
        const TraceResult edge = traceEdgeWithReason(picture, clicks[0], threshold);
        fail("traceEdge", checkTrace(picture, edge));
        const TraceResult dark = traceDarkLineWithReason(picture, clicks[0], clicks[1], threshold);
        fail("traceDarkLine", checkTrace(picture, dark));
        for (const TraceResult* trace : {&edge, &dark}) {
            if (trace->line) {
                lines.push_back(*trace->line);
            }
        }
    } else {
        TracedLine line{{}, (flags & kClosed) != 0};
        const int count = in.byte();
        for (int i = 0; i < count; ++i) {
            line.points.push_back({coordinateOf(in.twoBytes()), coordinateOf(in.twoBytes())});
        }
        lines.push_back(std::move(line));
    }
    Walking walking{};
    const int rulerCount = in.byte() % 4 + 1;
    for (int i = 0; i < rulerCount; ++i) {
        walking.rulerFractions.push_back(rulerFraction(in.twoBytes()));
    }
    walking.startFraction = startFraction(in.twoBytes());
    walking.starts = in.byte() % 16 + 1;
    walking.origins = in.byte() % 16 + 1;
    walking.forward = (flags & kForward) != 0;
    for (const TracedLine& line : lines) {
        checkLine(line, walking);
    }
    return 0;
}

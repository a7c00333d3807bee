// Bytes become a polyline or a picture (traced both ways, over the whole picture and again
// over small tiles with a small budget, a tile that fails or a cancel); the reference walk,
// its measurement, box counting, D's interval, the straight part and D along the line run on
// each line, and every result is checked.

#include "core/geometry/box_count.h"
#include "core/geometry/dark_line_trace.h"
#include "core/geometry/dimension_interval.h"
#include "core/geometry/edge_trace.h"
#include "core/geometry/grey_tiles.h"
#include "core/geometry/local_dimension.h"
#include "core/geometry/reference_walk.h"
#include "core/geometry/ruler_band.h"
#include "core/geometry/straight_part.h"
#include "fuzz/geometry_input.h"
#include "fuzz/geometry_invariants.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

using namespace ravnalo;
using namespace ravnalo::fuzz;

namespace {

std::uint64_t linesChecked = 0;

// Runs through atexit, which std::abort skips, so a run stopped by fail prints no total.
void reportTotals() {
    std::fprintf(stderr, "fuzz_geometry: %llu lines checked\n",
                 static_cast<unsigned long long>(linesChecked));
}

// An empty breach means the check passed. Anything else ends in abort, which libFuzzer treats as a
// crash and for which it keeps the input.
void fail(const char* what, const std::string& breach) {
    if (!breach.empty()) {
        std::fprintf(stderr, "fuzz_geometry: %s: %s\n", what, breach.c_str());
        std::abort();
    }
}

// The walk settings of one input, read once and applied to each line it gives, so both traces of a
// picture are walked alike.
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
    // NaN fails the first comparison and infinity the second test, so both fall through to the
    // box.
    if (length > 0.0 && std::isfinite(length)) {
        return length;
    }
    const LineBox box = boundingBox(line.points);
    const double span = box.empty() ? 0.0 : std::max(box.right - box.left, box.bottom - box.top);
    // The difference of two far coordinates can overflow to infinity, which is cut to DBL_MAX; a
    // zero span becomes 1, since rulers made from 0 would all be 0.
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

void checkDimension(const TracedLine& line, const std::vector<double>& rulers,
                    const ReferenceMeasurement& measured, int starts, double span);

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
    const ReferenceMeasurement measured = measureReference(line, rulers, walking.starts);
    fail("measureReference", checkMeasurement(rulers, walking.starts, measured));
    fail("countBoxes", checkBoxes(rulers, countBoxes(line, rulers, walking.origins)));
    checkDimension(line, rulers, measured, walking.starts, span);
}

// The picture as tiles of a chosen size; the read numbered `failAt` (from 1) fails.
class SmallTiles : public GreyTileReader {
public:
    SmallTiles(const GreyPicture& picture, int size, int failAt)
        : picture_(picture), size_(size), failAt_(failAt) {}
    int width() const override { return picture_.width; }
    int height() const override { return picture_.height; }
    int tileWidth() const override { return size_; }
    int tileHeight() const override { return size_; }
    bool read(int tx, int ty, std::vector<std::uint8_t>& grey) override {
        if (++reads_ == failAt_) {
            return false;
        }
        const int left = tx * size_;
        const int top = ty * size_;
        const int right = std::min(left + size_, picture_.width);
        const int bottom = std::min(top + size_, picture_.height);
        grey.clear();
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                grey.push_back(picture_.grey[static_cast<std::size_t>(y) * picture_.width + x]);
            }
        }
        return true;
    }

private:
    const GreyPicture& picture_;
    int size_;
    int failAt_;
    int reads_ = 0;
};

struct Tiling {
    int size;           // 1 to 16 pixels
    std::size_t budget; // one to eight tiles' bytes
    int failAt;         // the read that fails, 0 none
    int cancelAt;       // the asking that cancels, 0 none
};

// Over tiles as over the whole picture, unless a tile failed or the trace was cancelled, when
// nothing is traced and the reason says which.
std::string checkTiled(const TraceResult& whole, const TraceResult& tiled, const Tiling& tiling) {
    if (!tiled.line && (tiled.reason == translated(kTraceCancelled) ||
                        tiled.reason == translated(kPictureUnreadable))) {
        const bool fault = (tiled.reason == translated(kTraceCancelled) && tiling.cancelAt > 0) ||
                           (tiled.reason == translated(kPictureUnreadable) && tiling.failAt > 0);
        return fault ? "" : "\"" + tiled.reason + "\" without its fault";
    }
    if (whole.line && (!tiled.line || tiled.line->points != whole.line->points ||
                       tiled.line->closed != whole.line->closed)) {
        return "over tiles of " + std::to_string(tiling.size) + " px a trace of " +
               std::to_string(tiled.line ? tiled.line->points.size() : 0) + " points for " +
               std::to_string(whole.line->points.size()) + " (" + tiled.reason + ")";
    }
    return {};
}

TraceResult traceOnTiles(const GreyPicture& picture, const Tiling& tiling, bool edge,
                         LinePoint from, LinePoint to, int threshold) {
    SmallTiles reader(picture, tiling.size, tiling.failAt);
    GreyTiles tiles(reader, tiling.budget);
    int asked = 0;
    TraceWatch watch;
    watch.cancelled = [&] { return tiling.cancelAt > 0 && ++asked >= tiling.cancelAt; };
    TraceOptions options;
    options.threshold = threshold;
    options.watch = &watch;
    return edge ? traceEdgeOnTiles(tiles, from, options)
                : traceDarkLineOnTiles(tiles, from, to, options);
}

// D's interval about its value, the straight part's indices among the points, and D along
// the line in as many windows as it may hold, each a number where it has one.
void checkDimension(const TracedLine& line, const std::vector<double>& rulers,
                    const ReferenceMeasurement& measured, int starts, double span) {
    std::vector<double> band;
    std::vector<double> counts;
    std::vector<FitPoint> points;
    for (const ReferenceRuler& row : measured.rulers) {
        if (std::isfinite(row.ruler) && row.ruler > 0.0 && row.meanCount > 0.0 &&
            (band.empty() || row.ruler > band.back())) {
            band.push_back(row.ruler);
            counts.push_back(row.meanCount);
            points.push_back({std::log(row.ruler), std::log(row.meanCount)});
        }
    }
    const double smallest = smallestTrusted(line);
    // Infinite where the line's points lie too far apart to trust any ruler.
    if (!(smallest >= 0.0)) {
        fail("smallestTrusted", std::to_string(smallest));
    }
    if (band.size() >= 3) {
        if (const auto estimate = estimateDimension(line, band, counts, starts, smallest)) {
            const double d = estimate->fit.dimension;
            if (!(estimate->low <= d && d <= estimate->high) || !std::isfinite(estimate->low) ||
                !std::isfinite(estimate->high)) {
                fail("estimateDimension", "D " + std::to_string(d) + " outside " +
                                              std::to_string(estimate->low) + "-" +
                                              std::to_string(estimate->high));
            }
        }
    }
    (void)rulers;
    const StraightPart straight = findStraightPart(points);
    if (straight.first && (*straight.first > straight.last || straight.last >= points.size() ||
                           !straight.fit || !std::isfinite(straight.fit->dimension))) {
        fail("findStraightPart", "part " + std::to_string(*straight.first) + "-" +
                                     std::to_string(straight.last) + " of " +
                                     std::to_string(points.size()));
    }
    if (straight.pieces &&
        (straight.pieces->firstCount == 0 || straight.pieces->firstCount >= points.size() ||
         !std::isfinite(straight.pieces->breakRuler))) {
        fail("findStraightPart", "two pieces at " + std::to_string(straight.pieces->firstCount));
    }
    // Rulers from a thousandth of the line, so that the windows' walks stay short.
    const std::vector<LocalDimension> local =
        localDimensions(line, std::max(smallest, 1e-3 * span));
    if (local.size() > static_cast<std::size_t>(kMostLocalWindows)) {
        fail("localDimensions", std::to_string(local.size()) + " windows");
    }
    for (const LocalDimension& window : local) {
        if (!(window.from <= window.to) || (window.fit && !std::isfinite(window.fit->dimension))) {
            fail("localDimensions",
                 "window " + std::to_string(window.from) + "-" + std::to_string(window.to));
        }
    }
    if (dimensionAtPoints(line, local).size() != line.points.size()) {
        fail("dimensionAtPoints", "not one a point");
    }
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
    std::optional<GreyPicture> tracedPicture;
    std::array<TraceResult, 2> pictureTraces;
    std::array<LinePoint, 2> pictureClicks{};
    int pictureThreshold = 0;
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
        // The tiling's bytes come last, so that the older inputs keep their meaning.
        pictureTraces = {edge, dark};
        pictureClicks = clicks;
        pictureThreshold = threshold;
        tracedPicture = std::move(picture);
        for (const TraceResult& trace : pictureTraces) {
            if (trace.line) {
                lines.push_back(*trace.line);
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
    if (tracedPicture) {
        Tiling tiling{};
        tiling.size = in.byte() % 16 + 1;
        tiling.budget = static_cast<std::size_t>(in.byte() % 8 + 1) * tiling.size * tiling.size;
        const std::uint8_t fault = in.byte();
        tiling.failAt = fault < 128 ? fault : 0;
        tiling.cancelAt = fault >= 128 ? fault - 127 : 0;
        for (const bool edge : {true, false}) {
            const TraceResult tiled = traceOnTiles(*tracedPicture, tiling, edge, pictureClicks[0],
                                                   pictureClicks[1], pictureThreshold);
            fail(edge ? "traceEdgeOnTiles" : "traceDarkLineOnTiles",
                 checkTrace(*tracedPicture, tiled));
            fail(edge ? "traceEdgeOnTiles" : "traceDarkLineOnTiles",
                 checkTiled(pictureTraces[edge ? 0 : 1], tiled, tiling));
        }
    }
    for (const TracedLine& line : lines) {
        checkLine(line, walking);
    }
    return 0;
}

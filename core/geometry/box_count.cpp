#include "core/geometry/box_count.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ravnalo {

namespace {

// Box indices stay exact integers in a double, and in 64 bits, below this.
constexpr double kMaxBoxIndex = 4503599627370496.0; // 2^52

// Boxes marked in a bitmap when the line's bounding box holds at most this many.
constexpr std::int64_t kMaxBitmapBoxes = std::int64_t{1} << 26;

struct Box {
    std::int64_t x;
    std::int64_t y;
    bool operator==(const Box&) const = default;
};

// The whole number below x, for |x| < 2^52: without SSE4.1, std::floor is a call.
std::int64_t wholeBelow(double x) {
    const std::int64_t whole = static_cast<std::int64_t>(x);
    return static_cast<double>(whole) > x ? whole - 1 : whole;
}

// The line in units of one box, ready for grids of any offset: each point's box on the
// grid at (0, 0) and its place within that box, so that on a grid moved by an offset o
// in [0, 1) its box is one less on each axis where that place lies below o.
struct ScaledLine {
    std::vector<LinePoint> points; // the closing point repeated for a closed line
    std::vector<Box> boxes;
    std::vector<LinePoint> places;
    Box low{}; // the bounding box's boxes, one to spare each side
    Box high{};
    double visited = 0.0; // the most boxes one grid may pass through
    bool countable = false;
};

// `grids` is the number of grids the line is to be counted on.
ScaledLine scaledLine(const TracedLine& line, double size, int grids) {
    ScaledLine scaled;
    if (!(size > 0.0) || !std::isfinite(size)) {
        return scaled;
    }
    for (const LinePoint& p : line.points) {
        const LinePoint q{p.x / size, p.y / size};
        if (std::isfinite(q.x) && std::isfinite(q.y)) {
            scaled.points.push_back(q);
        }
    }
    if (scaled.points.empty()) {
        scaled.countable = true; // no point, no box
        return scaled;
    }
    if (line.closed && scaled.points.size() > 2) {
        scaled.points.push_back(scaled.points.front());
    }
    double visited = 1.0;
    LinePoint lowest = scaled.points.front();
    LinePoint highest = lowest;
    for (std::size_t i = 0; i < scaled.points.size(); ++i) {
        const LinePoint p = scaled.points[i];
        lowest = {std::min(lowest.x, p.x), std::min(lowest.y, p.y)};
        highest = {std::max(highest.x, p.x), std::max(highest.y, p.y)};
        if (i > 0) {
            // A segment passes through at most this many boxes more.
            visited += std::fabs(p.x - scaled.points[i - 1].x) +
                       std::fabs(p.y - scaled.points[i - 1].y) + 2.0;
        }
    }
    const double extent = std::max(
        {std::fabs(lowest.x), std::fabs(lowest.y), std::fabs(highest.x), std::fabs(highest.y)});
    scaled.visited = visited;
    scaled.countable = visited * grids <= kMaxBoxesVisited && extent < kMaxBoxIndex;
    if (scaled.countable) {
        scaled.low = {wholeBelow(lowest.x) - 1, wholeBelow(lowest.y) - 1};
        scaled.high = {wholeBelow(highest.x) + 1, wholeBelow(highest.y) + 1};
        scaled.boxes.reserve(scaled.points.size());
        scaled.places.reserve(scaled.points.size());
        for (const LinePoint& p : scaled.points) {
            const Box box{wholeBelow(p.x), wholeBelow(p.y)};
            scaled.boxes.push_back(box);
            scaled.places.push_back(
                {p.x - static_cast<double>(box.x), p.y - static_cast<double>(box.y)});
        }
    }
    return scaled;
}

Box boxOf(const ScaledLine& line, std::size_t i, LinePoint offset) {
    const Box box = line.boxes[i];
    const LinePoint place = line.places[i];
    return {box.x - (place.x < offset.x ? 1 : 0), box.y - (place.y < offset.y ? 1 : 0)};
}

// Every box each segment passes through, in order, the first point's box first; a
// segment within one box adds nothing.
template <class Mark> void walkBoxes(const ScaledLine& line, LinePoint offset, Mark mark) {
    Box box = boxOf(line, 0, offset);
    mark(box);
    for (std::size_t i = 1; i < line.points.size(); ++i) {
        const LinePoint a = line.points[i - 1];
        const LinePoint b = line.points[i];
        const Box end = boxOf(line, i, offset);
        if (end == box) {
            continue;
        }
        const std::int64_t stepX = end.x > box.x ? 1 : -1;
        const std::int64_t stepY = end.y > box.y ? 1 : -1;
        const std::int64_t acrossX = (end.x - box.x) * stepX;
        const std::int64_t acrossY = (end.y - box.y) * stepY;
        // Most segments of a fine line cross one boundary, or two: then the boundary
        // met first is told by comparing the distances to them across the segment's
        // slope, with no division.
        if (acrossX + acrossY == 1) {
            box = end;
            mark(box);
            continue;
        }
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double ax = a.x - offset.x;
        const double ay = a.y - offset.y;
        if (acrossX == 1 && acrossY == 1) {
            const double toX = std::fabs(static_cast<double>(stepX > 0 ? box.x + 1 : box.x) - ax);
            const double toY = std::fabs(static_cast<double>(stepY > 0 ? box.y + 1 : box.y) - ay);
            mark(toX * std::fabs(dy) < toY * std::fabs(dx) ? Box{end.x, box.y} : Box{box.x, end.y});
            box = end;
            mark(box);
            continue;
        }
        // Through the grid from box to end: at each step into the neighbour whose
        // boundary the segment meets first.
        const auto crossing = [](std::int64_t index, std::int64_t step, double from, double d) {
            const double boundary = static_cast<double>(step > 0 ? index + 1 : index);
            return d != 0.0 ? (boundary - from) / d : 2.0;
        };
        double nextX = crossing(box.x, stepX, ax, dx);
        double nextY = crossing(box.y, stepY, ay, dy);
        const double deltaX = dx != 0.0 ? std::fabs(1.0 / dx) : 2.0;
        const double deltaY = dy != 0.0 ? std::fabs(1.0 / dy) : 2.0;
        while (!(box == end)) {
            if (box.y == end.y || (box.x != end.x && nextX < nextY)) {
                box.x += stepX;
                nextX += deltaX;
            } else {
                box.y += stepY;
                nextY += deltaY;
            }
            mark(box);
        }
    }
}

double countOnGrid(const ScaledLine& line, LinePoint offset, std::vector<std::uint64_t>& bits) {
    if (line.points.empty()) {
        return 0.0;
    }
    const std::int64_t width = line.high.x - line.low.x + 1;
    const std::int64_t height = line.high.y - line.low.y + 1;
    if (width <= kMaxBitmapBoxes / height) {
        bits.assign(static_cast<std::size_t>((width * height + 63) / 64), 0);
        std::int64_t count = 0;
        walkBoxes(line, offset, [&](Box box) {
            const std::int64_t index = (box.y - line.low.y) * width + (box.x - line.low.x);
            std::uint64_t& word = bits[static_cast<std::size_t>(index / 64)];
            const std::uint64_t bit = std::uint64_t{1} << (index % 64);
            count += (word & bit) == 0 ? 1 : 0;
            word |= bit;
        });
        return static_cast<double>(count);
    }
    // A line spread thin over a vast grid: its boxes listed, then told apart.
    std::vector<Box> boxes;
    walkBoxes(line, offset, [&](Box box) { boxes.push_back(box); });
    const auto before = [](const Box& p, const Box& q) {
        return p.y != q.y ? p.y < q.y : p.x < q.x;
    };
    std::sort(boxes.begin(), boxes.end(), before);
    return static_cast<double>(std::unique(boxes.begin(), boxes.end()) - boxes.begin());
}

// The j-th offset, in box units, of the two-dimensional golden-ratio (R2) sequence,
// which spreads any number of points evenly over the box.
LinePoint gridOffset(int j) {
    constexpr double a1 = 0.7548776662466927; // 1 / the plastic number
    constexpr double a2 = 0.5698402909980532; // its square
    const double x = j * a1;
    const double y = j * a2;
    return {x - std::floor(x), y - std::floor(y)};
}

} // namespace

double boxesOnGrid(const TracedLine& line, double size, LinePoint origin) {
    const ScaledLine scaled = scaledLine(line, size, 1);
    if (!scaled.countable || !std::isfinite(origin.x) || !std::isfinite(origin.y)) {
        return -1.0;
    }
    // Only the origin's place within a box matters.
    // A tiny negative origin's place rounds up to a whole box: that is place 0.
    const auto place = [](double x) {
        const double within = x - std::floor(x);
        return within >= 1.0 ? 0.0 : within; // NaN stays NaN
    };
    const LinePoint offset{place(origin.x / size), place(origin.y / size)};
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) {
        return -1.0; // an origin so far out that no place within a box is left
    }
    std::vector<std::uint64_t> bits;
    return countOnGrid(scaled, offset, bits);
}

std::vector<BoxCountRow> countBoxes(const TracedLine& line, const std::vector<double>& sizes,
                                    int gridOrigins) {
    const int origins = std::clamp(gridOrigins, 1, kMaxGridOrigins);
    std::vector<BoxCountRow> rows;
    std::vector<std::uint64_t> bits;
    for (const double size : sizes) {
        BoxCountRow row{size, 0.0, 0};
        ScaledLine scaled = scaledLine(line, size, origins);
        int grids = origins;
        if (!scaled.countable && scaled.visited > 0.0 && scaled.visited <= kMaxBoxesVisited) {
            // Past the bound on all grids: on as many of the first as stay within it.
            grids = std::max(1, static_cast<int>(kMaxBoxesVisited / scaled.visited));
            scaled = scaledLine(line, size, grids);
        }
        if (scaled.countable) {
            double sum = 0.0;
            for (int j = 0; j < grids; ++j) {
                const double boxes = countOnGrid(scaled, gridOffset(j), bits);
                sum += boxes;
                row.minBoxes = j == 0 ? boxes : std::min(row.minBoxes, boxes);
            }
            row.meanBoxes = sum / grids;
            row.grids = grids;
        }
        rows.push_back(row);
    }
    return rows;
}

BoxCountGaps boxCountGaps(const std::vector<BoxCountRow>& rows, int gridOrigins) {
    const int origins = std::clamp(gridOrigins, 1, kMaxGridOrigins);
    BoxCountGaps gaps;
    for (const BoxCountRow& row : rows) {
        gaps.leftOut += row.grids == 0 ? 1 : 0;
        gaps.fewerGrids += row.grids > 0 && row.grids < origins ? 1 : 0;
    }
    return gaps;
}

std::optional<RichardsonFit> boxDimension(const std::vector<BoxCountRow>& rows, bool leastCover) {
    std::vector<FitPoint> points;
    for (const BoxCountRow& row : rows) {
        const double boxes = leastCover ? row.minBoxes : row.meanBoxes;
        if (row.size > 0.0 && boxes > 0.0) {
            points.push_back({std::log(row.size), std::log(boxes)});
        }
    }
    return fitLogLog(points);
}

} // namespace ravnalo

// The middle of a drawn dark line: the cheapest path through its pixels, then centred
// across the line and smoothed.

#include "core/geometry/dark_line_trace.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <queue>
#include <vector>

namespace ravnalo {

namespace {

constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

class DarkPixels {
public:
    DarkPixels(const GreyPicture& picture, int threshold)
        : picture_(picture), threshold_(threshold), width_(picture.width), height_(picture.height) {
    }

    int width() const { return width_; }
    int height() const { return height_; }
    std::uint32_t index(int x, int y) const {
        return static_cast<std::uint32_t>(y) * static_cast<std::uint32_t>(width_) +
               static_cast<std::uint32_t>(x);
    }
    int xOf(std::uint32_t i) const {
        return static_cast<int>(i % static_cast<std::uint32_t>(width_));
    }
    int yOf(std::uint32_t i) const {
        return static_cast<int>(i / static_cast<std::uint32_t>(width_));
    }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    bool dark(int x, int y) const { return inside(x, y) && isDark(grey(x, y), threshold_); }
    std::uint8_t grey(int x, int y) const { return picture_.grey[index(x, y)]; }

    // How far below the threshold the grey level lies at a point between pixel centres
    // (bilinear); 0 where it is not dark and off the picture.
    double darkness(double x, double y) const {
        const int x0 = static_cast<int>(std::floor(x));
        const int y0 = static_cast<int>(std::floor(y));
        const double fx = x - x0;
        const double fy = y - y0;
        const auto at = [&](int px, int py) {
            return inside(px, py) ? static_cast<double>(grey(px, py)) : 255.0;
        };
        const double level = (1 - fy) * ((1 - fx) * at(x0, y0) + fx * at(x0 + 1, y0)) +
                             fy * ((1 - fx) * at(x0, y0 + 1) + fx * at(x0 + 1, y0 + 1));
        return std::max(0.0, threshold_ - 0.5 - level);
    }

    // The dark pixel nearest to p within kLineSnap pixels.
    std::optional<std::uint32_t> nearestDark(LinePoint p) const {
        const int cx = static_cast<int>(std::lround(p.x));
        const int cy = static_cast<int>(std::lround(p.y));
        double best = std::numeric_limits<double>::infinity();
        std::optional<std::uint32_t> found;
        for (int y = cy - kLineSnap; y <= cy + kLineSnap; ++y) {
            for (int x = cx - kLineSnap; x <= cx + kLineSnap; ++x) {
                const double d = std::hypot(x - p.x, y - p.y);
                if (dark(x, y) && d <= kLineSnap && d < best) {
                    best = d;
                    found = index(x, y);
                }
            }
        }
        return found;
    }

private:
    const GreyPicture& picture_;
    int threshold_;
    int width_;
    int height_;
};

// Each dark pixel's distance to the nearest pixel that is not dark (the picture's
// outside counts as not dark), by the 3-4 chamfer in two passes; 0 off the line.
std::vector<float> edgeDistances(const DarkPixels& pixels) {
    constexpr float far = 1e9f;
    const int w = pixels.width();
    const int h = pixels.height();
    // A frame of one pixel that is not dark, so that no step needs a bounds check.
    const std::size_t stride = static_cast<std::size_t>(w) + 2;
    std::vector<float> padded(stride * (static_cast<std::size_t>(h) + 2), 0.0f);
    for (int y = 0; y < h; ++y) {
        float* row = &padded[(static_cast<std::size_t>(y) + 1) * stride + 1];
        for (int x = 0; x < w; ++x) {
            row[x] = pixels.dark(x, y) ? far : 0.0f;
        }
    }
    for (std::size_t y = 1; y <= static_cast<std::size_t>(h); ++y) {
        for (std::size_t i = y * stride + 1; i <= y * stride + static_cast<std::size_t>(w); ++i) {
            const float above =
                std::min(padded[i - stride] + 3.0f,
                         std::min(padded[i - stride - 1], padded[i - stride + 1]) + 4.0f);
            padded[i] = std::min(padded[i], std::min(above, padded[i - 1] + 3.0f));
        }
    }
    for (std::size_t y = static_cast<std::size_t>(h); y >= 1; --y) {
        for (std::size_t i = y * stride + static_cast<std::size_t>(w); i >= y * stride + 1; --i) {
            const float below =
                std::min(padded[i + stride] + 3.0f,
                         std::min(padded[i + stride - 1], padded[i + stride + 1]) + 4.0f);
            padded[i] = std::min(padded[i], std::min(below, padded[i + 1] + 3.0f));
        }
    }
    std::vector<float> d(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        const float* row = &padded[(static_cast<std::size_t>(y) + 1) * stride + 1];
        for (int x = 0; x < w; ++x) {
            d[pixels.index(x, y)] = row[x] / 3.0f;
        }
    }
    return d;
}

// The cheapest 8-connected path through dark pixels from start to goal (A*), start
// first; empty when the goal cannot be reached.
std::vector<std::uint32_t> cheapestPath(const DarkPixels& pixels, const std::vector<float>& edge,
                                        std::uint32_t start, std::uint32_t goal) {
    // A pixel costs more the nearer it lies to the line's edge: the path keeps to the
    // middle. Off the line it cannot be entered.
    std::vector<float> cost(edge.size());
    float cheapest = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < edge.size(); ++i) {
        const float d = std::max(1.0f, edge[i]);
        cost[i] = edge[i] > 0.0f ? 1.0f + 4.0f / (d * d) : 0.0f;
        cheapest = edge[i] > 0.0f ? std::min(cheapest, cost[i]) : cheapest;
    }
    const int gx = pixels.xOf(goal);
    const int gy = pixels.yOf(goal);
    // The shortest 8-connected path's length at the cheapest pixel's cost: what the
    // rest of the path costs at the least, so that A* searches no further than it must.
    const float perPixel = cheapest * 0.999f; // and a little less, against rounding
    const auto estimate = [&](int x, int y) {
        const int dx = std::abs(x - gx);
        const int dy = std::abs(y - gy);
        return perPixel *
               static_cast<float>(std::max(dx, dy) + (std::sqrt(2.0) - 1.0) * std::min(dx, dy));
    };
    std::vector<float> spent(edge.size(), std::numeric_limits<float>::infinity());
    std::vector<std::uint32_t> cameFrom(edge.size(), kNone);
    std::vector<std::uint8_t> done(edge.size(), 0);
    // A non-negative float's bits order as the float does: priority and pixel in one key.
    const auto key = [](float priority, std::uint32_t i) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &priority, sizeof bits);
        return (std::uint64_t{bits} << 32) | i;
    };
    std::priority_queue<std::uint64_t, std::vector<std::uint64_t>, std::greater<>> open;
    spent[start] = 0.0f;
    open.push(key(estimate(pixels.xOf(start), pixels.yOf(start)), start));
    constexpr float kDiagonal = 1.41421356f;
    while (!open.empty()) {
        const std::uint32_t i = static_cast<std::uint32_t>(open.top() & 0xFFFFFFFFu);
        open.pop();
        if (done[i]) {
            continue; // reached before at less cost
        }
        done[i] = 1;
        if (i == goal) {
            break;
        }
        const int x = pixels.xOf(i);
        const int y = pixels.yOf(i);
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if ((dx == 0 && dy == 0) || !pixels.inside(x + dx, y + dy)) {
                    continue;
                }
                const std::uint32_t j = pixels.index(x + dx, y + dy);
                if (cost[j] == 0.0f || done[j]) {
                    continue;
                }
                const float step =
                    (dx != 0 && dy != 0 ? kDiagonal : 1.0f) * (cost[i] + cost[j]) / 2;
                if (spent[i] + step < spent[j]) {
                    spent[j] = spent[i] + step;
                    cameFrom[j] = i;
                    open.push(key(spent[j] + estimate(x + dx, y + dy), j));
                }
            }
        }
    }
    std::vector<std::uint32_t> path;
    if (!done[goal]) {
        return path;
    }
    for (std::uint32_t i = goal; i != kNone; i = cameFrom[i]) {
        path.push_back(i);
    }
    std::reverse(path.begin(), path.end());
    return path;
}

// Each path pixel moved across the line (square to the path through its neighbours three
// pixels on) to the centre of the darkness it lies in, interpolated between pixels: the
// pixel steps give way to the line's middle. Averaging neighbours as well would cut
// the line's corners.
std::vector<LinePoint> centred(const DarkPixels& pixels, const std::vector<std::uint32_t>& path,
                               const std::vector<float>& edge) {
    constexpr int kTangentReach = 3;
    constexpr double kSample = 0.25;
    const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(path.size());
    const auto pixel = [&](std::ptrdiff_t k) {
        const std::uint32_t i =
            path[static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(k, 0, n - 1))];
        return LinePoint{static_cast<double>(pixels.xOf(i)), static_cast<double>(pixels.yOf(i))};
    };
    std::vector<LinePoint> middle;
    middle.reserve(path.size());
    for (std::ptrdiff_t k = 0; k < n; ++k) {
        const LinePoint p = pixel(k);
        const LinePoint before = pixel(k - kTangentReach);
        const LinePoint after = pixel(k + kTangentReach);
        const double tx = after.x - before.x;
        const double ty = after.y - before.y;
        const double length = std::hypot(tx, ty);
        if (length == 0.0) {
            middle.push_back(p);
            continue;
        }
        const double nx = -ty / length;
        const double ny = tx / length;
        // The darkness along the normal, out each way to where the line ends.
        const double reach = std::min<double>(edge[path[static_cast<std::size_t>(k)]] + 2.0, 16.0);
        double weight = pixels.darkness(p.x, p.y);
        double moment = 0.0;
        for (const double sign : {-1.0, 1.0}) {
            for (double s = kSample; s <= reach; s += kSample) {
                const double w = pixels.darkness(p.x + sign * s * nx, p.y + sign * s * ny);
                if (w <= 0.0) {
                    break;
                }
                weight += w;
                moment += sign * s * w;
            }
        }
        const double shift = weight > 0.0 ? moment / weight : 0.0;
        middle.push_back({p.x + shift * nx, p.y + shift * ny});
    }
    return middle;
}

} // namespace

TraceResult traceDarkLineWithReason(const GreyPicture& picture, LinePoint from, LinePoint to,
                                    int threshold) {
    TraceResult result;
    result.reason = pictureProblem(picture, threshold);
    if (!result.reason.empty()) {
        return result;
    }
    if (!onPicture(picture, from) || !onPicture(picture, to)) {
        result.reason = translated(kPointOffPicture);
        return result;
    }
    const DarkPixels pixels(picture, threshold);
    const std::optional<std::uint32_t> start = pixels.nearestDark(from);
    if (!start) {
        result.reason = translated(kNoLineAtStart);
        return result;
    }
    const std::optional<std::uint32_t> goal = pixels.nearestDark(to);
    if (!goal) {
        result.reason = translated(kNoLineAtEnd);
        return result;
    }
    if (*start == *goal) {
        result.reason = translated(kEndsTooClose);
        return result;
    }
    const std::vector<float> edge = edgeDistances(pixels);
    const std::vector<std::uint32_t> path = cheapestPath(pixels, edge, *start, *goal);
    if (path.empty()) {
        result.reason = translated(kLineBroken);
        return result;
    }
    result.line = TracedLine{centred(pixels, path, edge), false};
    return result;
}

} // namespace ravnalo

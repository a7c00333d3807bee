// The middle of a drawn dark line: its pixels found, thinned and followed from end to end,
// then centred across the line.

#include "core/geometry/dark_line_trace.h"
#include "core/geometry/drawn_line.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ravnalo {

namespace {

// How far below the threshold the grey level lies at a point between pixel centres
// (bilinear over the line's own pixels, everything else light).
double darkness(const DarkComponent& c, int threshold, double x, double y) {
    // Floor, not a cast alone, keeps fx and fy in 0 to 1 for negative coordinates too: x = -0.25
    // gives x0 = -1 and fx = 0.75, where truncation would give 0 and -0.25.
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const double fx = x - x0;
    const double fy = y - y0;
    const auto at = [&](int px, int py) { return static_cast<double>(c.greyAt(px, py)); };
    const double level = (1 - fy) * ((1 - fx) * at(x0, y0) + fx * at(x0 + 1, y0)) +
                         fy * ((1 - fx) * at(x0, y0 + 1) + fx * at(x0 + 1, y0 + 1));
    // Clamped so that light counts as nothing rather than as negative weight. With threshold 128,
    // the point midway between a pixel of level 0 and a light one reads 127.5, and 128 - 0.5 -
    // 127.5 = 0: the darkness ends just there.
    return std::max(0.0, threshold - 0.5 - level);
}

// Each pixel of the trail moved across the line (square to the trail through its
// neighbours three points on) to the centre of the darkness it lies in, interpolated
// between pixels: the pixel steps give way to the line's middle. A junction's middle stays.
// Averaging neighbours as well would cut the line's corners.
std::vector<LinePoint> centred(const DrawnLine& line, const SkeletonTrail& trail, int threshold) {
    constexpr std::ptrdiff_t kTangentReach = 3;
    constexpr double kSample = 0.25;
    const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(trail.points.size());
    const auto point = [&](std::ptrdiff_t k) {
        if (trail.closed) {
            // C++ keeps the sign of the dividend in a remainder, so n is added before the second
            // one: with n = 10, k = -2 becomes -2, then 8, then 8.
            return trail.points[static_cast<std::size_t>(((k % n) + n) % n)];
        }
        // An open trail repeats its end point beyond its ends, so the tangent there is taken from
        // the inner side only.
        return trail.points[static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(k, 0, n - 1))];
    };
    std::vector<LinePoint> middle;
    middle.reserve(trail.points.size());
    for (std::ptrdiff_t k = 0; k < n; ++k) {
        const LinePoint p = point(k);
        const std::uint32_t pixel = trail.pixel[static_cast<std::size_t>(k)];
        const LinePoint before = point(k - kTangentReach);
        const LinePoint after = point(k + kTangentReach);
        const double tx = after.x - before.x;
        const double ty = after.y - before.y;
        const double length = std::hypot(tx, ty);
        // With no tangent there is no normal to divide out, and kNoPixel would index far past the
        // distances; such a point is kept as it is, so the result has one point for each of the
        // trail.
        if (length == 0.0 || pixel == kNoPixel) {
            middle.push_back(p);
            continue;
        }
        const double nx = -ty / length;
        const double ny = tx / length;
        // The darkness along the normal, out each way to where the line ends.
        const double reach = std::min(line.distances[pixel] / 3.0 + 2.0, 16.0);
        // The sample at the point itself is counted once, here; at offset 0 it adds nothing to the
        // moment.
        double weight = darkness(line.component, threshold, p.x, p.y);
        double moment = 0.0;
        for (const double sign : {-1.0, 1.0}) {
            for (double s = kSample; s <= reach; s += kSample) {
                const double w =
                    darkness(line.component, threshold, p.x + sign * s * nx, p.y + sign * s * ny);
                // Stopping at the first light sample keeps a neighbouring stroke beyond a gap from
                // pulling the centre towards itself.
                if (w <= 0.0) {
                    break;
                }
                weight += w;
                moment += sign * s * w;
            }
        }
        // The centroid of the darkness along the normal. Equal weights at -0.25, 0, 0.25 and 0.5
        // give 0.5 / 4 = 0.125 of a pixel towards the positive side.
        const double shift = weight > 0.0 ? moment / weight : 0.0;
        middle.push_back({p.x + shift * nx, p.y + shift * ny});
    }
    return middle;
}

// The share of the line's pixels within half its width and a pixel and a half of the trace
// (its polyline, every half pixel along it).
double coverageOf(const DrawnLine& line, const std::vector<LinePoint>& trace, bool closed) {
    const DarkComponent& c = line.component;
    // Guards the division by the component's size, and front() and size() - 1 on an empty trace.
    if (c.size() == 0 || trace.empty()) {
        return 0.0;
    }
    const double reach = line.width / 2.0 + 1.5;
    const int r = static_cast<int>(std::ceil(reach));
    // One flag for each pixel of the component: the discs overlap heavily, and a pixel counted
    // twice could take the share above 1.
    std::vector<std::uint8_t> near(c.size(), 0);
    std::size_t count = 0;
    int lastX = std::numeric_limits<int>::min();
    int lastY = 0;
    const auto mark = [&](LinePoint p) {
        const int cx = static_cast<int>(std::lround(p.x));
        const int cy = static_cast<int>(std::lround(p.y));
        if (cx == lastX && cy == lastY) {
            return; // the disc about the same pixel's middle, near enough
        }
        lastX = cx;
        lastY = cy;
        for (int dy = -r; dy <= r; ++dy) {
            for (int dx = -r; dx <= r; ++dx) {
                if (std::hypot(dx, dy) > reach) {
                    continue;
                }
                const std::uint32_t i = c.find(cx + dx, cy + dy);
                if (i != kNoPixel && near[i] == 0) {
                    near[i] = 1;
                    ++count;
                }
            }
        }
    };
    // A closed trace has one more segment, from its last point back to its first, which the
    // remainder below wraps to.
    const std::size_t segments = closed ? trace.size() : trace.size() - 1;
    mark(trace.front());
    for (std::size_t k = 0; k < segments; ++k) {
        const LinePoint a = trace[k];
        const LinePoint b = trace[(k + 1) % trace.size()];
        // A segment 1.2 pixels long gives ceil(2.4) = 3 steps of 0.4. At least one step keeps
        // coincident points from dividing by zero.
        const int steps = std::max(1, static_cast<int>(std::ceil(2.0 * distance(a, b))));
        for (int s = 1; s <= steps; ++s) {
            mark(along(a, b, static_cast<double>(s) / steps));
        }
    }
    return static_cast<double>(count) / static_cast<double>(c.size());
}

} // namespace

DrawnLine measureDrawnLine(DarkComponent component) {
    // The parameter is moved from here, so everything after must read the component through line.
    DrawnLine line{std::move(component), {}, {}, 1.0, false};
    const DarkComponent& c = line.component;
    line.distances = edgeDistances(c);
    line.kept = thinned(c);
    // The width across the line: its pixels over the length of its middle.
    const double length = skeletonLength(c, line.kept);
    // 300 pixels over a middle 100 long make a width of 3. A middle without length counts as width
    // 1.
    line.width = length > 0.0 ? std::max(1.0, static_cast<double>(c.size()) / length) : 1.0;
    if (!line.distances.empty()) {
        // A copy, because nth_element reorders its range while line.distances must stay indexed by
        // pixel.
        std::vector<std::uint16_t> depths = line.distances;
        const auto tenth = depths.begin() + static_cast<std::ptrdiff_t>(depths.size() * 9 / 10);
        std::nth_element(depths.begin(), tenth, depths.end());
        // About a tenth of the pixels lie at least this deep: of 100, the one at sorted index 90.
        // Judging by that rather than by the deepest lets a line have a few thick spots, such as a
        // blot, without counting as an area.
        line.area = *tenth / 3.0 > kAreaDepth;
    }
    return line;
}

TraceResult followDrawnLine(const DrawnLine& line, const TrailEnds& ends, int threshold) {
    TraceResult result;
    result.linePixels = line.component.size();
    const TrailResult trail =
        trailThrough(line.component, line.kept, line.distances, line.width, ends);
    switch (trail.fault) {
    case TrailFault::None:
        break;
    case TrailFault::SameEnds:
        result.reason = translated(kEndsTooClose);
        return result;
    case TrailFault::NotJoined:
        result.reason = translated(kLineBroken);
        return result;
    case TrailFault::TooManyJunctions:
        result.reason = translated(kMeshNotLine);
        return result;
    }
    LineSource source;
    source.drawnWidth = line.width;
    source.deadEnds = trail.trail->deadEnds;
    source.twice = trail.trail->twice;
    std::vector<LinePoint> middle = centred(line, *trail.trail, threshold);
    // Measured before the next statement moves the points away.
    source.coverage = coverageOf(line, middle, trail.trail->closed);
    result.line = TracedLine{std::move(middle), trail.trail->closed, source};
    return result;
}

std::optional<PixelAt> nearestDark(GreyTiles& tiles, LinePoint p, double reach, int threshold) {
    // Written as a negated comparison so that a NaN reach is refused along with negative ones.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !(reach >= 0.0)) {
        return std::nullopt;
    }
    const int cx = static_cast<int>(std::lround(p.x));
    const int cy = static_cast<int>(std::lround(p.y));
    // The cap keeps a huge or infinite reach within what an int can hold.
    const int r = static_cast<int>(std::ceil(std::min(reach, 1e6)));
    double best = std::numeric_limits<double>::infinity();
    std::optional<PixelAt> found;
    for (int y = std::max(cy - r, 0); y <= std::min(cy + r, tiles.height() - 1); ++y) {
        for (int x = std::max(cx - r, 0); x <= std::min(cx + r, tiles.width() - 1); ++x) {
            const double d = std::hypot(x - p.x, y - p.y);
            // The grey level is read last, only for pixels that would improve on the best. The
            // strict comparison keeps the first of equally near pixels in row order.
            if (d <= reach && d < best && isDark(tiles.grey(x, y), threshold)) {
                best = d;
                found = PixelAt{x, y};
            }
        }
    }
    return found;
}

// An empty string means the fill can be used, which the caller tests for. Failed covers both an
// unreadable picture and a cancel, and readFailed tells them apart.
std::string fillProblem(DarkComponent::End end, bool readFailed) {
    switch (end) {
    case DarkComponent::End::Whole:
    case DarkComponent::End::Area:
        return {};
    case DarkComponent::End::TooLarge:
        return translated(kLineTooLarge);
    case DarkComponent::End::Failed:
        break;
    }
    return readFailed ? translated(kPictureUnreadable) : translated(kTraceCancelled);
}

TraceResult traceDarkLineOnTiles(GreyTiles& tiles, LinePoint from, LinePoint to,
                                 const TraceOptions& options) {
    TraceResult result;
    if (!onPicture(tiles.width(), tiles.height(), from) ||
        !onPicture(tiles.width(), tiles.height(), to)) {
        result.reason = translated(kPointOffPicture);
        return result;
    }
    const std::optional<PixelAt> start = nearestDark(tiles, from, options.snap, options.threshold);
    if (!start) {
        // Finding nothing dark may only mean that tiles could not be read, so that is asked before
        // the line is called absent.
        result.reason =
            tiles.failed() ? translated(kPictureUnreadable) : translated(kNoLineAtStart);
        return result;
    }
    const std::optional<PixelAt> goal = nearestDark(tiles, to, options.snap, options.threshold);
    if (!goal) {
        result.reason = tiles.failed() ? translated(kPictureUnreadable) : translated(kNoLineAtEnd);
        return result;
    }
    if (start->x == goal->x && start->y == goal->y) {
        result.reason = translated(kEndsTooClose);
        return result;
    }
    // The fill is not stopped early for an area: line.area decides that below, from the depths of
    // the whole component.
    DarkComponent pixels = DarkComponent::fill(tiles, start->x, start->y, options.threshold,
                                               kMaxLinePixels, false, options.watch);
    result.reason = fillProblem(pixels.end(), tiles.failed());
    if (!result.reason.empty()) {
        return result;
    }
    const std::uint32_t goalPixel = pixels.find(goal->x, goal->y);
    // The fill holds everything dark joined to the start, so a goal outside it is separated by
    // light pixels.
    if (goalPixel == kNoPixel) {
        result.reason = translated(kLineBroken);
        return result;
    }
    // Both indices are looked up before pixels is moved into the measurement. They stay valid
    // afterwards because they number the same component's pixels.
    const std::uint32_t startPixel = pixels.find(start->x, start->y);
    // From here on the component's own grey levels are enough, and the picture is not read again.
    tiles.release();
    const DrawnLine line = measureDrawnLine(std::move(pixels));
    if (line.area) {
        result.reason = translated(kNotALine);
        return result;
    }
    return followDrawnLine(line, {startPixel, goalPixel, options.snap}, options.threshold);
}

TraceResult traceDarkLineWithReason(const GreyPicture& picture, LinePoint from, LinePoint to,
                                    int threshold) {
    TraceResult result;
    result.reason = pictureProblem(picture, threshold);
    if (!result.reason.empty()) {
        return result;
    }
    PictureTiles reader(picture);
    GreyTiles tiles(reader, std::numeric_limits<std::size_t>::max());
    // Only the threshold is set; the snap distance and the watch keep their defaults.
    TraceOptions options;
    options.threshold = threshold;
    return traceDarkLineOnTiles(tiles, from, to, options);
}

} // namespace ravnalo

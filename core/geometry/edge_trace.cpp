// The edge of a dark area by marching squares over the cells between pixel centres, read
// a tile at a time; a line too thin to have an edge is traced as the line it is.

#include "core/geometry/edge_trace.h"
#include "core/geometry/drawn_line.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace ravnalo {

namespace {

// A cell's sides, clockwise from the top.
enum Side { Top, Right, Bottom, Left };

class EdgeGrid {
public:
    EdgeGrid(GreyTiles& tiles, int threshold)
        : tiles_(tiles), threshold_(threshold), level_(threshold - 0.5), cellsX_(tiles.width() - 1),
          cellsY_(tiles.height() - 1) {}

    int cellsX() const { return cellsX_; }
    int cellsY() const { return cellsY_; }

    // Corners dark, as bits: top-left 8, top-right 4, bottom-right 2, bottom-left 1.
    int pattern(int cx, int cy) {
        return (dark(cx, cy) ? 8 : 0) | (dark(cx + 1, cy) ? 4 : 0) |
               (dark(cx + 1, cy + 1) ? 2 : 0) | (dark(cx, cy + 1) ? 1 : 0);
    }

    // The side the boundary leaves by when it enters the cell by `side`; -1 when it
    // does not cross that side. Where only opposite corners are dark, the cell's mean
    // grey level tells whether the dark corners meet through it.
    int partner(int cx, int cy, int side) {
        const int bits = pattern(cx, cy);
        if (bits == 5 || bits == 10) {
            const double mean =
                (grey(cx, cy) + grey(cx + 1, cy) + grey(cx + 1, cy + 1) + grey(cx, cy + 1)) / 4.0;
            // Pairs (top, right) and (bottom, left), or (top, left) and (right, bottom).
            const bool cornersCutTopRight = (bits == 10) == (mean < level_);
            static constexpr std::array<int, 4> topRight = {Right, Top, Left, Bottom};
            static constexpr std::array<int, 4> topLeft = {Left, Bottom, Right, Top};
            return (cornersCutTopRight ? topRight : topLeft)[static_cast<std::size_t>(side)];
        }
        if (!crossed(cx, cy, side)) {
            return -1;
        }
        for (int other = Top; other <= Left; ++other) {
            if (other != side && crossed(cx, cy, other)) {
                return other;
            }
        }
        return -1;
    }

    bool crossed(int cx, int cy, int side) {
        const auto [a, b] = corners(cx, cy, side);
        return dark(a[0], a[1]) != dark(b[0], b[1]);
    }

    // Where the interpolated grey level crosses the threshold on a crossed side.
    LinePoint crossing(int cx, int cy, int side) {
        const auto [a, b] = corners(cx, cy, side);
        const double ga = grey(a[0], a[1]);
        const double gb = grey(b[0], b[1]);
        const double t = std::clamp((level_ - ga) / (gb - ga), 0.0, 1.0);
        return {a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])};
    }

    // The one number of a side shared by the two cells it divides.
    std::size_t sideId(int cx, int cy, int side) const {
        const std::size_t w = static_cast<std::size_t>(tiles_.width());
        const std::size_t horizontal = static_cast<std::size_t>(tiles_.height()) * w;
        switch (side) {
        case Top:
            return static_cast<std::size_t>(cy) * w + static_cast<std::size_t>(cx);
        case Bottom:
            return static_cast<std::size_t>(cy + 1) * w + static_cast<std::size_t>(cx);
        case Left:
            return horizontal + static_cast<std::size_t>(cy) * w + static_cast<std::size_t>(cx);
        default:
            return horizontal + static_cast<std::size_t>(cy) * w + static_cast<std::size_t>(cx + 1);
        }
    }

private:
    using Corner = std::array<int, 2>;

    std::array<Corner, 2> corners(int cx, int cy, int side) const {
        switch (side) {
        case Top:
            return {Corner{cx, cy}, Corner{cx + 1, cy}};
        case Right:
            return {Corner{cx + 1, cy}, Corner{cx + 1, cy + 1}};
        case Bottom:
            return {Corner{cx, cy + 1}, Corner{cx + 1, cy + 1}};
        default:
            return {Corner{cx, cy}, Corner{cx, cy + 1}};
        }
    }

public:
    double grey(int x, int y) { return tiles_.grey(x, y); }
    bool dark(int x, int y) { return isDark(tiles_.grey(x, y), threshold_); }

private:
    GreyTiles& tiles_;
    int threshold_;
    double level_;
    int cellsX_;
    int cellsY_;
};

struct CellSide {
    int cx;
    int cy;
    int side;
};

// The boundary's piece nearest to p within reach: a cell and the two sides it joins there.
std::optional<std::array<CellSide, 2>> nearestPiece(EdgeGrid& grid, LinePoint p, double reach) {
    double best = reach;
    std::optional<std::array<CellSide, 2>> piece;
    const double r = std::min(reach, 4e9);
    const int top = static_cast<int>(std::max(0.0, std::floor(p.y - r - 1)));
    const int bottom = static_cast<int>(std::min<double>(grid.cellsY(), std::ceil(p.y + r + 1)));
    const int left = static_cast<int>(std::max(0.0, std::floor(p.x - r - 1)));
    const int right = static_cast<int>(std::min<double>(grid.cellsX(), std::ceil(p.x + r + 1)));
    for (int cy = top; cy < bottom; ++cy) {
        if (std::fabs(cy + 0.5 - p.y) - 0.5 > best) {
            continue; // the whole row of cells lies further off than the best so far
        }
        for (int cx = left; cx < right; ++cx) {
            if (std::fabs(cx + 0.5 - p.x) - 0.5 > best) {
                continue;
            }
            const int bits = grid.pattern(cx, cy);
            if (bits == 0 || bits == 15) {
                continue;
            }
            for (int side = Top; side <= Left; ++side) {
                const int other = grid.partner(cx, cy, side);
                if (other > side) {
                    const double d = distanceToSegment(p, grid.crossing(cx, cy, side),
                                                       grid.crossing(cx, cy, other));
                    if (d < best || (!piece && d <= best)) {
                        best = d;
                        piece = std::array<CellSide, 2>{CellSide{cx, cy, side},
                                                        CellSide{cx, cy, other}};
                    }
                }
            }
        }
    }
    return piece;
}

// The cell across a side, entered by the opposite side; none off the grid.
std::optional<CellSide> across(EdgeGrid& grid, CellSide from) {
    static constexpr std::array<int, 4> dx = {0, 1, 0, -1};
    static constexpr std::array<int, 4> dy = {-1, 0, 1, 0};
    const int cx = from.cx + dx[static_cast<std::size_t>(from.side)];
    const int cy = from.cy + dy[static_cast<std::size_t>(from.side)];
    if (cx < 0 || cy < 0 || cx >= grid.cellsX() || cy >= grid.cellsY()) {
        return std::nullopt;
    }
    return CellSide{cx, cy, (from.side + 2) % 4};
}

enum class Followed { Closed, Border, TooLong, Failed };

// Follows the boundary out of `exit` until it comes back to the side `stop` or leaves the
// grid, appending each crossing, `most` at the most.
Followed follow(EdgeGrid& grid, CellSide exit, std::size_t stop, std::vector<LinePoint>& points,
                std::size_t most, GreyTiles& tiles, const TraceWatch* watch) {
    // Each side is crossed once on one boundary: this bounds any walk too.
    const std::size_t sides = 2 * static_cast<std::size_t>(grid.cellsX() + 1) *
                              static_cast<std::size_t>(grid.cellsY() + 1);
    for (std::size_t step = 0; step < sides; ++step) {
        const std::optional<CellSide> entry = across(grid, exit);
        if (!entry) {
            return Followed::Border;
        }
        const int leave = grid.partner(entry->cx, entry->cy, entry->side);
        if (leave < 0) {
            return Followed::Border; // cannot happen: a crossed side is crossed from both cells
        }
        exit = CellSide{entry->cx, entry->cy, leave};
        if (grid.sideId(exit.cx, exit.cy, exit.side) == stop) {
            return Followed::Closed;
        }
        if (points.size() >= most) {
            return Followed::TooLong;
        }
        points.push_back(grid.crossing(exit.cx, exit.cy, exit.side));
        if ((step & 65535) == 65535) {
            if (tiles.failed() || (watch && watch->cancelled && watch->cancelled())) {
                return Followed::Failed;
            }
            if (watch && watch->progress) {
                watch->progress(points.size());
            }
        }
    }
    return Followed::Border;
}

} // namespace

TraceResult traceEdgeOnTiles(GreyTiles& tiles, LinePoint near, const TraceOptions& options) {
    TraceResult result;
    if (!onPicture(tiles.width(), tiles.height(), near)) {
        result.reason = translated(kPointOffPicture);
        return result;
    }
    if (tiles.width() < 2 || tiles.height() < 2) {
        result.reason = translated(kPictureTooSmall);
        return result;
    }
    EdgeGrid grid(tiles, options.threshold);
    const std::optional<std::array<CellSide, 2>> piece =
        nearestPiece(grid, near, options.edgeReach);
    if (tiles.failed()) {
        result.reason = translated(kPictureUnreadable);
        return result;
    }
    if (!piece) {
        // Over the whole picture: dark and light only along a one-pixel border.
        const bool everywhere = options.edgeReach >= std::max(tiles.width(), tiles.height()) * 2.0;
        result.reason = everywhere ? translated(kPictureTooSmall) : translated(kNoEdgeNear);
        return result;
    }
    const auto [first, second] = *piece;
    bool edgeOfLine = false;
    // The dark pixel of the piece's cell nearest the click: is it part of a drawn line?
    std::optional<PixelAt> dark;
    double nearest = std::numeric_limits<double>::infinity();
    for (const auto& [dx, dy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
        const int x = first.cx + dx;
        const int y = first.cy + dy;
        const double d = std::hypot(x - near.x, y - near.y);
        if (grid.dark(x, y) && d < nearest) {
            nearest = d;
            dark = PixelAt{x, y};
        }
    }
    if (dark) {
        DarkComponent pixels = DarkComponent::fill(tiles, dark->x, dark->y, options.threshold,
                                                   kMaxLinePixels, true, options.watch);
        if (pixels.end() == DarkComponent::End::Failed) {
            result.reason = fillProblem(pixels.end(), tiles.failed());
            return result;
        }
        if (pixels.end() == DarkComponent::End::Whole) {
            const std::uint32_t clicked = pixels.find(dark->x, dark->y);
            const DrawnLine line = measureDrawnLine(std::move(pixels));
            if (!line.area && line.width <= kThinLine && line.component.size() >= kLeastLine) {
                tiles.release();
                TraceResult traced = followDrawnLine(line, {clicked, kNoPixel}, options.threshold);
                if (traced.line) {
                    traced.line->source.tracedAsLine = true;
                    return traced;
                }
            }
            edgeOfLine = !line.area;
        }
    }
    const std::size_t firstId = grid.sideId(first.cx, first.cy, first.side);
    std::vector<LinePoint> ahead = {grid.crossing(first.cx, first.cy, first.side),
                                    grid.crossing(second.cx, second.cy, second.side)};
    TracedLine line;
    Followed followed = follow(grid, second, firstId, ahead, kMaxEdgePoints, tiles, options.watch);
    line.closed = followed == Followed::Closed;
    if (followed == Followed::Border) {
        // Open: the other way from the first side to the border, put before the rest.
        std::vector<LinePoint> back;
        followed =
            follow(grid, first, std::numeric_limits<std::size_t>::max(), back,
                   kMaxEdgePoints - std::min(kMaxEdgePoints, ahead.size()), tiles, options.watch);
        line.points.assign(back.rbegin(), back.rend());
        line.points.insert(line.points.end(), ahead.begin(), ahead.end());
    } else {
        line.points = std::move(ahead);
    }
    if (followed == Followed::TooLong) {
        result.reason = translated(kEdgeTooLong);
        return result;
    }
    if (followed == Followed::Failed || tiles.failed()) {
        result.reason =
            tiles.failed() ? translated(kPictureUnreadable) : translated(kTraceCancelled);
        return result;
    }
    line.source.edgeOfLine = edgeOfLine;
    result.line = std::move(line);
    return result;
}

TraceResult traceEdgeWithReason(const GreyPicture& picture, LinePoint near, int threshold) {
    TraceResult result;
    result.reason = pictureProblem(picture, threshold);
    if (!result.reason.empty()) {
        return result;
    }
    if (!onPicture(picture, near)) {
        result.reason = translated(kPointOffPicture);
        return result;
    }
    const std::size_t count = pixelCount(picture);
    if (std::all_of(picture.grey.begin(), picture.grey.begin() + count,
                    [&](std::uint8_t grey) { return isDark(grey, threshold); })) {
        result.reason = translated(kNoLightPixels);
        return result;
    }
    PictureTiles reader(picture);
    GreyTiles tiles(reader, std::numeric_limits<std::size_t>::max());
    TraceOptions options;
    options.threshold = threshold;
    return traceEdgeOnTiles(tiles, near, options);
}

} // namespace ravnalo

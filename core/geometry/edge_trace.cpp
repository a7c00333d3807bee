// The edge of a dark area by marching squares over the cells between pixel centres.

#include "core/geometry/edge_trace.h"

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
    EdgeGrid(const GreyPicture& picture, int threshold)
        : picture_(picture), threshold_(threshold), level_(threshold - 0.5),
          cellsX_(picture.width - 1), cellsY_(picture.height - 1) {}

    int cellsX() const { return cellsX_; }
    int cellsY() const { return cellsY_; }

    // Corners dark, as bits: top-left 8, top-right 4, bottom-right 2, bottom-left 1.
    int pattern(int cx, int cy) const {
        return (dark(cx, cy) ? 8 : 0) | (dark(cx + 1, cy) ? 4 : 0) |
               (dark(cx + 1, cy + 1) ? 2 : 0) | (dark(cx, cy + 1) ? 1 : 0);
    }

    // The side the boundary leaves by when it enters the cell by `side`; -1 when it
    // does not cross that side. Where only opposite corners are dark, the cell's mean
    // grey level tells whether the dark corners meet through it.
    int partner(int cx, int cy, int side) const {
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

    bool crossed(int cx, int cy, int side) const {
        const auto [a, b] = corners(cx, cy, side);
        return dark(a[0], a[1]) != dark(b[0], b[1]);
    }

    // Where the interpolated grey level crosses the threshold on a crossed side.
    LinePoint crossing(int cx, int cy, int side) const {
        const auto [a, b] = corners(cx, cy, side);
        const double ga = grey(a[0], a[1]);
        const double gb = grey(b[0], b[1]);
        const double t = std::clamp((level_ - ga) / (gb - ga), 0.0, 1.0);
        return {a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1])};
    }

    // The one number of a side shared by the two cells it divides.
    std::size_t sideId(int cx, int cy, int side) const {
        const std::size_t w = static_cast<std::size_t>(picture_.width);
        const std::size_t horizontal = static_cast<std::size_t>(picture_.height) * w;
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

    double grey(int x, int y) const {
        return picture_
            .grey[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture_.width) +
                  static_cast<std::size_t>(x)];
    }
    bool dark(int x, int y) const {
        return isDark(static_cast<std::uint8_t>(grey(x, y)), threshold_);
    }

    const GreyPicture& picture_;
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

// The boundary's piece nearest to p: a cell and the two sides it joins there.
std::optional<std::array<CellSide, 2>> nearestPiece(const EdgeGrid& grid, LinePoint p) {
    double best = std::numeric_limits<double>::infinity();
    std::optional<std::array<CellSide, 2>> piece;
    for (int cy = 0; cy < grid.cellsY(); ++cy) {
        if (std::fabs(cy + 0.5 - p.y) - 0.5 > best) {
            continue; // the whole row of cells lies further off than the best so far
        }
        for (int cx = 0; cx < grid.cellsX(); ++cx) {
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
                    if (d < best) {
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
std::optional<CellSide> across(const EdgeGrid& grid, CellSide from) {
    static constexpr std::array<int, 4> dx = {0, 1, 0, -1};
    static constexpr std::array<int, 4> dy = {-1, 0, 1, 0};
    const int cx = from.cx + dx[static_cast<std::size_t>(from.side)];
    const int cy = from.cy + dy[static_cast<std::size_t>(from.side)];
    if (cx < 0 || cy < 0 || cx >= grid.cellsX() || cy >= grid.cellsY()) {
        return std::nullopt;
    }
    return CellSide{cx, cy, (from.side + 2) % 4};
}

// Follows the boundary out of `exit` until it comes back to the side `stop` (true) or
// leaves the grid (false), appending each crossing.
bool follow(const EdgeGrid& grid, CellSide exit, std::size_t stop, std::vector<LinePoint>& points) {
    // Each side is crossed once on one boundary: this bounds any walk.
    const std::size_t most = 2 * static_cast<std::size_t>(grid.cellsX() + 1) *
                             static_cast<std::size_t>(grid.cellsY() + 1);
    for (std::size_t step = 0; step < most; ++step) {
        const std::optional<CellSide> entry = across(grid, exit);
        if (!entry) {
            return false;
        }
        const int leave = grid.partner(entry->cx, entry->cy, entry->side);
        if (leave < 0) {
            return false; // cannot happen: a crossed side is crossed from both cells
        }
        exit = CellSide{entry->cx, entry->cy, leave};
        if (grid.sideId(exit.cx, exit.cy, exit.side) == stop) {
            return true;
        }
        points.push_back(grid.crossing(exit.cx, exit.cy, exit.side));
    }
    return false;
}

} // namespace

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
    if (picture.width < 2 || picture.height < 2) {
        result.reason = translated(kPictureTooSmall);
        return result;
    }
    const EdgeGrid grid(picture, threshold);
    const std::optional<std::array<CellSide, 2>> piece = nearestPiece(grid, near);
    if (!piece) {
        result.reason =
            translated(kPictureTooSmall); // dark and light only along a one-pixel border
        return result;
    }
    const auto [first, second] = *piece;
    const std::size_t firstId = grid.sideId(first.cx, first.cy, first.side);
    std::vector<LinePoint> ahead = {grid.crossing(first.cx, first.cy, first.side),
                                    grid.crossing(second.cx, second.cy, second.side)};
    TracedLine line;
    line.closed = follow(grid, second, firstId, ahead);
    if (line.closed) {
        line.points = std::move(ahead);
    } else {
        // Open: the other way from the first side to the border, put before the rest.
        std::vector<LinePoint> back;
        follow(grid, first, std::numeric_limits<std::size_t>::max(), back);
        line.points.assign(back.rbegin(), back.rend());
        line.points.insert(line.points.end(), ahead.begin(), ahead.end());
    }
    result.line = std::move(line);
    return result;
}

} // namespace ravnalo

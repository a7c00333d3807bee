#pragma once
// The dark pixels 8-connected to a seed, found by filling outwards from it over a picture
// read a tile at a time: the pixels of a drawn line (or of a dark area, up to a bound),
// held sparsely so that a line across a large scan costs memory in its own pixels only.

#include "core/geometry/grey_tiles.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace ravnalo {

inline constexpr std::uint32_t kNoPixel = std::numeric_limits<std::uint32_t>::max();

struct PixelAt {
    int x;
    int y;
};

class DarkComponent {
public:
    enum class End {
        Whole,    // every dark pixel connected to the seed
        TooLarge, // stopped at the bound on pixels
        Area,     // stopped early: most pixels so far lie inside darkness, not on a line
        Failed,   // the picture could not be read, or the fill was cancelled
    };

    // Fills from (x, y), which must be dark. With stopAtArea, the fill ends early once it
    // is plainly an area rather than a line (past 4096 pixels, three quarters of them with
    // all eight neighbours dark).
    static DarkComponent fill(GreyTiles& tiles, int x, int y, int threshold, std::size_t most,
                              bool stopAtArea, const TraceWatch* watch);

    End end() const { return end_; }
    std::size_t size() const { return pixels_.size(); }
    PixelAt pixel(std::uint32_t i) const { return pixels_[i]; }
    std::uint8_t grey(std::uint32_t i) const { return grey_[i]; }
    // The pixel's index, or kNoPixel when it is not one of the component's.
    std::uint32_t find(int x, int y) const;
    // The grey level at any pixel as the component sees it: its own pixels' levels, and
    // light (255) everywhere else.
    std::uint8_t greyAt(int x, int y) const {
        const std::uint32_t i = find(x, y);
        return i == kNoPixel ? 255 : grey_[i];
    }
    // Bytes held, for the bound on a trace's memory.
    std::size_t bytes() const;

private:
    static constexpr int kBlockShift = 3; // blocks of 8 x 8 pixels: a thin line fills a few of each
    static constexpr int kBlock = 1 << kBlockShift;

    std::uint32_t add(int x, int y, std::uint8_t grey);
    std::uint32_t blockOf(int bx, int by) const;
    std::uint32_t makeBlock(int bx, int by);
    static std::uint64_t blockKey(int bx, int by) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(by)) << 32) |
               static_cast<std::uint32_t>(bx);
    }
    void growTable();

    End end_ = End::Whole;
    std::vector<PixelAt> pixels_;
    std::vector<std::uint8_t> grey_;
    // Each block's pixel indices; an open-addressed table from block keys to blocks.
    std::vector<std::uint32_t> blocks_;
    std::vector<std::uint64_t> keys_;
    std::vector<std::uint32_t> slots_;
    std::size_t blockCount_ = 0;
};

// Each pixel's distance to the nearest pixel outside the component, in thirds of a pixel
// (the 3-4 chamfer: 3 across an edge, 4 across a corner), so that a one-pixel line's
// pixels are 3 or 4.
std::vector<std::uint16_t> edgeDistances(const DarkComponent& component);

// The component thinned to lines one pixel wide through its middle, keeping its ends and
// its connections (Zhang and Suen's thinning): 1 for the pixels kept.
std::vector<std::uint8_t> thinned(const DarkComponent& component);

} // namespace ravnalo

/*
 * Gathers one connected patch of dark pixels from a tiled grey image, then derives its shape: how
 * deep each pixel lies and what is left after thinning. The fill spreads outwards from a start
 * pixel and numbers pixels in the order found; that number indexes the pixel list, the greys and
 * the results of edgeDistances and thinned. Positions are turned into numbers through a hash table
 * of square blocks, so memory follows the blocks touched and not the image's size. The two shape
 * functions only read the component and take a position without a number as outside.
 */
#include "core/geometry/dark_component.h"

#include "core/geometry/line_trace.h"

#include <algorithm>
#include <array>

namespace ravnalo {

namespace {

// Marks a free slot. No block may have this key, since growTable would drop its entry.
constexpr std::uint64_t kEmptyKey = std::numeric_limits<std::uint64_t>::max();

// The eight neighbours, clockwise from the one above (Zhang and Suen's P2 to P9).
constexpr std::array<int, 8> kDx = {0, 1, 1, 1, 0, -1, -1, -1};
// Even indices share an edge with the centre and odd ones only a corner. The step costs in
// edgeDistances and the run count in thinned depend on this order.
constexpr std::array<int, 8> kDy = {-1, -1, 0, 1, 1, 1, 0, -1};

// Folds the high bits of the key into the low ones, because the table picks a slot by the low bits
// alone.
std::size_t hashOf(std::uint64_t key) {
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdULL;
    key ^= key >> 33;
    return static_cast<std::size_t>(key);
}

} // namespace

std::uint32_t DarkComponent::blockOf(int bx, int by) const {
    if (slots_.empty()) {
        return kNoPixel;
    }
    const std::uint64_t key = blockKey(bx, by);
    const std::size_t mask = keys_.size() - 1;
    // Linear probing. The search ends because makeBlock keeps at least half the slots free, and
    // the mask works as a modulo because the capacity is a power of two.
    for (std::size_t i = hashOf(key) & mask;; i = (i + 1) & mask) {
        if (keys_[i] == key) {
            return slots_[i];
        }
        if (keys_[i] == kEmptyKey) {
            return kNoPixel;
        }
    }
}

// A slot depends on the capacity, so each key is placed anew. Block numbers stay the same, so
// blocks_ need not move.
void DarkComponent::growTable() {
    const std::size_t capacity = std::max<std::size_t>(64, keys_.size() * 2);
    std::vector<std::uint64_t> keys(capacity, kEmptyKey);
    std::vector<std::uint32_t> slots(capacity, kNoPixel);
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (keys_[i] != kEmptyKey) {
            std::size_t j = hashOf(keys_[i]) & (capacity - 1);
            while (keys[j] != kEmptyKey) {
                j = (j + 1) & (capacity - 1);
            }
            keys[j] = keys_[i];
            slots[j] = slots_[i];
        }
    }
    keys_ = std::move(keys);
    slots_ = std::move(slots);
}

std::uint32_t DarkComponent::makeBlock(int bx, int by) {
    // Keeps the table at most half full: 64 slots take 32 blocks, and the 33rd gives 66 > 64 and
    // doubles the table.
    if (2 * (blockCount_ + 1) > keys_.size()) {
        growTable();
    }
    const std::uint64_t key = blockKey(bx, by);
    const std::size_t mask = keys_.size() - 1;
    std::size_t i = hashOf(key) & mask;
    // Looks for a free slot without comparing keys, so the caller must know that the block is
    // absent; add asks blockOf first.
    while (keys_[i] != kEmptyKey) {
        i = (i + 1) & mask;
    }
    keys_[i] = key;
    slots_[i] = static_cast<std::uint32_t>(blockCount_);
    ++blockCount_;
    // Block n owns the cells from n * kBlock * kBlock on. New cells start as kNoPixel, and growing
    // may move the storage.
    blocks_.resize(blockCount_ * kBlock * kBlock, kNoPixel);
    return slots_[i];
}

std::uint32_t DarkComponent::find(int x, int y) const {
    // Neighbours of a pixel in row or column 0 are asked for at -1, which must count as outside.
    if (x < 0 || y < 0) {
        return kNoPixel;
    }
    const std::uint32_t block = blockOf(x >> kBlockShift, y >> kBlockShift);
    if (block == kNoPixel) {
        return kNoPixel;
    }
    return blocks_[static_cast<std::size_t>(block) * kBlock * kBlock +
                   static_cast<std::size_t>((y & (kBlock - 1)) * kBlock + (x & (kBlock - 1)))];
}

// The pixel must not have a number yet: a second add would list it twice, with its cell naming
// only the later entry.
std::uint32_t DarkComponent::add(int x, int y, std::uint8_t grey) {
    std::uint32_t block = blockOf(x >> kBlockShift, y >> kBlockShift);
    if (block == kNoPixel) {
        block = makeBlock(x >> kBlockShift, y >> kBlockShift);
    }
    const auto index = static_cast<std::uint32_t>(pixels_.size());
    blocks_[static_cast<std::size_t>(block) * kBlock * kBlock +
            static_cast<std::size_t>((y & (kBlock - 1)) * kBlock + (x & (kBlock - 1)))] = index;
    pixels_.push_back({x, y});
    grey_.push_back(grey);
    return index;
}

std::size_t DarkComponent::bytes() const {
    return pixels_.capacity() * sizeof(PixelAt) + grey_.capacity() +
           blocks_.capacity() * sizeof(std::uint32_t) + keys_.capacity() * sizeof(std::uint64_t) +
           slots_.capacity() * sizeof(std::uint32_t);
}

// Breadth-first fill over eight neighbours. On TooLarge, Area or Failed the component keeps the
// pixels found so far, so the end state must be read before taking it for the entire patch. A
// start outside the image or not dark gives an empty component.
DarkComponent DarkComponent::fill(GreyTiles& tiles, int x, int y, int threshold, std::size_t most,
                                  bool stopAtArea, const TraceWatch* watch) {
    DarkComponent c;
    if (!tiles.inside(x, y) || !isDark(tiles.grey(x, y), threshold) || most == 0) {
        c.end_ = tiles.failed() ? End::Failed : End::Whole;
        return c;
    }
    c.add(x, y, tiles.grey(x, y));
    std::size_t interior = 0;
    // The pixel list is the queue: each is looked at once, in the order it was found.
    for (std::size_t next = 0; next < c.pixels_.size(); ++next) {
        // A copy, since add below may reallocate pixels_ and leave a reference dangling.
        const PixelAt p = c.pixels_[next];
        int darkAround = 0;
        for (int k = 0; k < 8; ++k) {
            const int nx = p.x + kDx[static_cast<std::size_t>(k)];
            const int ny = p.y + kDy[static_cast<std::size_t>(k)];
            if (!tiles.inside(nx, ny)) {
                continue;
            }
            const std::uint8_t g = tiles.grey(nx, ny);
            if (!isDark(g, threshold)) {
                continue;
            }
            ++darkAround;
            // Having a number doubles as the visited mark, so no pixel enters the queue twice.
            if (c.find(nx, ny) == kNoPixel) {
                // Tested before adding: a patch of exactly `most` pixels still ends as Whole.
                if (c.pixels_.size() >= most) {
                    c.end_ = End::TooLarge;
                    return c;
                }
                c.add(nx, ny, g);
            }
        }
        interior += darkAround == 8 ? 1 : 0;
        // Checked once per 4096 pixels to keep the callbacks cheap, so a smaller patch is never
        // judged an area.
        if ((next & 4095) == 4095) {
            if (tiles.failed() || (watch && watch->cancelled && watch->cancelled())) {
                c.end_ = End::Failed;
                return c;
            }
            if (watch && watch->progress) {
                watch->progress(c.pixels_.size());
            }
            // Stops when over three quarters of the pixels looked at have only dark neighbours: at
            // 4096 pixels, from 3073 on. A long strip 4 wide has about half its pixels interior
            // and goes on; one 9 wide has about 7 in 9 and stops.
            if (stopAtArea && 4 * interior > 3 * (next + 1)) {
                c.end_ = End::Area;
                return c;
            }
        }
    }
    // Catches a tile failure since the last periodic check, which could otherwise pass for a
    // complete patch.
    c.end_ = tiles.failed() ? End::Failed : End::Whole;
    return c;
}

// Distance to the outside in thirds of a pixel: 3 for a step across an edge, 4 across a corner.
// Across a long strip 5 wide the values run 3, 6, 9, 6, 3.
std::vector<std::uint16_t> edgeDistances(const DarkComponent& c) {
    constexpr std::uint16_t kFar = std::numeric_limits<std::uint16_t>::max();
    std::vector<std::uint16_t> d(c.size(), kFar);
    // A bucket per distance: the chamfer's steps are small whole numbers.
    std::vector<std::vector<std::uint32_t>> buckets(8);
    for (std::uint32_t i = 0; i < c.size(); ++i) {
        const PixelAt p = c.pixel(i);
        bool edgeOutside = false;
        bool cornerOutside = false;
        for (std::size_t k = 0; k < 8; ++k) {
            if (c.find(p.x + kDx[k], p.y + kDy[k]) == kNoPixel) {
                (k % 2 == 0 ? edgeOutside : cornerOutside) = true;
            }
        }
        if (edgeOutside || cornerOutside) {
            d[i] = edgeOutside ? 3 : 4;
            buckets[d[i]].push_back(i);
        }
    }
    // Levels are taken in rising order and a step adds at least 3, so a pixel's distance is final
    // when its level comes up, and nothing joins the bucket being read.
    for (std::size_t level = 0; level < buckets.size(); ++level) {
        // Taken by index: the vector of buckets may grow below.
        for (std::size_t n = 0; n < buckets[level].size(); ++n) {
            const std::uint32_t i = buckets[level][n];
            if (d[i] != level) {
                continue; // reached at less since
            }
            const PixelAt p = c.pixel(i);
            for (std::size_t k = 0; k < 8; ++k) {
                const std::uint32_t j = c.find(p.x + kDx[k], p.y + kDy[k]);
                if (j == kNoPixel) {
                    continue;
                }
                const std::size_t through = level + (k % 2 == 0 ? 3 : 4);
                // Distances that do not fit below kFar are not stored, so the cast cannot wrap.
                if (through < d[j] && through < kFar) {
                    d[j] = static_cast<std::uint16_t>(through);
                    if (buckets.size() <= through) {
                        buckets.resize(through + 1);
                    }
                    buckets[through].push_back(j);
                }
            }
        }
        // Swapping with an empty vector gives the memory back, which clear() would not.
        std::vector<std::uint32_t>().swap(buckets[level]);
    }
    return d;
}

// Peels the patch from its border in rounds of two steps (Zhang and Suen) until a round removes
// nothing. The result holds 1 for a pixel kept and 0 for one removed, by pixel number.
std::vector<std::uint8_t> thinned(const DarkComponent& c) {
    std::vector<std::uint8_t> kept(c.size(), 1);
    const auto on = [&](int x, int y) {
        const std::uint32_t j = c.find(x, y);
        return j != kNoPixel && kept[j] != 0;
    };
    struct Around {
        std::array<bool, 8> n;
        int count;
        int turns; // runs of neighbours kept, going round
    };
    const auto around = [&](std::uint32_t i) {
        const PixelAt p = c.pixel(i);
        Around a{};
        for (std::size_t k = 0; k < 8; ++k) {
            a.n[k] = on(p.x + kDx[k], p.y + kDy[k]);
            a.count += a.n[k] ? 1 : 0;
        }
        for (std::size_t k = 0; k < 8; ++k) {
            // Counts changes from off to on. One run means the neighbours stay joined without the
            // pixel; with only the pixels above and below kept there are two, and removal would
            // cut the line.
            a.turns += (!a.n[k] && a.n[(k + 1) % 8]) ? 1 : 0;
        }
        return a;
    };
    // Only pixels beside one taken away can go in a later round.
    std::vector<std::uint32_t> candidates(c.size());
    for (std::uint32_t i = 0; i < c.size(); ++i) {
        candidates[i] = i;
    }
    std::vector<std::uint8_t> queued(c.size(), 0);
    std::vector<std::uint32_t> chosen;
    std::vector<std::uint32_t> gone;
    while (!candidates.empty()) {
        gone.clear();
        for (int step = 0; step < 2; ++step) {
            chosen.clear();
            for (const std::uint32_t i : candidates) {
                if (kept[i] == 0) {
                    continue;
                }
                const Around a = around(i);
                const std::array<bool, 8>& n = a.n;
                // P2 P4 P6 and P4 P6 P8 in the first step, P2 P4 P8 and P2 P6 P8 in the second.
                const bool first = step == 0 ? !(n[0] && n[2] && n[4]) : !(n[0] && n[2] && n[6]);
                // Together the tests let the first step take pixels open to the right or below, or
                // both above and to the left; the second step mirrors this. Opposite sides are
                // thus peeled in turn.
                const bool second = step == 0 ? !(n[2] && n[4] && n[6]) : !(n[0] && n[4] && n[6]);
                // At least 2 neighbours spares the ends of a line, and at most 6 spares pixels
                // deep inside.
                if (a.count >= 2 && a.count <= 6 && a.turns == 1 && first && second) {
                    chosen.push_back(i);
                }
            }
            // Taken away one at a time, each only while it still joins what is around it
            // as before: all at once, a line two pixels wide could vanish.
            for (const std::uint32_t i : chosen) {
                // Counted afresh, as removals in this loop change the surroundings. In a lone 2 by
                // 2 square all four are chosen; once two are gone, the others have one neighbour
                // each and stay.
                const Around a = around(i);
                if (a.count >= 2 && a.turns == 1) {
                    kept[i] = 0;
                    gone.push_back(i);
                }
            }
        }
        std::vector<std::uint32_t> next;
        for (const std::uint32_t i : gone) {
            const PixelAt p = c.pixel(i);
            for (std::size_t k = 0; k < 8; ++k) {
                const std::uint32_t j = c.find(p.x + kDx[k], p.y + kDy[k]);
                // queued keeps a pixel beside several removed ones from being listed twice; its
                // flags are cleared below for the next round.
                if (j != kNoPixel && kept[j] != 0 && queued[j] == 0) {
                    queued[j] = 1;
                    next.push_back(j);
                }
            }
        }
        for (const std::uint32_t j : next) {
            queued[j] = 0;
        }
        candidates = std::move(next);
    }
    return kept;
}

} // namespace ravnalo

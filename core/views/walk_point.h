#pragma once
// A pixel of the picture area, in its pixels: what the walk captures and draws.

#include <cstdint>

namespace ravnalo {

// Origin at the area's top-left pixel, x to the right, y downwards.
struct WalkPoint {
    std::int16_t x;
    std::int16_t y;
    bool operator==(const WalkPoint&) const = default;
};

} // namespace ravnalo

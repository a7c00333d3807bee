#pragma once
// The drawing area inside Picture1's one-pixel border, in its pixels: what the walk's
// coordinates span and what a picture is read to fill. It opens at 638 x 478, never
// shrinks below that, and grows with the window.

#include <cstdint>

namespace ravnalo {

inline constexpr int kAreaWidth = 638;
inline constexpr int kAreaHeight = 478;

struct AreaSize {
    std::int32_t width = kAreaWidth;
    std::int32_t height = kAreaHeight;
    bool operator==(const AreaSize&) const = default;
};

} // namespace ravnalo

#pragma once
// The pixels saved from under the step marker, as colours 0x00BBGGRR.

#include <array>
#include <cstdint>

namespace ravnalo {

// Colour 0x00BBGGRR; this value stands for a pixel outside the picture area.
inline constexpr std::int32_t kNoPixel = -1;

// The pixels saved under the marker: [column offset][row offset], only the 3 x 3
// block 0..2 used; kNoPixel where nothing was saved, which is never painted back.
using Backdrop = std::array<std::array<std::int32_t, 4>, 4>;
inline constexpr Backdrop kNothingSaved = {{{kNoPixel, kNoPixel, kNoPixel, kNoPixel},
                                            {kNoPixel, kNoPixel, kNoPixel, kNoPixel},
                                            {kNoPixel, kNoPixel, kNoPixel, kNoPixel},
                                            {kNoPixel, kNoPixel, kNoPixel, kNoPixel}}};

} // namespace ravnalo

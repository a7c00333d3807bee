#pragma once
// The drawing area inside Picture1's one-pixel border, in its pixels: what the walk's
// coordinates span and what a picture is read to fill.

namespace ravnalo {

inline constexpr int kAreaWidth = 638;
inline constexpr int kAreaHeight = 478;

} // namespace ravnalo

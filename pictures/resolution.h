#pragma once
// The resolution a picture file holds, as dots per inch: PNG gives pixels a metre, TIFF
// and JPEG a unit of an inch or a centimetre.

#include <optional>

namespace ravnalo::pictures {

inline constexpr double kMetresPerInch = 0.0254;
inline constexpr double kCentimetresPerInch = 2.54;

// The dots per inch of pixels that are across and down to a unit, of which an inch holds
// unitsPerInch (kMetresPerInch, kCentimetresPerInch, or 1 for inches): none when either is no
// positive number, when the pixels are not square (no one figure then gives the map's scale), or
// when it is beyond any scan (under 1 or over 100 000 dots per inch).
std::optional<double> dotsPerInchOf(double across, double down, double unitsPerInch);

} // namespace ravnalo::pictures

#pragma once
// The picture's scale: how long a pixel is on the ground, from two clicks across a known
// length (a map's scale bar) or from the map's scale 1 : n and the scan's resolution;
// and lengths on the picture in metres or kilometres.

#include "core/numbers/numeric_conventions.h"
#include "core/views/map_scale_value.h"
#include "core/views/picture_view.h"

#include <optional>
#include <string>
#include <string_view>

namespace ravnalo {

// A length the user typed, in metres, with the unit it was typed in: "12,5 km",
// "800 m", "800m"; a bare number is in kilometres.
struct GroundLength {
    double metres;
    bool kilometres;
};

// Each gives none and a Croatian reason when the text is not what it asks for.
std::optional<GroundLength>
readGroundLength(std::string_view text, std::string_view decimalSeparator, std::string& reason);
// "1 : 25000", "1:25 000", "25000" or "25.000": the n of 1 : n.
std::optional<double> readMapRatio(std::string_view text, std::string_view decimalSeparator,
                                   std::string& reason);
// Dots per inch, from 1 to 1 000 000: "300", "300 dpi".
std::optional<double> readResolution(std::string_view text, std::string_view decimalSeparator,
                                     std::string& reason);

// Whether the text ends in a unit of length, "km" or "m", blanks aside.
bool hasLengthUnit(std::string_view text);

// The scale from two points of the picture that length apart. None, with the Croatian
// reason, when they coincide or when a picture pixel would not come to a finite, positive
// length on the ground.
std::optional<MapScale> scaleFromPoints(PicturePoint from, PicturePoint to, GroundLength length,
                                        std::string& reason);
// The scale of a map of 1 : ratio scanned at dotsPerInch; none, with the reason, when a
// pixel would not come to a finite, positive length.
std::optional<MapScale> scaleFromMapRatio(double ratio, double dotsPerInch, std::string& reason);

// A map's lines are drawn to about 0.2 mm of paper, so that nothing finer than that at its
// 1 : n is the ground's: in the picture's pixels, 0 where n is not known.
inline constexpr double kMapDetailMetres = 0.2e-3;
double mapDetailPixels(const MapScale& scale);

// Area pixels of a view in the picture's own pixels.
double picturePixels(const PictureView& view, double areaPixels);
// Picture pixels on the ground, in metres.
double groundMetres(const MapScale& scale, double picturePixels);

// "1,234 km" or "850 m": the unit the scale was given in, four significant digits at
// least, the user's separator.
std::string groundText(const MapScale& scale, double metres, std::string_view decimalSeparator);
// The unit's name, "km" or "m".
std::string_view unitName(const MapScale& scale);
// The length in the unit, as a number for a table.
double inUnit(const MapScale& scale, double metres);

// What the scale is, for the status line and the record: "1 px slike = 2,5 m".
std::string scaleText(const MapScale& scale, std::string_view decimalSeparator);

} // namespace ravnalo

#pragma once
// The picture a measurement was walked on, as the record names it.

#include "core/geometry/ellipsoid.h"
#include "core/geometry/traced_line.h"

#include <cstdint>
#include <optional>
#include <string>

namespace ravnalo {

// Where a picture the program made from a vector line lies on the line's plane (x east,
// y north, metres; for a line in degrees the azimuthal equidistant plane about `centre`),
// so that the walk's points can be given in the line's own coordinates.
struct LineFrame {
    double left = 0; // the plane's x at the picture's pixel column 0
    double top = 0;  // its y at pixel row 0: rows run south
    double metresPerPixel = 1;
    bool degrees = false;
    GeoPoint centre{0, 0};
    double metresPerUnit = 1; // of a projected line's coordinates
    bool operator==(const LineFrame&) const = default;
};

// A point of the picture, in its own pixels, in the line's coordinates: longitude and
// latitude, or the projected system's units.
LinePoint lineCoordinates(const LineFrame& frame, double x, double y);

// The picture under a measurement: its file's name as the user reads it, and its whole
// upright size in its own pixels (0 while none is loaded).
struct MeasuredPicture {
    std::string fileName;
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Which reading of the file: another once the file has changed on the disk, so that a
    // picture of the same name and size counts as another picture.
    std::uint32_t revision = 0;
    // For a picture made from a vector line.
    std::optional<LineFrame> line = std::nullopt;
    bool operator==(const MeasuredPicture&) const = default;
};

} // namespace ravnalo

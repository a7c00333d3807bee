#pragma once
// A picture's scale on the ground, the value the record and the state hold.

namespace ravnalo {

// How long one pixel of the picture is on the ground, and the unit the user gave it
// in, which lengths are then written in.
struct MapScale {
    double metresPerPixel = 0;
    bool kilometres = true;
    // The n of the map's 1 : n where the scale was given so; 0 where it is not known.
    double mapRatio = 0;
    bool operator==(const MapScale&) const = default;
};

} // namespace ravnalo

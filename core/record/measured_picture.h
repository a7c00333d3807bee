#pragma once
// The picture a measurement was walked on, as the record names it.

#include <cstdint>
#include <string>

namespace ravnalo {

// The picture under a measurement: its file's name as the user reads it, and its whole
// upright size in its own pixels (0 while none is loaded).
struct MeasuredPicture {
    std::string fileName;
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Which reading of the file: another once the file has changed on the disk, so that a
    // picture of the same name and size counts as another picture.
    std::uint32_t revision = 0;
    bool operator==(const MeasuredPicture&) const = default;
};

} // namespace ravnalo

#pragma once
// How fuzz_vector reads its bytes: the first names the format (its file name's end), the
// rest is the file; a shapefile's rest begins with the length of its index (.shx, four
// bytes, little-endian), then the index, then the main file. The seed writer makes
// its seeds the same way.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ravnalo::fuzz {

inline constexpr std::array<std::string_view, 7> kVectorEnds{".geojson", ".shp",  ".kml", ".kmz",
                                                             ".gpx",     ".gpkg", ".json"};

inline std::string_view vectorEnd(std::uint8_t tag) {
    return kVectorEnds[tag % kVectorEnds.size()];
}

inline std::uint8_t vectorTag(std::string_view end) {
    for (std::size_t i = 0; i < kVectorEnds.size(); ++i) {
        if (kVectorEnds[i] == end) {
            return static_cast<std::uint8_t>(i);
        }
    }
    return 0;
}

} // namespace ravnalo::fuzz

#pragma once
// A picture as grey levels, the form the line tracers read.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ravnalo {

// Row-major, 0 black, 255 white; pixel (x, y) at grey[y * width + x].
struct GreyPicture {
    int width;
    int height;
    std::vector<std::uint8_t> grey;
};

inline std::size_t pixelCount(const GreyPicture& picture) {
    return static_cast<std::size_t>(std::max(picture.width, 0)) *
           static_cast<std::size_t>(std::max(picture.height, 0));
}

// Whether the sizes are non-negative and the grey levels hold every pixel they claim.
inline bool isWhole(const GreyPicture& picture) {
    return picture.width >= 0 && picture.height >= 0 && picture.grey.size() >= pixelCount(picture);
}

inline GreyPicture whitePicture(int width, int height) {
    GreyPicture picture{std::max(width, 0), std::max(height, 0), {}};
    picture.grey.assign(pixelCount(picture), 255);
    return picture;
}

} // namespace ravnalo

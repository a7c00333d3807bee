/*
 * Checks that a picture in memory can be traced, cheap size tests before the pixel scan, and that
 * a point lies on it.
 */
#include "core/geometry/line_trace.h"

#include <algorithm>
#include <cmath>

namespace ravnalo {

std::string pictureProblem(const GreyPicture& picture, int threshold) {
    if (picture.width <= 0 || picture.height <= 0) {
        return translated(kEmptyPicture);
    }
    if (!isWhole(picture)) {
        return translated(kIncompletePicture);
    }
    if (pixelCount(picture) > kMaxTracedPixels) {
        return translated(kPictureTooLarge);
    }
    const std::size_t count = pixelCount(picture);
    const auto dark = [&](std::uint8_t grey) { return isDark(grey, threshold); };
    // Stops at the first dark pixel; the isWhole check above must come first, as it keeps begin()
    // + count within grey.
    if (std::none_of(picture.grey.begin(), picture.grey.begin() + count, dark)) {
        return translated(kNoDarkPixels);
    }
    return {};
}

bool onPicture(int width, int height, LinePoint p) {
    // Pixel centres are whole numbers: width 4 accepts x from -0.5 to 3.5, both included.
    return p.x >= -0.5 && p.y >= -0.5 && p.x <= width - 0.5 && p.y <= height - 0.5;
}

bool onPicture(const GreyPicture& picture, LinePoint p) {
    return onPicture(picture.width, picture.height, p);
}

} // namespace ravnalo

/*
 * Finds the threshold by Otsu's method from a histogram, so the pixels are read once and the 255
 * candidate levels are then compared from running sums alone. The form for a tiled picture copies
 * its square into a small picture of its own and hands that to the same search, so ties and empty
 * or one-level pictures come out alike in both.
 */
#include "core/geometry/grey_threshold.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace ravnalo {

int otsuThreshold(const GreyPicture& picture) {
    if (!isWhole(picture) || pixelCount(picture) == 0) {
        return 128;
    }
    std::array<std::uint64_t, 256> histogram{};
    const std::size_t count = pixelCount(picture);
    for (std::size_t i = 0; i < count; ++i) {
        ++histogram[picture.grey[i]];
    }
    double sumAll = 0;
    for (int level = 0; level < 256; ++level) {
        sumAll += static_cast<double>(level) * static_cast<double>(histogram[level]);
    }
    const double total = static_cast<double>(count);
    double darkWeight = 0;
    double darkSum = 0;
    double best = -1;
    // Levels that part the classes equally well (no pixel lies between them): the middle.
    int first = 128;
    int last = 128;
    // Levels below t are dark: t runs from 1 (only 0 dark) to 255.
    for (int t = 1; t < 256; ++t) {
        darkWeight += static_cast<double>(histogram[t - 1]);
        darkSum += static_cast<double>(t - 1) * static_cast<double>(histogram[t - 1]);
        const double lightWeight = total - darkWeight;
        // With one class empty its mean would divide by zero. A picture of one grey level is
        // skipped at every t, so first and last stay 128 and the result is 257 / 2 = 128.
        if (darkWeight == 0 || lightWeight == 0) {
            continue;
        }
        const double darkMean = darkSum / darkWeight;
        const double lightMean = (sumAll - darkSum) / lightWeight;
        const double between =
            darkWeight * lightWeight * (darkMean - lightMean) * (darkMean - lightMean);
        if (between > best * (1 + 1e-12)) {
            best = between;
            first = last = t;
        } else if (between >= best * (1 - 1e-12)) {
            // Only the end of the tie moves; best stays. With pixels of levels 10 and 200 alone, t
            // = 11 to 200 all tie, giving (11 + 200 + 1) / 2 = 106.
            last = t;
        }
    }
    return (first + last + 1) / 2;
}

int otsuThresholdAround(GreyTiles& tiles, int x, int y, int half) {
    const int left = std::clamp(x - half, 0, std::max(tiles.width() - 1, 0));
    const int top = std::clamp(y - half, 0, std::max(tiles.height() - 1, 0));
    const int right = std::clamp(x + half, 0, std::max(tiles.width() - 1, 0));
    const int bottom = std::clamp(y + half, 0, std::max(tiles.height() - 1, 0));
    GreyPicture region{right - left + 1, bottom - top + 1, {}};
    // The clamps above give a region of one pixel even for a picture without any, so this case has
    // to leave before a pixel is asked for.
    if (tiles.width() <= 0 || tiles.height() <= 0) {
        return otsuThreshold(GreyPicture{0, 0, {}});
    }
    region.grey.reserve(pixelCount(region));
    for (int py = top; py <= bottom; ++py) {
        for (int px = left; px <= right; ++px) {
            region.grey.push_back(tiles.grey(px, py));
        }
    }
    return otsuThreshold(region);
}

} // namespace ravnalo

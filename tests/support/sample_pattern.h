#pragma once
// The pattern every written sample file holds: each sample and bit changes from pixel
// to pixel, and the alphas run from clear to opaque with both ends included.

namespace ravnalo::samples {

// Sample c of pixel (x, y) at bits bits (1 to 8, or 16).
inline unsigned patternSample(int x, int y, int c, int bits) {
    const unsigned high = unsigned(x * 37 + y * 59 + c * 83 + (x * y) % 17) & 0xFFu;
    if (bits == 16) {
        return high << 8 | (unsigned(x * 13 + y * 7 + c * 29) & 0xFFu);
    }
    return high >> (8 - bits);
}

inline unsigned patternAlpha(int x, int y, int bits) {
    const unsigned level = (x + y) % 9 == 0   ? 0u
                           : (x + y) % 7 == 0 ? 255u
                                              : unsigned(x * 29 + y * 11) & 0xFFu;
    return bits == 16 ? level << 8 | (unsigned(x * 3 + y) & 0xFFu) : level;
}

} // namespace ravnalo::samples

#pragma once
// Rows of 8-bit channels as BMP stores them, turned into Qt's RGB32 words. This runs
// for every pixel of a corner, so it reads a pixel as one 32-bit word.

#include <QRgb>

#include <cstdint>
#include <cstring>

namespace ravnalo::pictures {

namespace detail {

inline std::uint32_t wordAt(const uchar* p) {
    std::uint32_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

} // namespace detail

// Blue, green, red (and a byte that is not alpha when bytesPerPixel is 4), as BMP.
inline void bgrToRgb32(const uchar* bytes, int count, int bytesPerPixel, QRgb* out) {
    if (count <= 0) {
        return;
    }
    // The last pixel of a 3-byte row has no fourth byte to read.
    const int words = bytesPerPixel == 4 ? count : count - 1;
    for (int k = 0; k < words; ++k) {
        out[k] =
            0xFF000000u |
            (detail::wordAt(bytes + std::size_t(k) * std::size_t(bytesPerPixel)) & 0x00FFFFFFu);
    }
    for (int k = words; k < count; ++k) {
        const uchar* p = bytes + std::size_t(k) * std::size_t(bytesPerPixel);
        out[k] = qRgb(p[2], p[1], p[0]);
    }
}

} // namespace ravnalo::pictures

#pragma once
// Rows of 8-bit channels as files store them, turned into Qt's RGB32 words. These run
// for every pixel of a corner, so they read a pixel as one 32-bit word.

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

// Red, green, blue, as PPM.
inline void rgbToRgb32(const uchar* bytes, int count, QRgb* out) {
    for (int k = 0; k + 1 < count; ++k) {
        out[k] = 0xFF000000u | (__builtin_bswap32(detail::wordAt(bytes + std::size_t(k) * 3)) >> 8);
    }
    if (count > 0) {
        const uchar* p = bytes + std::size_t(count - 1) * 3;
        out[count - 1] = qRgb(p[0], p[1], p[2]);
    }
}

} // namespace ravnalo::pictures

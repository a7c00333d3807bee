#pragma once
// How fuzz_geometry reads its bytes, front to back (a missing byte reads as 0), and how
// its seed writer spells inputs in the same code.
//
//   flags                 bit 0 a picture (else a polyline), bit 1 closed, bit 2 forward,
//                         bit 3 threshold 256
//   polyline:  count, then per point x and y as two bytes each
//   picture:   width, height (each % 65), threshold, four click coordinates of two
//              bytes, then the grey levels row by row
//   then:      ruler count (% 4 + 1), each ruler two bytes; the start, two bytes;
//              starts and grid origins, a byte each (% 16 + 1)
//   picture, last: the tiles' size (% 16 + 1), the tiles held (% 8 + 1) and a fault: 1 to
//              127 the read of that number fails, from 128 the trace is cancelled at the
//              (fault - 127)th asking, 0 neither
//
// A two-byte coordinate c is (c - 32768) / 32 pixels, from 0xFFF0 on a special value.
// A ruler is a fraction of the line's length, 1/1000 to 2 on a log scale (from 0xFFF0
// on a special value); the start a fraction of the length from -0.1 to 1.1.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace ravnalo::fuzz {

inline constexpr std::uint16_t kFirstSpecial = 0xFFF0;

inline constexpr std::array<double, 16> kSpecialValues = {
    std::numeric_limits<double>::quiet_NaN(),
    std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(),
    0.0,
    -0.0,
    -1.0,
    1e-300,
    -1e-300,
    1e300,
    -1e300,
    std::numeric_limits<double>::denorm_min(),
    1e15,
    -1e15,
    0.5,
    1e-9,
    std::numeric_limits<double>::max(),
};

enum GeometryFlags : std::uint8_t {
    kPicture = 1,
    kClosed = 2,
    kForward = 4,
    kThreshold256 = 8,
};

inline double coordinateOf(std::uint16_t code) {
    return code >= kFirstSpecial ? kSpecialValues[code - kFirstSpecial]
                                 : (static_cast<double>(code) - 32768.0) / 32.0;
}

inline std::uint16_t coordinateCode(double pixels) {
    return static_cast<std::uint16_t>(std::lround(pixels * 32.0 + 32768.0));
}

inline double rulerFraction(std::uint16_t code) {
    return code >= kFirstSpecial
               ? kSpecialValues[code - kFirstSpecial]
               : 1e-3 * std::pow(2000.0, static_cast<double>(code) / (kFirstSpecial - 1));
}

inline std::uint16_t rulerCode(double fraction) {
    return static_cast<std::uint16_t>(
        std::lround(std::log(fraction / 1e-3) / std::log(2000.0) * (kFirstSpecial - 1)));
}

inline double startFraction(std::uint16_t code) {
    return -0.1 + 1.2 * static_cast<double>(code) / 65535.0;
}

// Front to back, 0 past the end.
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::uint16_t twoBytes() {
        const std::uint16_t high = byte();
        return static_cast<std::uint16_t>(high << 8 | byte());
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// The same, written.
class ByteWriter {
public:
    ByteWriter& byte(unsigned value) {
        bytes_.push_back(static_cast<std::uint8_t>(value));
        return *this;
    }
    ByteWriter& twoBytes(unsigned value) { return byte(value >> 8).byte(value & 0xFF); }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

} // namespace ravnalo::fuzz

#pragma once
// Reads a fuzzer's input as a script: numbers from the end, most significant byte first,
// as many bytes as the range needs and fewer when the input runs out; text from the front,
// a backslash and any other character ending it (two backslashes are one). The seed
// writer spells sessions in the same code, and libFuzzer mutates either end alike. Built
// with any compiler, so that the test builds replay the seeds through the same checks.

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <type_traits>

namespace ravnalo::fuzz {

class ByteScript {
public:
    ByteScript(const std::uint8_t* data, std::size_t size) : data_(data), remaining_(size) {}

    std::size_t remaining_bytes() const { return remaining_; }

    template <typename T> T ConsumeIntegralInRange(T min, T max) {
        static_assert(std::is_integral_v<T>);
        if (min > max) {
            std::abort();
        }
        const std::uint64_t range =
            static_cast<std::uint64_t>(max) - static_cast<std::uint64_t>(min);
        std::uint64_t result = 0;
        std::size_t offset = 0;
        while (offset < sizeof(T) * CHAR_BIT && (range >> offset) > 0 && remaining_ != 0) {
            --remaining_;
            result = (result << CHAR_BIT) | data_[remaining_];
            offset += CHAR_BIT;
        }
        if (range != std::numeric_limits<std::uint64_t>::max()) {
            result %= range + 1;
        }
        return static_cast<T>(static_cast<std::uint64_t>(min) + result);
    }

    template <typename T> T ConsumeIntegral() {
        return ConsumeIntegralInRange(std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
    }

    bool ConsumeBool() { return (ConsumeIntegral<std::uint8_t>() & 1) != 0; }

    template <typename T, std::size_t N> T PickValueInArray(const std::array<T, N>& values) {
        static_assert(N > 0);
        return values[ConsumeIntegralInRange<std::size_t>(0, N - 1)];
    }

    std::string ConsumeRandomLengthString(std::size_t maxLength) {
        std::string text;
        for (std::size_t i = 0; i < maxLength && remaining_ != 0; ++i) {
            char next = takeFront();
            if (next == '\\' && remaining_ != 0) {
                next = takeFront();
                if (next != '\\') {
                    break;
                }
            }
            text += next;
        }
        return text;
    }

    // Any double, from the lowest to the largest: half the span chosen by a bool where the
    // whole span is past what a double holds, then a fraction of it.
    double ConsumeFloatingPoint() {
        constexpr double lowest = std::numeric_limits<double>::lowest();
        constexpr double highest = std::numeric_limits<double>::max();
        const double range = highest / 2.0 - lowest / 2.0;
        double result = lowest;
        if (ConsumeBool()) {
            result += range;
        }
        const double fraction = static_cast<double>(ConsumeIntegral<std::uint64_t>()) /
                                static_cast<double>(std::numeric_limits<std::uint64_t>::max());
        return result + range * fraction;
    }

private:
    char takeFront() {
        const auto byte = static_cast<char>(data_[0]);
        ++data_;
        --remaining_;
        return byte;
    }

    const std::uint8_t* data_;
    std::size_t remaining_;
};

} // namespace ravnalo::fuzz

/*
 * Turns doubles into 16-bit and 32-bit integers, typed entries into 16-bit numbers, and numbers
 * into text. Reading checks the sign and digits by hand, copies them with '.' as the separator,
 * and only then lets std::from_chars convert, so what is accepted is decided here. Writing goes
 * the other way: std::to_chars gives plain digits with '.', and the caller's separator replaces
 * that point. Nothing here keeps state or asks the C locale.
 */
#include "core/numbers/numeric_conventions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace ravnalo {

namespace {

// Nearest integer with halves to the even neighbour, independent of the
// floating-point rounding mode.
double roundHalfEven(double value) {
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction > 0.5) {
        return below + 1.0;
    }
    if (fraction < 0.5) {
        return below;
    }
    // Exactly half: the even neighbour wins, so 2.5 gives 2 and 3.5 gives 4. For -2.5 the floor is
    // -3, fmod gives -1, and the result is -2.
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

// The pointer path rounds several times a move, so this stays free of branches
// on the fraction: adding and taking away 1.5 * 2^52 leaves a double of at most
// 32 significant bits rounded to the nearest integer, halves to even, in the
// default rounding mode, which this program never changes.
template <typename Int> Int roundToRange(double value) {
    constexpr double kMax = std::numeric_limits<Int>::max();
    constexpr double kMin = std::numeric_limits<Int>::min();
    // NaN has to go first: std::clamp would hand it through, and casting it to an integer is
    // undefined.
    if (std::isnan(value)) {
        return 0;
    }
    // Clamping before the shift keeps the value within the 32 bits the trick relies on and the
    // cast within Int: 40000.0 as a short becomes 32767.
    const double clamped = std::clamp(value, kMin, kMax);
    constexpr double kShifter = 6755399441055744.0;
    return static_cast<Int>((clamped + kShifter) - kShifter);
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::size_t countDigits(std::string_view text) {
    std::size_t n = 0;
    while (n < text.size() && isDigit(text[n])) {
        ++n;
    }
    return n;
}

} // namespace

std::int16_t toShort(double value) {
    return roundToRange<std::int16_t>(value);
}

std::int32_t toLong(double value) {
    return roundToRange<std::int32_t>(value);
}

EntryReading readEntry(std::string_view text, std::string_view decimalSeparator) {
    const auto fault = [](EntryFault kind) { return EntryReading{0, kind}; };
    text = trimBlanks(text);
    if (text.empty()) {
        return fault(EntryFault::Empty);
    }

    bool negative = false;
    // Qt writes the minus of some locales, Croatian among them, as U+2212.
    constexpr std::string_view kMinusSign = "\xE2\x88\x92";
    if (text.starts_with('-') || text.starts_with('+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    } else if (text.starts_with(kMinusSign)) {
        negative = true;
        text.remove_prefix(kMinusSign.size());
    }

    // At least one digit must stand before the separator, so ",5" is refused, as is a sign
    // followed by a blank.
    const std::size_t integerDigits = countDigits(text);
    if (integerDigits == 0) {
        return fault(EntryFault::NotANumber);
    }
    std::string number(text.substr(0, integerDigits));
    text.remove_prefix(integerDigits);

    if (!text.empty()) {
        std::size_t separatorLength = 0;
        // The first separator met starts the fraction, since grouping is not recognised: "1.234"
        // reads as 1.234 and rounds to 1.
        if (text.front() == ',' || text.front() == '.') {
            separatorLength = 1;
        } else if (!decimalSeparator.empty() && text.starts_with(decimalSeparator)) {
            separatorLength = decimalSeparator.size();
        } else {
            return fault(EntryFault::NotANumber);
        }
        text.remove_prefix(separatorLength);
        const std::size_t fractionDigits = countDigits(text);
        // The fraction must reach the end of the text: "5," has no digits after the separator, and
        // "1.234,5" stops at the comma, so both are refused.
        if (fractionDigits == 0 || fractionDigits != text.size()) {
            return fault(EntryFault::NotANumber);
        }
        number += '.';
        number += text;
    }

    double magnitude = 0.0;
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), magnitude);
    // A run of digits too long for a double, some 310 of them, ends here rather than as a
    // malformed number.
    if (error == std::errc::result_out_of_range) {
        return fault(EntryFault::OutOfRange);
    }
    if (error != std::errc{} || end != number.data() + number.size()) {
        return fault(EntryFault::NotANumber);
    }
    // Rounded here and not with toShort, which would saturate and hide an entry that is too large.
    // The range is checked after rounding: 32767.4 passes as 32767, while 32767.5 goes to the even
    // 32768 and is out of range.
    const double rounded = roundHalfEven(negative ? -magnitude : magnitude);
    if (rounded < std::numeric_limits<std::int16_t>::min() ||
        rounded > std::numeric_limits<std::int16_t>::max()) {
        return fault(EntryFault::OutOfRange);
    }
    // Comparing with the signed value before rounding tells whether a fraction was lost: "3.0"
    // leaves the flag false, "3.2" sets it.
    return EntryReading{static_cast<std::int16_t>(rounded), EntryFault::None,
                        rounded != (negative ? -magnitude : magnitude)};
}

std::optional<std::int16_t> parseShort(std::string_view text, std::string_view decimalSeparator) {
    const EntryReading reading = readEntry(text, decimalSeparator);
    if (reading.fault != EntryFault::None) {
        return std::nullopt;
    }
    return reading.value;
}

std::string integerText(std::int64_t value) {
    std::string text;
    appendInteger(text, value);
    return text;
}

void appendInteger(std::string& text, std::int64_t value) {
    char digits[24];
    text.append(digits, appendDigits(digits, value));
}

// Twenty characters hold the longest case, -9223372036854775808. No terminating zero is written,
// so callers must use the returned end.
char* appendDigits(char* out, std::int64_t value) {
    return std::to_chars(out, out + 20, value).ptr;
}

std::string decimalText(double value, std::string_view decimalSeparator) {
    if (!std::isfinite(value)) {
        return std::isnan(value) ? "NaN" : (value > 0 ? "Inf" : "-Inf");
    }
    if (value == 0.0) {
        return "0"; // minus zero too: a flat line's slope is no negative number
    }
    // Decimals are counted from the first significant digit: 123.45 has exponent 2 and gets 12
    // decimals, 0.05 has exponent -2 and gets 16. From 1e14 up there are none.
    constexpr int kSignificantDigits = 15;
    int decimals = kSignificantDigits - 1;
    if (value != 0.0) {
        const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
        decimals = std::max(0, kSignificantDigits - 1 - exponent);
    }
    // Room for the extremes in fixed notation: 309 whole digits for the largest double, about 340
    // characters for the smallest.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text(buffer, result.ptr);
    const std::size_t point = text.find('.');
    if (point == std::string::npos) {
        return text;
    }
    // Reached only when there is a point, so the zeros of a whole number such as 1200 are never
    // cut.
    while (text.back() == '0') {
        text.pop_back();
    }
    if (text.back() == '.') {
        text.pop_back();
        return text;
    }
    text.replace(point, 1, decimalSeparator);
    return text;
}

std::string fixedText(double value, int decimals, std::string_view decimalSeparator) {
    if (!std::isfinite(value)) {
        return decimalText(value, decimalSeparator);
    }
    // The limit also keeps the text inside the buffer: a sign, 309 digits, the point and 17
    // decimals.
    decimals = std::clamp(decimals, 0, 17);
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text(buffer, result.ptr);
    // A small negative number may round to nothing: -0.00001 at four decimals comes out as
    // "-0.0000" and loses its sign here.
    if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string::npos) {
        text.erase(0, 1);
    }
    const std::size_t point = text.find('.');
    if (point != std::string::npos) {
        text.replace(point, 1, decimalSeparator);
    }
    return text;
}

std::string significantText(double value, int digits, std::string_view decimalSeparator) {
    if (!std::isfinite(value) || value == 0.0) {
        return decimalText(value, decimalSeparator);
    }
    digits = std::clamp(digits, 1, 15);
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    // For four digits, 95.634 has exponent 1 and gets two decimals, while 12345.6 would need -1
    // and gets none, which keeps its whole part.
    std::string text = fixedText(value, std::max(0, digits - 1 - exponent), decimalSeparator);
    // Without a separator in the text the zeros belong to the whole part and must stay. An empty
    // separator would be found in any text, so it is ruled out first.
    if (decimalSeparator.empty() || text.find(decimalSeparator) == std::string::npos) {
        return text;
    }
    while (text.ends_with('0')) {
        text.pop_back();
    }
    if (text.ends_with(decimalSeparator)) {
        text.erase(text.size() - decimalSeparator.size());
    }
    return text;
}

} // namespace ravnalo

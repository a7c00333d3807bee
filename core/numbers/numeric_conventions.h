#pragma once
// The numeric conventions every room of the core shares: rounding to 16 and 32 bits
// with halves to even, 16-bit arithmetic that saturates, entries read as numbers, and
// numbers written as text.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ravnalo {

// Nearest integer, halves to even; out of range saturates, NaN gives 0.
std::int16_t toShort(double value);
std::int32_t toLong(double value);

// 16-bit arithmetic that saturates instead of wrapping.
inline std::int16_t narrowShort(std::int64_t value) {
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(value, -32768, 32767));
}

// dx * dx + dy * dy with the products and the sum in 32 bits; two 16-bit
// extremes exceed that range by one, so the sum saturates.
inline std::int32_t squaredLength(std::int32_t dx, std::int32_t dy) {
    const std::int64_t sum = std::int64_t{dx} * dx + std::int64_t{dy} * dy;
    return static_cast<std::int32_t>(std::min<std::int64_t>(sum, 2147483647));
}

// Why an entry's text is no 16-bit number.
enum class EntryFault { None, Empty, NotANumber, OutOfRange };

struct EntryReading {
    std::int16_t value = 0;
    EntryFault fault = EntryFault::None;
    // The typed number had a fraction that rounding took away.
    bool rounded = false;
};

// An entry's text as a number: blanks around it ignored, an optional sign, digits
// and an optional fraction after a decimal separator, rounded as toShort rounds.
// "," and "." both separate the fraction, whatever the locale, as does the
// locale's own separator: a student types either.
EntryReading readEntry(std::string_view text, std::string_view decimalSeparator);

// The same, with none for anything that is no number in the 16-bit range.
std::optional<std::int16_t> parseShort(std::string_view text, std::string_view decimalSeparator);

// Decimal digits with a leading "-" when negative.
std::string integerText(std::int64_t value);
// The same, appended to text without a temporary.
void appendInteger(std::string& text, std::int64_t value);

// For texts built in a character buffer: each writes at out and returns the new
// end. appendDigits needs room for 20 characters.
inline char* appendText(char* out, std::string_view text) {
    return std::copy(text.begin(), text.end(), out);
}
char* appendDigits(char* out, std::int64_t value);

// Up to 15 significant digits, no trailing zeros, never an exponent; "-0" is written "0".
std::string decimalText(double value, std::string_view decimalSeparator);
// Exactly `decimals` decimals (0 to 17), never an exponent; "-0" is written "0".
std::string fixedText(double value, int decimals, std::string_view decimalSeparator);
// `digits` significant digits (1 to 15), no trailing zeros, never an exponent, and the
// whole part of a larger number whole: 95,63 and 1235 and 12346 for four.
std::string significantText(double value, int digits, std::string_view decimalSeparator);

} // namespace ravnalo

/*
 * Rewrites one character of a typed number, and only after the whole text has been recognised. An
 * index moves over blanks, sign, whole digits, separator, fraction and unit in turn, and the first
 * part that does not fit returns the text as typed.
 */
#include "core/numbers/typed_separator.h"

#include <cstddef>

namespace ravnalo {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::size_t skipBlanks(std::string_view text, std::size_t i) {
    while (i < text.size() && isBlank(text[i])) {
        ++i;
    }
    return i;
}

std::size_t skipDigits(std::string_view text, std::size_t i) {
    while (i < text.size() && isDigit(text[i])) {
        ++i;
    }
    return i;
}

// Whether the rest from i is an optional unit of length and blanks, nothing else.
bool onlyUnitFrom(std::string_view text, std::size_t i) {
    i = skipBlanks(text, i);
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    // "km" is tried before "m"; a lone "k" is not skipped, so the check for the end below fails.
    if (i + 1 < text.size() && lower(text[i]) == 'k' && lower(text[i + 1]) == 'm') {
        i += 2;
    } else if (i < text.size() && lower(text[i]) == 'm') {
        ++i;
    }
    return skipBlanks(text, i) == text.size();
}

} // namespace

std::string withDecimalSeparator(std::string_view typed, std::string_view fromSeparator,
                                 std::string_view toSeparator) {
    std::string text(typed);
    if (fromSeparator.size() != 1 || toSeparator.size() != 1) {
        return text;
    }
    const char from = fromSeparator.front();
    const char to = toSeparator.front();
    // With the target separator already present, as in "1.234,5" turned from ',' to '.', the
    // result would hold two points.
    if (from == to || typed.find(to) != std::string_view::npos) {
        return text;
    }
    std::size_t i = skipBlanks(typed, 0);
    // A sign: "-", "+" or the minus Qt writes for some locales (U+2212).
    constexpr std::string_view kMinusSign = "\xE2\x88\x92";
    if (i < typed.size() && (typed[i] == '-' || typed[i] == '+')) {
        ++i;
    } else if (typed.substr(i).starts_with(kMinusSign)) {
        i += kMinusSign.size();
    }
    const std::size_t wholeEnd = skipDigits(typed, i);
    // The bounds check must precede the indexing: a whole number such as "25" ends right here.
    if (wholeEnd == i || wholeEnd >= typed.size() || typed[wholeEnd] != from) {
        return text;
    }
    const std::size_t fractionEnd = skipDigits(typed, wholeEnd + 1);
    if (fractionEnd == wholeEnd + 1 || !onlyUnitFrom(typed, fractionEnd)) {
        return text;
    }
    // Both separators are one byte, so the position found in `typed` holds in the copy: in "2,5
    // km" only index 1 changes.
    text[wholeEnd] = to;
    return text;
}

} // namespace ravnalo

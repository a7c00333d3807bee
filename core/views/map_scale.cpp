/*
 * Reads typed lengths, map ratios and scan resolutions, makes a metres-per-pixel scale from them,
 * and writes lengths back in the unit that scale carries. The readers return an empty optional and
 * set reason to a translated message when the text will not do; on success reason stays untouched.
 * Both ways of making a scale end in pixelLength, which turns away a pixel of zero or infinite
 * length. No state is held between calls, so the unit and the ratio travel inside the returned
 * values.
 */
#include "core/views/map_scale.h"

#include "core/language/translation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace ravnalo {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The result is a view into the caller's characters, so it lives only as long as they do.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Digits with at most one decimal separator (",", "." or the locale's), as a positive
// finite number.
std::optional<double> readPositive(std::string_view text, std::string_view separator) {
    text = trimmed(text);
    // Rebuilt with '.' because from_chars takes no other decimal separator, whatever the locale.
    std::string number;
    bool fraction = false;
    while (!text.empty()) {
        const char c = text.front();
        if (c >= '0' && c <= '9') {
            number += c;
            text.remove_prefix(1);
        } else if (!fraction && (c == ',' || c == '.')) {
            // Both marks are decimal here, never digit grouping: "1.500" reads as 1.5, and
            // "1.500,5" is refused at its second mark.
            number += '.';
            fraction = true;
            text.remove_prefix(1);
        } else if (!fraction && !separator.empty() && text.starts_with(separator)) {
            number += '.';
            fraction = true;
            text.remove_prefix(separator.size());
        } else {
            return std::nullopt;
        }
    }
    // A lone separator holds no digit, while ".5" and "5." pass on to the conversion.
    if (number.empty() || number == ".") {
        return std::nullopt;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // A long enough run of digits is out of a double's range and ends here, as does a plain 0.
    if (error != std::errc{} || end != number.data() + number.size() || !std::isfinite(value) ||
        value <= 0) {
        return std::nullopt;
    }
    return value;
}

// Cuts the word off the end of text on a match and leaves text alone otherwise. The word must be
// given in lower case, as only the tail of text is lowered: "2,5 KM" with "km" leaves "2,5 ",
// whose blank readPositive trims.
bool endsWithWord(std::string_view& text, std::string_view word) {
    const std::string_view rest = trimmed(text);
    if (rest.size() < word.size()) {
        return false;
    }
    std::string tail(rest.substr(rest.size() - word.size()));
    for (char& c : tail) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    if (tail != word) {
        return false;
    }
    text = rest.substr(0, rest.size() - word.size());
    return true;
}

// Fixed decimals for at least four significant digits.
std::string significant(double value, std::string_view separator) {
    // The power of ten of the first digit sets the decimals: 1.234 has magnitude 0 and gets 3,
    // 0.025 has -2 and gets 5, 12345 has 4 and gets none. Zero is kept from log10, whose infinite
    // result could not be cast to int.
    const int magnitude = value > 0 ? static_cast<int>(std::floor(std::log10(value))) : 0;
    const int decimals = std::clamp(3 - magnitude, 0, 9);
    char digits[64];
    const auto end =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals);
    std::string text(digits, end.ptr);
    const std::size_t point = text.find('.');
    if (point != std::string::npos) {
        text.replace(point, 1, separator);
    }
    return text;
}

} // namespace

std::optional<GroundLength>
readGroundLength(std::string_view text, std::string_view decimalSeparator, std::string& reason) {
    bool kilometres = true;
    // "km" has to be tried before "m", which it also ends in: the other order would leave "5 k",
    // and readPositive would refuse it.
    if (endsWithWord(text, "km")) {
        kilometres = true;
    } else if (endsWithWord(text, "m")) {
        kilometres = false;
    }
    const std::optional<double> value = readPositive(text, decimalSeparator);
    if (!value) {
        reason = translated("map_scale",
                            "Duljina mora biti pozitivan broj s jedinicom m ili km, na primjer "
                            "2,5 km.");
        return std::nullopt;
    }
    const double metres = kilometres ? *value * 1000.0 : *value;
    // A number that is finite in kilometres can still overflow when multiplied by 1000.
    if (!std::isfinite(metres)) {
        reason = translated("map_scale",
                            "Ta je duljina prevelika da bi bila broj metara: upišite manju.");
        return std::nullopt;
    }
    return GroundLength{metres, kilometres};
}

// The view is passed by value, so the cutting done by endsWithWord does not reach the caller. No
// number is looked for: "m" alone counts.
bool hasLengthUnit(std::string_view text) {
    return endsWithWord(text, "km") || endsWithWord(text, "m");
}

std::optional<double> readMapRatio(std::string_view text, std::string_view, std::string& reason) {
    text = trimmed(text);
    // What stands before a colon must be exactly 1, blanks aside; without a colon the whole text
    // is n.
    if (const std::size_t colon = text.find(':'); colon != std::string_view::npos) {
        if (trimmed(text.substr(0, colon)) != "1") {
            reason = translated("map_scale", "Mjerilo se piše kao 1 : n, na primjer 1 : 25000.");
            return std::nullopt;
        }
        text = text.substr(colon + 1);
    }
    // Digit groups may be set apart by blanks, dots or commas: n has no fraction.
    std::string digits;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digits += c;
        } else if (!isBlank(c) && c != '.' && c != ',') {
            // Emptying the digits makes readPositive fail below, so a stray character and a
            // missing number share one message.
            digits.clear();
            break;
        }
    }
    const std::optional<double> value = readPositive(digits, "");
    // Leading zeros count towards the 12 digits, and n stays below 10^12.
    if (!value || digits.size() > 12) {
        reason = translated("map_scale", "Mjerilo se piše kao 1 : n, na primjer 1 : 25000.");
        return std::nullopt;
    }
    return value;
}

std::optional<double> readResolution(std::string_view text, std::string_view decimalSeparator,
                                     std::string& reason) {
    // The result is ignored because the unit is optional: "300" and "300 dpi" read alike.
    endsWithWord(text, "dpi");
    const std::optional<double> value = readPositive(text, decimalSeparator);
    // Below one dot an inch no scan is made, and the ground length of a pixel runs off.
    if (!value || *value < 1 || *value > 1e6) {
        reason =
            translated("map_scale", "Razlučivost mora biti broj točaka po inču od 1 do 1 000 000, "
                                    "na primjer 300 dpi.");
        return std::nullopt;
    }
    return value;
}

namespace {

// A pixel's length on the ground, when it is a finite positive number.
std::optional<MapScale> pixelLength(double metresPerPixel, bool kilometres, std::string& reason) {
    // Written as a negation so that NaN is refused too. Inputs that are each finite and positive
    // can still divide down to zero or up to infinity, hence the two messages.
    if (!(metresPerPixel > 0) || !std::isfinite(metresPerPixel)) {
        reason =
            metresPerPixel > 0
                ? translated("map_scale", "S tim bi brojevima piksel slike na zemlji bio dug "
                                          "beskonačno, a mjerilo mora biti konačan pozitivan broj: "
                                          "provjerite upisano.")
                : translated("map_scale",
                             "S tim bi brojevima piksel slike na zemlji bio dug 0 m, a "
                             "mjerilo mora biti konačan pozitivan broj: provjerite "
                             "upisano.");
        return std::nullopt;
    }
    return MapScale{metresPerPixel, kilometres};
}

} // namespace

// A length of 2.5 km across 500 pixels gives 2500 / 500 = 5 m a pixel. The unit of the length
// carries over to the scale, and mapRatio stays 0, as two points tell nothing of the paper.
std::optional<MapScale> scaleFromPoints(PicturePoint from, PicturePoint to, GroundLength length,
                                        std::string& reason) {
    const double pixels = std::hypot(to.x - from.x, to.y - from.y);
    if (!(pixels > 0) || !std::isfinite(pixels)) {
        reason = translated("map_scale",
                            "Dvije točke mjerila su ista točka: kliknite dva različita mjesta.");
        return std::nullopt;
    }
    return pixelLength(length.metres / pixels, length.kilometres, reason);
}

// For 1 : 25000 at 300 dpi a pixel is 0.0254 / 300 * 25000, about 2.117 m. No unit is typed on
// this path, so lengths are written in kilometres.
std::optional<MapScale> scaleFromMapRatio(double ratio, double dotsPerInch, std::string& reason) {
    if (!(ratio > 0) || !(dotsPerInch > 0) || !std::isfinite(ratio) ||
        !std::isfinite(dotsPerInch)) {
        reason = translated("map_scale", "Mjerilo i razlučivost moraju biti pozitivni brojevi.");
        return std::nullopt;
    }
    // A dot is 0.0254 / dpi metres of paper, ratio times as long on the ground.
    std::optional<MapScale> scale = pixelLength(0.0254 / dotsPerInch * ratio, true, reason);
    if (scale) {
        // Kept because mapDetailPixels cannot work back to the paper from metresPerPixel alone.
        scale->mapRatio = ratio;
    }
    return scale;
}

// At 1 : 25000 and 2.117 m a pixel, 0.2 mm of paper is 5 m of ground, about 2.4 pixels. An unknown
// ratio gives 0, and so does a zero metresPerPixel, whose quotient is not finite.
double mapDetailPixels(const MapScale& scale) {
    const double pixels = kMapDetailMetres * scale.mapRatio / scale.metresPerPixel;
    return std::isfinite(pixels) && pixels > 0.0 ? pixels : 0.0;
}

// Converts a length, not a position, so the view's corner plays no part: 10 area pixels at scale 2
// are 20 picture pixels.
double picturePixels(const PictureView& view, double areaPixels) {
    return areaPixels * view.scale;
}

double groundMetres(const MapScale& scale, double picturePixels) {
    return picturePixels * scale.metresPerPixel;
}

double inUnit(const MapScale& scale, double metres) {
    return scale.kilometres ? metres / 1000.0 : metres;
}

std::string_view unitName(const MapScale& scale) {
    return scale.kilometres ? "km" : "m";
}

// The unit is applied before the digits are counted, so 850 m on a kilometre scale comes out as
// "0,8500 km" with a comma separator.
std::string groundText(const MapScale& scale, double metres, std::string_view decimalSeparator) {
    return significant(inUnit(scale, metres), decimalSeparator) + " " +
           std::string(unitName(scale));
}

std::string scaleText(const MapScale& scale, std::string_view decimalSeparator) {
    return filled(translated("map_scale", "1 px slike = %1"),
                  {groundText(scale, scale.metresPerPixel, decimalSeparator)});
}

} // namespace ravnalo

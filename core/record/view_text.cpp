/*
 * Describes in one line the zoom of a view and the part of the picture it shows. viewStatus picks
 * the wording for the zoom, works out the visible edges in picture pixels and adds the map scale
 * when there is one. The view's scale counts picture pixels per view pixel, so above 1 it reduces,
 * and below 1 its inverse is the enlargement.
 */
#include "core/record/view_text.h"

#include "core/language/translation.h"
#include "core/views/map_scale.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace ravnalo {

namespace {

constexpr std::string_view kJoin = " \u00B7 ";

// Two decimals, for a reduction factor.
std::string twoDecimals(double value, std::string_view decimalSeparator) {
    char digits[64];
    const auto end =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 2);
    std::string text(digits, end.ptr);
    // to_chars writes a point whatever the locale, so that one character is exchanged for the
    // separator.
    const std::size_t point = text.find('.');
    if (point != std::string::npos) {
        text.replace(point, 1, decimalSeparator);
    }
    return text;
}

} // namespace

std::string viewFactorText(double factor, std::string_view decimalSeparator) {
    const double whole = std::round(factor);
    // Drops decimals that would say nothing: 2.004 gives "2", while 2.006 gives "2.01".
    if (std::fabs(factor - whole) < 0.005) {
        return integerText(static_cast<std::int64_t>(whole));
    }
    return twoDecimals(factor, decimalSeparator);
}

std::string viewStatus(const MeasuredPicture& picture, const PictureView& view,
                       const std::optional<MapScale>& scale, std::string_view decimalSeparator) {
    // Written as a negated comparison so that NaN is refused too; a zero scale must not reach the
    // division below.
    if (picture.width <= 0 || picture.height <= 0 || !(view.scale > 0)) {
        return "";
    }
    std::string text;
    if (std::fabs(view.scale - 1.0) < 1e-9) {
        text = translated("view_text", "prikaz 1 : 1");
    } else if (view.scale > 1.0) {
        text = filled(translated("view_text", "smanjeno %1 \u00D7"),
                      {viewFactorText(view.scale, decimalSeparator)});
    } else {
        text = filled(translated("view_text", "povećano %1 \u00D7"),
                      {viewFactorText(1.0 / view.scale, decimalSeparator)});
    }
    // The view may reach past the picture, so its end is capped at the picture's size. A left of
    // 4200 with an area 638 wide at scale 1 ends at 4838.
    const auto right = static_cast<std::int64_t>(
        std::min<double>(picture.width, view.left + std::round(view.area.width * view.scale)));
    const auto bottom = static_cast<std::int64_t>(
        std::min<double>(picture.height, view.top + std::round(view.area.height * view.scale)));
    const std::string size = integerText(picture.width) + " \u00D7 " + integerText(picture.height);
    if (view.left <= 0 && view.top <= 0 && right >= picture.width && bottom >= picture.height) {
        text += filled(translated("view_text", ", cijela slika %1"), {size});
    } else {
        text += filled(translated("view_text", ", x %1\u2013%2, y %3\u2013%4 od %5"),
                       {integerText(view.left), integerText(right), integerText(view.top),
                        integerText(bottom), size});
    }
    if (scale) {
        text += kJoin;
        text += translated("view_text", "mjerilo ");
        text += scaleText(*scale, decimalSeparator);
    }
    return text;
}

} // namespace ravnalo

#pragma once
// How a measurement's picture is shown, in words for the status line and the record.

#include "core/record/measured_picture.h"
#include "core/views/map_scale_value.h"
#include "core/views/picture_view.h"

#include <optional>
#include <string>
#include <string_view>

namespace ravnalo {

// The part of the picture the view shows: "prikaz 1 : 1, x 4200–4838, y 3100–3578 od
// 9000 × 7000", "smanjeno 14,64 ×, cijela slika 9000 × 7000", "povećano 4 ×, ...";
// with the picture's scale after it. Empty while no picture is loaded.
std::string viewStatus(const MeasuredPicture& picture, const PictureView& view,
                       const std::optional<MapScale>& scale, std::string_view decimalSeparator);

// How many times the view reduces or enlarges, as the status writes it: "2", "14,64".
std::string viewFactorText(double factor, std::string_view decimalSeparator);

} // namespace ravnalo

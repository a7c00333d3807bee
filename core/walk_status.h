#pragma once
// The status line above the picture: which pass runs, with what ruler and how many
// points, what End took its result from, and how the picture is shown.

#include "core/Module1.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ravnalo {

std::string walkStatus(const MeasureState& state, std::string_view decimalSeparator);

// Whether a point of the walk lies outside the picture: off the drawing area, or on a
// part of it the picture does not cover.
bool outsidePicture(const MeasureState& state, WalkPoint point);
// The same for a point of a measurement over that picture and view.
bool outsidePicture(const MeasuredPicture& picture, const PictureView& view, WalkPoint point);

// The points of a pass outside the picture: the numbers (from 1) of the first few, and
// how many there are.
struct OutsidePoints {
    static constexpr std::size_t kNamed = 3;
    std::vector<int> first;
    int count = 0;
};
OutsidePoints pointsOutside(const MeasuredPicture& picture, const PictureView& view,
                            std::span<const WalkPoint> points);
// "12", "3 i 5", "3, 5, 9 i još 2"; empty when none is outside.
std::string outsideList(const OutsidePoints& outside);

// "točka 12 je izvan slike" for the running pass's points outside the picture, or "".
std::string outsideNote(const MeasureState& state);
// The part of the picture the view shows: "prikaz 1 : 1, x 4200–4838, y 3100–3578 od
// 9000 × 7000", "smanjeno 14,64 ×, cijela slika 9000 × 7000", "povećano 4 ×, ...";
// with the picture's scale after it. Empty while no picture is loaded.
std::string viewStatus(const MeasuredPicture& picture, const PictureView& view,
                       const std::optional<MapScale>& scale, std::string_view decimalSeparator);

// How many times the view reduces or enlarges, as the status writes it: "2", "14,64".
std::string viewFactorText(double factor, std::string_view decimalSeparator);

// What a tool that waits for a click on the picture asks for (the distance's origin, the
// scale's two ends, the trace's click or clicks), or "".
std::string toolStatus(const MeasureState& state);

// The walk's line, and the picture's on a second line when a picture is loaded; a tool
// waiting for a click comes first.
std::string statusText(const MeasureState& state, std::string_view decimalSeparator);

} // namespace ravnalo

#pragma once
// The status line above the picture: which pass runs, with what ruler and how many
// points, what End took its result from, and how the picture is shown.

#include "core/record/outside_points.h"
#include "core/record/view_text.h"
#include "core/walk/Module1.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ravnalo {

std::string walkStatus(const MeasureState& state, std::string_view decimalSeparator);

// "točka 12 je izvan slike" for the running pass's points outside the picture, or "".
std::string outsideNote(const MeasureState& state);
// What a tool that waits for a click on the picture asks for (the distance's origin, the
// scale's two ends, the trace's click or clicks), or "".
std::string toolStatus(const MeasureState& state);

// The running (or last) pass's ruler as its entry's neighbour shows it: "sada 33 px", with
// the picture's scale "sada 33 px = 3,791 km"; "" before the first pass.
std::string passRulerText(const MeasureState& state, std::string_view decimalSeparator);

// The walk's line, and the picture's on a second line when a picture is loaded; a tool
// waiting for a click comes first.
std::string statusText(const MeasureState& state, std::string_view decimalSeparator);

} // namespace ravnalo

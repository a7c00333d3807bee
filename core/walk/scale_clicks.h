#pragma once
// The scale tool's clicks on the picture and the scale they set for the measurement.

#include "core/views/map_scale.h"
#include "core/walk/Module1.h"

#include <optional>

namespace ravnalo {

// "Mjerilo": the next two clicks on the picture set the ends of a known length; they
// capture no walk point. Armed again, it starts over.
void armScale(MeasureState& state);
// The click of the scale tool, when it awaits one: true when it took the click.
bool captureScalePoint(MeasureState& state);
// The distance between the two clicks, in the picture's pixels.
double scaleClickPixels(const MeasureState& state);
// The length typed for the two clicks: the picture's scale from now on. False, with the
// reason, and nothing changes, when the two clicks coincide or the scale would be no
// finite positive number.
bool setScaleFromClicks(MeasureState& state, GroundLength length, std::string& reason);
// A scale given otherwise, or none to forget it.
void setMapScale(MeasureState& state, std::optional<MapScale> scale);

} // namespace ravnalo

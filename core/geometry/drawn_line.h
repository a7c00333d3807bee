#pragma once
// A drawn line's dark pixels measured (their width, whether they are a line at all) and
// followed from end to end: what both tracers do once they have found a line's pixels.

#include "core/geometry/dark_component.h"
#include "core/geometry/dark_line_trace.h"
#include "core/geometry/line_skeleton.h"
#include "core/geometry/line_trace.h"

#include <cstdint>
#include <vector>

namespace ravnalo {

struct DrawnLine {
    DarkComponent component;
    std::vector<std::uint16_t> distances; // edgeDistances()
    std::vector<std::uint8_t> kept;       // thinned()
    double width = 1.0;                   // across the line, in pixels
    // Most of the pixels lie deep inside darkness: an area, not a line.
    bool area = false;
};

// A line counts as an area when a tenth of its pixels lie further than this inside it
// (a line more than about eleven pixels wide).
inline constexpr double kAreaDepth = 5.0;

// A line this wide or less has no edge of its own worth following: where it steps
// diagonally its pixels meet only at their corners.
inline constexpr double kThinLine = 2.0;
// Fewer pixels than this are a speck, whose edge is what there is to trace.
inline constexpr std::size_t kLeastLine = 8;

DrawnLine measureDrawnLine(DarkComponent component);

// The trace along the line between the ends (trailThrough), centred across the line, with
// how much of the line lies near it; the reason when there is none.
TraceResult followDrawnLine(const DrawnLine& line, const TrailEnds& ends, int threshold);

// The dark pixel nearest to p within `reach`, as a pixel; none when there is none.
std::optional<PixelAt> nearestDark(GreyTiles& tiles, LinePoint p, double reach, int threshold);

// The reason for a fill that did not end whole, or for a picture that failed meanwhile.
std::string fillProblem(DarkComponent::End end, bool readFailed);

} // namespace ravnalo

#pragma once
// The way along a drawn line: its pixels thinned to a skeleton, the skeleton as a graph of
// ends and junctions joined by runs of pixels, and one trail through it from end to end
// that takes every run (through every touch and crossing the straightest way on, into a
// dead end and back out of it), never stepping off the line's pixels.

#include "core/geometry/dark_component.h"
#include "core/geometry/traced_line.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace ravnalo {

struct SkeletonTrail {
    // The trail's pixels in order (a merged junction by its middle); pixel[i] is the
    // component's index of points[i], or kNoPixel for a junction's middle.
    std::vector<LinePoint> points;
    std::vector<std::uint32_t> pixel;
    bool closed = false;
    // Dead ends the trail walks into and back out of, and the length it walks twice.
    int deadEnds = 0;
    double twice = 0.0;
};

// How the trail's ends are found.
struct TrailEnds {
    // The component's pixels nearest the clicks; end kNoPixel asks the trail to find the
    // line's own ends (the two furthest apart), or to go round it when it has none.
    std::uint32_t start = kNoPixel;
    std::uint32_t end = kNoPixel;
    // How far along the line a click may lie from the line's end and still mean it.
    double reach = 10.0;
};

// Why there is no trail.
enum class TrailFault { None, SameEnds, NotJoined, TooManyJunctions };

struct TrailResult {
    std::optional<SkeletonTrail> trail;
    TrailFault fault = TrailFault::None;
};

// Ends and junctions a line may have; past them its pixels are a mesh, not a line.
inline constexpr std::size_t kMaxJunctions = 20000;

// kept: the thinned component (thinned()); distances: edgeDistances(); width: the line's
// drawn width in pixels.
TrailResult trailThrough(const DarkComponent& component, const std::vector<std::uint8_t>& kept,
                         const std::vector<std::uint16_t>& distances, double width,
                         const TrailEnds& ends);

// The length of the thinned lines, in pixels.
double skeletonLength(const DarkComponent& component, const std::vector<std::uint8_t>& kept);

} // namespace ravnalo

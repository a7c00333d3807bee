#pragma once
// What the tracers share (edge_trace, the edge of a dark area; dark_line_trace, the middle of
// a drawn dark line): a trace or the reason there is none (TraceResult) with the reasons'
// texts, the bound on a traced picture, which pixels are dark, why a picture cannot be
// traced at all, and whether a point lies on it.

#include "core/geometry/grey_picture.h"
#include "core/geometry/traced_line.h"
#include "core/language/translation.h"

#include <optional>
#include <string>
#include <string_view>

namespace ravnalo {

// A trace, or none and the reason, which the window puts in a sentence (hence the
// lower-case start).
struct TraceResult {
    std::optional<TracedLine> line;
    std::string reason;
};

inline constexpr MarkedText kEmptyPicture = marked("line_trace", "slika je prazna");
inline constexpr MarkedText kIncompletePicture = marked("line_trace", "slici nedostaju pikseli");
inline constexpr MarkedText kPictureTooLarge =
    marked("line_trace", "slika je prevelika za praćenje linije");
inline constexpr MarkedText kPictureTooSmall =
    marked("line_trace", "slika je premala za praćenje ruba");
inline constexpr MarkedText kNoDarkPixels = marked("line_trace", "na slici nema tamnih piksela");
inline constexpr MarkedText kNoLightPixels =
    marked("line_trace", "na slici nema svijetlih piksela");
inline constexpr MarkedText kPointOffPicture = marked("line_trace", "odabrana točka nije na slici");
inline constexpr MarkedText kNoLineAtStart =
    marked("line_trace", "na tom mjestu nema tamne linije");
inline constexpr MarkedText kNoLineAtEnd =
    marked("line_trace", "na mjestu kraja nema tamne linije");
inline constexpr MarkedText kLineBroken =
    marked("line_trace", "kraj linije nije povezan s početkom");
inline constexpr MarkedText kEndsTooClose =
    marked("line_trace", "početak i kraj linije su preblizu");

// Pictures traced at the most: the bound on a trace's memory and time.
inline constexpr std::size_t kMaxTracedPixels = std::size_t{1} << 22;

// A pixel is dark when its grey level is below the threshold.
inline bool isDark(std::uint8_t grey, int threshold) {
    return grey < threshold;
}

// Why the picture cannot be traced at all ("" when it can): no pixel, fewer grey
// levels than pixels, too many pixels, or no dark pixel.
std::string pictureProblem(const GreyPicture& picture, int threshold);

// Whether a point lies on the picture: within half a pixel of a pixel's centre.
bool onPicture(const GreyPicture& picture, LinePoint p);

} // namespace ravnalo

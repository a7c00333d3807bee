#pragma once
// What the tracers share (edge_trace, the edge of a dark area; dark_line_trace, the middle of
// a drawn dark line): a trace or the reason there is none (TraceResult) with the reasons'
// texts, the bounds on a trace, which pixels are dark, why a picture cannot be traced at
// all, whether a point lies on it, and the options of a trace over a picture read a tile
// at a time (grey_tiles.h), which either tracer follows wherever the line runs.

#include "core/geometry/grey_picture.h"
#include "core/geometry/grey_tiles.h"
#include "core/geometry/traced_line.h"
#include "core/language/translation.h"

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace ravnalo {

// A trace, or none and the reason, which the window puts in a sentence (hence the
// lower-case start). The line's source says what the tracer found of the drawing: for a
// drawn line its width and the share of its dark pixels (those joined to it) that lie near
// the trace, within half its width and a pixel and a half.
struct TraceResult {
    std::optional<TracedLine> line;
    std::string reason;
    // The dark pixels joined to a drawn line.
    std::size_t linePixels = 0;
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
inline constexpr MarkedText kNotALine =
    marked("line_trace",
           "na tom mjestu je tamno područje, a ne linija (za njegov rub odaberite „Rub područja“)");
inline constexpr MarkedText kLineTooLarge =
    marked("line_trace", "s linijom je spojeno previše tamnih piksela za praćenje");
inline constexpr MarkedText kMeshNotLine = marked(
    "line_trace", "tamni pikseli na tom mjestu granaju se na previše mjesta: to nije jedna linija");
inline constexpr MarkedText kNoEdgeNear =
    marked("line_trace", "blizu odabrane točke nema ruba tamnog područja");
inline constexpr MarkedText kEdgeTooLong = marked("line_trace", "rub je predug za praćenje");
inline constexpr MarkedText kTraceCancelled = marked("line_trace", "praćenje je prekinuto");
inline constexpr MarkedText kPictureUnreadable =
    marked("line_trace", "dio slike nije moguće pročitati");

// A line's dark pixels traced at the most, and an edge's points: the bounds on a trace's
// memory wherever it runs.
inline constexpr std::size_t kMaxLinePixels = std::size_t{1} << 21;
inline constexpr std::size_t kMaxEdgePoints = std::size_t{1} << 21;

// Pictures in memory traced at the most: the bound on a trace's memory and time there.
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

// How far from a click a dark pixel may lie.
inline constexpr int kLineSnap = 10;

struct TraceOptions {
    int threshold = 128;
    // How far from a click a dark pixel may lie, and an edge, in the picture's pixels.
    double snap = kLineSnap;
    double edgeReach = std::numeric_limits<double>::infinity();
    const TraceWatch* watch = nullptr;
};

// Whether a point lies within half a pixel of a pixel of a picture of this size.
bool onPicture(int width, int height, LinePoint p);

} // namespace ravnalo

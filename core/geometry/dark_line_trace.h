#pragma once
// The middle of a drawn dark line traced from a picture's pixels between two clicks, as a
// sub-pixel polyline: traceDarkLineWithReason, traceDarkLine for the line alone, and
// traceDarkLineOnTiles over a picture read a tile at a time.

#include "core/geometry/grey_tiles.h"
#include "core/geometry/line_trace.h"

#include <optional>

namespace ravnalo {

// The middle of a drawn dark line from a click near its start to a click near its end
// (each within kLineSnap pixels of a dark pixel): the line's pixels thinned to their
// middle, followed from end to end through every touch and crossing the straightest way
// on and into each dead end and back (line_skeleton.h), never across light pixels, then
// centred across the line. A click near an end of the line means that end.
TraceResult traceDarkLineWithReason(const GreyPicture& picture, LinePoint from, LinePoint to,
                                    int threshold);

inline std::optional<TracedLine> traceDarkLine(const GreyPicture& picture, LinePoint from,
                                               LinePoint to, int threshold) {
    return traceDarkLineWithReason(picture, from, to, threshold).line;
}

// The same over a picture read a tile at a time; a cancel (or a tile that cannot be read)
// ends it with kTraceCancelled (kPictureUnreadable).
TraceResult traceDarkLineOnTiles(GreyTiles& tiles, LinePoint from, LinePoint to,
                                 const TraceOptions& options);

} // namespace ravnalo

#pragma once
// The reference trace of the current measurement over the picture: the picture area's overlay
// follows the record and the view, drawn again only when either changes.

#include "core/geometry/traced_line.h"
#include "core/views/picture_view.h"
#include "pictures/polyline_view.h"

#include <optional>

namespace ravnalo {

class PictureArea;

class TraceOverlay {
public:
    // Shows trace (in the picture's pixels) over the area where view shows it, or none.
    // traceChanged says that the step set or took away the trace (the record's news); a
    // step that changed neither it nor the view costs a comparison of views, however long
    // the trace.
    void follow(const std::optional<TracedLine>& trace, bool traceChanged, const PictureView& view,
                PictureArea& area);

private:
    // The trace in blocks, so that a view looks only at the part it shows.
    std::optional<PolylineView> line_;
    // The view and screen ratio the overlay was drawn for, none before the first.
    std::optional<PictureView> drawnOn_;
    double drawnRatio_ = 1.0;
};

} // namespace ravnalo

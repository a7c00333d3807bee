#pragma once
// The reference trace of the current measurement over the picture: the picture area's overlay
// follows the record and the view, drawn again only when either changes.

#include "core/geometry/traced_line.h"
#include "core/views/picture_view.h"

#include <optional>

namespace ravnalo {

class PictureArea;

class TraceOverlay {
public:
    // Shows trace (in the picture's pixels) over the area where view shows it, or none; the
    // same trace on the same view as last time costs a comparison.
    void follow(const std::optional<TracedLine>& trace, const PictureView& view, PictureArea& area);

private:
    // The trace and the view the overlay was drawn from.
    std::optional<TracedLine> drawn_;
    PictureView drawnOn_;
};

} // namespace ravnalo

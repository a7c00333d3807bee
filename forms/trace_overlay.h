#pragma once
// The reference trace of the current measurement over the picture: the picture area's overlay
// follows the record, drawn again only when the trace changes.

#include "core/geometry/traced_line.h"

#include <optional>

namespace ravnalo {

class PictureArea;

class TraceOverlay {
public:
    // Shows trace over the area, or none; the same trace as last time costs a comparison.
    void follow(const std::optional<TracedLine>& trace, PictureArea& area);

private:
    // The trace the overlay was drawn from.
    std::optional<TracedLine> drawn_;
};

} // namespace ravnalo

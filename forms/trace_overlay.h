#pragma once
// The reference trace of the current measurement over the picture: the picture area's overlay
// follows the record and the view, drawn again only when either changes, and coloured by D
// along the line once the reference walk has measured it.

#include "core/geometry/local_dimension.h"
#include "core/geometry/traced_line.h"
#include "core/views/picture_view.h"

#include <QColor>

#include <optional>
#include <vector>

namespace ravnalo {

class PictureArea;

// D along the line as a colour: blue at 1 (a smooth line) through green to red at 1.6 and
// above, in steps of 0.02 so that the window's figures and the colours agree.
inline constexpr double kSmoothestColoured = 1.0;
inline constexpr double kRoughestColoured = 1.6;
QColor localDimensionColour(double dimension);

class TraceOverlay {
public:
    // Shows trace (in the picture's pixels) over the area where view shows it, or none; the
    // same trace on the same view as last time costs a comparison.
    void follow(const std::optional<TracedLine>& trace, const PictureView& view, PictureArea& area);
    // Colours the trace shown by D along it, when it is the line these windows were walked
    // on; a new trace is drawn in one colour until its windows come.
    void colour(const TracedLine& trace, const std::vector<LocalDimension>& windows,
                PictureArea& area);

private:
    void draw(PictureArea& area) const;

    // The trace and the view the overlay was drawn from, and the windows that colour it.
    std::optional<TracedLine> drawn_;
    PictureView drawnOn_;
    std::vector<LocalDimension> windows_;
};

} // namespace ravnalo

#pragma once
// The reference trace of the current measurement over the picture: the picture area's overlay
// follows the record and the view, drawn again only when either changes, and coloured by D
// along the line once the reference walk has measured it.

#include "core/geometry/local_dimension.h"
#include "core/geometry/traced_line.h"
#include "core/views/picture_view.h"
#include "pictures/polyline_view.h"

#include <QColor>

#include <cstdint>
#include <optional>
#include <vector>

namespace ravnalo {

class PictureArea;

// D along the line as a colour: light blue at 1 (a smooth line) through orange to dark red at
// 1.6 and above, in steps of 0.02 so that the window's figures and the colours agree. Each
// anchor is darker than the one before, so that the order holds without red or green cones,
// and in grey.
inline constexpr double kSmoothestColoured = 1.0;
inline constexpr double kRoughestColoured = 1.6;
inline const QColor kSmoothestColour(0xa8, 0xc8, 0xff);
inline const QColor kMiddleColour(0xe0, 0x62, 0x1a);
inline const QColor kRoughestColour(0x9e, 0x0a, 0x14);
QColor localDimensionColour(double dimension);

class TraceOverlay {
public:
    // Shows trace (in the picture's pixels) over the area where view shows it, or none.
    // traceChanged says that the step set or took away the trace (the record's news); a
    // step that changed neither it nor the view costs a comparison of views, however long
    // the trace.
    void follow(const std::optional<TracedLine>& trace, bool traceChanged, const PictureView& view,
                PictureArea& area);
    // Colours the trace shown by D along it, when it is the line these windows were walked
    // on; a new trace is drawn in one colour until its windows come.
    void colour(const TracedLine& trace, const std::vector<LocalDimension>& windows,
                PictureArea& area);

private:
    // The pieces of the line of one colour each, in blocks, so that a view looks only at
    // the part it shows.
    void makePieces(const TracedLine& trace);
    void draw(PictureArea& area);

    struct Piece {
        QColor colour;
        PolylineView line;
    };
    // What tells the trace shown from another, without a copy of its points: a coast's
    // trace has a million.
    static std::optional<std::uint64_t> fingerprintOf(const std::optional<TracedLine>& trace);
    std::optional<std::uint64_t> drawn_;
    std::vector<LocalDimension> windows_;
    std::vector<Piece> pieces_;
    // The view and screen ratio the overlay was drawn for, none before the first.
    std::optional<PictureView> drawnOn_;
    double drawnRatio_ = 1.0;
};

} // namespace ravnalo

#pragma once
// The line under the trace tool's clicks, traced at the picture's own resolution whatever
// the view (the file read a tile at a time, only where the line runs, beyond the view too),
// in the picture's pixels as the measurement keeps it. Plain work for a worker thread.

#include "core/geometry/line_trace.h"
#include "core/views/picture_view.h"

#include <QImage>

#include <cstddef>
#include <memory>

namespace ravnalo {

class PictureSource;
class ReadControl;

struct TraceRequest {
    // The picture's file; none for a picture the program made (an example), whose pixels
    // `made` then holds as the area shows them.
    std::shared_ptr<PictureSource> source;
    QImage made;
    // The view the clicks were made on, and the clicks in its area's pixels.
    PictureView view;
    bool ofEdge = true;
    PicturePoint from{};
    PicturePoint to{};
};

// Bytes of the picture's tiles kept at once while a line is followed.
inline constexpr std::size_t kTraceTileBudget = std::size_t{32} << 20;

// The trace, or the reason; control (cancel, progress) and watch may be null.
TraceResult traceLine(const TraceRequest& request, const TraceWatch* watch, ReadControl* control);

// A line traced on the view's area in the picture's pixels: its points, and its source's
// lengths.
TracedLine toPicturePixels(TracedLine line, const PictureView& view);

} // namespace ravnalo

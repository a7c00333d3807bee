/*
 * Turns a changed trace into the picture area's overlay line; with no trace it hands over an empty
 * line that is not closed.
 */
#include "forms/trace_overlay.h"

#include "forms/picture_area.h"

namespace ravnalo {

void TraceOverlay::follow(const std::optional<TracedLine>& trace, PictureArea& area) {
    if (trace == drawn_) {
        return;
    }
    drawn_ = trace;
    std::vector<QPointF> line;
    if (trace) {
        line.reserve(trace->points.size());
        for (const LinePoint& p : trace->points) {
            line.emplace_back(p.x, p.y);
        }
    }
    area.setOverlay(std::move(line), trace && trace->closed);
}

} // namespace ravnalo

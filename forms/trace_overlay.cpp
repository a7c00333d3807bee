#include "forms/trace_overlay.h"

#include "forms/picture_area.h"

namespace ravnalo {

void TraceOverlay::follow(const std::optional<TracedLine>& trace, const PictureView& view,
                          PictureArea& area) {
    if (trace == drawn_ && (!trace || view == drawnOn_)) {
        return;
    }
    drawn_ = trace;
    drawnOn_ = view;
    std::vector<QPointF> line;
    if (trace) {
        line.reserve(trace->points.size());
        for (const LinePoint& p : trace->points) {
            const PicturePoint at = toArea(view, PicturePoint{p.x, p.y});
            line.emplace_back(at.x, at.y);
        }
    }
    area.setOverlay(std::move(line), trace && trace->closed);
}

} // namespace ravnalo

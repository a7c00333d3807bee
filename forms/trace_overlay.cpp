#include "forms/trace_overlay.h"

#include "forms/picture_area.h"

#include <cmath>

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
        // A point within a quarter of a pixel of the last one drawn changes no pixel the
        // pen's width and antialiasing can show, and a vector coast has a million of them
        // in the area: Qt strokes them one by one (1.6 s), the few thousand left at once.
        constexpr double kDrawnApart = 0.25;
        for (const LinePoint& p : trace->points) {
            const PicturePoint at = toArea(view, PicturePoint{p.x, p.y});
            if (line.empty() || std::fabs(at.x - line.back().x()) >= kDrawnApart ||
                std::fabs(at.y - line.back().y()) >= kDrawnApart) {
                line.emplace_back(at.x, at.y);
            }
        }
        if (trace->points.size() >= 2 && line.size() >= 1) {
            const PicturePoint last =
                toArea(view, PicturePoint{trace->points.back().x, trace->points.back().y});
            if (line.back() != QPointF(last.x, last.y)) {
                line.emplace_back(last.x, last.y);
            }
        }
    }
    area.setOverlay(std::move(line), trace && trace->closed);
}

} // namespace ravnalo

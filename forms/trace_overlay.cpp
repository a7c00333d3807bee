#include "forms/trace_overlay.h"

#include "forms/picture_area.h"

#include <cmath>

namespace ravnalo {

void TraceOverlay::follow(const std::optional<TracedLine>& trace, PictureArea& area) {
    if (trace == drawn_) {
        return;
    }
    drawn_ = trace;
    std::vector<QPointF> line;
    if (trace) {
        // A point within a quarter of a pixel of the last one drawn changes no pixel the
        // pen's width and antialiasing can show, and a vector coast has a million of them
        // in the area: Qt strokes them one by one (1.6 s), the few thousand left at once.
        constexpr double kDrawnApart = 0.25;
        for (const LinePoint& p : trace->points) {
            if (line.empty() || std::fabs(p.x - line.back().x()) >= kDrawnApart ||
                std::fabs(p.y - line.back().y()) >= kDrawnApart) {
                line.emplace_back(p.x, p.y);
            }
        }
        if (trace->points.size() >= 2 && line.size() >= 1 &&
            line.back() != QPointF(trace->points.back().x, trace->points.back().y)) {
            line.emplace_back(trace->points.back().x, trace->points.back().y);
        }
    }
    area.setOverlay(std::move(line), trace && trace->closed);
}

} // namespace ravnalo

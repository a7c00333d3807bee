#include "forms/trace_overlay.h"

#include "forms/picture_area.h"

#include <cmath>

namespace ravnalo {

void TraceOverlay::follow(const std::optional<TracedLine>& trace, bool traceChanged,
                          const PictureView& view, PictureArea& area) {
    if (traceChanged || !drawnOn_) {
        line_.reset();
        if (trace && trace->points.size() >= 2) {
            std::vector<PicturePoint> points;
            points.reserve(trace->points.size());
            for (const LinePoint& p : trace->points) {
                points.push_back(PicturePoint{p.x, p.y});
            }
            line_.emplace(std::move(points), trace->closed);
        }
        drawnOn_.reset();
    }
    const double ratio = area.devicePixelRatioF();
    if (drawnOn_ == view && drawnRatio_ == ratio) {
        return;
    }
    drawnOn_ = view;
    drawnRatio_ = ratio;
    if (!line_) {
        area.setOverlay({}, ratio);
        return;
    }
    // At the screen's own pixels, so that it is as sharp as the picture under it.
    const PictureView fine{
        view.left, view.top, view.scale / ratio,
        AreaSize{static_cast<std::int32_t>(std::ceil(view.area.width * ratio)),
                 static_cast<std::int32_t>(std::ceil(view.area.height * ratio))}};
    area.setOverlay(line_->onView(fine, 2.0 * ratio, 0.25 * ratio), ratio);
}

} // namespace ravnalo

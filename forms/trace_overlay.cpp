#include "forms/trace_overlay.h"

#include "forms/picture_area.h"

#include <algorithm>
#include <cmath>

namespace ravnalo {

QColor localDimensionColour(double dimension) {
    constexpr double kStep = 0.02;
    const double span = kRoughestColoured - kSmoothestColoured;
    const double stepped = std::round((dimension - kSmoothestColoured) / kStep) * kStep;
    const double share = std::isfinite(stepped) ? std::clamp(stepped / span, 0.0, 1.0) : 0.0;
    // Hue 240 (blue) to 0 (red); bright enough to stand out over a grey picture.
    QColor colour = QColor::fromHsvF(static_cast<float>((1.0 - share) * 240.0 / 360.0), 1.0f, 0.9f);
    colour.setAlpha(230);
    return colour;
}

void TraceOverlay::follow(const std::optional<TracedLine>& trace, const PictureView& view,
                          PictureArea& area) {
    if (trace == drawn_ && (!trace || view == drawnOn_)) {
        return;
    }
    if (trace != drawn_) {
        drawn_ = trace;
        windows_.clear();
    }
    drawnOn_ = view;
    draw(area);
}

void TraceOverlay::colour(const TracedLine& trace, const std::vector<LocalDimension>& windows,
                          PictureArea& area) {
    if (windows == windows_ || !drawn_ || trace != *drawn_) {
        return;
    }
    windows_ = windows;
    draw(area);
}

void TraceOverlay::draw(PictureArea& area) const {
    std::vector<QPointF> line;
    std::vector<QColor> colours;
    if (drawn_) {
        const TracedLine& trace = *drawn_;
        std::vector<std::optional<double>> local;
        if (!windows_.empty()) {
            local = dimensionAtPoints(trace, windows_);
        }
        const auto colourAt = [&](std::size_t i) {
            return local[i] ? localDimensionColour(*local[i]) : kOverlayColour;
        };
        // A point within a quarter of a pixel of the last one drawn changes no pixel the
        // pen's width and antialiasing can show, and a vector coast has a million of them
        // in the area: Qt strokes them one by one (1.6 s), the few thousand left at once.
        constexpr double kDrawnApart = 0.25;
        for (std::size_t i = 0; i < trace.points.size(); ++i) {
            const PicturePoint at =
                toArea(drawnOn_, PicturePoint{trace.points[i].x, trace.points[i].y});
            if (line.empty() || std::fabs(at.x - line.back().x()) >= kDrawnApart ||
                std::fabs(at.y - line.back().y()) >= kDrawnApart) {
                line.emplace_back(at.x, at.y);
                if (!local.empty()) {
                    colours.push_back(colourAt(i));
                }
            }
        }
        if (trace.points.size() >= 2 && line.size() >= 1) {
            const PicturePoint last =
                toArea(drawnOn_, PicturePoint{trace.points.back().x, trace.points.back().y});
            if (line.back() != QPointF(last.x, last.y)) {
                line.emplace_back(last.x, last.y);
                if (!local.empty()) {
                    colours.push_back(colourAt(trace.points.size() - 1));
                }
            }
        }
    }
    area.setOverlay(std::move(line), drawn_ && drawn_->closed, std::move(colours));
}

} // namespace ravnalo

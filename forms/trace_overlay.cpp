#include "forms/trace_overlay.h"

#include "forms/picture_area.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace ravnalo {

QColor localDimensionColour(double dimension) {
    constexpr double kStep = 0.02;
    const double span = kRoughestColoured - kSmoothestColoured;
    const double stepped = std::round((dimension - kSmoothestColoured) / kStep) * kStep;
    const double share = std::isfinite(stepped) ? std::clamp(stepped / span, 0.0, 1.0) : 0.0;
    // Straight between two anchors in sRGB: with anchors this far apart in lightness, every
    // step is darker than the one before.
    const bool lower = share <= 0.5;
    const QColor& from = lower ? kSmoothestColour : kMiddleColour;
    const QColor& to = lower ? kMiddleColour : kRoughestColour;
    const double t = lower ? share * 2.0 : share * 2.0 - 1.0;
    const auto mix = [t](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()),
                  mix(from.blue(), to.blue()), 230);
}

std::optional<std::uint64_t> TraceOverlay::fingerprintOf(const std::optional<TracedLine>& trace) {
    if (!trace || trace->points.size() < 2) {
        return std::nullopt;
    }
    // FNV-1a's step a word at a time over the points' bits, and whether the line closes:
    // a few milliseconds for a million points, once a trace.
    std::uint64_t hash = 14695981039346656037ull;
    const auto add = [&hash](std::uint64_t word) {
        hash = (hash ^ word) * 1099511628211ull;
        hash ^= hash >> 29;
    };
    for (const LinePoint& p : trace->points) {
        add(std::bit_cast<std::uint64_t>(p.x));
        add(std::bit_cast<std::uint64_t>(p.y));
    }
    add(trace->closed ? 1 : 0);
    return hash;
}

void TraceOverlay::makePieces(const TracedLine& trace) {
    pieces_.clear();
    if (trace.points.size() < 2) {
        return;
    }
    const auto pointsOf = [&](std::size_t from, std::size_t to) {
        std::vector<PicturePoint> points;
        points.reserve(to - from + 1);
        for (std::size_t i = from; i <= to; ++i) {
            points.push_back(PicturePoint{trace.points[i].x, trace.points[i].y});
        }
        return points;
    };
    if (windows_.empty()) {
        pieces_.push_back(Piece{kOverlayColour,
                                PolylineView(pointsOf(0, trace.points.size() - 1), trace.closed)});
        return;
    }
    const std::vector<std::optional<double>> local = dimensionAtPoints(trace, windows_);
    const auto colourAt = [&](std::size_t i) {
        return i < local.size() && local[i] ? localDimensionColour(*local[i]) : kOverlayColour;
    };
    // A run of points of one colour as one piece (the piece from each point to the next in
    // its point's colour), so that its joints stay round.
    std::size_t from = 0;
    const std::size_t last = trace.points.size() - 1;
    while (from < last) {
        std::size_t to = from + 1;
        while (to < last && colourAt(to) == colourAt(from)) {
            ++to;
        }
        std::vector<PicturePoint> points = pointsOf(from, to);
        const PicturePoint first{trace.points[0].x, trace.points[0].y};
        if (to == last && trace.closed && !(points.back() == first)) {
            // The way back to the start, in the colour of the run it ends.
            points.push_back(first);
        }
        pieces_.push_back(Piece{colourAt(from), PolylineView(std::move(points), false)});
        from = to;
    }
}

void TraceOverlay::follow(const std::optional<TracedLine>& trace, bool traceChanged,
                          const PictureView& view, PictureArea& area) {
    if (traceChanged || !drawnOn_) {
        drawn_ = fingerprintOf(trace);
        windows_.clear();
        pieces_.clear();
        if (drawn_) {
            makePieces(*trace);
        }
        drawnOn_.reset();
    }
    if (drawnOn_ == view && drawnRatio_ == area.devicePixelRatioF()) {
        return;
    }
    drawnOn_ = view;
    draw(area);
}

void TraceOverlay::colour(const TracedLine& trace, const std::vector<LocalDimension>& windows,
                          PictureArea& area) {
    if (windows == windows_ || !drawn_ || !drawnOn_ || fingerprintOf(trace) != drawn_) {
        return;
    }
    windows_ = windows;
    makePieces(trace);
    draw(area);
}

void TraceOverlay::draw(PictureArea& area) {
    const double ratio = area.devicePixelRatioF();
    drawnRatio_ = ratio;
    std::vector<OverlayStroke> strokes;
    if (drawnOn_) {
        const PictureView& view = *drawnOn_;
        // At the screen's own pixels, so that it is as sharp as the picture under it.
        const PictureView fine{
            view.left, view.top, view.scale / ratio,
            AreaSize{static_cast<std::int32_t>(std::ceil(view.area.width * ratio)),
                     static_cast<std::int32_t>(std::ceil(view.area.height * ratio))}};
        for (const Piece& piece : pieces_) {
            std::vector<QPolygonF> stretches = piece.line.onView(fine, 2.0 * ratio, 0.25 * ratio);
            if (!stretches.empty()) {
                strokes.push_back(OverlayStroke{piece.colour, std::move(stretches)});
            }
        }
    }
    area.setOverlay(strokes, ratio);
}

} // namespace ravnalo

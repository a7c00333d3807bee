#include "pictures/polyline_view.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include <QPainter>

namespace ravnalo {

PolylineView::Level PolylineView::level(std::vector<PicturePoint> points, double within) {
    Level made;
    made.within = within;
    made.points = std::move(points);
    if (made.points.size() < 2) {
        return made;
    }
    const std::size_t segments = made.points.size() - 1;
    made.blocks.reserve((segments + kBlock - 1) / kBlock);
    for (std::size_t first = 0; first < segments; first += kBlock) {
        const std::size_t last = std::min(first + kBlock, segments);
        constexpr double kHuge = std::numeric_limits<double>::infinity();
        Bounds bounds{kHuge, kHuge, -kHuge, -kHuge};
        for (std::size_t i = first; i <= last; ++i) {
            const PicturePoint& p = made.points[i];
            // A point that is no number bounds nothing; the stretches break at it.
            if (std::isfinite(p.x) && std::isfinite(p.y)) {
                bounds.left = std::min(bounds.left, p.x);
                bounds.right = std::max(bounds.right, p.x);
                bounds.top = std::min(bounds.top, p.y);
                bounds.bottom = std::max(bounds.bottom, p.y);
            }
        }
        made.blocks.push_back(bounds);
    }
    return made;
}

PolylineView::PolylineView(std::vector<PicturePoint> points, bool closed) {
    if (closed && points.size() >= 2 && !(points.back() == points.front())) {
        points.push_back(points.front());
    }
    levels_.push_back(level(std::move(points), 0.0));
    // Each copy keeps a point of the one it thins unless it lies within `apart` (either
    // way) of the last one kept, and always the last: its points stray from the line by
    // that and what the copy thinned strayed. A copy that keeps more than half is not kept
    // (the next thins the same one further); copies stop at a few blocks.
    double apart = 1.0 / 16.0;
    while (levels_.back().points.size() > 4 * kBlock && apart < 1e12) {
        const Level& from = levels_.back();
        std::vector<PicturePoint> thinned;
        thinned.reserve(from.points.size() / 2);
        const auto finite = [](const PicturePoint& p) {
            return std::isfinite(p.x) && std::isfinite(p.y);
        };
        for (std::size_t i = 0; i < from.points.size(); ++i) {
            const PicturePoint& p = from.points[i];
            if (thinned.empty() || i + 1 == from.points.size() || !finite(p) ||
                !finite(thinned.back()) || std::fabs(p.x - thinned.back().x) >= apart ||
                std::fabs(p.y - thinned.back().y) >= apart) {
                thinned.push_back(p);
            }
        }
        const double within = from.within + apart;
        apart *= 2.0;
        if (thinned.size() * 2 <= from.points.size()) {
            levels_.push_back(level(std::move(thinned), within));
        }
    }
}

std::vector<QPolygonF> PolylineView::onView(const PictureView& view, double margin,
                                            double apart) const {
    std::vector<QPolygonF> stretches;
    if (levels_.empty() || levels_.front().blocks.empty() || !(view.scale > 0) ||
        !std::isfinite(view.scale)) {
        return stretches;
    }
    // The most thinned copy whose points stray from the line by half of `apart` on
    // the view at most.
    std::size_t chosen = 0;
    while (chosen + 1 < levels_.size() && levels_[chosen + 1].within <= apart * view.scale / 2.0) {
        ++chosen;
    }
    const std::vector<PicturePoint>& points = levels_[chosen].points;
    const std::vector<Bounds>& blocks = levels_[chosen].blocks;
    // The area kept, in area positions, and the same on the picture for the blocks.
    const double right = view.area.width - 1 + margin;
    const double bottom = view.area.height - 1 + margin;
    const double scale = view.scale;
    const double fromLeft = 0.5 - view.left;
    const double fromTop = 0.5 - view.top;
    const auto onArea = [&](const PicturePoint& p) {
        return QPointF((p.x + fromLeft) / scale - 0.5, (p.y + fromTop) / scale - 0.5);
    };
    const PicturePoint seenFrom = toPicture(view, PicturePoint{-margin, -margin});
    const PicturePoint seenTo = toPicture(view, PicturePoint{right, bottom});
    const auto inside = [&](const QPointF& p) {
        return p.x() >= -margin && p.x() <= right && p.y() >= -margin && p.y() <= bottom;
    };

    QPolygonF stretch;
    std::optional<QPointF> skipped;
    const auto endStretch = [&] {
        if (skipped) {
            stretch.push_back(*skipped);
            skipped.reset();
        }
        if (stretch.size() >= 2) {
            stretches.push_back(std::move(stretch));
        }
        stretch = QPolygonF();
    };
    QPointF previous;
    bool previousKnown = false;
    bool previousInside = false;
    // The point the stretch has reached: a block that begins there goes on with it.
    std::size_t reached = std::numeric_limits<std::size_t>::max();
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const Bounds& bounds = blocks[b];
        if (bounds.right < seenFrom.x || bounds.left > seenTo.x || bounds.bottom < seenFrom.y ||
            bounds.top > seenTo.y) {
            continue;
        }
        const std::size_t first = b * kBlock;
        const std::size_t last = std::min(first + kBlock, points.size() - 1);
        if (reached != first) {
            // After a block out of sight: a stretch of its own.
            endStretch();
            previous = onArea(points[first]);
            previousKnown = std::isfinite(previous.x()) && std::isfinite(previous.y());
            previousInside = previousKnown && inside(previous);
            if (previousInside) {
                stretch.push_back(previous);
            }
        }
        for (std::size_t i = first + 1; i <= last; ++i) {
            const QPointF point = onArea(points[i]);
            if (!std::isfinite(point.x()) || !std::isfinite(point.y())) {
                endStretch();
                previousKnown = false;
                continue;
            }
            const bool pointInside = inside(point);
            if (!previousKnown) {
                previousKnown = true;
                if (pointInside) {
                    stretch.push_back(point);
                }
            } else if (previousInside && pointInside) {
                if (stretch.empty()) {
                    stretch.push_back(previous);
                }
                const QPointF& kept = stretch.back();
                if (std::fabs(point.x() - kept.x()) < apart &&
                    std::fabs(point.y() - kept.y()) < apart) {
                    skipped = point;
                } else {
                    stretch.push_back(point);
                    skipped.reset();
                }
            } else {
                // The part of the segment inside (Liang and Barsky).
                double t0 = 0.0;
                double t1 = 1.0;
                const double dx = point.x() - previous.x();
                const double dy = point.y() - previous.y();
                const auto clip = [&](double p, double q) {
                    if (p == 0.0) {
                        return q >= 0.0;
                    }
                    const double t = q / p;
                    if (p < 0.0) {
                        t0 = std::max(t0, t);
                    } else {
                        t1 = std::min(t1, t);
                    }
                    return t0 <= t1;
                };
                if (clip(-dx, previous.x() + margin) && clip(dx, right - previous.x()) &&
                    clip(-dy, previous.y() + margin) && clip(dy, bottom - previous.y())) {
                    if (!previousInside) {
                        endStretch();
                        stretch.push_back(previous + t0 * QPointF(dx, dy));
                    } else if (skipped) {
                        stretch.push_back(*skipped);
                        skipped.reset();
                    }
                    stretch.push_back(pointInside ? point : previous + t1 * QPointF(dx, dy));
                }
                if (!pointInside) {
                    endStretch();
                }
            }
            previous = point;
            previousInside = pointInside;
        }
        reached = last;
    }
    endStretch();
    return stretches;
}

void strokeStretches(QPainter& painter, const std::vector<QPolygonF>& stretches, QColor colour,
                     double width) {
    QPen pen(colour, 1.0);
    pen.setCosmetic(true);
    painter.setPen(pen);
    // Beyond the pen's one pixel the width comes of the stroke shifted right and down by
    // up to a pixel, the three about their middle: as wide as a wide pen across a line of
    // any direction within a third of a pixel.
    const double spread = std::clamp(width - 1.0, 0.0, 1.0);
    const QPointF middle(spread / 3.0, spread / 3.0);
    const QPointF shifts[] = {QPointF(0, 0) - middle, QPointF(spread, 0) - middle,
                              QPointF(0, spread) - middle};
    for (const QPointF& shift : shifts) {
        painter.translate(shift);
        for (const QPolygonF& stretch : stretches) {
            painter.drawPolyline(stretch);
        }
        painter.translate(-shift);
        if (spread == 0.0) {
            break;
        }
    }
}

} // namespace ravnalo

/*
 * Finds places for the plot's texts by trying a fixed list of boxes in order of preference.
 * PlotRoom holds the frame's inside and the dots' boxes and counts how many a box would cover. The
 * order of calls matters: placeSentence needs the legend's box, and placeLabels needs both the
 * legend's and the sentence's. A sentence may cover dots if it must, while a label that finds no
 * free box is left out.
 */
#include "forms/results/plot/plot_labels.h"

#include <QCoreApplication>

#include "forms/results/plot/plot_series.h"

#include <algorithm>
#include <utility>

namespace ravnalo {

// Passes 3, 7, 9, 12 and 15 at ruler 10 give "3, 7, 9 i još 2 (r = 10)".
QString markLabel(const std::vector<int>& passes, int ruler) {
    constexpr std::size_t kListed = 3;
    QString text;
    for (std::size_t k = 0; k < std::min(passes.size(), kListed); ++k) {
        text += (k == 0 ? QString() : QStringLiteral(", ")) + QString::number(passes[k]);
    }
    if (passes.size() > kListed) {
        text +=
            QCoreApplication::translate("plot_labels", " i još %1").arg(passes.size() - kListed);
    }
    return text + QStringLiteral(" (r = %1)").arg(ruler);
}

} // namespace ravnalo

namespace ravnalo::plot {

PlotRoom::PlotRoom(const QRectF& inside, std::vector<QRectF> dots)
    : inside_(inside), dots_(std::move(dots)) {}

// A partly covered dot counts in full, while boxes that only share an edge do not intersect.
long PlotRoom::dotsIn(const QRectF& box) const {
    return std::count_if(dots_.begin(), dots_.end(),
                         [&](const QRectF& dot) { return dot.intersects(box); });
}

// A count of -1 means no place has been looked at yet. The strict comparison keeps the earlier of
// equal places, so with 2, 0 and 0 dots the second wins. An empty list gives a null rectangle.
QRectF PlotRoom::leastCovered(const std::vector<QRectF>& places) const {
    QRectF best;
    long fewest = -1;
    for (const QRectF& place : places) {
        const long covered = dotsIn(place);
        if (fewest < 0 || covered < fewest) {
            fewest = covered;
            best = place;
        }
    }
    return best;
}

// The order is the preference among equally free corners. A size larger than the inside is not cut
// down and sticks out over the opposite edge.
std::vector<QRectF> PlotRoom::corners(QSizeF size) const {
    const double w = size.width();
    const double h = size.height();
    return {
        QRectF(inside_.right() - w, inside_.top(), w, h),
        QRectF(inside_.left(), inside_.bottom() - h, w, h),
        QRectF(inside_.left(), inside_.top(), w, h),
        QRectF(inside_.right() - w, inside_.bottom() - h, w, h),
    };
}

// The text is laid out at two widths, because a narrower box is usually taller: inside a frame 400
// wide it gets 330 for the wide places and 188 for the corners.
QRectF placeSentence(const PlotRoom& room, const QRectF& legend,
                     const std::function<QSizeF(double width)>& sized) {
    const QRectF& inner = room.inside();
    const QSizeF wide = sized(std::min(inner.width(), 330.0));
    const QPointF middle = inner.center() - QPointF(wide.width() / 2, wide.height() / 2);
    std::vector<QRectF> places = {QRectF(QPointF(middle.x(), inner.top()), wide),
                                  QRectF(QPointF(middle.x(), inner.bottom() - wide.height()), wide),
                                  QRectF(middle, wide)};
    for (const QRectF& corner : room.corners(sized(std::max(inner.width() / 2 - 12, 60.0)))) {
        places.push_back(corner);
    }
    // Places over the legend are dropped before dots are counted, so a place with few dots can't
    // win by covering it.
    if (!legend.isEmpty()) {
        std::erase_if(places, [&](const QRectF& p) { return p.intersects(legend); });
    }
    return places.empty() ? QRectF() : room.leastCovered(places);
}

// Labels are given out in the order of the points and are not moved afterwards, so an earlier
// point can take the room a later one needed.
void placeLabels(std::vector<PlacedPoint>& points, const PlotRoom& room, const QRectF& legend,
                 const QRectF& sentence, const std::function<double(const QString&)>& advance,
                 double lineHeight) {
    std::vector<QRectF> labels;
    for (PlacedPoint& placed : points) {
        const QSizeF size(advance(placed.label) + 2, lineHeight);
        const QPointF at = placed.at;
        // The gap is 2 pixels more than dotBox reaches from the centre, so a label doesn't run
        // into the box of its own dot, which would rule out every candidate.
        const double gap = kDot + 3;
        const QRectF candidates[] = {
            QRectF(QPointF(at.x() + gap, at.y() - gap - size.height()), size),
            QRectF(QPointF(at.x() + gap, at.y() + gap), size),
            QRectF(QPointF(at.x() - gap - size.width(), at.y() - gap - size.height()), size),
            QRectF(QPointF(at.x() - gap - size.width(), at.y() + gap), size),
            QRectF(QPointF(at.x() + gap, at.y() - size.height() / 2), size),
            QRectF(QPointF(at.x() - gap - size.width(), at.y() - size.height() / 2), size),
            QRectF(QPointF(at.x() - size.width() / 2, at.y() - gap - size.height()), size),
            QRectF(QPointF(at.x() - size.width() / 2, at.y() + gap), size),
        };
        // Clears the box of an earlier layout, which would otherwise stay on a point that has no
        // room now.
        placed.labelBox.reset();
        for (const QRectF& box : candidates) {
            const bool free =
                room.inside().contains(box) && !box.intersects(legend) &&
                !box.intersects(sentence) &&
                std::none_of(labels.begin(), labels.end(),
                             [&](const QRectF& other) { return other.intersects(box); }) &&
                room.dotsIn(box) == 0;
            if (free) {
                placed.labelBox = box;
                // Kept so that the labels of later points avoid this one.
                labels.push_back(box);
                break;
            }
        }
    }
}

} // namespace ravnalo::plot

#pragma once
// Where the Richardson plot writes its texts, clear of every dot and of each other: the room
// inside the frame (PlotRoom: which corner or side covers the fewest dots), the sentence of a
// plot without a line (placeSentence), and each point's label beside its dot (placeLabels,
// markLabel for its text); a point without room keeps its dot alone.

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace ravnalo {

// The label of a point of the plot, with the passes there (in order, at least one) and their
// ruler: "3 (r = 10)", "3, 7 (r = 10)"; past three passes, how many more.
QString markLabel(const std::vector<int>& passes, int ruler);

} // namespace ravnalo

namespace ravnalo::plot {

// A point of the figure with the passes there, where it is drawn and where its label is
// (none when there was no room for it).
struct PlacedPoint {
    QPointF at;
    bool included;
    QString label;
    std::optional<QRectF> labelBox;
    bool operator==(const PlacedPoint&) const = default;
};

// The inside of the frame and the boxes of the dots in it.
class PlotRoom {
public:
    PlotRoom(const QRectF& inside, std::vector<QRectF> dots);
    const QRectF& inside() const { return inside_; }
    long dotsIn(const QRectF& box) const;
    // Of the places, the one covering the fewest dots; the first of those.
    QRectF leastCovered(const std::vector<QRectF>& places) const;
    // A box of that size in each corner: top right, bottom left, top left, bottom right.
    std::vector<QRectF> corners(QSizeF size) const;

private:
    QRectF inside_;
    std::vector<QRectF> dots_;
};

// The sentence, sized as `sized` lays it out at a width: across the top, the bottom or the
// middle, or narrower in a corner beside a column of dots; never over the legend, and
// where it covers the fewest dots. Empty when no place is clear of the legend.
QRectF placeSentence(const PlotRoom& room, const QRectF& legend,
                     const std::function<QSizeF(double width)>& sized);

// Each point's label (its width from `advance`, a line high) beside its dot, where it covers
// no other label, no dot, neither the legend nor the sentence, and stays inside the frame;
// tried above right first, then below right, left, beside and above and below.
void placeLabels(std::vector<PlacedPoint>& points, const PlotRoom& room, const QRectF& legend,
                 const QRectF& sentence, const std::function<double(const QString&)>& advance,
                 double lineHeight);

} // namespace ravnalo::plot

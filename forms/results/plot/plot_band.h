#pragma once
// What the reference series says of its rulers on the Richardson plot: the band of rulers
// trusted, shaded behind the marks, and the straight part's line over the rulers it holds
// (or, for a plot with no single straight part, the two lines that meet at its bend).

#include "core/geometry/log_log_fit.h"
#include "forms/results/plot/plot_part.h"
#include "forms/results/plot/plot_scales.h"

#include <QColor>

#include <optional>
#include <vector>

class QPainter;

namespace ravnalo {
struct ReferenceSeries;
}

namespace ravnalo::plot {

inline const QColor kBandColour(250, 240, 200);
inline const QColor kStraightColour(0, 140, 70, 110);

// A line over ln r from `from` to `to`.
struct PlotLine {
    double from;
    double to;
    RichardsonFit fit;
    bool operator==(const PlotLine&) const = default;
};

struct BandMarks {
    double low = 0.0; // ln of the smallest and the largest ruler trusted
    double high = 0.0;
    std::vector<PlotLine> straight; // the straight part, or the two lines of a bend
    bool bent = false;
    bool operator==(const BandMarks&) const = default;
};

// None where the series trusts no ruler.
std::optional<BandMarks> bandMarks(const ReferenceSeries& series);

// Behind the marks, within the frame.
void paintBand(QPainter& painter, const RepaintedPart& part, const ToScreen& toScreen,
               const QRectF& frame, const BandMarks& band);

} // namespace ravnalo::plot

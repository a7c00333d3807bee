#pragma once
// The series of the Richardson plot: a pass's mark at (ln r, ln (N + f)), the reference series
// as (ln r, ln mean) with its error bar of one SD (referencePoints), the dot of a mark and the
// room it takes, the series' colours, and the drawing of the reference (its bars, its points
// and its dashed line) and of the hand passes' fitted line.

#include "core/geometry/log_log_fit.h"
#include "core/record/pass_record.h"
#include "forms/results/plot/plot_part.h"
#include "forms/results/plot/plot_scales.h"

#include <QColor>
#include <QPointF>
#include <QRectF>

#include <optional>
#include <vector>

class QPainter;

namespace ravnalo {
struct ReferenceSeries;
}

namespace ravnalo::plot {

// Told apart with the common colour-vision deficiencies, each at least 3 : 1 from the
// plot's white (Okabe and Ito's blue, vermillion and bluish green).
inline const QColor kHandColour(0x00, 0x72, 0xB2);
inline const QColor kLineColour(0xD5, 0x5E, 0x00);
inline const QColor kReferenceColour(0x00, 0x9E, 0x73);

// The dot of a mark: its radius, and the box it is drawn within.
inline constexpr double kDot = 4.0;
QRectF dotBox(QPointF at);
void drawDot(QPainter& painter, QPointF at, bool filled);

// The mark of a pass that counts in the fit: (ln r, ln (N + f)).
QPointF markAt(const PassRecord& pass, double remainder);

// The reference series as the plot draws it: (ln r, ln mean), the ln of mean - SD and
// mean + SD, its error bar (the bar's foot kept above 5 % of the mean, where ln goes on).
struct ReferencePoint {
    double x;
    double y;
    double low;
    double high;
    bool operator==(const ReferencePoint&) const = default;
};
std::vector<ReferencePoint> referencePoints(const ReferenceSeries& series);

// Within the frame, where the part reaches.
void paintReference(QPainter& painter, const RepaintedPart& part, const ToScreen& toScreen,
                    const Scales& scales, const std::vector<ReferencePoint>& points,
                    const std::optional<RichardsonFit>& fit);
void paintFitLine(QPainter& painter, const ToScreen& toScreen, const Scales& scales,
                  const RichardsonFit& fit);

} // namespace ravnalo::plot

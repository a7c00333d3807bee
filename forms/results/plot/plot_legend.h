#pragma once
// The Richardson plot's legend: a line for each series with its swatch (the hand passes and
// their line, the passes the fit leaves out, the reference series), each with D and its
// interval beside it where the room takes it and on a line of its own where not; its size;
// and its drawing.

#include "core/geometry/log_log_fit.h"
#include "forms/results/plot/plot_part.h"

#include <QRectF>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QPainter;

namespace ravnalo::plot {

// "D = 1,262 ± 0,031 (95 %)", or without an error to state; flagged outside 1 ≤ D < 2.
QString dimensionWithInterval(const RichardsonFit& fit);

enum class Swatch { Hand, Excluded, Reference, None };
struct LegendLine {
    Swatch swatch;
    QString text;
    bool operator==(const LegendLine&) const = default;
};

// What the legend tells of.
struct LegendContent {
    std::optional<RichardsonFit> fit;
    QString through; // the counts the fit goes through: "N", "N + f"
    bool anyPoint = false;
    bool anyExcluded = false;
    bool reference = false;
    std::optional<RichardsonFit> referenceFit;
};

// Its lines for a legend `room` wide, each text's width from `advance`; none with nothing
// to tell.
std::vector<LegendLine> legendLines(const LegendContent& content, double room,
                                    const std::function<double(const QString&)>& advance);
// Its size: the swatches, the widest line and a margin, no wider than room.
QSizeF legendSize(const std::vector<LegendLine>& lines, double room, double lineHeight,
                  const std::function<double(const QString&)>& advance);

void paintLegend(QPainter& painter, const RepaintedPart& part, const QRectF& box,
                 const std::vector<LegendLine>& lines, bool withFit);

} // namespace ravnalo::plot

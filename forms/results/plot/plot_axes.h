#pragma once
// The Richardson plot's axes: the ticks of ln r along the bottom and of ln N up the left,
// each with its value and where it is written (plotTicks, tickText), and the drawing of the
// grid, the frame, the ticks and the two titles with their units, shortened to the room
// there is.

#include "forms/results/plot/plot_part.h"
#include "forms/results/plot/plot_scales.h"

#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

namespace ravnalo::plot {

// A tick: where it meets the frame, the box its value is written in, its value and the
// axis's step.
struct Tick {
    QPointF at;
    QRectF box;
    double value;
    double step;
    bool alongX;
};
// Its value as written: the step's decimals, 0 where the steps add up to a rounding error.
QString tickText(const Tick& tick);

// Every tick of both axes for a frame and a line height.
std::vector<Tick> plotTicks(const QRectF& frame, const Scales& scales, int lineHeight);

// The axes within width, drawn where the part reaches; rulerNote says what r is measured in.
void paintAxes(QPainter& painter, const RepaintedPart& part, const QRectF& frame,
               const Scales& scales, const QString& rulerNote, int width);

} // namespace ravnalo::plot

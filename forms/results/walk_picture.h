#pragma once
// The picture with the walk of every pass drawn on it, each in a colour of its own, with a
// legend (rulers and lengths in the scale's unit where the picture has one) and a scale bar:
// the figure "Spremi sliku…" saves, at the picture's own pixels over the part walked, and
// the walks as the report draws them at the printer's resolution.

#include "core/record/pass_rows.h"
#include "forms/report/picture_part.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QTransform>

#include <string_view>
#include <vector>

class QPainter;

namespace ravnalo {

// Distinct, strong colours for the passes in turn, told apart with the common colour-vision
// deficiencies; after the last they repeat.
QColor passColour(int passIndex);
// The outline a pass is drawn within, white or black, at least 3 : 1 from its colour.
QColor passOutline(int passIndex);

// Each pass's walk, picture pixels taken through toDevice, lines penWidth wide and a mark of
// markSize at every point (device units).
void drawWalks(QPainter& painter, const std::vector<PassRecord>& passes, const QTransform& toDevice,
               double penWidth, double markSize);

// "1. prolaz: r = 90 px = 1,125 km, N = 6": a line for each pass.
QStringList passLegend(const MeasurementParts& measurement, std::string_view decimalSeparator);

// A round length on the ground (1, 2 or 5 times a power of ten, in the scale's unit) that
// comes to between a third and all of `longest` picture pixels, and how many picture pixels
// it is; without a scale, picture pixels.
struct ScaleBar {
    double picturePixels = 0;
    QString label;
};
ScaleBar scaleBar(const MeasurementParts& measurement, double longest,
                  std::string_view decimalSeparator);

// The figure: the part at its own pixels with every pass, and beneath it the legend and the
// scale bar, whose length on the figure is its length on the picture.
QImage walkFigure(const PicturePart& part, const MeasurementParts& measurement,
                  std::string_view decimalSeparator);

} // namespace ravnalo

#pragma once
// The figures the results window saves: "Spremi sliku…", the picture with every pass's walk
// in its own colour (PNG), "Spremi graf…", the Richardson plot as PNG at twice the window's
// pixels or as SVG, and "Spremi trag…", the trace as GeoJSON for a GIS.

#include "core/record/pass_record.h"
#include "core/record/pass_rows.h"
#include "forms/last_folder.h"
#include "forms/report/picture_part.h"

#include <functional>

#include <QImage>
#include <QString>

#include <vector>

class QWidget;

namespace ravnalo {

class RichardsonPlot;

// Each asks for a name (suggested from `base`), writes the file safely and warns when it
// could not; nothing is written when the dialog is cancelled.
void saveWalkFigure(QWidget* parent, LastFolder& folder, const QString& base,
                    const std::function<PicturePart()>& walked,
                    const MeasurementParts& measurement);
void savePlotFigure(QWidget* parent, LastFolder& folder, const QString& base,
                    const RichardsonPlot& plot, const QString& title);
// The measurement's trace in the picture's own pixels, whatever the view; with a scale in
// metres, north up.
void saveTraceGeoJson(QWidget* parent, LastFolder& folder, const QString& base,
                      const MeasurementParts& measurement);

} // namespace ravnalo

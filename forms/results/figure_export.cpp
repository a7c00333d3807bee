/*
 * Saves the walk picture, the Richardson plot and the trace as files. The three savers share one
 * path: ask for a name, stop if it comes back empty, build the contents in memory, then hand the
 * bytes to saveBytes. Because the contents are complete before that last step, a failed PNG
 * encoding leaves the chosen file untouched.
 */
#include "forms/results/figure_export.h"

#include "forms/results/plot/richardson_plot.h"
#include "forms/results/save_name_dialog.h"
#include "forms/results/walk_picture.h"
#include "forms/warning_box.h"
#include "vectors/geojson_text.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QLocale>

namespace ravnalo {

namespace {

// A figure's PNG bytes, or nothing (and the warning) when the encoder had no memory for it.
QByteArray pngOf(QWidget* parent, const QImage& image, const QByteArray& name,
                 const QString& what) {
    // An empty result tells the caller to stop; the user has been warned already. A null QImage,
    // which is what Qt gives when the pixels cannot be allocated, also makes save() return false
    // and ends up here.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        showWarning(parent,
                    QCoreApplication::translate(
                        "figure_export", "%1 nije moguće spremiti:\n%2\nNema dovoljno memorije.")
                        .arg(what, QFile::decodeName(name)));
        return QByteArray();
    }
    return png;
}

} // namespace

void saveWalkFigure(QWidget* parent, LastFolder& folder, const QString& base,
                    const std::function<PicturePart()>& walked,
                    const MeasurementParts& measurement) {
    const QByteArray name =
        askSaveName(parent, folder, "dlgSaveFigure", {QStringLiteral("PNG (*.png)")},
                    base + QCoreApplication::translate("figure_export", "-hod.png"));
    if (name.isEmpty()) {
        return;
    }
    // The picture is asked for after the name, so a cancelled dialog costs no drawing.
    const PicturePart part = walked();
    const QByteArray png =
        pngOf(parent, walkFigure(part, measurement, QLocale().decimalPoint().toStdString()), name,
              QCoreApplication::translate("figure_export", "Sliku"));
    if (!png.isEmpty()) {
        saveBytes(parent, name, png);
    }
}

void savePlotFigure(QWidget* parent, LastFolder& folder, const QString& base,
                    const RichardsonPlot& plot, const QString& title) {
    const QString png = QStringLiteral("PNG (*.png)");
    const QString svg = QStringLiteral("SVG (*.svg)");
    QString filter;
    const QByteArray name =
        askSaveName(parent, folder, "dlgSavePlot", {png, svg},
                    base + QCoreApplication::translate("figure_export", "-graf.png"), &filter);
    if (name.isEmpty()) {
        return;
    }
    // The ending of the name outranks the chosen filter, in capitals or not: "obala.SVG" is SVG
    // even under the PNG filter. The filter decides for a name with neither ending, such as
    // "obala.v2".
    const bool asSvg =
        name.toLower().endsWith(".svg") || (!name.toLower().endsWith(".png") && filter == svg);
    if (asSvg) {
        saveBytes(parent, name, plot.svgFigure(title));
        return;
    }
    // On a screen with a pixel ratio of 1.5 the figure is drawn at a scale of 3.
    const QByteArray bytes = pngOf(parent, plot.figure(2.0 * plot.devicePixelRatioF()), name,
                                   QCoreApplication::translate("figure_export", "Graf"));
    if (!bytes.isEmpty()) {
        saveBytes(parent, name, bytes);
    }
}

void saveTraceGeoJson(QWidget* parent, LastFolder& folder, const QString& base,
                      const MeasurementParts& measurement) {
    if (!measurement.trace) {
        return;
    }
    const QByteArray name =
        askSaveName(parent, folder, "dlgSaveTrace", {QStringLiteral("GeoJSON (*.geojson)")},
                    base + QCoreApplication::translate("figure_export", "-trag.geojson"));
    if (name.isEmpty()) {
        return;
    }
    // The scale decides both the unit's name and the coordinates below; the two have to change
    // together.
    const std::optional<MapScale>& scale = measurement.scale;
    GeoJsonLine line;
    line.closed = measurement.trace->closed;
    line.name = measurement.picture.fileName;
    line.units =
        scale ? "m" : QCoreApplication::translate("figure_export", "px slike").toStdString();
    for (const LinePoint& p : measurement.trace->points) {
        // The trace is stored in the view's coordinates, so each point is first taken back to the
        // picture's pixels. Picture rows grow downwards, hence the minus with a scale: at 50 m per
        // pixel, (10, 20) becomes (500, -1000). Without a scale y keeps growing downwards.
        const PicturePoint onPicture = toPicture(measurement.view, PicturePoint{p.x, p.y});
        line.points.push_back(scale ? LinePoint{onPicture.x * scale->metresPerPixel,
                                                -onPicture.y * scale->metresPerPixel}
                                    : LinePoint{onPicture.x, onPicture.y});
    }
    saveBytes(parent, name, QByteArray::fromStdString(geoJsonText(line)));
}

} // namespace ravnalo

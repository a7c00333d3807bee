#pragma once
// RichardsonPlot, the Richardson plot of a measurement: ln N against ln r, a mark per hand
// pass (hollow for the passes the fit leaves out) with the least-squares line, and, with a
// trace, the reference series as its mean and one standard deviation per ruler with its own
// line; a legend with D and its interval. Drawn as a figure for a lab report, on the screen,
// into a PNG or into an SVG. The widget keeps the marks and lays the figure out once per
// change; its parts are the axes (plot_axes, over plot_scales), the series (plot_series), the
// legend (plot_legend) and the labels (plot_labels), each drawing only the part repainted.

#include "core/geometry/log_log_fit.h"
#include "core/record/pass_record.h"
#include "forms/results/plot/plot_band.h"
#include "forms/results/plot/plot_labels.h"
#include "forms/results/plot/plot_legend.h"
#include "forms/results/plot/plot_scales.h"
#include "forms/results/plot/plot_series.h"

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QStaticText>
#include <QString>
#include <QWidget>

#include <map>
#include <optional>
#include <vector>

class QPainter;

namespace ravnalo {

struct ReferenceSeries;

class RichardsonPlot : public QWidget {
    Q_OBJECT

public:
    explicit RichardsonPlot(QWidget* parent = nullptr);

    // A mark for each pass that counts (a positive ruler and a segment at least), hollow where
    // included says the user left it out. With remainders (one per pass), each mark stands at
    // ln (N + f).
    void setPasses(const std::vector<PassRecord>& passes, const std::vector<bool>& included = {},
                   const std::vector<double>& remainders = {});
    // The mark of the pass numbered `number` (from 1) as that pass now stands: moved, new or
    // gone. Only what changed is repainted while the axes stay as they are.
    void setPass(int number, const PassRecord& pass, bool included = true, double remainder = 0);
    // The fitted line of the hand passes, drawn when a fit exists; `through` names the counts
    // it goes through ("N", "N + f").
    void setFit(const std::optional<RichardsonFit>& fit,
                const QString& through = QStringLiteral("N"));
    // The reference series beside the hand passes, or none.
    void setReference(const ReferenceSeries* series);
    // What r is measured in, under the axis: "r: duljina ravnala u pikselima" and, with the
    // picture's scale, what a pixel is on the ground.
    void setRulerNote(const QString& note);

    // The marks of the passes: (ln r, ln N), the pass number, its ruler and whether the fit
    // takes it. Passes at the same point share its mark on the figure.
    struct Mark {
        QPointF at;
        int pass;
        int ruler;
        bool included;
    };
    const std::vector<Mark>& marks() const { return marks_; }

    // The reference series as the plot draws it, and the points of the figure with the passes
    // there, where each is drawn and where its label is.
    using ReferencePoint = plot::ReferencePoint;
    using PlacedPoint = plot::PlacedPoint;
    const std::vector<ReferencePoint>& referencePoints() const { return reference_; }
    // The band of rulers trusted and the straight part, as shaded and drawn; none without.
    const std::optional<plot::BandMarks>& band() const { return band_; }

    std::vector<PlacedPoint> placedPoints() const;
    // Where the sentence of a plot without a line stands (empty with a line) and the legend.
    QRectF sentenceBox() const;
    QRectF legendBox() const;

    // The figure at `scale` times the widget's pixels, and as SVG.
    QImage figure(double scale) const;
    QByteArray svgFigure(const QString& title) const;

    QSize sizeHint() const override { return {560, 340}; }
    QSize minimumSizeHint() const override { return {300, 220}; }

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // What the font sets: the room beside and below the frame, the height of a line.
    struct Room {
        int left;
        int bottom;
        int ascent;
        int lineHeight;
    };
    const Room& room() const;
    QRectF frame() const;
    plot::Scales scales() const;

    // A point of the plot: the passes at one (ln r, ln N), in pass order.
    struct Point {
        int ruler = 0;
        std::vector<int> passes;
        int excluded = 0; // how many of them the fit leaves out
    };
    using PointKey = std::pair<double, double>;
    void addToPoint(const Mark& mark);
    void removeFromPoint(const Mark& mark);

    // Where everything stands for the marks, the fit and the reference as they are.
    struct Layout {
        plot::Scales scales;
        QRectF frame;
        std::vector<PlacedPoint> points;
        QRectF sentence;
        QRectF legend;
        std::vector<plot::LegendLine> legendLines;
        bool operator==(const Layout&) const = default;
    };
    Layout makeLayout() const;
    const Layout& layout() const;
    void relayout();
    void paintFigure(QPainter& painter, const QRegion& dirty) const;

    std::vector<Mark> marks_;
    std::map<PointKey, Point> points_;
    std::optional<RichardsonFit> fit_;
    QString through_ = QStringLiteral("N");
    std::vector<ReferencePoint> reference_;
    std::optional<RichardsonFit> referenceFit_;
    std::optional<plot::BandMarks> band_;
    QString rulerNote_;
    // Measured on first use, again after a change of font: the room, the labels' widths and
    // the sentence's size at each width it was laid out for.
    mutable std::optional<Room> room_;
    mutable std::map<QString, double> advances_;
    mutable std::map<double, QSizeF> sentenceSizes_;
    double advance(const QString& text) const;
    // The dots stamped on the screen, hollow and filled, and the labels' shaped glyphs.
    const QImage& dotSprite(bool filled) const;
    const QStaticText& labelText(const QString& label) const;
    mutable QImage dotSprites_[2];
    mutable std::map<QString, QStaticText> labelTexts_;
    mutable std::optional<Layout> layout_;
    mutable QStaticText noLine_;
};

} // namespace ravnalo

#pragma once
// The Richardson plot of a measurement: ln N against ln r, a mark per hand pass (hollow for
// the passes the fit leaves out) with the least-squares line, and, with a trace, the
// reference series as its mean and one standard deviation per ruler with its own line; a
// legend with D and its interval. Drawn as a figure for a lab report, on the screen, into a
// PNG or into an SVG.

#include "core/geometry/log_log_fit.h"
#include "core/walk/Module1.h"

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

// The label of a point of the plot, with the passes there (in order, at least one) and their
// ruler: "3 (r = 10)", "3, 7 (r = 10)"; past three passes, how many more.
QString markLabel(const std::vector<int>& passes, int ruler);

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

    // The reference series as the plot draws it: (ln r, ln mean), the ln of mean - SD and
    // mean + SD, its error bar.
    struct ReferencePoint {
        double x;
        double y;
        double low;
        double high;
    };
    const std::vector<ReferencePoint>& referencePoints() const { return reference_; }

    // A point of the figure with the passes there, where it is drawn and where its label is
    // (none when there was no room for it).
    struct PlacedPoint {
        QPointF at;
        bool included;
        QString label;
        std::optional<QRectF> labelBox;
    };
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
    struct Range {
        double low;
        double high;
        bool operator==(const Range&) const = default;
    };
    // What the marks' and the reference's values span, in whole ticks.
    struct Scales {
        Range xs;
        Range ys;
        double xStep;
        double yStep;
        bool operator==(const Scales&) const = default;
    };
    Scales scales() const;
    // What the font sets: the room beside and below the frame, the height of a line.
    struct Room {
        int left;
        int bottom;
        int ascent;
        int lineHeight;
    };
    const Room& room() const;
    QRectF frame() const;
    // From (ln r, ln N) to the widget's pixels.
    struct ToScreen {
        ToScreen(const QRectF& frame, const Scales& scales);
        QPointF operator()(QPointF p) const {
            return QPointF(left + (p.x() - xLow) * xScale, bottom - (p.y() - yLow) * yScale);
        }
        double xLow, yLow, left, bottom, xScale, yScale;
    };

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
        Scales scales;
        QRectF frame;
        std::vector<PlacedPoint> points;
        QRectF sentence;
        QRectF legend;
        // The legend's lines: each series by its swatch (none on a line that goes on with
        // the one before).
        enum class Swatch { Hand, Excluded, Reference, None };
        struct LegendLine {
            Swatch swatch;
            QString text;
            bool operator==(const LegendLine&) const = default;
        };
        std::vector<LegendLine> legendLines;
        bool operator==(const Layout&) const;
    };
    Layout makeLayout() const;
    const Layout& layout() const;
    void relayout();
    void paintFigure(QPainter& painter, const QRegion& dirty) const;
    QRectF dotBox(QPointF at) const;

    std::vector<Mark> marks_;
    std::map<PointKey, Point> points_;
    std::optional<RichardsonFit> fit_;
    QString through_ = QStringLiteral("N");
    std::vector<ReferencePoint> reference_;
    std::optional<RichardsonFit> referenceFit_;
    QString rulerNote_;
    // Measured on first use, again after a change of font: the room, the labels' widths and
    // the sentence's size at each width it was laid out for.
    mutable std::optional<Room> room_;
    mutable std::map<QString, double> advances_;
    mutable std::map<double, QSizeF> sentenceSizes_;
    double advance(const QString& text) const;
    // The dots stamped on the screen, hollow and filled, and the labels' shaped glyphs.
    static void drawDot(QPainter& painter, QPointF at, bool filled);
    const QImage& dotSprite(bool filled) const;
    const QStaticText& labelText(const QString& label) const;
    mutable QImage dotSprites_[2];
    mutable std::map<QString, QStaticText> labelTexts_;
    mutable std::optional<Layout> layout_;
    mutable QStaticText noLine_;
};

} // namespace ravnalo

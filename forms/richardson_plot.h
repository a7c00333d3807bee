#pragma once
// The Richardson plot of a measurement: ln N against ln r, a mark per pass and the
// least-squares line, drawn as a figure for a lab report.

#include "core/Module1.h"
#include "core/log_log_fit.h"

#include <QPointF>
#include <QRect>
#include <QStaticText>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

namespace ravnalo {

// The label of a point of the plot, with the passes there (in order, at least one) and their
// ruler: "3 (r = 10)", "3, 7 (r = 10)"; past three passes, how many more.
QString markLabel(const std::vector<int>& passes, int ruler);

class RichardsonPlot : public QWidget {
    Q_OBJECT

public:
    explicit RichardsonPlot(QWidget* parent = nullptr);

    // A mark for each pass that counts (a positive ruler and a segment at least).
    void setPasses(const std::vector<PassRecord>& passes);
    // The mark of the pass numbered `number` (from 1) as that pass now stands: moved, new or
    // gone. Only its place is repainted while the axes stay as they are.
    void setPass(int number, const PassRecord& pass);
    // The fitted line and its D, drawn when a fit exists.
    void setFit(const std::optional<RichardsonFit>& fit);

    // The marks of the passes: (ln r, ln N), the pass number and its ruler. Passes at the
    // same point share its mark on the figure.
    struct Mark {
        QPointF at;
        int pass;
        int ruler;
    };
    const std::vector<Mark>& marks() const { return marks_; }

    QSize sizeHint() const override { return {560, 320}; }
    QSize minimumSizeHint() const override { return {360, 220}; }

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Range {
        double low;
        double high;
        bool operator==(const Range&) const = default;
    };
    // What the marks' values span, in whole ticks.
    struct Scales {
        Range xs;
        Range ys;
        double xStep;
        double yStep;
        bool operator==(const Scales&) const = default;
    };
    Scales scales() const;
    // What the font sets: the room beside and below the frame, the height of a line and the
    // widest label a mark can have.
    struct Room {
        int left;
        int bottom;
        int ascent;
        int lineHeight;
        int labelWidth;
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
    // Where a mark and its label may paint, at a screen point.
    QRect markBounds(QPointF at) const;
    void updateMark(const Mark& mark, const QRectF& frame, const Scales& scales);

    std::vector<Mark> marks_;
    std::optional<RichardsonFit> fit_;
    // Measured on first use, again after a change of font.
    mutable std::optional<Room> room_;
    QStaticText noLine_;
};

} // namespace ravnalo

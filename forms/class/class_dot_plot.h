#pragma once
// The class's dot plot: every D of the class along one axis, a line of dots for each picture,
// with the reference walk's D and the dimension known for the line (an example's, a coast's
// published) marked beside them, and the class mean. On the screen, as PNG and as SVG.

#include "core/walk/class_table.h"

#include <QByteArray>
#include <QImage>
#include <QWidget>

#include <vector>

class QPainter;

namespace ravnalo {

class ClassDotPlot : public QWidget {
    Q_OBJECT

public:
    explicit ClassDotPlot(QWidget* parent = nullptr);

    void setRows(const std::vector<ClassRow>& rows);

    // The pictures, in the order their lines of dots stand, and where each row's dot is.
    const std::vector<std::string>& pictures() const { return pictures_; }
    std::vector<QPointF> dots() const;

    QImage figure(double scale) const;
    QByteArray svgFigure(const QString& title) const;

    QSize sizeHint() const override { return {560, 260}; }
    QSize minimumSizeHint() const override { return {320, 180}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Frame {
        QRectF plot;
        double least;
        double most;
        double x(double d) const {
            return plot.left() + (d - least) / (most - least) * plot.width();
        }
    };
    Frame frame(QSizeF size) const;
    double lineY(const Frame& frame, std::size_t picture) const;
    void paint(QPainter& painter, QSizeF size) const;

    std::vector<ClassRow> rows_;
    std::vector<std::string> pictures_;
    std::vector<std::size_t> pictureOf_; // of each row
};

} // namespace ravnalo

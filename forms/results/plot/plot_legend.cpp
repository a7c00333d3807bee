/*
 * Builds, measures and draws the legend in three steps that must agree. legendLines picks the
 * texts and breaks them to the room, legendSize turns them into a box, and paintLegend fills that
 * box line by line. The first two measure text through the advance function they are given and
 * need no painter, so it has to match the font paintLegend finds on its painter. The pixel margins
 * are shared between the steps, and changing one means changing the others.
 */
#include "forms/results/plot/plot_legend.h"

#include "core/walk/dimension_estimate.h"
#include "forms/results/plot/plot_series.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPainter>

#include <algorithm>

namespace ravnalo::plot {

namespace {

QString number(double value, int decimals) {
    return QLocale().toString(value, 'f', decimals);
}

// The column left of the text; paintLegend centres a swatch 13 pixels in, half of this.
constexpr double kSwatchWidth = 26;

} // namespace

// A D out of range is still written in full, with the note after it.
QString dimensionWithInterval(const RichardsonFit& fit) {
    QString text = QStringLiteral("D = %1").arg(number(fit.dimension, 3));
    if (fit.confidence95) {
        // arg replaces only a percent sign followed by a number, so the one after 95 stays as it
        // is.
        text += QStringLiteral(" \u00B1 %1 (95 %)").arg(number(*fit.confidence95, 3));
    }
    if (!dimensionInRange(fit.dimension)) {
        text += QCoreApplication::translate("plot_legend", " (izvan 1 \u2264 D < 2)");
    }
    return text;
}

std::vector<LegendLine> legendLines(const LegendContent& content, double room,
                                    const std::function<double(const QString&)>& advance) {
    std::vector<LegendLine> lines;
    // Each series with its D: on one line where the legend has room for it, else on two.
    const auto addSeries = [&](Swatch swatch, const QString& name, const QString& value) {
        // The 36 pixels are the swatch column and the 10 legendSize adds, so a text that passes
        // here fits the box: a room of 300 leaves 264.
        const double width = room - 36;
        if (value.isEmpty()) {
            lines.push_back({swatch, name});
        } else if (advance(name + QStringLiteral(": ") + value) <= width) {
            lines.push_back({swatch, name + QStringLiteral(": ") + value});
        } else {
            // Only the break between name and value is tried; a part still too wide is shortened
            // when painted. The second line has no swatch, so the two read as one entry.
            lines.push_back({swatch, name});
            lines.push_back({Swatch::None, value});
        }
    };
    // Without a fit the hand passes are named only beside a reference, where there are two series
    // to tell apart.
    if (content.fit) {
        addSeries(Swatch::Hand,
                  QCoreApplication::translate("plot_legend", "ručni prolazi, pravac kroz %1")
                      .arg(content.through),
                  dimensionWithInterval(*content.fit));
    } else if (content.anyPoint && content.reference) {
        addSeries(Swatch::Hand, QCoreApplication::translate("plot_legend", "ručni prolazi"),
                  QString());
    }
    if (content.anyExcluded) {
        addSeries(Swatch::Excluded,
                  QCoreApplication::translate("plot_legend", "prolaz izvan pravca"), QString());
    }
    if (content.reference) {
        addSeries(Swatch::Reference,
                  QCoreApplication::translate("plot_legend", "referentni hod (prosjek \u00B1 SD)"),
                  content.referenceFit ? dimensionWithInterval(*content.referenceFit) : QString());
    }
    return lines;
}

// The 8 pixels of height are 4 above and 4 below the lines. With no lines the result is still 8
// high and up to 36 wide, so the size doesn't show that a legend is empty.
QSizeF legendSize(const std::vector<LegendLine>& lines, double room, double lineHeight,
                  const std::function<double(const QString&)>& advance) {
    double textWidth = 0;
    for (const LegendLine& line : lines) {
        textWidth = std::max(textWidth, advance(line.text));
    }
    return QSizeF(std::min(kSwatchWidth + textWidth + 10, room),
                  lineHeight * static_cast<double>(lines.size()) + 8);
}

// The box is taken as given and its height isn't checked against the lines. The pen and brush are
// left changed.
void paintLegend(QPainter& painter, const RepaintedPart& part, const QRectF& box,
                 const std::vector<LegendLine>& lines, bool withFit) {
    if (box.isEmpty() || !part.reaches(box)) {
        return;
    }
    const QFontMetrics metrics(painter.font());
    painter.setPen(QPen(QColor(160, 160, 160), 1));
    // Slightly see-through, so what was drawn beneath shows faintly.
    painter.setBrush(QColor(255, 255, 255, 235));
    painter.drawRect(box);
    double y = box.top() + 4;
    for (const LegendLine& line : lines) {
        const QPointF middle(box.left() + 13, y + metrics.height() / 2.0);
        switch (line.swatch) {
        case Swatch::Hand:
            // The line goes in before the dot so that the dot lies on top, and is left out when
            // there is no fit to show.
            if (withFit) {
                painter.setPen(QPen(kLineColour, 1.6));
                painter.drawLine(middle - QPointF(10, 0), middle + QPointF(10, 0));
            }
            painter.setPen(QPen(kHandColour, 1));
            painter.setBrush(kHandColour);
            painter.drawEllipse(middle, kDot, kDot);
            break;
        case Swatch::Excluded:
            // The same pen and white filling drawDot uses for a hollow dot, so the swatch matches
            // the plot.
            painter.setPen(QPen(kHandColour, 1.6));
            painter.setBrush(Qt::white);
            painter.drawEllipse(middle, kDot, kDot);
            break;
        case Swatch::Reference:
            painter.setPen(QPen(kReferenceColour, 1.4, Qt::DashLine));
            painter.drawLine(middle - QPointF(10, 0), middle + QPointF(10, 0));
            painter.setPen(QPen(kReferenceColour.darker(130), 1));
            painter.setBrush(kReferenceColour);
            painter.drawRect(QRectF(middle - QPointF(3, 3), QSizeF(6, 6)));
            break;
        case Swatch::None:
            break;
        }
        // The swatches leave their own pen behind, and text is drawn in the pen's colour.
        painter.setPen(Qt::black);
        // The 30 pixels are the swatch column and a right margin of 4.
        painter.drawText(
            QRectF(box.left() + kSwatchWidth, y, box.width() - 30, metrics.height()),
            Qt::AlignLeft | Qt::AlignVCenter,
            metrics.elidedText(line.text, Qt::ElideRight, static_cast<int>(box.width()) - 30));
        y += metrics.height();
    }
}

} // namespace ravnalo::plot

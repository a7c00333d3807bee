/*
 * Draws the walk of every pass over a picture and builds the saved figure, with a legend and a
 * scale bar in a band beneath. walkFigure collects the legend lines and the bar first, because
 * their sizes settle the size of the image, then paints picture, walks and band in that order. A
 * pass is known by its place in the list of passes, which picks its colour, its outline and its
 * legend line, so these must keep the same order.
 */
#include "forms/results/walk_picture.h"

#include "core/views/map_scale.h"
#include "forms/colour_contrast.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <cmath>

namespace ravnalo {

namespace {

QString fromStd(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Four significant digits, the user's separator.
QString shortNumber(double value, std::string_view separator) {
    QString text = QString::number(value, 'g', 4);
    // The 'g' form turns to an exponent once a value needs more than four digits before the point:
    // 20000 gives 2e+04, which is written again as 20000.
    if (text.contains(QLatin1Char('e'))) {
        text = QString::number(value, 'f', 0);
    }
    return text.replace(QLatin1Char('.'), fromStd(std::string(separator)));
}

} // namespace

QColor passColour(int passIndex) {
    // Okabe and Ito's colours, told apart with each of the common colour-vision
    // deficiencies (red, green or blue cones missing), in the order that keeps the first
    // passes furthest apart.
    static constexpr std::array<QRgb, 8> kColours = {0xD55E00, 0x0072B2, 0x009E73, 0xE69F00,
                                                     0x56B4E9, 0xCC79A7, 0xF0E442, 0x000000};
    // QColor takes a plain QRgb as opaque, so the table needs no alpha. The remainder starts the
    // colours again: pass index 8 gets the colour of index 0.
    return QColor(kColours[static_cast<std::size_t>(passIndex) % kColours.size()]);
}

QColor passOutline(int passIndex) {
    const QColor colour = passColour(passIndex);
    // White around the dark colours, black around the light: whichever stands further off.
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    return contrastRatio(colour, white) > contrastRatio(colour, black) ? white : black;
}

void drawWalks(QPainter& painter, const std::vector<PassRecord>& passes, const QTransform& toDevice,
               double penWidth, double markSize) {
    painter.save();
    for (std::size_t k = 0; k < passes.size(); ++k) {
        const QColor colour = passColour(static_cast<int>(k));
        QPolygonF walk;
        walk.reserve(static_cast<qsizetype>(passes[k].points.size()));
        for (const PicturePixel& p : passes[k].points) {
            // Mapped here rather than through the painter's transform, so that penWidth and
            // markSize stay in device units whatever the scale of toDevice.
            walk << toDevice.map(QPointF(p.x, p.y));
        }
        // The outline first, as wide again on each side, so that the walk shows on any
        // picture: light on dark, dark on light.
        const QColor outline = passOutline(static_cast<int>(k));
        painter.setPen(QPen(outline, 3 * penWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawPolyline(walk);
        painter.setPen(Qt::NoPen);
        painter.setBrush(outline);
        // One pen width more on each side, as with the line: a pen of 1 and marks of 3 give an
        // outline 3 wide and marks 5 wide beneath the colour.
        const double outlined = markSize + 2 * penWidth;
        for (const QPointF& p : walk) {
            painter.drawRect(
                QRectF(p.x() - outlined / 2, p.y() - outlined / 2, outlined, outlined));
        }
        // The colour goes on only when the whole outline is down; drawn point by point, the
        // outline of one mark would cut into the coloured line.
        painter.setPen(QPen(colour, penWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawPolyline(walk);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        for (const QPointF& p : walk) {
            painter.drawRect(
                QRectF(p.x() - markSize / 2, p.y() - markSize / 2, markSize, markSize));
        }
        painter.setBrush(Qt::NoBrush);
    }
    painter.restore();
}

QStringList passLegend(const MeasurementParts& m, std::string_view separator) {
    QStringList lines;
    for (std::size_t k = 0; k < m.passes.size(); ++k) {
        const PassRecord& pass = m.passes[k];
        // One segment fewer than points. The size is made an int before the subtraction, so that a
        // pass without points gives -1 and then 0, not an unsigned wrap-around.
        const int segments = std::max(0, static_cast<int>(pass.points.size()) - 1);
        const double ruler = rulerOnPicture(pass);
        QString line = QCoreApplication::translate("walk_picture", "%1. prolaz: r = %2 px")
                           .arg(k + 1)
                           .arg(shortNumber(ruler, separator));
        if (m.scale) {
            line += QStringLiteral(" = ") +
                    fromStd(groundText(*m.scale, groundMetres(*m.scale, ruler), separator));
        }
        line += QCoreApplication::translate("walk_picture", ", N = %1").arg(segments);
        if (m.scale && segments > 0) {
            line += QCoreApplication::translate("walk_picture", ", N · r = %1")
                        .arg(fromStd(groundText(*m.scale, groundMetres(*m.scale, ruler * segments),
                                                separator)));
        }
        lines << line;
    }
    return lines;
}

ScaleBar scaleBar(const MeasurementParts& m, double longest, std::string_view separator) {
    ScaleBar bar;
    // Written this way round so that NaN is turned away along with zero and less; the bar keeps
    // its 0 pixels, which walkFigure takes as no bar to draw.
    if (!(longest > 0)) {
        return bar;
    }
    // What one picture pixel is in the unit shown: the scale's, or the pixel itself.
    const double perPixel = m.scale ? inUnit(*m.scale, groundMetres(*m.scale, 1.0)) : 1.0;
    const double most = longest * perPixel;
    // The power of ten at or below the longest length, then the largest step that still fits. With
    // 300 px at 0.0125 km each, most is 3.75 and the power 1: 5 is too long, 2 fits, and the bar
    // is 2 km or 160 px.
    double round = std::pow(10.0, std::floor(std::log10(most)));
    for (const double step : {5.0, 2.0, 1.0}) {
        if (step * round <= most) {
            round *= step;
            break;
        }
    }
    bar.picturePixels = round / perPixel;
    const QString unit = m.scale ? fromStd(std::string(unitName(*m.scale)))
                                 : QCoreApplication::translate("walk_picture", "px slike");
    bar.label = shortNumber(round, separator) + QLatin1Char(' ') + unit;
    return bar;
}

QImage walkFigure(const PicturePart& part, const MeasurementParts& m, std::string_view separator) {
    const QImage picture = part.image.convertToFormat(QImage::Format_RGB32);
    // The legend and the bar at a size that reads on the figure however large it is, in a
    // band beneath the picture so that they hide none of the walk.
    QFont font;
    font.setPixelSize(std::clamp(std::min(picture.width(), picture.height()) / 45, 11, 48));
    const QFontMetricsF metrics(font);
    QStringList lines = passLegend(m, separator);
    // Added after the passes' lines: the drawing loop below gives a swatch to as many lines as
    // there are passes, counted from the first.
    if (part.reduction > 1) {
        lines << QCoreApplication::translate("walk_picture", "slika smanjena %1 puta")
                     .arg(part.reduction);
    }
    const double r = part.reduction;
    const ScaleBar bar = scaleBar(m, part.onPicture.width() * 0.3, separator);
    const double barWidth = bar.picturePixels / r;
    double textWidth = metrics.horizontalAdvance(bar.label);
    for (const QString& line : lines) {
        textWidth = std::max(textWidth, metrics.horizontalAdvance(line));
    }
    const double line = metrics.height();
    const double swatch = line * 1.2;
    const double pad = std::max(6.0, line / 2);
    const double legendWidth = std::max(pad + swatch + pad + textWidth, pad + barWidth) + pad;
    // Two more lines for the bar: it starts 0.3 of a line down and its label ends at 1.7.
    const double legendHeight = pad + line * (lines.size() + (barWidth > 0 ? 2 : 0)) + pad;

    QImage figure(std::max(picture.width(), static_cast<int>(std::ceil(legendWidth))),
                  picture.height() + static_cast<int>(std::ceil(legendHeight)),
                  QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and a legend wider than the picture leaves a strip at
    // its right that nothing else paints.
    figure.fill(Qt::white);
    QPainter painter(&figure);
    painter.drawImage(0, 0, picture);
    // Picture pixel (x, y) onto the figure's pixel that shows it.
    const QTransform toFigure =
        QTransform::fromTranslate(-part.onPicture.x(), -part.onPicture.y()) *
        QTransform::fromScale(1.0 / r, 1.0 / r);
    // Walks may run past the part shown; without the clip they would paint over the band beneath.
    painter.setClipRect(QRect(0, 0, picture.width(), picture.height()));
    // toFigure moves first and scales second: with the part at (100, 50) and a reduction of 2,
    // picture pixel (140, 90) lands on (20, 20).
    drawWalks(painter, m.passes, toFigure, 1, 3);
    painter.setClipping(false);

    painter.setFont(font);
    painter.setPen(QColor(120, 120, 120));
    painter.drawLine(QPointF(0, picture.height() + 0.5),
                     QPointF(figure.width(), picture.height() + 0.5));
    const double top = picture.height() + pad;
    for (int k = 0; k < lines.size(); ++k) {
        const double y = top + k * line;
        if (k < static_cast<int>(m.passes.size())) {
            painter.fillRect(QRectF(pad - 1, y + line / 2 - 2.5, swatch + 2, 5), passOutline(k));
            painter.fillRect(QRectF(pad, y + line / 2 - 1.5, swatch, 3), passColour(k));
        }
        painter.setPen(Qt::black);
        painter.drawText(QRectF(pad + swatch + pad, y, textWidth + 4, line),
                         Qt::AlignLeft | Qt::AlignVCenter, lines[k]);
    }
    if (barWidth > 0) {
        // The bar at the picture's pixels: its length on the figure is its length on the map.
        const double y = top + lines.size() * line + line * 0.3;
        painter.fillRect(QRectF(pad, y, barWidth, line * 0.35), Qt::black);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(pad, y + line * 0.4, figure.width() - pad, line),
                         Qt::AlignLeft | Qt::AlignVCenter, bar.label);
    }
    return figure;
}

} // namespace ravnalo

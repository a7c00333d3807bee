/*
 * Runs the caller's paint function on an SVG generator that writes to memory, and returns the
 * bytes.
 */
#include "forms/svg_figure.h"

#include <QBuffer>
#include <QPainter>
#include <QRect>
#include <QSvgGenerator>

namespace ravnalo {

QByteArray svgFigure(QSize size, const QString& title, const QString& description,
                     const QFont& font, const std::function<void(QPainter&)>& paint) {
    QByteArray svg;
    QBuffer buffer(&svg);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    // Matches the size, so paint's coordinates run from 0 to the width and height.
    generator.setViewBox(QRect(QPoint(), size));
    generator.setTitle(title);
    if (!description.isEmpty()) {
        generator.setDescription(description);
    }
    QPainter painter(&generator);
    painter.setFont(font);
    paint(painter);
    // Ending the painter completes the document, so it must precede the return.
    painter.end();
    return svg;
}

} // namespace ravnalo

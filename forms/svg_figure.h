#pragma once
// A figure written as SVG through Qt SVG's generator: the plots' "Spremi graf…" and the
// class's dot plot share it.

#include <QByteArray>
#include <QFont>
#include <QSize>
#include <QString>

#include <functional>

class QPainter;

namespace ravnalo {

// The SVG of a figure of `size` drawn by `paint` in `font`, titled and, when given,
// described.
QByteArray svgFigure(QSize size, const QString& title, const QString& description,
                     const QFont& font, const std::function<void(QPainter&)>& paint);

} // namespace ravnalo

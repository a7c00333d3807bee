/*
 * Draws the class's D values as dots over one shared axis, with a horizontal band for each
 * picture. setRows stores the rows and gives each one the index of its picture; rows_ and
 * pictureOf_ stay the same length and in the same order. The geometry is not stored: frame derives
 * it from the rows, the font and a size, and lineY and dots place things inside it. The window,
 * the PNG and the SVG all go through paint, so a change there shows in all three.
 */
#include "forms/class/class_dot_plot.h"

#include "forms/svg_figure.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace ravnalo {

namespace {

// The radius, not the width: drawEllipse takes it from the centre outwards, so a dot is 9 units
// across.
constexpr double kDot = 4.5;

QColor referenceColour() {
    return QColor(0x37, 0x7E, 0xB8);
}
QColor knownColour() {
    return QColor(0xE4, 0x1A, 0x1C);
}

} // namespace

ClassDotPlot::ClassDotPlot(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("plotClass"));
    // Qt then skips clearing the background before a paint, which holds only as long as paint
    // begins by filling the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Pictures are numbered in the order they first appear, so rows with pictures A, B, A give
// pictures_ {A, B} and pictureOf_ {0, 1, 0}.
void ClassDotPlot::setRows(const std::vector<ClassRow>& rows) {
    rows_ = rows;
    pictures_.clear();
    pictureOf_.clear();
    for (const ClassRow& row : rows_) {
        auto at = std::find(pictures_.begin(), pictures_.end(), row.picture);
        if (at == pictures_.end()) {
            pictures_.push_back(row.picture);
            // push_back may move the vector's storage, so the iterator is taken afresh before the
            // index is computed from it.
            at = pictures_.end() - 1;
        }
        pictureOf_.push_back(static_cast<std::size_t>(at - pictures_.begin()));
    }
    update();
}

// The range covers the fitted, reference and known dimensions together, so that no marker falls
// outside the plot. With no finite value at all the defaults of 1.0 and 1.5 stand.
ClassDotPlot::Frame ClassDotPlot::frame(QSizeF size) const {
    double least = 1.0;
    double most = 1.5;
    bool any = false;
    const auto take = [&](const std::optional<double>& v) {
        if (!v || !std::isfinite(*v)) {
            return;
        }
        // The first finite value replaces the default instead of being compared with it; otherwise
        // 1.0 and 1.5 would stay in every range.
        least = any ? std::min(least, *v) : *v;
        most = any ? std::max(most, *v) : *v;
        any = true;
    };
    for (const ClassRow& row : rows_) {
        take(row.fit ? std::optional<double>(row.fit->dimension) : std::nullopt);
        take(row.reference.dimension);
        take(row.reference.known);
    }
    // In steps of 0.05, a step to spare on both sides.
    least = std::floor(least / 0.05) * 0.05 - 0.05;
    // Values of 1.26 and 1.31 give an axis from 1.20 to 1.40. The spare steps also keep most above
    // least when there is a single value, and Frame::x divides by their difference.
    most = std::ceil(most / 0.05) * 0.05 + 0.05;
    const QFontMetricsF metrics(font());
    double labels = 0;
    for (const std::string& picture : pictures_) {
        labels = std::max(labels, metrics.horizontalAdvance(QString::fromStdString(picture)));
    }
    // Long picture names get at most 35 % of the width; paint shortens those that don't fit.
    const double left = std::min(labels + 12, size.width() * 0.35);
    const double top = metrics.height() * 1.6;
    const double bottom = metrics.height() * 2.6;
    return Frame{QRectF(left, top, std::max(10.0, size.width() - left - 14),
                        std::max(10.0, size.height() - top - bottom)),
                 least, most};
}

double ClassDotPlot::lineY(const Frame& f, std::size_t picture) const {
    const double lines = static_cast<double>(std::max<std::size_t>(pictures_.size(), 1));
    // The middle of the picture's band: two pictures over a height of 100 have their lines at 25
    // and 75.
    return f.plot.top() + (picture + 0.5) / lines * f.plot.height();
}

std::vector<QPointF> ClassDotPlot::dots() const {
    const Frame f = frame(size());
    std::vector<QPointF> at;
    std::vector<int> stacked(pictures_.size(), 0);
    const double lines = static_cast<double>(std::max<std::size_t>(pictures_.size(), 1));
    const double band = f.plot.height() / lines;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (!rows_[i].fit) {
            // A row without a fit still gets an entry, so that the result can be indexed like
            // rows_; paint passes over it by the NaN.
            at.emplace_back(std::nan(""), std::nan(""));
            continue;
        }
        // Dots of one picture alternate above and below its line, so that equal D stay apart.
        const int k = stacked[pictureOf_[i]]++;
        // For k = 0, 1, 2, 3, 4 the integer division gives offsets of 0, -7.2, 7.2, -14.4 and
        // 14.4, negative being upwards.
        const double offset = (k % 2 == 0 ? 1 : -1) * ((k + 1) / 2) * kDot * 1.6;
        // Keeps a tall stack inside its own band; dots past the limit pile up at its edge.
        const double limited = std::clamp(offset, -band / 2 + kDot, band / 2 - kDot);
        at.emplace_back(f.x(rows_[i].fit->dimension), lineY(f, pictureOf_[i]) + limited);
    }
    return at;
}

void ClassDotPlot::paint(QPainter& painter, QSizeF size) const {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRectF(QPointF(), size), Qt::white);
    const Frame f = frame(size);
    const QFontMetricsF metrics(painter.font());
    const QLocale locale;
    // The axis of D with its ticks.
    painter.setPen(QPen(QColor(120, 120, 120), 1));
    painter.drawRect(f.plot);
    const double step = (f.most - f.least) > 0.6 ? 0.1 : 0.05;
    // The 1e-9 keeps a tick at either end that rounding would push just outside. An axis from 1.20
    // to 1.40 gets five ticks, 0.05 apart, labelled with two decimals.
    for (double d = std::ceil(f.least / step - 1e-9) * step; d <= f.most + 1e-9; d += step) {
        const double x = f.x(d);
        painter.setPen(QPen(QColor(225, 225, 225), 1));
        painter.drawLine(QPointF(x, f.plot.top()), QPointF(x, f.plot.bottom()));
        painter.setPen(Qt::black);
        const QString text = locale.toString(d, 'f', step < 0.1 ? 2 : 1);
        painter.drawText(QRectF(x - 30, f.plot.bottom() + 2, 60, metrics.height()),
                         Qt::AlignHCenter | Qt::AlignTop, text);
    }
    painter.drawText(QRectF(f.plot.left(), f.plot.bottom() + metrics.height() + 2, f.plot.width(),
                            metrics.height()),
                     Qt::AlignHCenter | Qt::AlignTop, tr("D (Richardsonov pravac)"));
    // Each picture's line, with its reference and known dimension.
    for (std::size_t p = 0; p < pictures_.size(); ++p) {
        const double y = lineY(f, p);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(0, y - metrics.height() / 2, f.plot.left() - 6, metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter,
                         metrics.elidedText(QString::fromStdString(pictures_[p]), Qt::ElideMiddle,
                                            f.plot.left() - 6));
        // Two units short of the band's edge, so that the markers of neighbouring pictures don't
        // run into one line.
        const double half = f.plot.height() / std::max<std::size_t>(pictures_.size(), 1) / 2 - 2;
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (pictureOf_[i] != p) {
                continue;
            }
            if (rows_[i].reference.dimension) {
                painter.setPen(QPen(referenceColour(), 2));
                const double x = f.x(*rows_[i].reference.dimension);
                painter.drawLine(QPointF(x, y - half), QPointF(x, y + half));
            }
            if (rows_[i].reference.known) {
                painter.setPen(QPen(knownColour(), 2, Qt::DashLine));
                const double x = f.x(*rows_[i].reference.known);
                painter.drawLine(QPointF(x, y - half), QPointF(x, y + half));
            }
        }
    }
    // The students' D.
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(60, 60, 60, 200));
    // dots measures by the widget's own size, so the size given to paint must be size() too, or
    // the dots would leave their lines. Drawn last, they lie over the markers.
    const std::vector<QPointF> at = dots();
    for (const QPointF& p : at) {
        if (std::isfinite(p.x())) {
            painter.drawEllipse(p, kDot, kDot);
        }
    }
    painter.setBrush(Qt::NoBrush);
    // The legend above the frame.
    const double y = metrics.height() * 0.8;
    double x = f.plot.left();
    // Each call moves x past its own text, so the entries follow one another in the order of the
    // calls.
    const auto legend = [&](const QPen& pen, bool dot, const QString& text) {
        painter.setPen(pen);
        if (dot) {
            painter.setBrush(QColor(60, 60, 60, 200));
            painter.drawEllipse(QPointF(x + 6, y), kDot, kDot);
            painter.setBrush(Qt::NoBrush);
        } else {
            painter.drawLine(QPointF(x + 6, y - kDot * 1.5), QPointF(x + 6, y + kDot * 1.5));
        }
        painter.setPen(Qt::black);
        painter.drawText(QPointF(x + 16, y + metrics.ascent() / 2 - 1), text);
        x += 28 + metrics.horizontalAdvance(text);
    };
    legend(QPen(Qt::black, 1), true, tr("D učenika"));
    legend(QPen(referenceColour(), 2), false, tr("referentni D"));
    legend(QPen(knownColour(), 2, Qt::DashLine), false, tr("objavljeni (poznati) D"));
}

void ClassDotPlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, size());
}

QImage ClassDotPlot::figure(double scale) const {
    QImage image(size() * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    QPainter painter(&image);
    // frame measures with the widget's font, while a painter on an image starts with another;
    // without this the labels could outgrow their margin.
    painter.setFont(font());
    paint(painter, size());
    painter.end();
    return image;
}

QByteArray ClassDotPlot::svgFigure(const QString& title) const {
    return ravnalo::svgFigure(size(), title, QString(), font(),
                              [this](QPainter& painter) { paint(painter, size()); });
}

} // namespace ravnalo

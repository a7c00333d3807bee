#include "forms/richardson_plot.h"

#include "core/dimension_estimate.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace ravnalo {

namespace {

// A tick step of 1, 2 or 5 times a power of ten giving about `wanted` ticks.
double tickStep(double span, int wanted) {
    const double raw = span / std::max(1, wanted);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= raw) {
            return factor * power;
        }
    }
    return 10.0 * power;
}

struct Range {
    double low;
    double high;
};

// The data's range widened by a margin and to whole ticks.
Range axisRange(double low, double high, double step) {
    if (high - low < 1e-9) {
        low -= 0.5;
        high += 0.5;
    }
    const double margin = (high - low) * 0.08;
    return {std::floor((low - margin) / step) * step, std::ceil((high + margin) / step) * step};
}

QString number(double value, int decimals) {
    return QLocale().toString(value, 'f', decimals);
}

int decimalsFor(double step) {
    return std::max(0, static_cast<int>(std::ceil(-std::log10(step) - 1e-9)));
}

} // namespace

RichardsonPlot::RichardsonPlot(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void RichardsonPlot::setPasses(const std::vector<PassRecord>& passes,
                               const std::optional<RichardsonFit>& fit) {
    marks_.clear();
    int number = 0;
    for (const PassRecord& pass : passes) {
        ++number;
        if (countsInFit(pass)) {
            marks_.push_back({QPointF(std::log(static_cast<double>(pass.ruler)),
                                      std::log(static_cast<double>(pass.points.size() - 1))),
                              number, pass.ruler});
        }
    }
    fit_ = fit;
    update();
}

void RichardsonPlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::white);

    QFont font = painter.font();
    const QFontMetrics metrics(font);
    const int left = metrics.horizontalAdvance(QStringLiteral("00,0")) + metrics.height() + 14;
    const int bottom = 2 * metrics.height() + 14;
    const QRectF frame(left, 12, width() - left - 16, height() - 12 - bottom);
    if (frame.width() < 40 || frame.height() < 40) {
        return;
    }

    double xLow = 0.0, xHigh = 5.0, yLow = 0.0, yHigh = 5.0;
    if (!marks_.empty()) {
        const auto [xMin, xMax] = std::minmax_element(
            marks_.begin(), marks_.end(), [](auto& a, auto& b) { return a.at.x() < b.at.x(); });
        const auto [yMin, yMax] = std::minmax_element(
            marks_.begin(), marks_.end(), [](auto& a, auto& b) { return a.at.y() < b.at.y(); });
        xLow = xMin->at.x();
        xHigh = xMax->at.x();
        yLow = yMin->at.y();
        yHigh = yMax->at.y();
    }
    const double xStep = tickStep(std::max(xHigh - xLow, 1.0), 6);
    const double yStep = tickStep(std::max(yHigh - yLow, 1.0), 5);
    const Range xs = axisRange(xLow, xHigh, xStep);
    const Range ys = axisRange(yLow, yHigh, yStep);
    const auto toScreen = [&](QPointF p) {
        return QPointF(frame.left() + (p.x() - xs.low) / (xs.high - xs.low) * frame.width(),
                       frame.bottom() - (p.y() - ys.low) / (ys.high - ys.low) * frame.height());
    };

    // Grid, ticks and their values.
    painter.setPen(QPen(QColor(225, 225, 225), 1));
    for (double x = xs.low; x <= xs.high + xStep / 2; x += xStep) {
        painter.drawLine(toScreen({x, ys.low}), toScreen({x, ys.high}));
    }
    for (double y = ys.low; y <= ys.high + yStep / 2; y += yStep) {
        painter.drawLine(toScreen({xs.low, y}), toScreen({xs.high, y}));
    }
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(frame);
    for (double x = xs.low; x <= xs.high + xStep / 2; x += xStep) {
        const QPointF at = toScreen({x, ys.low});
        painter.drawLine(at, at - QPointF(0, 4));
        const QString text = number(x, decimalsFor(xStep));
        painter.drawText(QRectF(at.x() - 40, at.y() + 3, 80, metrics.height()), Qt::AlignCenter,
                         text);
    }
    for (double y = ys.low; y <= ys.high + yStep / 2; y += yStep) {
        const QPointF at = toScreen({xs.low, y});
        painter.drawLine(at, at + QPointF(4, 0));
        const QString text = number(y, decimalsFor(yStep));
        painter.drawText(QRectF(0, at.y() - metrics.height() / 2.0, at.x() - 5, metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, text);
    }

    // Axis titles with their units.
    painter.drawText(QRectF(frame.left(), frame.bottom() + metrics.height() + 6, frame.width(),
                            metrics.height()),
                     Qt::AlignCenter, QStringLiteral("ln r   (r: duljina ravnala u pikselima)"));
    painter.save();
    painter.translate(metrics.height() / 2.0 + 2, frame.center().y());
    painter.rotate(-90);
    painter.drawText(
        QRectF(-frame.height() / 2, -metrics.height() / 2.0, frame.height(), metrics.height()),
        Qt::AlignCenter, QStringLiteral("ln N   (N: broj segmenata)"));
    painter.restore();

    painter.setClipRect(frame);
    // The fitted line.
    if (fit_ && marks_.size() >= 2) {
        const auto lineAt = [&](double x) { return QPointF(x, fittedLogCount(*fit_, x)); };
        painter.setPen(QPen(QColor(200, 30, 30), 1.6));
        painter.drawLine(toScreen(lineAt(xs.low)), toScreen(lineAt(xs.high)));
    }
    // A mark per pass, with its number.
    painter.setPen(QPen(Qt::black, 1));
    for (const Mark& mark : marks_) {
        const QPointF at = toScreen(mark.at);
        painter.setBrush(QColor(30, 80, 200));
        painter.drawEllipse(at, 4.0, 4.0);
        painter.setBrush(Qt::NoBrush);
        painter.drawText(at + QPointF(7, -6),
                         QStringLiteral("%1 (r = %2)").arg(mark.pass).arg(mark.ruler));
    }
    painter.setClipping(false);

    // The result in the corner where the line leaves room: top right.
    if (fit_) {
        QString text = QStringLiteral("D = %1").arg(number(fit_->dimension, 3));
        if (fit_->standardError) {
            text += QStringLiteral(" \u00B1 %1").arg(number(*fit_->standardError, 3));
        }
        const QRectF box(frame.right() - 170, frame.top() + 6, 164, metrics.height() + 8);
        painter.setPen(QPen(QColor(160, 160, 160), 1));
        painter.setBrush(QColor(255, 255, 255, 230));
        painter.drawRect(box);
        painter.setPen(Qt::black);
        painter.drawText(box, Qt::AlignCenter, text);
    } else {
        painter.setPen(QColor(90, 90, 90));
        painter.drawText(frame, Qt::AlignCenter | Qt::TextWordWrap,
                         QStringLiteral("Pravac se crta kad barem dvije iteracije s različitim "
                                        "ravnalima imaju po jedan segment."));
    }
}

} // namespace ravnalo

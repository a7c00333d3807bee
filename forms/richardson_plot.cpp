/*
 * Keeps one mark for each pass that counts in the fit and paints them as ln N against ln r, with
 * axes, the fitted line and D. The setters change marks_ or fit_ and ask for a repaint; the axes
 * are not stored but worked out from marks_ by scales(), so setPass must read them before and
 * after its change. When they hold still and there is no line, only the place of one mark is
 * repainted. That rests on markBounds covering all that paintEvent draws for a mark. marks_ stays
 * in rising pass number.
 */
#include "forms/richardson_plot.h"

#include "core/dimension_estimate.h"

#include <QLocale>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace ravnalo {

namespace {

// A tick step of 1, 2 or 5 times a power of ten giving about `wanted` ticks.
double tickStep(double span, int wanted) {
    // The span must be positive, as a logarithm is taken of it; scales() passes at least 1. For a
    // span of 5 and 6 ticks, raw is 0.83 and the power 0.1: even 0.5 is too small, so the step
    // becomes 1.
    const double raw = span / std::max(1, wanted);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= raw) {
            return factor * power;
        }
    }
    return 10.0 * power;
}

// The data's range widened by a margin and to whole ticks.
std::pair<double, double> axisRange(double low, double high, double step) {
    // One mark, or marks with the same value, could leave an axis of no length and ToScreen
    // dividing by zero. A lone 2.3 with a step of 0.2 spreads to 1.8 to 2.8, and the margin and
    // whole ticks make that 1.6 to 3.
    if (high - low < 1e-9) {
        low -= 0.5;
        high += 0.5;
    }
    const double margin = (high - low) * 0.08;
    return {std::floor((low - margin) / step) * step, std::ceil((high + margin) / step) * step};
}

// The mark of a pass that counts in the fit: (ln r, ln N).
QPointF markAt(const PassRecord& pass) {
    // Only for passes that countsInFit accepts: the size is unsigned, so no points would wrap it
    // round, and a single point would ask for the logarithm of 0.
    return QPointF(std::log(static_cast<double>(pass.ruler)),
                   std::log(static_cast<double>(pass.points.size() - 1)));
}

QString number(double value, int decimals) {
    return QLocale().toString(value, 'f', decimals);
}

int decimalsFor(double step) {
    // Steps of 0.2 and 0.5 need 1 decimal, 0.05 needs 2, 1 and more none. The 1e-9 keeps a
    // logarithm a hair too large from adding a decimal to 0.1.
    return std::max(0, static_cast<int>(std::ceil(-std::log10(step) - 1e-9)));
}

} // namespace

QString markLabel(const std::vector<int>& passes, int ruler) {
    constexpr std::size_t kListed = 3;
    QString text;
    for (std::size_t k = 0; k < std::min(passes.size(), kListed); ++k) {
        text += (k == 0 ? QString() : QStringLiteral(", ")) + QString::number(passes[k]);
    }
    // Passes 1 to 5 at ruler 10 read "1, 2, 3 i još 2 (r = 10)".
    if (passes.size() > kListed) {
        text += QStringLiteral(" i još %1").arg(passes.size() - kListed);
    }
    return text + QStringLiteral(" (r = %1)").arg(ruler);
}

RichardsonPlot::RichardsonPlot(QWidget* parent)
    : QWidget(parent), noLine_(QStringLiteral("Pravac se crta kad barem dvije iteracije s "
                                              "različitim ravnalima imaju po jedan segment.")) {
    // Qt then clears nothing before a paint, so paintEvent has to cover the repainted part itself,
    // which its white fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QTextOption centred(Qt::AlignHCenter);
    centred.setWrapMode(QTextOption::WordWrap);
    noLine_.setTextOption(centred);
    noLine_.setTextFormat(Qt::PlainText);
}

void RichardsonPlot::setPasses(const std::vector<PassRecord>& passes) {
    marks_.clear();
    int number = 0;
    for (const PassRecord& pass : passes) {
        // Counted before the test, so that a pass that does not count still uses up its number and
        // marks keep the numbering setPass is given.
        ++number;
        if (countsInFit(pass)) {
            marks_.push_back({markAt(pass), number, pass.ruler});
        }
    }
    update();
}

void RichardsonPlot::setPass(int number, const PassRecord& pass) {
    const auto place = std::lower_bound(marks_.begin(), marks_.end(), number,
                                        [](const Mark& mark, int n) { return mark.pass < n; });
    const bool marked = place != marks_.end() && place->pass == number;
    const bool counts = countsInFit(pass);
    if (!marked && !counts) {
        return;
    }
    const Mark mark{counts ? markAt(pass) : QPointF(), number, pass.ruler};
    if (marked && counts && place->at == mark.at && place->ruler == mark.ruler) {
        return;
    }
    const QRectF area = frame();
    const Scales before = scales();
    // Copied, since the branches below overwrite or erase the mark in place, and where it stood
    // has still to be repainted.
    const std::optional<Mark> old = marked ? std::optional<Mark>(*place) : std::nullopt;
    if (marked && counts) {
        *place = mark;
    } else if (counts) {
        marks_.insert(place, mark);
    } else {
        marks_.erase(place);
    }
    const Scales after = scales();
    // Any other mark moves with the axes; so does the line, through the marks' centre.
    if (after != before || fit_) {
        update();
        return;
    }
    if (old) {
        updateMark(*old, area, before);
    }
    if (counts) {
        updateMark(mark, area, after);
    }
}

void RichardsonPlot::setFit(const std::optional<RichardsonFit>& fit) {
    if (fit == fit_) {
        return;
    }
    fit_ = fit;
    update();
}

RichardsonPlot::Scales RichardsonPlot::scales() const {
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
    // The span counts as at least 1, so marks lying close together do not get ever finer ticks.
    // Without marks the 0 to 5 above gives steps of 1 and, with the margin, axes from -1 to 6.
    const double xStep = tickStep(std::max(xHigh - xLow, 1.0), 6);
    const double yStep = tickStep(std::max(yHigh - yLow, 1.0), 5);
    const auto [xFrom, xTo] = axisRange(xLow, xHigh, xStep);
    const auto [yFrom, yTo] = axisRange(yLow, yHigh, yStep);
    return {{xFrom, xTo}, {yFrom, yTo}, xStep, yStep};
}

const RichardsonPlot::Room& RichardsonPlot::room() const {
    if (!room_) {
        const QFontMetrics metrics = fontMetrics();
        // The widest label there can be: pass numbers and their count up to 4 digits, rulers
        // up to 5.
        const QString widest = markLabel(std::vector<int>(kPassCapacity + 3, 8888), 88888);
        // The three passes markLabel lists come on top of kPassCapacity, so the count it prints is
        // kPassCapacity itself. A label wider than labelWidth would leave its end behind when
        // setPass repaints one mark.
        room_ = Room{metrics.horizontalAdvance(QStringLiteral("00,0")) + metrics.height() + 14,
                     2 * metrics.height() + 14, metrics.ascent(), metrics.height(),
                     metrics.horizontalAdvance(widest) + 2};
    }
    return *room_;
}

void RichardsonPlot::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        room_.reset();
    }
    QWidget::changeEvent(event);
}

QRectF RichardsonPlot::frame() const {
    const Room& room = this->room();
    return QRectF(room.left, 12, width() - room.left - 16, height() - 12 - room.bottom);
}

// Pixels per unit of each axis: a frame 280 wide over -1 to 6 has 40. y is taken from the bottom,
// as the widget's own y grows downwards.
RichardsonPlot::ToScreen::ToScreen(const QRectF& frame, const Scales& scales)
    : xLow(scales.xs.low), yLow(scales.ys.low), left(frame.left()), bottom(frame.bottom()),
      xScale(frame.width() / (scales.xs.high - scales.xs.low)),
      yScale(frame.height() / (scales.ys.high - scales.ys.low)) {}

QRect RichardsonPlot::markBounds(QPointF at) const {
    const Room& room = this->room();
    const QRectF dot(at - QPointF(5, 5), QSizeF(10, 10));
    // paintEvent writes the label from (7, -6) off the point, and -6 is its baseline, so the box
    // starts an ascent higher. Offsets and dot size here and there have to change together.
    const QRectF label(at.x() + 7, at.y() - 6 - room.ascent, room.labelWidth, room.lineHeight);
    return (dot | label).toAlignedRect().adjusted(-2, -2, 2, 2);
}

void RichardsonPlot::updateMark(const Mark& mark, const QRectF& frame, const Scales& scales) {
    // Cut to the frame, because paintEvent clips marks to it.
    update(markBounds(ToScreen(frame, scales)(mark.at)) & frame.toAlignedRect());
}

void RichardsonPlot::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::white);

    QFont font = painter.font();
    const QFontMetrics metrics(font);
    const QRectF frame = this->frame();
    if (frame.width() < 40 || frame.height() < 40) {
        return;
    }

    const Scales scales = this->scales();
    const Range& xs = scales.xs;
    const Range& ys = scales.ys;
    const double xStep = scales.xStep;
    const double yStep = scales.yStep;
    const ToScreen toScreen(frame, scales);

    // Only what reaches the part repainted is drawn: after a step of the walk that is the
    // place of one mark.
    const QRect dirty = event->rect();
    // The 2 pixels allow for pen width and antialiasing, and give a grid line, whose bounds have
    // no height or width, an area that can intersect.
    const auto reaches = [&](const QRectF& bounds) {
        return dirty.intersects(bounds.toAlignedRect().adjusted(-2, -2, 2, 2));
    };
    // The grid's lines run along an axis: only their piece in the part repainted is drawn.
    const QRectF piece = QRectF(dirty).adjusted(-3, -3, 3, 3);
    const auto drawLine = [&](QPointF from, QPointF to) {
        if (!reaches(QRectF(from, to).normalized())) {
            return;
        }
        if (from.x() == to.x()) {
            const double top = std::min(from.y(), to.y());
            const double bottom = std::max(from.y(), to.y());
            from.setY(std::max(top, piece.top()));
            to.setY(std::min(bottom, piece.bottom()));
        } else if (from.y() == to.y()) {
            const double left = std::min(from.x(), to.x());
            const double right = std::max(from.x(), to.x());
            from.setX(std::max(left, piece.left()));
            to.setX(std::min(right, piece.right()));
        }
        painter.drawLine(from, to);
    };
    const auto drawText = [&](const QRectF& box, int flags, const QString& text) {
        if (reaches(box)) {
            painter.drawText(box, flags, text);
        }
    };
    // A tick's value; the steps add up to a rounding error where the axis passes 0.
    const auto tickText = [&](double value, double step) {
        return number(std::fabs(value) < step * 1e-9 ? 0.0 : value, decimalsFor(step));
    };

    // Grid, ticks and their values.
    painter.setPen(QPen(QColor(225, 225, 225), 1));
    // Half a step past the end lets in the last tick when the added steps overshoot it by a
    // rounding error, but not one tick more.
    for (double x = xs.low; x <= xs.high + xStep / 2; x += xStep) {
        drawLine(toScreen({x, ys.low}), toScreen({x, ys.high}));
    }
    for (double y = ys.low; y <= ys.high + yStep / 2; y += yStep) {
        drawLine(toScreen({xs.low, y}), toScreen({xs.high, y}));
    }
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(frame);
    for (double x = xs.low; x <= xs.high + xStep / 2; x += xStep) {
        const QPointF at = toScreen({x, ys.low});
        drawLine(at, at - QPointF(0, 4));
        drawText(QRectF(at.x() - 40, at.y() + 3, 80, metrics.height()), Qt::AlignCenter,
                 tickText(x, xStep));
    }
    for (double y = ys.low; y <= ys.high + yStep / 2; y += yStep) {
        const QPointF at = toScreen({xs.low, y});
        drawLine(at, at + QPointF(4, 0));
        drawText(QRectF(0, at.y() - metrics.height() / 2.0, at.x() - 5, metrics.height()),
                 Qt::AlignRight | Qt::AlignVCenter, tickText(y, yStep));
    }

    // Axis titles with their units.
    drawText(QRectF(frame.left(), frame.bottom() + metrics.height() + 6, frame.width(),
                    metrics.height()),
             Qt::AlignCenter, QStringLiteral("ln r   (r: duljina ravnala u pikselima)"));
    // Tested here with the upright box, since the text is drawn in turned coordinates that the
    // drawText above could not compare with the part repainted.
    if (reaches(QRectF(2, frame.top(), metrics.height(), frame.height()))) {
        painter.save();
        painter.translate(metrics.height() / 2.0 + 2, frame.center().y());
        painter.rotate(-90);
        painter.drawText(
            QRectF(-frame.height() / 2, -metrics.height() / 2.0, frame.height(), metrics.height()),
            Qt::AlignCenter, QStringLiteral("ln N   (N: broj segmenata)"));
        painter.restore();
    }

    // The line runs from edge to edge of the x axis and may leave the frame above or below; the
    // clip cuts it there.
    painter.setClipRect(frame);
    // The fitted line.
    if (fit_ && marks_.size() >= 2) {
        const auto lineAt = [&](double x) { return QPointF(x, fittedLogCount(*fit_, x)); };
        painter.setPen(QPen(QColor(200, 30, 30), 1.6));
        painter.drawLine(toScreen(lineAt(xs.low)), toScreen(lineAt(xs.high)));
    }
    // A mark per point, with the numbers of its passes; only those where the plot is
    // repainted. Passes of one ruler and one N share their point and its mark, in the
    // order of the first of them.
    painter.setPen(QPen(Qt::black, 1));
    // The points whose mark reaches the part repainted.
    const QRect extent = markBounds(QPointF());
    // The bounds turned round: not where a mark paints, but where the marks that paint here can
    // be. Labels run to the right, so with a labelWidth of 200 this takes points up to 210 pixels
    // left of the part but only 9 right of it.
    const QRectF near = QRectF(dirty).adjusted(-extent.right() - 2, -extent.bottom() - 2,
                                               -extent.left() + 2, -extent.top() + 2);
    struct Point {
        QPointF at;
        int ruler;
        std::vector<int> passes;
    };
    std::vector<Point> points;
    std::map<std::pair<double, double>, std::size_t> pointOf;
    for (const Mark& mark : marks_) {
        const QPointF at = toScreen(mark.at);
        if (!near.contains(at)) {
            continue;
        }
        // Equal ruler and N go through the same logarithms and give identical doubles, so exact
        // keys will do. For a new key points.size() is the index it gets below; for a known one
        // the earlier index comes back.
        const auto [place, added] = pointOf.try_emplace({mark.at.x(), mark.at.y()}, points.size());
        if (added) {
            points.push_back({at, mark.ruler, {}});
        }
        points[place->second].passes.push_back(mark.pass);
    }
    for (const Point& point : points) {
        painter.setBrush(QColor(30, 80, 200));
        painter.drawEllipse(point.at, 4.0, 4.0);
        painter.setBrush(Qt::NoBrush);
        painter.drawText(point.at + QPointF(7, -6), markLabel(point.passes, point.ruler));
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
        // Laid out once for the frame's width: a walk repaints where it passes.
        if (noLine_.textWidth() != frame.width()) {
            noLine_.setTextWidth(frame.width());
            // Prepared with the painter's font, so that size() below is measured for the text as
            // drawn.
            noLine_.prepare(QTransform(), font);
        }
        const QSizeF size = noLine_.size();
        const QPointF at(frame.left(), frame.center().y() - size.height() / 2);
        if (reaches(QRectF(at, size))) {
            painter.setPen(QColor(90, 90, 90));
            painter.drawStaticText(at, noLine_);
        }
    }
}

} // namespace ravnalo

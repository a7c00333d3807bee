#include "forms/results/plot/richardson_plot.h"

#include "core/record/reference_report.h"
#include "core/walk/dimension_estimate.h"

#include <QBuffer>
#include <QLocale>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>
#include <utility>

namespace ravnalo {

namespace {

const QColor kHandColour(30, 80, 200);
const QColor kLineColour(200, 30, 30);
const QColor kReferenceColour(0, 140, 70);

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

// The data's range widened by a margin and to whole ticks.
std::pair<double, double> axisRange(double low, double high, double step) {
    if (high - low < 1e-9) {
        low -= 0.5;
        high += 0.5;
    }
    const double margin = (high - low) * 0.08;
    return {std::floor((low - margin) / step) * step, std::ceil((high + margin) / step) * step};
}

// The mark of a pass that counts in the fit: (ln r, ln (N + f)).
QPointF markAt(const PassRecord& pass, double remainder) {
    return QPointF(std::log(static_cast<double>(pass.ruler)),
                   std::log(static_cast<double>(pass.points.size() - 1) + remainder));
}

QString number(double value, int decimals) {
    return QLocale().toString(value, 'f', decimals);
}

int decimalsFor(double step) {
    return std::max(0, static_cast<int>(std::ceil(-std::log10(step) - 1e-9)));
}

// "D = 1,262 ± 0,031 (95 %)", or without an error to state.
QString dimensionWithInterval(const RichardsonFit& fit) {
    QString text = QStringLiteral("D = %1").arg(number(fit.dimension, 3));
    if (fit.confidence95) {
        text += QStringLiteral(" \u00B1 %1 (95 %)").arg(number(*fit.confidence95, 3));
    }
    if (!dimensionInRange(fit.dimension)) {
        text += QStringLiteral(" (izvan 1 \u2264 D < 2)");
    }
    return text;
}

constexpr double kDot = 4.0;

} // namespace

QString markLabel(const std::vector<int>& passes, int ruler) {
    constexpr std::size_t kListed = 3;
    QString text;
    for (std::size_t k = 0; k < std::min(passes.size(), kListed); ++k) {
        text += (k == 0 ? QString() : QStringLiteral(", ")) + QString::number(passes[k]);
    }
    if (passes.size() > kListed) {
        text += QStringLiteral(" i još %1").arg(passes.size() - kListed);
    }
    return text + QStringLiteral(" (r = %1)").arg(ruler);
}

bool RichardsonPlot::Layout::operator==(const Layout& other) const {
    const auto samePoint = [](const PlacedPoint& a, const PlacedPoint& b) {
        return a.at == b.at && a.included == b.included && a.label == b.label &&
               a.labelBox == b.labelBox;
    };
    return scales == other.scales && frame == other.frame && sentence == other.sentence &&
           legend == other.legend && legendLines == other.legendLines &&
           std::equal(points.begin(), points.end(), other.points.begin(), other.points.end(),
                      samePoint);
}

RichardsonPlot::RichardsonPlot(QWidget* parent)
    : QWidget(parent), rulerNote_(QStringLiteral("r: duljina ravnala u pikselima")),
      noLine_(QStringLiteral("Pravac se crta kad barem dvije iteracije s različitim ravnalima "
                             "imaju po jedan segment.")) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    QTextOption centred(Qt::AlignHCenter);
    centred.setWrapMode(QTextOption::WordWrap);
    noLine_.setTextOption(centred);
    noLine_.setTextFormat(Qt::PlainText);
}

void RichardsonPlot::addToPoint(const Mark& mark) {
    Point& point = points_[{mark.at.x(), mark.at.y()}];
    point.ruler = mark.ruler;
    point.passes.insert(std::lower_bound(point.passes.begin(), point.passes.end(), mark.pass),
                        mark.pass);
    point.excluded += mark.included ? 0 : 1;
}

void RichardsonPlot::removeFromPoint(const Mark& mark) {
    const auto found = points_.find({mark.at.x(), mark.at.y()});
    if (found == points_.end()) {
        return;
    }
    Point& point = found->second;
    const auto place = std::lower_bound(point.passes.begin(), point.passes.end(), mark.pass);
    if (place != point.passes.end() && *place == mark.pass) {
        point.passes.erase(place);
        point.excluded -= mark.included ? 0 : 1;
    }
    if (point.passes.empty()) {
        points_.erase(found);
    }
}

void RichardsonPlot::setPasses(const std::vector<PassRecord>& passes,
                               const std::vector<bool>& included,
                               const std::vector<double>& remainders) {
    marks_.clear();
    points_.clear();
    for (std::size_t i = 0; i < passes.size(); ++i) {
        const PassRecord& pass = passes[i];
        if (countsInFit(pass)) {
            const double f = i < remainders.size() ? remainders[i] : 0.0;
            marks_.push_back({markAt(pass, f), static_cast<int>(i) + 1, pass.ruler,
                              i >= included.size() || included[i]});
            addToPoint(marks_.back());
        }
    }
    relayout();
    update();
}

void RichardsonPlot::setPass(int number, const PassRecord& pass, bool included, double remainder) {
    const auto place = std::lower_bound(marks_.begin(), marks_.end(), number,
                                        [](const Mark& mark, int n) { return mark.pass < n; });
    const bool marked = place != marks_.end() && place->pass == number;
    const bool counts = countsInFit(pass);
    if (!marked && !counts) {
        return;
    }
    const Mark mark{counts ? markAt(pass, remainder) : QPointF(), number, pass.ruler, included};
    if (marked && counts && place->at == mark.at && place->ruler == mark.ruler &&
        place->included == mark.included) {
        return;
    }
    const Layout before = layout();
    if (marked) {
        removeFromPoint(*place);
    }
    if (marked && counts) {
        *place = mark;
    } else if (counts) {
        marks_.insert(place, mark);
    } else {
        marks_.erase(place);
    }
    if (counts) {
        addToPoint(mark);
    }
    relayout();
    const Layout& after = layout();
    // Any other mark moves with the axes; the line moves with the marks; the sentence and
    // the legend may move out of a mark's way.
    constexpr std::size_t kComparedPoints = 200;
    if (fit_ || after.scales != before.scales || after.frame != before.frame ||
        after.sentence != before.sentence || after.legend != before.legend ||
        after.legendLines != before.legendLines || after.points.size() > kComparedPoints ||
        before.points.size() > kComparedPoints) {
        update();
        return;
    }
    // Only the points whose dot or label changed, where they were and where they are.
    const auto same = [](const PlacedPoint& a, const PlacedPoint& b) {
        return a.at == b.at && a.included == b.included && a.label == b.label &&
               a.labelBox == b.labelBox;
    };
    // Each place apart: their bounding box would repaint all between them.
    QRegion changed;
    const auto add = [&](const QRectF& box) {
        changed += box.toAlignedRect().adjusted(-2, -2, 2, 2) & rect();
    };
    const auto collect = [&](const std::vector<PlacedPoint>& from,
                             const std::vector<PlacedPoint>& other) {
        for (const PlacedPoint& p : from) {
            if (std::none_of(other.begin(), other.end(),
                             [&](const PlacedPoint& q) { return same(p, q); })) {
                add(dotBox(p.at));
                if (p.labelBox) {
                    add(*p.labelBox);
                }
            }
        }
    };
    collect(before.points, after.points);
    collect(after.points, before.points);
    if (!changed.isEmpty()) {
        update(changed);
    }
}

void RichardsonPlot::setFit(const std::optional<RichardsonFit>& fit, const QString& through) {
    if (fit == fit_ && through == through_) {
        return;
    }
    fit_ = fit;
    through_ = through;
    relayout();
    update();
}

void RichardsonPlot::setReference(const ReferenceSeries* series) {
    std::vector<ReferencePoint> points;
    std::optional<RichardsonFit> fit;
    if (series != nullptr) {
        for (const ReferenceRuler& r : series->walk.rulers) {
            if (r.walks <= 0 || !(r.meanCount > 0) || !(r.ruler > 0)) {
                continue;
            }
            const double low = std::max(r.meanCount - r.sdCount, r.meanCount * 0.05);
            points.push_back({std::log(r.ruler), std::log(r.meanCount), std::log(low),
                              std::log(r.meanCount + r.sdCount)});
        }
        fit = series->walk.fit;
    }
    const auto same = [](const ReferencePoint& a, const ReferencePoint& b) {
        return a.x == b.x && a.y == b.y && a.low == b.low && a.high == b.high;
    };
    if (std::equal(points.begin(), points.end(), reference_.begin(), reference_.end(), same) &&
        fit == referenceFit_) {
        return;
    }
    reference_ = std::move(points);
    referenceFit_ = fit;
    relayout();
    update();
}

void RichardsonPlot::setRulerNote(const QString& note) {
    if (note != rulerNote_) {
        rulerNote_ = note;
        update();
    }
}

RichardsonPlot::Scales RichardsonPlot::scales() const {
    double xLow = 0.0, xHigh = 5.0, yLow = 0.0, yHigh = 5.0;
    bool any = false;
    const auto take = [&](double x, double yFrom, double yTo) {
        if (!any) {
            xLow = xHigh = x;
            yLow = yFrom;
            yHigh = yTo;
            any = true;
            return;
        }
        xLow = std::min(xLow, x);
        xHigh = std::max(xHigh, x);
        yLow = std::min(yLow, yFrom);
        yHigh = std::max(yHigh, yTo);
    };
    // points_ is ordered by x: its ends are the marks' extremes in x.
    for (const auto& [key, point] : points_) {
        take(key.first, key.second, key.second);
    }
    for (const ReferencePoint& p : reference_) {
        take(p.x, p.low, p.high);
    }
    const double xStep = tickStep(std::max(xHigh - xLow, 1.0), 6);
    const double yStep = tickStep(std::max(yHigh - yLow, 1.0), 5);
    const auto [xFrom, xTo] = axisRange(xLow, xHigh, xStep);
    const auto [yFrom, yTo] = axisRange(yLow, yHigh, yStep);
    return {{xFrom, xTo}, {yFrom, yTo}, xStep, yStep};
}

const RichardsonPlot::Room& RichardsonPlot::room() const {
    if (!room_) {
        const QFontMetrics metrics = fontMetrics();
        room_ =
            Room{metrics.horizontalAdvance(QStringLiteral("\u221200,0")) + metrics.height() + 14,
                 2 * metrics.height() + 14, metrics.ascent(), metrics.height()};
    }
    return *room_;
}

double RichardsonPlot::advance(const QString& text) const {
    // Labels come and go with the walk's steps; their widths do not change.
    constexpr std::size_t kKept = 4096;
    const auto known = advances_.find(text);
    if (known != advances_.end()) {
        return known->second;
    }
    if (advances_.size() >= kKept) {
        advances_.clear();
    }
    const double width = QFontMetricsF(font()).horizontalAdvance(text);
    advances_.emplace(text, width);
    return width;
}

void RichardsonPlot::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        room_.reset();
        advances_.clear();
        sentenceSizes_.clear();
        labelTexts_.clear();
        noLine_.setTextWidth(-1);
        relayout();
    }
    QWidget::changeEvent(event);
}

void RichardsonPlot::resizeEvent(QResizeEvent* event) {
    relayout();
    QWidget::resizeEvent(event);
}

QRectF RichardsonPlot::frame() const {
    const Room& room = this->room();
    return QRectF(room.left, 12, width() - room.left - 16, height() - 12 - room.bottom);
}

RichardsonPlot::ToScreen::ToScreen(const QRectF& frame, const Scales& scales)
    : xLow(scales.xs.low), yLow(scales.ys.low), left(frame.left()), bottom(frame.bottom()),
      xScale(frame.width() / (scales.xs.high - scales.xs.low)),
      yScale(frame.height() / (scales.ys.high - scales.ys.low)) {}

QRectF RichardsonPlot::dotBox(QPointF at) const {
    return QRectF(at - QPointF(kDot + 1, kDot + 1), QSizeF(2 * kDot + 2, 2 * kDot + 2));
}

void RichardsonPlot::relayout() {
    layout_.reset();
}

const RichardsonPlot::Layout& RichardsonPlot::layout() const {
    if (!layout_) {
        layout_ = makeLayout();
    }
    return *layout_;
}

std::vector<RichardsonPlot::PlacedPoint> RichardsonPlot::placedPoints() const {
    return layout().points;
}

QRectF RichardsonPlot::sentenceBox() const {
    return layout().sentence;
}

QRectF RichardsonPlot::legendBox() const {
    return layout().legend;
}

RichardsonPlot::Layout RichardsonPlot::makeLayout() const {
    Layout out;
    out.scales = scales();
    out.frame = frame();
    const QRectF inner = out.frame.adjusted(3, 3, -3, -3);
    const ToScreen toScreen(out.frame, out.scales);
    const QFontMetricsF metrics(font());
    const Room& room = this->room();

    // Every dot, hand and reference: nothing written may cover one.
    std::vector<QRectF> dots;
    for (const auto& [key, point] : points_) {
        dots.push_back(dotBox(toScreen(QPointF(key.first, key.second))));
    }
    for (const ReferencePoint& p : reference_) {
        dots.push_back(dotBox(toScreen(QPointF(p.x, p.y))));
    }
    const auto dotsIn = [&](const QRectF& box) {
        return std::count_if(dots.begin(), dots.end(),
                             [&](const QRectF& dot) { return dot.intersects(box); });
    };
    // The corner or side of the frame where a box covers the fewest dots, the first of them
    // in the order given.
    const auto leastCovered = [&](const std::vector<QRectF>& places) {
        QRectF best;
        long fewest = -1;
        for (const QRectF& place : places) {
            const long covered = dotsIn(place);
            if (fewest < 0 || covered < fewest) {
                fewest = covered;
                best = place;
            }
        }
        return best;
    };
    const auto cornersFor = [&](QSizeF size) {
        const double w = size.width();
        const double h = size.height();
        return std::vector<QRectF>{
            QRectF(inner.right() - w, inner.top(), w, h),
            QRectF(inner.left(), inner.bottom() - h, w, h),
            QRectF(inner.left(), inner.top(), w, h),
            QRectF(inner.right() - w, inner.bottom() - h, w, h),
        };
    };

    // The legend, with D and its interval for each line.
    const bool anyExcluded = std::any_of(points_.begin(), points_.end(), [](const auto& entry) {
        return entry.second.excluded > 0;
    });
    using Swatch = Layout::Swatch;
    // Each series with its D: on one line where the legend has room for it, else on two.
    const auto addSeries = [&](Swatch swatch, const QString& name, const QString& value) {
        const double room = inner.width() - 36;
        if (value.isEmpty()) {
            out.legendLines.push_back({swatch, name});
        } else if (advance(name + QStringLiteral(": ") + value) <= room) {
            out.legendLines.push_back({swatch, name + QStringLiteral(": ") + value});
        } else {
            out.legendLines.push_back({swatch, name});
            out.legendLines.push_back({Swatch::None, value});
        }
    };
    if (fit_) {
        addSeries(Swatch::Hand, QStringLiteral("ručni prolazi, pravac kroz %1").arg(through_),
                  dimensionWithInterval(*fit_));
    } else if (!points_.empty() && !reference_.empty()) {
        addSeries(Swatch::Hand, QStringLiteral("ručni prolazi"), QString());
    }
    if (anyExcluded) {
        addSeries(Swatch::Excluded, QStringLiteral("prolaz izvan pravca"), QString());
    }
    if (!reference_.empty()) {
        addSeries(Swatch::Reference, QStringLiteral("referentni hod (prosjek \u00B1 SD)"),
                  referenceFit_ ? dimensionWithInterval(*referenceFit_) : QString());
    }
    if (!out.legendLines.empty()) {
        const double swatch = 26;
        double textWidth = 0;
        for (const Layout::LegendLine& line : out.legendLines) {
            textWidth = std::max(textWidth, advance(line.text));
        }
        const QSizeF size(std::min(swatch + textWidth + 10, inner.width()),
                          room.lineHeight * static_cast<double>(out.legendLines.size()) + 8);
        out.legend = leastCovered(cornersFor(size));
    }

    // The sentence of a plot without a line, where it covers no dot and not the legend: across
    // the frame's top, bottom or middle, or narrower in a corner, beside a column of dots.
    if (!fit_) {
        const auto sized = [&](double width) {
            const auto known = sentenceSizes_.find(width);
            if (known != sentenceSizes_.end()) {
                return known->second;
            }
            const QRectF text = metrics.boundingRect(
                QRectF(0, 0, width, 1000), Qt::AlignHCenter | Qt::TextWordWrap, noLine_.text());
            return sentenceSizes_.emplace(width, QSizeF(width, text.height() + 4)).first->second;
        };
        const QSizeF wide = sized(std::min(inner.width(), 330.0));
        const QPointF middle = inner.center() - QPointF(wide.width() / 2, wide.height() / 2);
        std::vector<QRectF> places = {
            QRectF(QPointF(middle.x(), inner.top()), wide),
            QRectF(QPointF(middle.x(), inner.bottom() - wide.height()), wide),
            QRectF(middle, wide)};
        for (const QRectF& corner : cornersFor(sized(std::max(inner.width() / 2 - 12, 60.0)))) {
            places.push_back(corner);
        }
        if (!out.legend.isEmpty()) {
            places.erase(std::remove_if(places.begin(), places.end(),
                                        [&](const QRectF& p) { return p.intersects(out.legend); }),
                         places.end());
        }
        if (!places.empty()) {
            out.sentence = leastCovered(places);
        }
    }

    // Each point's label beside its dot, where it covers no other label, no dot, neither the
    // legend nor the sentence, and stays within the frame; a point without room keeps its dot
    // alone (the table names every pass).
    std::vector<QRectF> labels;
    for (const auto& [key, point] : points_) {
        PlacedPoint placed{toScreen(QPointF(key.first, key.second)), point.excluded == 0,
                           markLabel(point.passes, point.ruler), std::nullopt};
        const QSizeF size(advance(placed.label) + 2, room.lineHeight);
        const QPointF at = placed.at;
        const double gap = kDot + 3;
        const QRectF candidates[] = {
            QRectF(QPointF(at.x() + gap, at.y() - gap - size.height()), size),
            QRectF(QPointF(at.x() + gap, at.y() + gap), size),
            QRectF(QPointF(at.x() - gap - size.width(), at.y() - gap - size.height()), size),
            QRectF(QPointF(at.x() - gap - size.width(), at.y() + gap), size),
            QRectF(QPointF(at.x() + gap, at.y() - size.height() / 2), size),
            QRectF(QPointF(at.x() - gap - size.width(), at.y() - size.height() / 2), size),
            QRectF(QPointF(at.x() - size.width() / 2, at.y() - gap - size.height()), size),
            QRectF(QPointF(at.x() - size.width() / 2, at.y() + gap), size),
        };
        for (const QRectF& box : candidates) {
            const bool free =
                inner.contains(box) && !box.intersects(out.legend) &&
                !box.intersects(out.sentence) &&
                std::none_of(labels.begin(), labels.end(),
                             [&](const QRectF& other) { return other.intersects(box); }) &&
                dotsIn(box) == 0;
            if (free) {
                placed.labelBox = box;
                labels.push_back(box);
                break;
            }
        }
        out.points.push_back(std::move(placed));
    }
    return out;
}

void RichardsonPlot::drawDot(QPainter& painter, QPointF at, bool filled) {
    painter.setPen(QPen(kHandColour, filled ? 1.0 : 1.6));
    painter.setBrush(filled ? QBrush(kHandColour) : QBrush(Qt::white));
    painter.drawEllipse(at, kDot, kDot);
}

const QImage& RichardsonPlot::dotSprite(bool filled) const {
    QImage& sprite = dotSprites_[filled ? 1 : 0];
    const double ratio = devicePixelRatioF();
    if (sprite.isNull() || sprite.devicePixelRatio() != ratio) {
        const QSizeF size = dotBox(QPointF()).size();
        sprite = QImage((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        sprite.setDevicePixelRatio(ratio);
        sprite.fill(Qt::transparent);
        QPainter painter(&sprite);
        painter.setRenderHint(QPainter::Antialiasing);
        drawDot(painter, QPointF(size.width() / 2, size.height() / 2), filled);
    }
    return sprite;
}

const QStaticText& RichardsonPlot::labelText(const QString& label) const {
    constexpr std::size_t kKept = 4096;
    auto known = labelTexts_.find(label);
    if (known == labelTexts_.end()) {
        if (labelTexts_.size() >= kKept) {
            labelTexts_.clear();
        }
        QStaticText text(label);
        text.setTextFormat(Qt::PlainText);
        text.prepare(QTransform(), font());
        known = labelTexts_.emplace(label, std::move(text)).first;
    }
    return known->second;
}

void RichardsonPlot::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    paintFigure(painter, event->region());
}

QImage RichardsonPlot::figure(double scale) const {
    QImage image(size() * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font());
    paintFigure(painter, QRegion(rect()));
    painter.end();
    return image;
}

QByteArray RichardsonPlot::svgFigure(const QString& title) const {
    QByteArray svg;
    QBuffer buffer(&svg);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size());
    generator.setViewBox(QRect(QPoint(), size()));
    generator.setTitle(title);
    generator.setDescription(QStringLiteral("Richardsonov graf: ln N prema ln r"));
    QPainter painter(&generator);
    painter.setFont(font());
    paintFigure(painter, QRegion(rect()));
    painter.end();
    return svg;
}

void RichardsonPlot::paintFigure(QPainter& painter, const QRegion& dirty) const {
    painter.setRenderHint(QPainter::Antialiasing);
    for (const QRect& part : dirty) {
        painter.fillRect(part, Qt::white);
    }

    const QFontMetrics metrics(painter.font());
    const Layout& layout = this->layout();
    const QRectF& frame = layout.frame;
    if (frame.width() < 40 || frame.height() < 40) {
        return;
    }
    const Scales& scales = layout.scales;
    const Range& xs = scales.xs;
    const Range& ys = scales.ys;
    const double xStep = scales.xStep;
    const double yStep = scales.yStep;
    const ToScreen toScreen(frame, scales);

    // Only what reaches the part repainted is drawn: after a step of the walk that is the
    // place of one mark.
    const auto reaches = [&](const QRectF& bounds) {
        return dirty.intersects(bounds.toAlignedRect().adjusted(-2, -2, 2, 2));
    };
    // The grid's lines run along an axis: only their piece in the part repainted is drawn.
    const QRectF piece = QRectF(dirty.boundingRect()).adjusted(-3, -3, 3, 3);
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
    // A tick's value, written only where it is repainted; the steps add up to a rounding
    // error where the axis passes 0.
    const auto drawTick = [&](const QRectF& box, int flags, double value, double step) {
        if (reaches(box)) {
            painter.drawText(
                box, flags,
                number(std::fabs(value) < step * 1e-9 ? 0.0 : value, decimalsFor(step)));
        }
    };
    // On the screen the dots are stamped and the labels drawn from their shaped glyphs: a
    // step of the walk repaints them; a figure saved keeps them as shapes and text.
    const bool onScreen = painter.device() == this;

    // Grid, frame and ticks on whole pixels, without smoothing.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(225, 225, 225), 1));
    for (double x = xs.low; x <= xs.high + xStep / 2; x += xStep) {
        drawLine(toScreen({x, ys.low}), toScreen({x, ys.high}));
    }
    for (double y = ys.low; y <= ys.high + yStep / 2; y += yStep) {
        drawLine(toScreen({xs.low, y}), toScreen({xs.high, y}));
    }
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    drawLine(frame.topLeft(), frame.topRight());
    drawLine(frame.bottomLeft(), frame.bottomRight());
    drawLine(frame.topLeft(), frame.bottomLeft());
    drawLine(frame.topRight(), frame.bottomRight());
    for (double x = xs.low; x <= xs.high + xStep / 2; x += xStep) {
        const QPointF at = toScreen({x, ys.low});
        drawLine(at, at - QPointF(0, 4));
        drawTick(QRectF(at.x() - 40, at.y() + 3, 80, metrics.height()), Qt::AlignCenter, x, xStep);
    }
    for (double y = ys.low; y <= ys.high + yStep / 2; y += yStep) {
        const QPointF at = toScreen({xs.low, y});
        drawLine(at, at + QPointF(4, 0));
        drawTick(QRectF(0, at.y() - metrics.height() / 2.0, at.x() - 5, metrics.height()),
                 Qt::AlignRight | Qt::AlignVCenter, y, yStep);
    }
    painter.setRenderHint(QPainter::Antialiasing, true);

    // Axis titles with their units, shortened to the room there is.
    const QRectF xTitle(0, frame.bottom() + metrics.height() + 6, width(), metrics.height());
    if (reaches(xTitle)) {
        painter.drawText(xTitle, Qt::AlignCenter,
                         metrics.elidedText(QStringLiteral("ln r   (%1)").arg(rulerNote_),
                                            Qt::ElideRight, static_cast<int>(xTitle.width()) - 8));
    }
    if (reaches(QRectF(2, frame.top(), metrics.height(), frame.height()))) {
        painter.save();
        painter.translate(metrics.height() / 2.0 + 2, frame.center().y());
        painter.rotate(-90);
        painter.drawText(
            QRectF(-frame.height() / 2, -metrics.height() / 2.0, frame.height(), metrics.height()),
            Qt::AlignCenter,
            metrics.elidedText(QStringLiteral("ln N   (N: broj segmenata)"), Qt::ElideRight,
                               static_cast<int>(frame.height())));
        painter.restore();
    }

    painter.save();
    painter.setClipRect(frame, Qt::IntersectClip);
    // The reference series: error bars of one SD, its points and its line.
    if (!reference_.empty()) {
        painter.setPen(QPen(kReferenceColour, 1.2));
        for (const ReferencePoint& p : reference_) {
            const QPointF low = toScreen({p.x, p.low});
            const QPointF high = toScreen({p.x, p.high});
            if (reaches(QRectF(low, high).normalized().adjusted(-kDot, -kDot, kDot, kDot))) {
                painter.drawLine(low, high);
                painter.drawLine(low - QPointF(kDot, 0), low + QPointF(kDot, 0));
                painter.drawLine(high - QPointF(kDot, 0), high + QPointF(kDot, 0));
            }
        }
        if (referenceFit_) {
            painter.setPen(QPen(kReferenceColour, 1.4, Qt::DashLine));
            const auto lineAt = [&](double x) {
                return QPointF(x, fittedLogCount(*referenceFit_, x));
            };
            painter.drawLine(toScreen(lineAt(xs.low)), toScreen(lineAt(xs.high)));
        }
        painter.setPen(QPen(kReferenceColour.darker(130), 1));
        painter.setBrush(kReferenceColour);
        for (const ReferencePoint& p : reference_) {
            const QPointF at = toScreen({p.x, p.y});
            if (reaches(dotBox(at))) {
                painter.drawRect(QRectF(at - QPointF(3, 3), QSizeF(6, 6)));
            }
        }
    }
    // The fitted line of the hand passes.
    if (fit_) {
        const auto lineAt = [&](double x) { return QPointF(x, fittedLogCount(*fit_, x)); };
        painter.setPen(QPen(kLineColour, 1.6));
        painter.drawLine(toScreen(lineAt(xs.low)), toScreen(lineAt(xs.high)));
    }
    // A dot per point, hollow where the fit leaves a pass there out, and its label.
    for (const PlacedPoint& point : layout.points) {
        if (reaches(dotBox(point.at))) {
            if (onScreen) {
                const QImage& dot = dotSprite(point.included);
                painter.drawImage(dotBox(point.at).topLeft(), dot);
            } else {
                drawDot(painter, point.at, point.included);
            }
        }
        if (point.labelBox && reaches(*point.labelBox)) {
            painter.setPen(Qt::black);
            const QPointF at(point.labelBox->left() + 1, point.labelBox->top());
            if (onScreen) {
                painter.drawStaticText(at, labelText(point.label));
            } else {
                painter.drawText(at + QPointF(0, metrics.ascent()), point.label);
            }
        }
    }
    painter.restore();

    // The legend: a swatch and a line for each series.
    if (!layout.legend.isEmpty() && reaches(layout.legend)) {
        const QRectF& box = layout.legend;
        painter.setPen(QPen(QColor(160, 160, 160), 1));
        painter.setBrush(QColor(255, 255, 255, 235));
        painter.drawRect(box);
        double y = box.top() + 4;
        for (const Layout::LegendLine& line : layout.legendLines) {
            const QPointF middle(box.left() + 13, y + metrics.height() / 2.0);
            switch (line.swatch) {
            case Layout::Swatch::Hand:
                if (fit_) {
                    painter.setPen(QPen(kLineColour, 1.6));
                    painter.drawLine(middle - QPointF(10, 0), middle + QPointF(10, 0));
                }
                painter.setPen(QPen(kHandColour, 1));
                painter.setBrush(kHandColour);
                painter.drawEllipse(middle, kDot, kDot);
                break;
            case Layout::Swatch::Excluded:
                painter.setPen(QPen(kHandColour, 1.6));
                painter.setBrush(Qt::white);
                painter.drawEllipse(middle, kDot, kDot);
                break;
            case Layout::Swatch::Reference:
                painter.setPen(QPen(kReferenceColour, 1.4, Qt::DashLine));
                painter.drawLine(middle - QPointF(10, 0), middle + QPointF(10, 0));
                painter.setPen(QPen(kReferenceColour.darker(130), 1));
                painter.setBrush(kReferenceColour);
                painter.drawRect(QRectF(middle - QPointF(3, 3), QSizeF(6, 6)));
                break;
            case Layout::Swatch::None:
                break;
            }
            painter.setPen(Qt::black);
            painter.drawText(
                QRectF(box.left() + 26, y, box.width() - 30, metrics.height()),
                Qt::AlignLeft | Qt::AlignVCenter,
                metrics.elidedText(line.text, Qt::ElideRight, static_cast<int>(box.width()) - 30));
            y += metrics.height();
        }
    }
    // The sentence of a plot without a line.
    if (!layout.sentence.isEmpty() && reaches(layout.sentence)) {
        // Laid out once for its width: a walk repaints where it passes.
        if (noLine_.textWidth() != layout.sentence.width()) {
            noLine_.setTextWidth(layout.sentence.width());
            noLine_.prepare(QTransform(), painter.font());
        }
        painter.setPen(QColor(90, 90, 90));
        painter.drawStaticText(layout.sentence.topLeft(), noLine_);
    }
}

} // namespace ravnalo

/*
 * Keeps the hand passes both as marks in pass order and as a map from each exact point to the
 * passes that share it, and draws them with the fits and the reference. A setter that moves
 * anything drops the cached layout through relayout() and asks for a repaint; the next call of
 * layout() works out all places again. Screen, image and SVG go through paintFigure, so they share
 * that one layout in widget coordinates. Text measures and glyphs are cached apart from it and
 * dropped on a change of font.
 */
#include "forms/results/plot/richardson_plot.h"

#include "core/record/pass_fit.h"
#include "core/record/reference_report.h"
#include "forms/results/plot/plot_axes.h"
#include "forms/results/plot/plot_part.h"
#include "forms/svg_figure.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace ravnalo {

using plot::dotBox;
using plot::drawDot;
using plot::markAt;

RichardsonPlot::RichardsonPlot(QWidget* parent)
    : QWidget(parent),
      rulerNote_(QCoreApplication::translate("richardson_plot", "r: duljina ravnala u pikselima")),
      noLine_(QCoreApplication::translate(
          "richardson_plot", "Pravac se crta kad barem dvije iteracije s različitim ravnalima "
                             "imaju po jedan segment.")) {
    // Qt no longer clears the background, so paintFigure has to cover the whole region it is
    // given, and fills it white before it can return early.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QTextOption centred(Qt::AlignHCenter);
    centred.setWrapMode(QTextOption::WordWrap);
    noLine_.setTextOption(centred);
    noLine_.setTextFormat(Qt::PlainText);
}

// Passes with the same ruler, count and remainder come to the same doubles and so share one key.
// Inserting at the lower bound keeps the pass numbers ascending: pass 2 added to {1, 4} gives {1,
// 2, 4}.
void RichardsonPlot::addToPoint(const Mark& mark) {
    Point& point = points_[{mark.at.x(), mark.at.y()}];
    point.ruler = mark.ruler;
    point.passes.insert(std::lower_bound(point.passes.begin(), point.passes.end(), mark.pass),
                        mark.pass);
    point.excluded += mark.included ? 0 : 1;
}

// Undoes addToPoint and needs the mark as it was added: its position finds the point, its included
// flag corrects the excluded count. A point left without passes is erased, or scales() would still
// stretch the axes to it.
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

// Either vector may be shorter than passes: a pass beyond its end counts as included, or has a
// remainder of 0. A pass that does not count leaves no mark but uses up its number; the marks come
// out ascending, as the search in setPass needs.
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

// Updates one mark: replaced, inserted where the search ended, or erased, with nothing to do when
// it was and is absent or has not changed. Comparing the layouts before and after then decides
// between a full repaint and a few boxes.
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
    // A copy taken before the marks change: layout() may only now be working it out from them, and
    // relayout() below destroys the cached one.
    const Layout before = layout();
    if (marked) {
        // Before the overwrite or erase below, while *place still holds the old position and flag.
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
    // The comparison below tries each point against the other list, in both directions: at most 2
    // × 200 × 200 = 80 000 tries under this limit.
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
        // Rounded outward, with 2 px more for the soft edges: a side from 10.3 to 18.3 becomes 10
        // to 19, then 8 to 21.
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
    // The first call finds what has to be wiped, the second what has to be drawn; a moved dot is
    // in both, a new one only in the second.
    collect(before.points, after.points);
    collect(after.points, before.points);
    if (!changed.isEmpty()) {
        update(changed);
    }
}

// The same fit told again costs nothing. A new one needs a layout, because the legend's lines
// change and the sentence comes or goes with the line.
void RichardsonPlot::setFit(const std::optional<RichardsonFit>& fit, const QString& through) {
    if (fit == fit_ && through == through_) {
        return;
    }
    fit_ = fit;
    through_ = through;
    relayout();
    update();
}

// Takes from the series what is drawn and does not store the pointer; null empties the points, the
// fit and the band.
void RichardsonPlot::setReference(const ReferenceSeries* series) {
    std::vector<ReferencePoint> points =
        series != nullptr ? plot::referencePoints(*series) : std::vector<ReferencePoint>();
    const std::optional<RichardsonFit> fit =
        series != nullptr ? series->walk.fit : std::optional<RichardsonFit>();
    const std::optional<plot::BandMarks> band =
        series != nullptr ? plot::bandMarks(*series) : std::nullopt;
    if (points == reference_ && fit == referenceFit_ && band == band_) {
        return;
    }
    reference_ = std::move(points);
    referenceFit_ = fit;
    band_ = band;
    relayout();
    update();
}

void RichardsonPlot::setRulerNote(const QString& note) {
    if (note != rulerNote_) {
        // No relayout(): the layout does not hold the note, and the room below the frame depends
        // on the font alone.
        rulerNote_ = note;
        update();
    }
}

plot::Scales RichardsonPlot::scales() const {
    plot::PlotExtent extent;
    for (const auto& [key, point] : points_) {
        // A hand mark has no bar, so its y is both ends; the reference counts with its whole bars,
        // which the clip to the frame would otherwise cut.
        extent.take(key.first, key.second, key.second);
    }
    for (const ReferencePoint& p : reference_) {
        extent.take(p.x, p.low, p.high);
    }
    return extent.scales();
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
        // No sentence has this width, so paintFigure sets the width and shapes the text anew even
        // where the new layout's is the same as before.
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
    // With 60 px of room at the left and 46 below, a widget of 560 by 340 gets a frame of 484 by
    // 282.
    return QRectF(room.left, 12, width() - room.left - 16, height() - 12 - room.bottom);
}

void RichardsonPlot::relayout() {
    // Only forgets the layout, so several changes before a paint cost one makeLayout(); references
    // got from layout() are invalid from here on.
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

// Places things by rank: the dots are fixed, the legend gives way to them, the sentence to both,
// and the labels take the room left. Each step needs the boxes of those before it, so the order
// matters.
RichardsonPlot::Layout RichardsonPlot::makeLayout() const {
    Layout out;
    out.scales = scales();
    out.frame = frame();
    const QRectF inner = out.frame.adjusted(3, 3, -3, -3);
    const plot::ToScreen toScreen(out.frame, out.scales);
    const Room& room = this->room();
    const auto advance = [this](const QString& text) { return this->advance(text); };

    // Every dot, hand and reference: nothing written may cover one.
    std::vector<QRectF> dots;
    for (const auto& [key, point] : points_) {
        dots.push_back(dotBox(toScreen(QPointF(key.first, key.second))));
    }
    for (const ReferencePoint& p : reference_) {
        dots.push_back(dotBox(toScreen(QPointF(p.x, p.y))));
    }
    const plot::PlotRoom inside(inner, std::move(dots));

    // The legend, with D and its interval for each line, in the corner it covers least.
    plot::LegendContent legend{
        fit_,
        through_,
        !points_.empty(),
        std::any_of(points_.begin(), points_.end(),
                    [](const auto& entry) { return entry.second.excluded > 0; }),
        !reference_.empty(),
        referenceFit_};
    out.legendLines = plot::legendLines(legend, inner.width(), advance);
    if (!out.legendLines.empty()) {
        out.legend = inside.leastCovered(inside.corners(
            plot::legendSize(out.legendLines, inner.width(), room.lineHeight, advance)));
    }

    // The sentence of a plot without a line, laid out once for each width it is tried at.
    if (!fit_) {
        const QFontMetricsF metrics(font());
        out.sentence = plot::placeSentence(inside, out.legend, [&](double width) {
            const auto known = sentenceSizes_.find(width);
            if (known != sentenceSizes_.end()) {
                return known->second;
            }
            const QRectF text = metrics.boundingRect(
                QRectF(0, 0, width, 1000), Qt::AlignHCenter | Qt::TextWordWrap, noLine_.text());
            // The width stays the one tried, not the text's own, because the text is centred
            // within it.
            return sentenceSizes_.emplace(width, QSizeF(width, text.height() + 4)).first->second;
        });
    }

    // Each point's label beside its dot; a point without room keeps its dot alone (the table
    // names every pass).
    for (const auto& [key, point] : points_) {
        out.points.push_back({toScreen(QPointF(key.first, key.second)), point.excluded == 0,
                              markLabel(point.passes, point.ruler), std::nullopt});
    }
    plot::placeLabels(out.points, inside, out.legend, out.sentence, advance, room.lineHeight);
    return out;
}

const QImage& RichardsonPlot::dotSprite(bool filled) const {
    QImage& sprite = dotSprites_[filled ? 1 : 0];
    const double ratio = devicePixelRatioF();
    // Drawn again when the widget comes to a screen of another pixel ratio. At 1.5 a box 10 wide
    // has 15 pixels, while drawDot still works in widget units.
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
            // References returned earlier die here, so a caller uses its text at once, as
            // paintFigure does.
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

// At scale 2 a widget of 560 by 340 gives 1120 by 680 pixels, still drawn in widget coordinates.
// The font is set because a painter on an image does not take the widget's, by which the layout
// was measured.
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
    // Qualified, since the plain name would find this method itself.
    return ravnalo::svgFigure(
        size(), title,
        QCoreApplication::translate("richardson_plot", "Richardsonov graf: ln N prema ln r"),
        font(), [this](QPainter& painter) { paintFigure(painter, QRegion(rect())); });
}

// Draws from back to front: white, band, axes, reference, fitted line, dots with their labels,
// legend and sentence.
void RichardsonPlot::paintFigure(QPainter& painter, const QRegion& dirty) const {
    painter.setRenderHint(QPainter::Antialiasing);
    for (const QRect& part : dirty) {
        painter.fillRect(part, Qt::white);
    }
    const Layout& layout = this->layout();
    const QRectF& frame = layout.frame;
    if (frame.width() < 40 || frame.height() < 40) {
        return;
    }
    // Only what reaches the part repainted is drawn: after a step of the walk that is the
    // place of one mark.
    const plot::RepaintedPart part(dirty);
    const plot::ToScreen toScreen(frame, layout.scales);
    if (band_) {
        // Behind the grid and the marks.
        painter.save();
        painter.setClipRect(frame, Qt::IntersectClip);
        plot::paintBand(painter, part, toScreen, frame, *band_);
        // The clip has to go before paintAxes, which writes outside the frame as well.
        painter.restore();
    }
    plot::paintAxes(painter, part, frame, layout.scales, rulerNote_, width());

    painter.save();
    painter.setClipRect(frame, Qt::IntersectClip);
    plot::paintReference(painter, part, toScreen, layout.scales, reference_, referenceFit_);
    if (fit_) {
        plot::paintFitLine(painter, toScreen, layout.scales, *fit_);
    }
    // A dot per point, hollow where the fit leaves a pass there out, and its label. On the
    // screen the dots are stamped and the labels drawn from their shaped glyphs: a step of the
    // walk repaints them; a figure saved keeps them as shapes and text.
    const bool onScreen = painter.device() == this;
    const QFontMetrics metrics(painter.font());
    for (const PlacedPoint& point : layout.points) {
        if (part.reaches(dotBox(point.at))) {
            if (onScreen) {
                painter.drawImage(dotBox(point.at).topLeft(), dotSprite(point.included));
            } else {
                drawDot(painter, point.at, point.included);
            }
        }
        if (point.labelBox && part.reaches(*point.labelBox)) {
            painter.setPen(Qt::black);
            const QPointF at(point.labelBox->left() + 1, point.labelBox->top());
            if (onScreen) {
                painter.drawStaticText(at, labelText(point.label));
            } else {
                // drawText counts from the baseline, drawStaticText from the top, so the ascent
                // brings both to the same height.
                painter.drawText(at + QPointF(0, metrics.ascent()), point.label);
            }
        }
    }
    painter.restore();

    plot::paintLegend(painter, part, layout.legend, layout.legendLines, fit_.has_value());
    // The sentence of a plot without a line.
    if (!layout.sentence.isEmpty() && part.reaches(layout.sentence)) {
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

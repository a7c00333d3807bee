#include "forms/cached_scroll_bar.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>

namespace ravnalo {

namespace {

// Bands of fewer device rows than the raster engine hands to its thread pool: for a
// bar's few pixels, waking the pool's threads costs many times the painting itself.
constexpr int kBandDeviceRows = 60;

} // namespace

CachedScrollBar::CachedScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {}

CachedScrollBar::Look CachedScrollBar::lookNow(QStyleOptionSlider& option) const {
    initStyleOption(&option);
    // As QScrollBar paints itself: every part, the one pressed or under the pointer lit.
    option.subControls = QStyle::SC_All;
    if (isSliderDown()) {
        option.activeSubControls = QStyle::SC_ScrollBarSlider;
        option.state |= QStyle::State_Sunken;
    }
    return Look{
        size(),
        style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
        static_cast<int>(option.state),
        static_cast<int>(option.activeSubControls),
        palette().cacheKey(),
        devicePixelRatioF()};
}

void CachedScrollBar::sliderChange(SliderChange change) {
    // A value or range that leaves the handle on its pixels asks for no paint at all: the
    // bar on the screen already is what it would paint.
    QStyleOptionSlider option;
    if (!drawn_.isNull() && lookNow(option) == look_) {
        return;
    }
    QScrollBar::sliderChange(change);
}

void CachedScrollBar::paintEvent(QPaintEvent*) {
    QStyleOptionSlider option;
    const Look look = lookNow(option);
    if (drawn_.isNull() || !(look == look_)) {
        drawn_ = QPixmap(size() * look.ratio);
        drawn_.setDevicePixelRatio(look.ratio);
        drawn_.fill(Qt::transparent);
        // Each band on a device of its own, so that no fill covers more rows than the
        // band, whatever clip the style sets.
        QPainter whole(&drawn_);
        whole.setCompositionMode(QPainter::CompositionMode_Source);
        for (int top = 0; top < drawn_.height(); top += kBandDeviceRows) {
            QPixmap band(drawn_.width(), std::min(kBandDeviceRows, drawn_.height() - top));
            band.setDevicePixelRatio(look.ratio);
            band.fill(Qt::transparent);
            {
                QPainter painter(&band);
                painter.translate(0, -top / look.ratio);
                style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
            }
            whole.drawPixmap(QPointF(0, top / look.ratio), band);
        }
        look_ = look;
    }
    QPainter(this).drawPixmap(0, 0, drawn_);
}

} // namespace ravnalo

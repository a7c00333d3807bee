#include "forms/cached_scroll_bar.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

namespace ravnalo {

CachedScrollBar::CachedScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {}

void CachedScrollBar::paintEvent(QPaintEvent*) {
    QStyleOptionSlider option;
    initStyleOption(&option);
    // As QScrollBar paints itself: every part, the one pressed or under the pointer lit.
    option.subControls = QStyle::SC_All;
    if (isSliderDown()) {
        option.activeSubControls = QStyle::SC_ScrollBarSlider;
        option.state |= QStyle::State_Sunken;
    }
    const Look look{
        size(),
        style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
        static_cast<int>(option.state),
        static_cast<int>(option.activeSubControls),
        palette().cacheKey(),
        devicePixelRatioF()};
    if (drawn_.isNull() || !(look == look_)) {
        drawn_ = QPixmap(size() * look.ratio);
        drawn_.setDevicePixelRatio(look.ratio);
        drawn_.fill(Qt::transparent);
        QPainter painter(&drawn_);
        style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
        look_ = look;
    }
    QPainter(this).drawPixmap(0, 0, drawn_);
}

} // namespace ravnalo

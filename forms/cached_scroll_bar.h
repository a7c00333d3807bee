#pragma once
// A scroll bar that paints itself again only when it looks different. A list that grows
// by a line at every click moves its handle by a fraction of a pixel at a time: the bar
// the style drew last is shown again until the handle lands on another pixel.

#include <QPixmap>
#include <QRect>
#include <QScrollBar>

class QStyleOptionSlider;

namespace ravnalo {

class CachedScrollBar : public QScrollBar {
    Q_OBJECT

public:
    CachedScrollBar(Qt::Orientation orientation, QWidget* parent);

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Everything the style's drawing depends on.
    struct Look {
        QSize size;
        QRect handle;
        int state = 0;
        int active = 0;
        qint64 palette = 0;
        qreal ratio = 1;
        bool operator==(const Look&) const = default;
    };

    // The look for the bar as it stands, with the style's option for drawing it.
    Look lookNow(QStyleOptionSlider& option) const;

    Look look_;
    QPixmap drawn_;
};

} // namespace ravnalo

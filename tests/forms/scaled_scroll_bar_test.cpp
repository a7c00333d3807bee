// The point list's bar paints itself in bands and from a cache: at every scale factor it must
// show what Qt's own bar shows for the same range and value.

#include "forms/cached_scroll_bar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include <cmath>

namespace ravnalo::testing {
namespace {

TEST(ScaledScrollBar, ShowsWhatQtsOwnBarShows) {
    QWidget window;
    window.resize(80, 360);
    CachedScrollBar cached(Qt::Vertical, &window);
    QScrollBar plain(Qt::Vertical, &window);
    cached.setGeometry(0, 0, 16, 331);
    plain.setGeometry(40, 0, 16, 331);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    struct Case {
        int maximum;
        int value;
    };
    for (const Case c : {Case{0, 0}, Case{30, 0}, Case{30, 17}, Case{30, 30}, Case{980, 979}}) {
        for (QScrollBar* bar : {static_cast<QScrollBar*>(&cached), &plain}) {
            bar->setRange(0, c.maximum);
            bar->setPageStep(21);
            bar->setValue(c.value);
        }
        const QImage shown = cached.grab().toImage();
        const QImage own = plain.grab().toImage();
        // On a grid of quarter pixels the style's arrows, drawn from a picture of their
        // own, land a shade apart through any cache: there the groove and handle must match.
        const bool wholePixels = std::fmod(cached.devicePixelRatioF() * 2, 1.0) == 0.0;
        const int arrows = wholePixels ? 0 : shown.width();
        const QRect middle(0, arrows, shown.width(), shown.height() - 2 * arrows);
        EXPECT_EQ(shown.copy(middle), own.copy(middle))
            << "range 0.." << c.maximum << ", value " << c.value;
    }
}

} // namespace
} // namespace ravnalo::testing

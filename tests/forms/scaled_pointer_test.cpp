// At any scale factor a click logs the picture pixel under the pointer, the last
// column and row of the drawing area included. Run once for each QT_SCALE_FACTOR.

#include "tests/support/window_test.h"

#include <QTest>
#include <QWindow>

#include <cmath>

namespace ravnalo::testing {
namespace {

class ScaledPointer : public WindowTest {
protected:
    // Positions as a pointer device makes them: whole device pixels, which at a scale
    // factor are fractions of logical ones. windowOffset is how far off the logical grid
    // the window stands on the screen (half a logical pixel for an odd device pixel at
    // scale 2): the window system gives the global position from there.
    void clickAtDevicePixel(int deviceX, int deviceY, QPointF windowOffset = {}) {
        const qreal factor = form_->windowHandle()->devicePixelRatio();
        const QPointF local(deviceX / factor, deviceY / factor);
        const QPointF global = form_->windowHandle()->mapToGlobal(local) + windowOffset;
        QWindow* window = form_->windowHandle();
        timestamp_ += 1000; // far apart: no double-click
        // In from the button first, as a hand moves: the first move over the picture is the
        // one Qt gives without its place in the window.
        const QPointF before = local - QPointF(3, 3);
        qt_handleMouseEvent(window, before,
                            form_->windowHandle()->mapToGlobal(before) + windowOffset, Qt::NoButton,
                            Qt::NoButton, QEvent::MouseMove, Qt::NoModifier, timestamp_);
        qt_handleMouseEvent(window, local, global, Qt::NoButton, Qt::NoButton, QEvent::MouseMove,
                            Qt::NoModifier, ++timestamp_);
        qt_handleMouseEvent(window, local, global, Qt::LeftButton, Qt::LeftButton,
                            QEvent::MouseButtonPress, Qt::NoModifier, ++timestamp_);
        qt_handleMouseEvent(window, local, global, Qt::NoButton, Qt::LeftButton,
                            QEvent::MouseButtonRelease, Qt::NoModifier, ++timestamp_);
    }

    int timestamp_ = 1000000;
};

TEST_F(ScaledPointer, ClickLogsThePixelUnderThePointer) {
    const qreal factor = form_->windowHandle()->devicePixelRatio();
    std::printf("    scale factor %g\n", factor);
    const QPoint origin = picture()->mapTo(form_.get(), picture()->contentsRect().topLeft());
    // Device pixels across two picture pixels in the middle, and the last ones of the
    // drawing area, whose upper halves rounding would push off the area.
    const int first = static_cast<int>(std::ceil((origin.x() + 300) * factor));
    const int lastX = static_cast<int>(std::ceil((origin.x() + 638) * factor)) - 1;
    const int lastY = static_cast<int>(std::ceil((origin.y() + 478) * factor)) - 1;
    QList<QPoint> devicePixels;
    for (int d = first; d < first + static_cast<int>(std::ceil(2 * factor)); ++d) {
        devicePixels << QPoint(d, d - first +
                                      static_cast<int>(std::ceil((origin.y() + 200) * factor)));
    }
    devicePixels << QPoint(lastX, lastY) << QPoint(lastX - 1, lastY - 1);

    // The window at whole logical pixels, and off them by the fractions a window at an
    // odd device pixel stands at: the pixel pointed at is the same wherever it stands.
    for (const QPointF offset : {QPointF(0, 0), QPointF(0.5, 0.5), QPointF(-0.5, 0.25)}) {
        for (const QPoint device : devicePixels) {
            clickControl("Command2");
            clickAtDevicePixel(device.x(), device.y(), offset);
            const int x = static_cast<int>(std::floor(device.x() / factor)) - origin.x();
            const int y = static_cast<int>(std::floor(device.y() / factor)) - origin.y();
            EXPECT_EQ(listLines().join('|').toStdString(),
                      QString("Tocka 1: (%1, %2)").arg(x).arg(y).toStdString())
                << "device pixel (" << device.x() << ", " << device.y() << "), window off by "
                << offset.x() << ", " << offset.y();
            EXPECT_EQ(labelText("Label1").toStdString(),
                      QString("(x, y) = (%1, %2)").arg(x).arg(y).toStdString());
        }
    }
}

} // namespace
} // namespace ravnalo::testing

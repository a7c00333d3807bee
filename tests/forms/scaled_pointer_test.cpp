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
    // factor are fractions of logical ones.
    void clickAtDevicePixel(int deviceX, int deviceY) {
        const qreal factor = form_->windowHandle()->devicePixelRatio();
        const QPointF local(deviceX / factor, deviceY / factor);
        const QPointF global = form_->windowHandle()->mapToGlobal(local);
        QWindow* window = form_->windowHandle();
        timestamp_ += 1000; // far apart: no double-click
        qt_handleMouseEvent(window, local, global, Qt::NoButton, Qt::NoButton, QEvent::MouseMove,
                            Qt::NoModifier, timestamp_);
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

    for (const QPoint device : devicePixels) {
        clickControl("Command2");
        clickAtDevicePixel(device.x(), device.y());
        const int x = static_cast<int>(std::floor(device.x() / factor)) - origin.x();
        const int y = static_cast<int>(std::floor(device.y() / factor)) - origin.y();
        EXPECT_EQ(listLines().join('|').toStdString(),
                  QString("Tocka 1: (%1, %2)").arg(x).arg(y).toStdString())
            << "device pixel (" << device.x() << ", " << device.y() << ")";
        EXPECT_EQ(labelText("Label1").toStdString(),
                  QString("(x, y) = (%1, %2)").arg(x).arg(y).toStdString());
    }
}

} // namespace
} // namespace ravnalo::testing

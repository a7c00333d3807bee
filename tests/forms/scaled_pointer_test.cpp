// At any scale factor a click logs the picture pixel under the pointer, the last
// column and row of the drawing area included, and what the area shows comes at the
// screen's own pixels where it has more to show. Run once for each QT_SCALE_FACTOR.

#include "tests/support/vector_samples.h"
#include "tests/support/window_test.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <algorithm>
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

// A reduced view is read at the screen's own pixels: stripes two picture pixels wide, four
// to an area pixel of the whole view, are grey on the area's pixels and sharp on the screen's
// at a scale factor above 1; the marks stay on the area's pixels.
TEST_F(ScaledPointer, AReducedViewComesAtTheScreensOwnPixels) {
    const qreal factor = form_->windowHandle()->devicePixelRatio();
    QTemporaryDir dir;
    QImage stripes(2552, 1912, QImage::Format_RGB32);
    for (int x = 0; x < stripes.width(); ++x) {
        const QRgb colour = x % 4 < 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        for (int y = 0; y < stripes.height(); ++y) {
            stripes.setPixel(x, y, colour);
        }
    }
    const QString path = dir.filePath("pruge.png");
    ASSERT_TRUE(stripes.save(path));
    ASSERT_TRUE(form_->loadPicture(path));
    clickControl("Command8");
    form_->waitForView();
    ASSERT_EQ(form_->state().view.scale, 4.0);
    const auto spread = [](const QImage& image, int row, int from, int to) {
        int least = 255;
        int most = 0;
        for (int x = from; x < to; ++x) {
            least = std::min(least, qGray(image.pixel(x, row)));
            most = std::max(most, qGray(image.pixel(x, row)));
        }
        return most - least;
    };
    EXPECT_LT(spread(picture()->imageWithMarks(), 100, 100, 200), 10) << "grey on the area";
    if (factor == 1.0) {
        EXPECT_TRUE(picture()->finePicture().isNull());
        return;
    }
    const QImage& fine = picture()->finePicture();
    ASSERT_FALSE(fine.isNull());
    EXPECT_EQ(fine.devicePixelRatio(), factor);
    EXPECT_NEAR(fine.width(), 638 * factor, 1.0);
    const QImage shown = picture()->grab().toImage();
    const int row = static_cast<int>(101 * factor);
    // Two screen pixels to a stripe at 2; at 1.25 and 1.5 a screen pixel takes in more than
    // one stripe, yet far less than the area's pixel does.
    EXPECT_GT(spread(shown, row, static_cast<int>(100 * factor), static_cast<int>(200 * factor)),
              factor == 2.0 ? 200 : 40)
        << "the stripes on the screen's pixels";
    // A walk's mark stays on the area's pixel: its square covers whole area pixels.
    clickControl("Command2");
    clickAt(300, 300);
    moveTo(340, 300);
    EXPECT_EQ(picture()->imageWithMarks().pixel(400, 300), qRgb(255, 0, 0));
}

// A vector line is drawn at the screen's own pixels at every view, natural size and
// enlarged too, where a picture's pixels would only repeat.
TEST_F(ScaledPointer, AVectorLineComesAtTheScreensOwnPixelsAtEveryZoom) {
    const qreal factor = form_->windowHandle()->devicePixelRatio();
    QTemporaryDir dir;
    const QString path = dir.filePath("koch.geojson");
    samples::writeText(path.toStdString(),
                       samples::lineGeoJson(samples::kochInMetres(7, 78000.0).points, 3765));
    ASSERT_TRUE(form_->loadPictureFile(QFile::encodeName(path)));
    picture()->setFocus();
    for (const Qt::Key key : {Qt::Key_0, Qt::Key_1, Qt::Key_Plus, Qt::Key_Plus}) {
        QTest::keyClick(picture(), key);
        form_->waitForView();
        const QImage& fine = picture()->finePicture();
        if (factor == 1.0) {
            EXPECT_TRUE(fine.isNull());
            continue;
        }
        ASSERT_FALSE(fine.isNull()) << form_->state().view.scale;
        EXPECT_EQ(fine.devicePixelRatio(), factor);
        EXPECT_NEAR(fine.width(), 638 * factor, 1.0);
        // The line on the screen's pixels: some of them the line's, not every one.
        int inked = 0;
        for (int y = 0; y < fine.height(); ++y) {
            for (int x = 0; x < fine.width(); ++x) {
                inked += fine.pixel(x, y) != picture()->background().rgb() ? 1 : 0;
            }
        }
        EXPECT_GT(inked, 100) << form_->state().view.scale;
        EXPECT_LT(inked, fine.width() * fine.height() / 10) << form_->state().view.scale;
    }
    EXPECT_EQ(form_->state().view.scale, 0.5);
}

} // namespace
} // namespace ravnalo::testing

// Clicks on the picture as a student makes them: double-clicks, the distance tool's
// click, and the pointer that must leave the marker in sight.

#include "tests/support/window_test.h"

#include <QTest>
#include <QWindow>

namespace ravnalo::testing {
namespace {

constexpr QRgb kRed = 0xFFFF0000;

class PictureClicks : public WindowTest {
protected:
    // Points along a row, a ruler of 60 apart, each taken with a single or a double click.
    QStringList walkAlongARow(bool doubleClicks) {
        clickControl("Command2");
        clickAt(40, 100);
        for (int k = 1; k < 10; ++k) {
            const QPoint at = picture()->mapTo(form_.get(), QPoint(1 + 10 + 60 * k, 101));
            moveTo(10 + 60 * k, 100);
            if (doubleClicks) {
                QTest::mouseDClick(form_->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
            } else {
                QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
            }
        }
        return listLines();
    }
};

TEST_F(PictureClicks, DoubleClicksWalkAsSingleClicks) {
    typeInto("Text2", "60");
    const QStringList single = walkAlongARow(false);
    ASSERT_EQ(single.size(), 10);
    EXPECT_EQ(single.last(), "Tocka 10: (580, 100)");
    const QImage singleShown = picture()->imageWithMarks();
    const QStringList twice = walkAlongARow(true);
    EXPECT_EQ(twice, single);
    EXPECT_EQ(picture()->imageWithMarks(), singleShown);
}

TEST_F(PictureClicks, TheDistanceToolsClickAddsNoPoint) {
    clickControl("Command2");
    clickAt(100, 100);
    clickControl("Command5");
    clickAt(200, 150);
    EXPECT_EQ(listLines(), QStringList{"Tocka 1: (100, 100)"});
    moveTo(203, 154);
    EXPECT_EQ(labelText("Label6"), "udaljenost = 5");
    clickAt(200, 100);
    EXPECT_EQ(listLines(), (QStringList{"Tocka 1: (100, 100)", "Tocka 2: (200, 100)"}));
}

TEST_F(PictureClicks, ThePointerLeavesTheMarkerInSight) {
    const QCursor cursor = picture()->cursor();
    ASSERT_EQ(cursor.shape(), Qt::BitmapCursor);
    const QImage image = cursor.pixmap().toImage();
    const QPoint hot = cursor.hotSpot();
    ASSERT_EQ(hot, QPoint(image.width() / 2, image.height() / 2));
    // open for the 3 x 3 marker and a pixel around it
    for (int dx = -2; dx <= 2; ++dx) {
        for (int dy = -2; dy <= 2; ++dy) {
            EXPECT_EQ(qAlpha(image.pixel(hot + QPoint(dx, dy))), 0) << dx << ", " << dy;
        }
    }
    // and a cross-hair: four arms through the hot spot
    for (const QPoint arm : {QPoint(6, 0), QPoint(-6, 0), QPoint(0, 6), QPoint(0, -6)}) {
        EXPECT_EQ(image.pixel(hot + arm), 0xFF000000u) << arm.x() << ", " << arm.y();
    }

    clickControl("Command2");
    clickAt(100, 100);
    moveTo(150, 100);
    EXPECT_EQ(picture()->imageWithMarks().pixel(200, 100), kRed);
}

} // namespace
} // namespace ravnalo::testing

// The main window as a user meets it: start-up, a whole measurement, access keys, the
// distance readout and the colour swatch.

#include "tests/support/window_test.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>

namespace ravnalo::testing {
namespace {

// Drives the main window with simulated mouse and key input and reads the outcome back from the
// controls' texts, the form's state and the picture's pixels. Several tests lean on the starting
// values, such as the ruler of 100 and the divisor 3. A measurement runs in a fixed order: first
// pass, its clicks, next pass, its clicks, then the result. Colours come in two notations: kRed is
// 0xAARRGGBB, while lineColor() holds red in the low byte, so the same red reads 0x0000FF there.
constexpr QRgb kRed = 0xFFFF0000;

using MainWindow = WindowTest;

TEST_F(MainWindow, StartsReadyWithTheStartingValues) {
    EXPECT_EQ(form_->objectName(), "Form1");
    EXPECT_TRUE(form_->isWindow());
    EXPECT_EQ(form_->size(), QSize(949, 522));
    EXPECT_EQ(form_->minimumSize(), QSize(949, 522)) << "its own size is the least";
    EXPECT_GT(form_->maximumSize().width(), 4000);
    EXPECT_TRUE(form_->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form_->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(form_->windowTitle().startsWith(
        "Eksperimentalna aproksimacija fraktalne dimenzije linije    "));
    EXPECT_FALSE(form_->windowIcon().isNull());

    EXPECT_EQ(picture()->geometry(), QRect(154, 32, 640, 480));
    // The frame takes one pixel on each side, which leaves 638 x 478 of the 640 x 480 for the
    // image. Picture coordinates therefore run from (0, 0) to (637, 477).
    EXPECT_EQ(picture()->contentsRect(), QRect(1, 1, 638, 478));
    EXPECT_EQ(control<QLineEdit>("Text2")->text(), "100");
    EXPECT_EQ(control<QLineEdit>("Text3")->text(), "3");
    EXPECT_EQ(control<QWidget>("Label5")->palette().color(QPalette::Window).rgb(), kRed);
    EXPECT_EQ(form_->port().lineColor(), 0x0000FF);
    EXPECT_TRUE(listLines().isEmpty());
    EXPECT_EQ(labelText("Label1"), "(x, y) = (0, 0)");
    EXPECT_EQ(labelText("Label6"), "udaljenost = 0");
    EXPECT_EQ(form_->state().passMode, PassMode::Idle);
    EXPECT_EQ(control<QPushButton>("Command4")->text(), "(n+&1)-va iteracija");

    const QImage shown = picture()->imageWithMarks();
    EXPECT_EQ(shown.size(), QSize(638, 478));
    EXPECT_EQ(shown.format(), QImage::Format_RGB32);
    EXPECT_EQ(shown.pixel(0, 0), picture()->background().rgb());
    EXPECT_EQ(shown.pixel(637, 477), picture()->background().rgb());
}

// The control's object name and its rectangle in window coordinates, whatever its parent is.
struct Place {
    const char* name;
    QRect rect;
};

// Where each control lies in the window at its own size, in pixels: the window's own
// controls where their twips put them, and those added beside them in the free space; the
// parameters' group holds the ruler's entry at its width and the running pass's ruler, the
// distance's group a readout of two lines, the pointer readout a large scan's pixel.
constexpr Place kPlaces[] = {
    {"Command1", {8, 32, 137, 25}},    {"Frame3", {8, 88, 137, 118}},
    {"Label2", {16, 110, 121, 17}},    {"Text2", {16, 128, 121, 24}},
    {"Label9", {10, 153, 133, 16}},    {"Label3", {16, 174, 81, 17}},
    {"Text3", {104, 172, 33, 24}},     {"Frame2", {8, 215, 137, 57}},
    {"Label5", {64, 239, 25, 25}},     {"Command2", {8, 418, 137, 25}},
    {"Command4", {8, 452, 137, 25}},   {"Command3", {8, 486, 137, 25}},
    {"Label1", {624, 8, 169, 25}},     {"Picture1", {154, 32, 640, 480}},
    {"Picture2", {928, 0, 16, 16}},    {"Label7", {808, 32, 89, 25}},
    {"List1", {808, 56, 129, 329}},    {"Frame1", {808, 401, 129, 112}},
    {"Command5", {816, 425, 113, 41}}, {"Label6", {810, 473, 125, 32}},
    {"Label8", {154, 5, 466, 27}},     {"Command6", {8, 282, 67, 25}},
    {"Command9", {78, 282, 67, 25}},   {"Command7", {8, 316, 137, 25}},
    {"Command8", {8, 350, 137, 25}},   {"Command10", {8, 384, 137, 25}},
};

TEST_F(MainWindow, EveryControlKeepsItsPlace) {
    for (const Place& place : kPlaces) {
        auto* found = control<QWidget>(place.name);
        ASSERT_NE(found, nullptr);
        // mapTo() turns the control's own corner into window coordinates, so a control inside a
        // group compares with the table just like one that lies directly in the window.
        EXPECT_EQ(QRect(found->mapTo(form_.get(), QPoint()), found->size()), place.rect)
            << place.name;
    }
}

// Grown, the picture area grows with the window; the list grows in height; every other
// control keeps its place from the edges it lies by; the core's area follows the area.
TEST_F(MainWindow, GrowsWithThePictureArea) {
    // The area grows to 638 + 351 = 989 by 478 + 278 = 756, so the click at (900, 700) further
    // down lands where the picture did not reach before.
    const QSize grown(351, 278);
    form_->resize(form_->size() + grown);
    QCoreApplication::processEvents();
    const QStringList byRight{"Label1", "Picture2", "Label7", "List1",
                              "Frame1", "Command5", "Label6"};
    const QStringList byBottom{"Command2", "Command4", "Command3", "Frame1", "Command5", "Label6"};
    for (const Place& place : kPlaces) {
        const QString name = QString::fromLatin1(place.name);
        // The two shifts are independent: Frame1, Command5 and Label6 are in both lists and move
        // by (351, 278), Label1 moves only sideways, Command2 only down, and a name in neither
        // list stays put.
        QRect expected = place.rect.translated(byRight.contains(name) ? grown.width() : 0,
                                               byBottom.contains(name) ? grown.height() : 0);
        if (name == "Picture1") {
            expected.setSize(expected.size() + grown);
        } else if (name == "List1") {
            expected.setHeight(expected.height() + grown.height());
        } else if (name == "Label8") {
            expected.setWidth(expected.width() + grown.width());
        }
        auto* found = control<QWidget>(place.name);
        EXPECT_EQ(QRect(found->mapTo(form_.get(), QPoint()), found->size()), expected)
            << place.name;
    }
    EXPECT_EQ(picture()->imageWithMarks().size(), QSize(638, 478) + grown);
    EXPECT_EQ(form_->state().view.area, (AreaSize{638 + 351, 478 + 278}));
    // the pointer and a walk reach the whole area
    clickControl("Command2");
    clickAt(900, 700);
    EXPECT_EQ(listLines(), QStringList{"Tocka 1: (900, 700)"});
    // and never below the window's own size
    form_->resize(600, 400);
    // The request for 600 x 400 is held at the minimum size, and the area has to shrink back with
    // the window.
    QCoreApplication::processEvents();
    EXPECT_EQ(form_->size(), QSize(949, 522));
    EXPECT_EQ(form_->state().view.area, (AreaSize{638, 478}));
}

TEST_F(MainWindow, TabVisitsTheControlsInTheirOrder) {
    // Label5, the colour swatch, takes the focus where the window's order has it.
    const QStringList expected{"Picture1", "Command1", "Command2", "Command3",
                               "List1",    "Command4", "Command5", "Label5",
                               "Text3",    "Text2",    "Picture2"};
    // The first name is whatever has the focus before any key is pressed, so ten Tabs complete the
    // eleven names.
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(form_->windowHandle(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(visited, expected);
}

TEST_F(MainWindow, PointerReadoutFollowsThePointerWithoutAPass) {
    moveTo(0, 0);
    EXPECT_EQ(labelText("Label1"), "(x, y) = (0, 0)");
    // The readout already said (0, 0) at the start, so this far corner, the area's last pixel, is
    // what proves that it follows.
    moveTo(637, 477);
    EXPECT_EQ(labelText("Label1"), "(x, y) = (637, 477)");
    EXPECT_EQ(form_->state().pointerX, 637);
    clickAt(300, 200); // idle: nothing is captured
    EXPECT_TRUE(listLines().isEmpty());
}

TEST_F(MainWindow, WholeMeasurementEndsWithTheDimension) {
    // The result is written with the default locale's decimal separator, here a comma. The default
    // belongs to the whole process, so the test's last line puts the C locale back for the tests
    // that follow.
    QLocale::setDefault(QLocale(QLocale::Croatian, QLocale::Croatia));
    typeInto("Text2", "50");

    clickControl("Command2");
    EXPECT_EQ(form_->state().passMode, PassMode::NthPass);
    clickAt(20, 240);
    EXPECT_EQ(listLines(), QStringList{"Tocka 1: (20, 240)"});

    // The marker: a 3 x 3 square in the line colour one ruler from the last point.
    moveTo(30, 240);
    // The pointer is only 10 px from point 1, yet the marker sits a full ruler away in that
    // direction: 20 + 50 = 70.
    EXPECT_EQ(labelText("Label1"), "(x, y) = (30, 240)");
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            EXPECT_EQ(shownAt(70 + dx, 240 + dy), kRed) << dx << ", " << dy;
        }
    }
    // Two pixels from the centre is just outside the square, so the background must show again.
    EXPECT_EQ(shownAt(72, 240), picture()->background().rgb());
    // What the screen gets is the same image.
    EXPECT_EQ(picture()->grab().toImage().pixel(1 + 70, 1 + 240), kRed);

    // The click captures the marker, not the spot under the pointer: point 2 becomes (70, 240).
    clickAt(30, 240);
    EXPECT_EQ(listLines().back(), "Tocka 2: (70, 240)");
    EXPECT_EQ(shownAt(45, 240), kRed) << "the segment back to point 1";
    for (int point = 3; point <= 10; ++point) {
        // The x of the point before; a click 10 px beyond it gives only the direction. For point 3
        // it is 20 + 50 * 1 = 70, the click goes to 80 and the point lands on 120. Point 10 ends
        // at 470.
        const int last = 20 + 50 * (point - 2);
        clickAt(last + 10, 240);
    }
    EXPECT_EQ(listLines().size(), 10);
    EXPECT_EQ(listLines().back(), "Tocka 10: (470, 240)");

    clickControl("Command4");
    EXPECT_EQ(form_->state().passMode, PassMode::NextPass);
    // 50 / 3 = 16.67, rounded to whole pixels.
    EXPECT_EQ(form_->state().rulerLength(), 17);
    EXPECT_TRUE(listLines().isEmpty());
    EXPECT_EQ(shownAt(45, 240), picture()->background().rgb()) << "marks cleared";
    clickAt(20, 300);
    // 36 steps of 17 px end at 20 + 612 = 632, still inside the width of 638.
    for (int point = 2; point <= 37; ++point) {
        const int last = 20 + 17 * (point - 2);
        clickAt(last + 5, 300);
    }
    EXPECT_EQ(listLines().back(), "Tocka 37: (632, 300)");

    clickControl("Command3");
    // Steps count, not points: P = 36 / 9 = 4, and S is the 3 as typed, so d = log 4 / log 3.
    // Points would give log 3.7 / log 3, about 1.19, and the ratio of the rounded rulers, 50 / 17,
    // about 1.285.
    EXPECT_EQ(listLines(), (QStringList{"Fraktalna dimenzija d:", " ", "d = 1,26185950714291"}));
    EXPECT_EQ(form_->state().passMode, PassMode::Idle);
    EXPECT_EQ(shownAt(30, 300), picture()->background().rgb()) << "marks cleared";
    QLocale::setDefault(QLocale::c());
}

TEST_F(MainWindow, AccessKeysPressTheirButtons) {
    pressAlt(Qt::Key_N);
    // An access key clicks its button after a short animation, so the state is waited for rather
    // than read at once.
    ASSERT_TRUE(waitUntil([&] { return form_->state().passMode == PassMode::NthPass; }));
    clickAt(100, 100);
    pressAlt(Qt::Key_1);
    ASSERT_TRUE(waitUntil([&] { return form_->state().passMode == PassMode::NextPass; }));
    EXPECT_EQ(form_->state().countN, 1);
    pressAlt(Qt::Key_K);
    ASSERT_TRUE(waitUntil([&] { return form_->state().passMode == PassMode::Idle; }));
    // One point makes no step and the second pass has no point at all, so there is no ratio to
    // take a logarithm of, and the result line says ERROR instead of a number.
    EXPECT_EQ(listLines(), (QStringList{"Fraktalna dimenzija d:", " ", "d = ERROR"}));

    bool dialogOpened = false;
    ModalAnswer cancel([&](QWidget* modal) {
        // A dialog of another kind leaves the flag false but is closed all the same, so the test
        // goes on to the check that reports it.
        dialogOpened = qobject_cast<QFileDialog*>(modal) != nullptr;
        modal->close();
    });
    pressAlt(Qt::Key_U);
    EXPECT_TRUE(waitUntil([&] { return cancel.answered(); }));
    EXPECT_TRUE(dialogOpened);
}

TEST_F(MainWindow, DistanceReadoutMeasuresFromTheChosenPoint) {
    moveTo(13, 14);
    EXPECT_EQ(labelText("Label6"), "udaljenost = 0") << "no origin yet";
    clickControl("Command5");
    clickAt(10, 10);
    moveTo(13, 14);
    // 3 across and 4 down from (10, 10) make 5.
    EXPECT_EQ(labelText("Label6"), "udaljenost = 5");
    moveTo(10, 10);
    EXPECT_EQ(labelText("Label6"), "udaljenost = 0");
    // Command5 arms a single click. Had this one moved the origin too, the next readout would be
    // about 264.
    clickAt(200, 200); // not armed: the origin stays
    moveTo(13, 14);
    EXPECT_EQ(labelText("Label6"), "udaljenost = 5");
}

TEST_F(MainWindow, SwatchTakesTheChosenColourAndKeepsItOnCancel) {
    {
        // The answer has to be in place before the click that opens the dialog: answered() is
        // asked right after clickControl(), with no wait between. The block ends this helper
        // before the next one is made.
        ModalAnswer choose([](QWidget* modal) {
            auto* dialog = qobject_cast<QColorDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->setCurrentColor(QColor(0, 255, 0));
            dialog->accept();
        });
        clickControl("Label5");
        ASSERT_TRUE(choose.answered());
    }
    EXPECT_EQ(control<QWidget>("Label5")->palette().color(QPalette::Window), QColor(0, 255, 0));
    EXPECT_EQ(form_->port().lineColor(), 0x00FF00);

    {
        ModalAnswer cancel([](QWidget* modal) {
            auto* dialog = qobject_cast<QColorDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            // Blue is picked before the rejection so that a cancelled choice differs from the
            // current green; had it been taken, lineColor() would read 0xFF0000.
            dialog->setCurrentColor(QColor(0, 0, 255));
            dialog->reject();
        });
        clickControl("Label5");
        ASSERT_TRUE(cancel.answered());
    }
    EXPECT_EQ(form_->port().lineColor(), 0x00FF00);

    // The walk paints its marker in the new colour.
    clickControl("Command2");
    // The ruler is still the starting 100, so a pointer to the right of this point puts the
    // marker's centre on (200, 100).
    clickAt(100, 100);
    moveTo(120, 100);
    EXPECT_EQ(shownAt(200, 100), 0xFF00FF00);
}

} // namespace
} // namespace ravnalo::testing

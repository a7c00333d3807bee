// The views of a picture as the user moves between them: the wheel about the pointer, a
// drag with the right button, Ctrl and a click or a double-click on the whole view, the
// keys, and a walk that goes on across them all.

#include "core/walk/Module1.h"
#include "tests/support/png_samples.h"
#include "tests/support/window_test.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace ravnalo::testing {
namespace {

// A scan of 1276 x 956 whose every pixel tells where it lies: red the column, green the
// row, blue a check of 32 px tiles.
QImage mapScan() {
    QImage scan(1276, 956, QImage::Format_RGB32);
    for (int y = 0; y < scan.height(); ++y) {
        for (int x = 0; x < scan.width(); ++x) {
            scan.setPixel(x, y, qRgb(x % 251, y % 241, ((x / 32 + y / 32) % 2) * 255));
        }
    }
    return scan;
}

class PictureViews : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        scan_ = mapScan();
        path_ = dir_.filePath("karta.png");
        ASSERT_TRUE(scan_.save(path_));
        ASSERT_TRUE(form_->loadPicture(path_));
    }
    const PictureView& view() const { return form_->state().view; }
    void wheel(int x, int y, int notches) {
        const QPointF at(1 + x, 1 + y);
        QWheelEvent event(at, picture()->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(picture(), &event);
        form_->waitForView();
    }
    void dragRight(QPoint from, QPoint to) {
        QWindow* window = form_->windowHandle();
        const auto inWindow = [this](QPoint p) {
            return picture()->mapTo(form_.get(), QPoint(1, 1) + p);
        };
        QTest::mousePress(window, Qt::RightButton, Qt::NoModifier, inWindow(from));
        for (int k = 1; k <= 4; ++k) {
            QTest::mouseMove(window, inWindow(from + (to - from) * k / 4));
            form_->waitForView();
        }
        QTest::mouseRelease(window, Qt::RightButton, Qt::NoModifier, inWindow(to));
    }
    void key(Qt::Key key) {
        picture()->setFocus();
        QTest::keyClick(picture(), key);
        form_->waitForView();
    }
    // What the area shows against the scan at a view of natural size.
    void expectNaturalAt(int left, int top) {
        ASSERT_EQ(view(), (PictureView{left, top, 1}));
        for (const QPoint p : {QPoint(0, 0), QPoint(300, 200), QPoint(637, 477)}) {
            EXPECT_EQ(shownAt(p.x(), p.y()), scan_.pixel(left + p.x(), top + p.y()))
                << p.x() << ", " << p.y();
        }
    }

    QTemporaryDir dir_;
    QString path_;
    QImage scan_;
};

TEST_F(PictureViews, TheWheelZoomsAboutThePointer) {
    clickControl("Command8");
    form_->waitForView();
    ASSERT_EQ(view(), (PictureView{0, 0, 2}));
    EXPECT_TRUE(labelText("Label8").endsWith(
        QString::fromUtf8("smanjeno 2 \u00D7, cijela slika 1276 \u00D7 956")));
    // two notches in over (300, 200): natural size, the picture point (600, 400) under it
    wheel(300, 200, 2);
    expectNaturalAt(300, 200);
    EXPECT_FALSE(control<QPushButton>("Command8")->isChecked());
    EXPECT_TRUE(labelText("Label8").endsWith(
        QString::fromUtf8("prikaz 1 : 1, x 300\u2013938, y 200\u2013678 od 1276 \u00D7 956")));
    // two more: enlarged 2 times, a picture pixel shown as 2 x 2
    wheel(300, 200, 2);
    ASSERT_EQ(view(), (PictureView{450, 300, 0.5}));
    EXPECT_EQ(shownAt(0, 0), scan_.pixel(450, 300));
    EXPECT_EQ(shownAt(1, 1), scan_.pixel(450, 300));
    EXPECT_EQ(shownAt(2, 0), scan_.pixel(451, 300));
    EXPECT_TRUE(labelText("Label8").contains(QString::fromUtf8("povećano 2 \u00D7")));
    // and out past the whole picture stops at it
    wheel(300, 200, -10);
    EXPECT_EQ(view(), (PictureView{0, 0, 2}));
    EXPECT_TRUE(control<QPushButton>("Command8")->isChecked());
}

TEST_F(PictureViews, ADragWithTheRightButtonMovesThePicture) {
    expectNaturalAt(0, 0);
    dragRight(QPoint(400, 300), QPoint(100, 100));
    expectNaturalAt(300, 200);
    // no walk point came of it
    EXPECT_EQ(form_->state().pointCount, 0);
}

TEST_F(PictureViews, CtrlAndAClickOpensThePlaceOfTheWholeViewAtNaturalSize) {
    clickControl("Command8");
    form_->waitForView();
    clickControl("Command2"); // a pass awaits its first point: Ctrl and a click is no point
    const QPoint at = picture()->mapTo(form_.get(), QPoint(1 + 400, 1 + 300));
    QTest::mouseMove(form_->windowHandle(), at);
    QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, Qt::ControlModifier, at);
    form_->waitForView();
    // the picture point (800, 600) stays under the pointer
    expectNaturalAt(400, 300);
    EXPECT_EQ(form_->state().pointCount, 0);
    EXPECT_EQ(form_->state().awaitingFirstPoint, 1);
}

TEST_F(PictureViews, ADoubleClickOpensThePlaceOnlyWhileNoPassRuns) {
    clickControl("Command8");
    form_->waitForView();
    const QPoint at = picture()->mapTo(form_.get(), QPoint(1 + 100, 1 + 100));
    QTest::mouseMove(form_->windowHandle(), at);
    clickControl("Command2");
    QTest::mouseMove(form_->windowHandle(), at);
    QTest::mouseDClick(form_->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    form_->waitForView();
    EXPECT_EQ(view().scale, 2.0) << "during a pass a double-click walks";
    EXPECT_EQ(form_->state().pointCount, 1);
    clickControl("Command3"); // End: no pass runs
    QTest::mouseMove(form_->windowHandle(), at);
    QTest::mouseDClick(form_->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    form_->waitForView();
    expectNaturalAt(100, 100);
}

// A view shown from kept pixels while an older one is still read stays: the reading
// that ends afterwards is never shown, whatever order they end in.
TEST_F(PictureViews, TheViewAskedLastStaysWhateverOrderTheReadingsEndIn) {
    picture()->setFocus();
    QTest::keyClick(picture(), Qt::Key_Minus); // reduced: read from the file
    QCoreApplication::processEvents();
    QTest::keyClick(picture(), Qt::Key_Plus); // natural size again: kept, shown at once
    form_->waitForView();
    QTest::qWait(300);
    const PictureView natural = view();
    EXPECT_EQ(natural.scale, 1.0);
    expectNaturalAt(natural.left, natural.top);
    // A burst of key presses makes one view: the last.
    for (int k = 0; k < 6; ++k) {
        QTest::keyClick(picture(), Qt::Key_Right);
    }
    form_->waitForView();
    expectNaturalAt(natural.left + 6 * 79, natural.top);
}

// A key held faster than views are read still moves the view: a reading running when the
// next press comes is let end and shown, then the view asked last is read.
TEST_F(PictureViews, AKeyHeldFasterThanViewsAreReadStillMovesTheView) {
    // An interlaced strip: a part at natural size is read from every pass, whole rows.
    const QString strip = dir_.filePath("pojas.png");
    QFile file(strip);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(samples::pngFile({.width = 12000, .height = 600, .adam7 = true}));
    file.close();
    ASSERT_TRUE(form_->loadPicture(strip));
    key(Qt::Key_0);
    QElapsedTimer clock;
    clock.start();
    key(Qt::Key_1); // natural size about the middle, read from the file
    const qint64 readMs = clock.elapsed();
    const int start = view().left;
    const int top = view().top;
    // Presses four to a reading (at most 50 ms apart, as a key repeats), to the right edge; past
    // the pixels kept around the start (three areas across) only readings move the view.
    const int interval = std::clamp<int>(int(readMs / 4), 2, 50); // a burst
    int shownFar = -1;
    int presses = 0;
    const int edge = 12000 - 638;
    for (int asked = start; asked < edge; asked = std::min(edge, asked + 79)) {
        QTest::keyClick(picture(), Qt::Key_Right);
        ++presses;
        QTest::qWait(interval);
        if (shownFar < 0 && view().left > start + 3 * 638) {
            shownFar = presses;
        }
    }
    ASSERT_GT(shownFar, 0) << "the view stood still while the key was held";
    EXPECT_LT(shownFar, presses - 4) << "shown only once the presses stopped";
    form_->waitForView();
    EXPECT_EQ(view(), (PictureView{edge, top, 1}));
}

TEST_F(PictureViews, KeysForTheSameWhileThePictureHasTheFocus) {
    key(Qt::Key_0);
    EXPECT_EQ(view(), (PictureView{0, 0, 2}));
    key(Qt::Key_1); // natural size about the centre
    expectNaturalAt(319, 239);
    key(Qt::Key_Right); // an eighth of the area further right
    expectNaturalAt(319 + 79, 239);
    key(Qt::Key_Up);
    expectNaturalAt(319 + 79, 239 - 59);
    key(Qt::Key_Minus);
    EXPECT_NEAR(view().scale, 1.41421356, 1e-6);
    key(Qt::Key_Plus);
    EXPECT_EQ(view().scale, 1.0);
    // in an entry the same keys type
    clickControl("Text2");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_0);
    EXPECT_EQ(view().scale, 1.0);
}

TEST_F(PictureViews, AViewChangeOverAWalkAsksNothingAndTheWalkGoesOn) {
    clickControl("Command2");
    clickAt(100, 100);
    clickAt(150, 100);
    ViewChangeAnswer none;
    wheel(300, 200, 1);
    EXPECT_NEAR(view().scale, 1 / std::sqrt(2.0), 1e-12);
    dragRight(QPoint(400, 300), QPoint(300, 300));
    key(Qt::Key_Left);
    EXPECT_FALSE(none.asked());
    EXPECT_TRUE(form_->state().finished.empty());
    EXPECT_EQ(form_->state().pointCount, 2);
    EXPECT_EQ(listLines(), (QStringList{"Tocka 1: (100, 100)", "Tocka 2: (200, 100)"}));
    // the walk goes on from its last point, on the picture
    const PicturePixel last{200, 100};
    const WalkPoint shown = areaPixelOf(view(), last);
    clickAt(shown.x + 60, shown.y);
    ASSERT_EQ(form_->state().pointCount, 3);
    // one ruler of 100 picture pixels on, as the rounded r of the walk gives it
    const PicturePixel next = form_->state().passes.back().points[2];
    EXPECT_NEAR(std::hypot(next.x - last.x, next.y - last.y), 100, 1.5);
    EXPECT_EQ(listLines().back(), QString("Tocka 3: (%1, %2)").arg(next.x).arg(next.y));
}

TEST_F(PictureViews, AWalkOnAnEnlargedViewRecordsItsPointsInPicturePixels) {
    key(Qt::Key_0);
    key(Qt::Key_1);
    ASSERT_EQ(view(), (PictureView{319, 239, 1}));
    wheel(0, 0, 4); // 4 times about the top-left corner of the view
    ASSERT_EQ(view(), (PictureView{319, 239, 0.25}));
    clickControl("Command2");
    clickAt(40, 80);
    // the picture pixel under the area pixel's middle: 319 + 40.5 / 4 - 0.5 = 328.625
    EXPECT_EQ(listLines(), QStringList{"Tocka 1: (329, 259)"}) << "the list in picture pixels";
    EXPECT_EQ(form_->state().passes.back().points[0], (PicturePixel{329, 259}));
    EXPECT_EQ(labelText("Label1"), "(x, y) = (329, 259)");
}

} // namespace
} // namespace ravnalo::testing

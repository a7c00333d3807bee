// A reading off the window's thread: the window goes on answering, a bar shows how far a
// slow reading has come, and Esc cancels it, leaving what was shown.

#include "forms/view_loader.h"
#include "pictures/read_control.h"
#include "tests/support/window_test.h"

#include <QProgressBar>
#include <QTest>

#include <atomic>
#include <chrono>
#include <thread>

namespace ravnalo::testing {
namespace {

// Runs a ViewLoader over a bare window with one child area, using made-up readings instead of
// picture files. A test passes start a reading, which gets a ReadControl to report progress and
// learn of cancelling, and a callback for the loaded picture. It then waits on the loader and
// checks which callbacks ran.
class ViewLoading : public ::testing::Test {
protected:
    void SetUp() override {
        window_.resize(640, 480);
        area_ = new QWidget(&window_);
        area_->setGeometry(0, 0, 640, 480);
        window_.show();
        // If this fails, loader_ stays null; GoogleTest then skips the test body, which would
        // dereference it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
        QApplication::setActiveWindow(&window_);
        loader_ = std::make_unique<ViewLoader>(window_, *area_);
    }
    QProgressBar* bar() const { return area_->findChild<QProgressBar*>("barViewLoading"); }

    QWidget window_;
    QWidget* area_ = nullptr;
    // Declared last, so destroyed first, while the window and area it was given still exist. The
    // area belongs to window_ as its child.
    std::unique_ptr<ViewLoader> loader_;
};

// A reading that tells it is a third done and goes on until cancelled.
ViewLoader::Reading endless(std::atomic<bool>& ended) {
    // Holds ended by reference, so the caller's flag must outlive the reading; it is atomic
    // because another thread sets it.
    return [&ended](ReadControl& control) {
        control.report(0.3);
        while (!control.cancelled()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ended = true;
        LoadedPicture cancelled;
        cancelled.cancelled = true;
        return cancelled;
    };
}

TEST_F(ViewLoading, ASlowReadingShowsItsProgressAndEscCancelsIt) {
    std::atomic<bool> ended = false;
    bool done = false;
    loader_->start(endless(ended), [&done](const LoadedPicture&) { done = true; });
    QTest::qWait(100);
    EXPECT_FALSE(bar()->isVisible()) << "no bar for a reading under half a second";
    EXPECT_TRUE(waitUntil([this] { return bar()->isVisible(); }, 2000));
    // The reported 0.3 shows as 300: the bar counts in thousandths.
    EXPECT_TRUE(waitUntil([this] { return bar()->value() == 300; }));
    EXPECT_TRUE(loader_->busy());

    QTest::keyClick(&window_, Qt::Key_Escape);
    loader_->wait();
    EXPECT_TRUE(ended);
    EXPECT_FALSE(done) << "a cancelled reading shows nothing";
    EXPECT_FALSE(bar()->isVisible());
    EXPECT_FALSE(loader_->busy());
}

TEST_F(ViewLoading, ANewerReadingTakesThePlaceOfAnOlder) {
    std::atomic<bool> ended = false;
    int older = 0;
    int newer = 0;
    loader_->start(endless(ended), [&older](const LoadedPicture&) { ++older; });
    loader_->start(
        [](ReadControl&) {
            LoadedPicture shown;
            shown.image = QImage(10, 10, QImage::Format_RGB32);
            return shown;
        },
        [&newer](const LoadedPicture& loaded) { newer += loaded.image.isNull() ? 0 : 1; });
    loader_->wait();
    // The older reading may still be winding down after wait; returning before it sets ended would
    // leave it a dangling reference.
    EXPECT_TRUE(waitUntil([&ended] { return ended.load(); }));
    EXPECT_EQ(older, 0);
    EXPECT_EQ(newer, 1);
}

// A view shown without reading while a reading runs is the last asked: the reading's
// picture is dropped even when it ends afterwards with a picture.
TEST_F(ViewLoading, AReadingSupersededIsNeverShownWhateverItGives) {
    std::atomic<bool> release = false;
    std::atomic<bool> ended = false;
    int shown = 0;
    loader_->start(
        [&](ReadControl&) {
            while (!release) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            LoadedPicture late; // ignores the cancel, as a library call that cannot be stopped
            late.image = QImage(10, 10, QImage::Format_RGB32);
            ended = true;
            return late;
        },
        [&shown](const LoadedPicture&) { ++shown; });
    loader_->supersede();
    EXPECT_FALSE(loader_->busy());
    release = true;
    EXPECT_TRUE(waitUntil([&ended] { return ended.load(); }));
    QTest::qWait(50);
    EXPECT_EQ(shown, 0);
}

} // namespace
} // namespace ravnalo::testing

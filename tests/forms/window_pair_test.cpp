// The main window and the results window on a screen students have (the test runs once for
// each, the screen set by the offscreen platform's configuration): side by side where both
// fit, and a window the user has moved left where it was put.

#include "tests/support/window_test.h"

#include <QScreen>
#include <QTest>

namespace ravnalo::testing {
namespace {

class WindowPair : public WindowTest {
protected:
    QWidget* openResults() {
        clickControl("Command7");
        auto* results = form_->findChild<QWidget*>("frmResults");
        EXPECT_NE(results, nullptr);
        if (results != nullptr) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(results));
        }
        return results;
    }
    QRect available() const { return form_->screen()->availableGeometry(); }
};

TEST_F(WindowPair, StandSideBySideWhereBothFit) {
    ASSERT_GE(available().width(), 1366) << "the screen configured for this run";
    QWidget* results = openResults();
    ASSERT_NE(results, nullptr);
    const QRect main = form_->frameGeometry();
    const QRect beside = results->frameGeometry();
    EXPECT_TRUE(available().contains(main));
    EXPECT_TRUE(available().contains(beside));
    EXPECT_FALSE(main.intersects(beside)) << "the results cover the main window";
    EXPECT_GT(beside.left(), main.right()) << "the results stand right of the main window";
}

TEST_F(WindowPair, AWindowTheUserMovedStaysWherePut) {
    // The main window dragged a little: opening the results moves it no more.
    const QPoint put = form_->pos() + QPoint(-40, 10);
    form_->move(put);
    QTest::qWait(20);
    QWidget* results = openResults();
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(form_->pos(), put);

    // The results dragged, closed and opened again: where the user put them.
    const QPoint there = available().topLeft() + QPoint(20, 30);
    results->move(there);
    QTest::qWait(20);
    results->close();
    clickControl("Command7");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(results));
    EXPECT_EQ(results->pos(), there);
    EXPECT_EQ(form_->pos(), put);
}

} // namespace
} // namespace ravnalo::testing

// The point list paints only the rows that change and moves those already painted when it
// scrolls: what the screen shows must be what a full repaint would show, at every step.

#include "forms/point_list.h"
#include "tests/support/window_test.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <string>

namespace ravnalo::testing {
namespace {

class PointListScreen : public ::testing::Test {
protected:
    void SetUp() override {
        window_.resize(200, 260);
        list_ = new PointList(&window_);
        list_->setGeometry(10, 10, 130, 200);
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    }
    // The list as the window's pixels on the screen hold it now.
    QImage onScreen() {
        QCoreApplication::processEvents();
        const QImage window = window_.screen()->grabWindow(window_.winId()).toImage();
        return window.copy(list_->geometry()).convertToFormat(QImage::Format_RGB32);
    }
    // The list painted afresh, every row.
    QImage repainted() const {
        return list_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    static std::string line(int n) {
        return "Tocka " + std::to_string(n) + ": (" + std::to_string(3 * n) + ", 40)";
    }

    QWidget window_;
    PointList* list_ = nullptr;
};

TEST_F(PointListScreen, AddingAndTakingLinesShowsWhatAFullRepaintShows) {
    int added = 0;
    const auto add = [&](int count) {
        for (int i = 0; i < count; ++i) {
            list_->addLine(line(++added));
            ASSERT_EQ(onScreen(), repainted()) << "after adding line " << added;
        }
    };
    const auto take = [&](int count) {
        for (int i = 0; i < count; ++i, --added) {
            list_->removeLastLine();
            ASSERT_EQ(onScreen(), repainted()) << "after taking line " << added;
        }
    };
    add(30); // past the list's height: each line scrolls the rest up
    ASSERT_TRUE(list_->verticalScrollBar()->isVisible());
    take(20); // back below it: the bar goes and the rows come back down
    ASSERT_FALSE(list_->verticalScrollBar()->isVisible());
    add(25);
    // scrolled up by the wheel, then a capture brings the last line back into sight
    QWheelEvent up(QPointF(40, 40), list_->mapToGlobal(QPointF(40, 40)), QPoint(), QPoint(0, 240),
                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(list_, &up);
    ASSERT_EQ(onScreen(), repainted());
    ASSERT_LT(list_->verticalScrollBar()->value(), list_->verticalScrollBar()->maximum());
    add(1);
    EXPECT_EQ(list_->verticalScrollBar()->value(), list_->verticalScrollBar()->maximum());
    take(3);
    list_->clear();
    EXPECT_EQ(onScreen(), repainted());
}

} // namespace
} // namespace ravnalo::testing

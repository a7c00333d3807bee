// The walk by keys alone: Ctrl and the arrows move a keyboard pointer over the picture,
// Space or Enter clicks, the buttons go by their access keys and the entries by Tab. A
// whole measurement of the Koch example with its rulers, the scale's two clicks and a
// trace's click come out as they do by mouse.
#include "core/geometry/known_shapes.h"
#include "core/record/example_shapes.h"
#include "tests/support/window_test.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ravnalo::testing {
namespace {

class KeyboardWalk : public WindowTest {
protected:
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), k, modifiers);
    }

    // Tab until the control has the focus, as a user reaches it; the window active again,
    // as the window system makes it when a dialog closes (offscreen does not).
    void tabTo(const char* name) {
        if (QApplication::activeWindow() != form_.get()) {
            QApplication::setActiveWindow(form_.get());
            ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
        }
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        for (int i = 0; i < 40 && QApplication::focusWidget()->objectName() != name; ++i) {
            QTest::keyClick(form_->windowHandle(), Qt::Key_Tab);
        }
        ASSERT_EQ(QApplication::focusWidget()->objectName(), name);
    }

    void typeByKeys(const char* entry, const QString& text) {
        tabTo(entry);
        key(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), text);
    }

    // A button by its access key, as a user presses it.
    void pressByKey(Qt::Key k) {
        QTest::keyClick(form_->windowHandle(), k, Qt::AltModifier);
        QTest::qWait(150); // the mnemonic's animated click
    }

    // The keyboard pointer to the pixel (x, y) of the area, by tens and then ones, from
    // where it is (the picture focused).
    void pointTo(QPoint target) {
        ASSERT_EQ(QApplication::focusWidget(), picture());
        const auto step = [this](int& left, Qt::Key less, Qt::Key more) {
            while (std::abs(left) >= 10) {
                key(left < 0 ? less : more, Qt::ControlModifier | Qt::ShiftModifier);
                left += left < 0 ? 10 : -10;
            }
            while (left != 0) {
                key(left < 0 ? less : more, Qt::ControlModifier);
                left += left < 0 ? 1 : -1;
            }
        };
        // The first press starts the pointer where it is; a move of nothing shows where.
        key(Qt::Key_Right, Qt::ControlModifier);
        key(Qt::Key_Left, Qt::ControlModifier);
        int dx = target.x() - form_->state().pointerX;
        int dy = target.y() - form_->state().pointerY;
        step(dx, Qt::Key_Left, Qt::Key_Right);
        step(dy, Qt::Key_Up, Qt::Key_Down);
        ASSERT_EQ(QPoint(form_->state().pointerX, form_->state().pointerY), target);
    }

    // The vertices a walk of `ruler` along the Koch curve steps on: each the first vertex
    // one ruler from the one before, from the curve's start.
    static std::vector<QPoint> kochWalk(double ruler) {
        const KnownShape koch = exampleShape("koch")->shape;
        const std::vector<LinePoint>& points = koch.line.points;
        std::vector<QPoint> walk{QPoint(std::lround(points[0].x), std::lround(points[0].y))};
        std::size_t from = 0;
        for (std::size_t i = 1; i < points.size(); ++i) {
            if (std::hypot(points[i].x - points[from].x, points[i].y - points[from].y) >=
                ruler - 1e-6) {
                walk.emplace_back(std::lround(points[i].x), std::lround(points[i].y));
                from = i;
            }
        }
        return walk;
    }

    // Its rulers of a third, a ninth and a 27th of its width, largest first (199, 66 and
    // 22 px).
    static std::vector<double> kochRulers() {
        std::vector<double> rulers = exampleShape("koch")->shape.rulers;
        std::sort(rulers.rbegin(), rulers.rend());
        return {rulers[1], rulers[2], rulers[3]};
    }

    std::vector<std::vector<PicturePixel>> walkedPasses() const {
        std::vector<std::vector<PicturePixel>> passes;
        for (const PassRecord& pass : form_->state().passes) {
            passes.push_back(pass.points);
        }
        return passes;
    }
};

TEST_F(KeyboardWalk, KochExampleByKeysGivesTheMouseWalksCounts) {
    const std::vector<double> rulers = kochRulers();

    // By mouse.
    ASSERT_TRUE(form_->openExample("koch"));
    typeInto("Text2", QString::number(std::lround(rulers[0])));
    typeInto("Text3", QStringLiteral("3"));
    for (std::size_t pass = 0; pass < rulers.size(); ++pass) {
        clickControl(pass == 0 ? "Command2" : "Command4");
        for (const QPoint& p : kochWalk(rulers[pass])) {
            clickAt(p.x(), p.y());
        }
    }
    clickControl("Command3");
    const std::vector<std::vector<PicturePixel>> byMouse = walkedPasses();
    const QStringList mouseResult = listLines();

    // By keys alone, in a window of its own.
    form_ = std::make_unique<Form1>();
    form_->show();
    QApplication::setActiveWindow(form_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    ASSERT_TRUE(form_->openExample("koch"));
    typeByKeys("Text2", QString::number(std::lround(rulers[0])));
    typeByKeys("Text3", QStringLiteral("3"));
    for (std::size_t pass = 0; pass < rulers.size(); ++pass) {
        pressByKey(pass == 0 ? Qt::Key_N : Qt::Key_1);
        tabTo("Picture1");
        for (const QPoint& p : kochWalk(rulers[pass])) {
            pointTo(p);
            key(pass % 2 == 0 ? Qt::Key_Space : Qt::Key_Return);
        }
    }
    pressByKey(Qt::Key_K);

    EXPECT_EQ(walkedPasses(), byMouse);
    ASSERT_EQ(byMouse.size(), 3u);
    // One step for each piece of the curve at the ruler's scale: 4, 16 and 64 segments.
    EXPECT_EQ(byMouse[0].size(), 5u);
    EXPECT_EQ(byMouse[1].size(), 17u);
    EXPECT_EQ(byMouse[2].size(), 65u);
    EXPECT_EQ(listLines(), mouseResult);
}

TEST_F(KeyboardWalk, CtrlShiftMovesTenPlainArrowsPanAndTheMarkerSnaps) {
    typeInto("Text2", QStringLiteral("50"));
    clickControl("Command2");
    tabTo("Picture1");
    key(Qt::Key_Right, Qt::ControlModifier); // from the middle of the area
    const QPoint start(form_->state().pointerX, form_->state().pointerY);
    EXPECT_EQ(start, QPoint(319, 238));
    key(Qt::Key_Space);
    ASSERT_EQ(form_->state().pointCount, 1);
    key(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(QPoint(form_->state().pointerX, form_->state().pointerY), start + QPoint(10, 1));
    // The marker one ruler from the first point towards the keyboard pointer, as under the
    // mouse.
    EXPECT_EQ(form_->state().marker, (PicturePixel{start.x() + 50, start.y() + 5}));
    key(Qt::Key_Enter);
    EXPECT_EQ(form_->state().pointCount, 2);
    EXPECT_EQ(listLines().back(), QStringLiteral("Tocka 2: (369, 243)"));
    // The pointer stays within the area.
    for (int i = 0; i < 80; ++i) {
        key(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    }
    EXPECT_EQ(form_->state().pointerX, 0);
    // A plain arrow pans (nothing to pan on an empty area) and moves no pointer.
    key(Qt::Key_Right);
    EXPECT_EQ(form_->state().pointerX, 0);
}

TEST_F(KeyboardWalk, ScaleClicksAndLengthByKeys) {
    ASSERT_TRUE(form_->openExample("koch"));
    ModalAnswer chooseClicks([](QWidget* dialog) {
        // The dialog opens with the focus in its first entry; Alt+O takes the two clicks.
        ASSERT_NE(dialog->focusWidget(), nullptr);
        EXPECT_EQ(dialog->focusWidget()->objectName(), "txtMapRatio");
        // Active, as the window system makes a dialog that opens (offscreen does not).
        QApplication::setActiveWindow(dialog);
        QTest::keyClick(dialog, Qt::Key_O, Qt::AltModifier);
    });
    pressByKey(Qt::Key_M);
    ASSERT_TRUE(waitUntil([&] { return chooseClicks.answered(); }));
    ASSERT_TRUE(waitUntil([&] { return form_->state().scaleClicks == 1; }));
    tabTo("Picture1");
    pointTo(QPoint(100, 100));
    key(Qt::Key_Space);
    pointTo(QPoint(300, 100));
    ModalAnswer length([](QWidget* dialog) {
        QApplication::setActiveWindow(dialog);
        QTest::keyClicks(dialog->focusWidget(), QStringLiteral("2 km"));
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
    });
    key(Qt::Key_Return);
    ASSERT_TRUE(length.answered());
    ASSERT_TRUE(form_->state().scale.has_value());
    EXPECT_DOUBLE_EQ(form_->state().scale->metresPerPixel, 10.0);
}

TEST_F(KeyboardWalk, TraceOfAnEdgeByKeys) {
    ASSERT_TRUE(form_->openExample("kvadrat"));
    pressByKey(Qt::Key_R);
    // The window opens with the trace's reference walk worked out, and only then is active.
    ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() != form_.get(); }));
    QWidget* results = QApplication::activeWindow();
    ASSERT_NE(results, nullptr);
    // The trace's menu by keys: its last entry takes the example's trace away, its first
    // asks for a click by an edge.
    const auto chooseFromMenu = [&](int downs) {
        QTimer::singleShot(50, results, [downs] {
            QWidget* menu = QApplication::activePopupWidget();
            ASSERT_NE(menu, nullptr);
            for (int i = 0; i < downs; ++i) {
                QTest::keyClick(menu, Qt::Key_Down);
            }
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QTest::keyClick(results->windowHandle(), Qt::Key_T, Qt::AltModifier);
        QTest::qWait(200);
    };
    chooseFromMenu(3);
    ASSERT_TRUE(waitUntil([&] { return !form_->state().trace.has_value(); }));
    chooseFromMenu(1);
    ASSERT_TRUE(waitUntil([&] { return form_->state().traceClicks == 1; }));

    tabTo("Picture1");
    const QRect square = [] {
        const std::vector<LinePoint> corners = exampleShape("kvadrat")->shape.line.points;
        return QRect(QPoint(std::lround(corners[0].x), std::lround(corners[0].y)),
                     QPoint(std::lround(corners[2].x), std::lround(corners[2].y)));
    }();
    pointTo(QPoint(square.center().x(), square.top() + 2));
    key(Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return form_->state().trace.has_value(); }, 5000));
    EXPECT_TRUE(form_->state().trace->closed);
    EXPECT_TRUE(form_->state().passes.empty()) << "a trace's click is no walk point";
}

TEST_F(KeyboardWalk, ClosingQuestionAnsweredByItsAccessKey) {
    clickControl("Command2");
    clickAt(100, 100);
    ModalAnswer cancel([](QWidget* box) { QTest::keyClick(box, Qt::Key_D, Qt::AltModifier); });
    form_->close();
    EXPECT_TRUE(cancel.answered());
    EXPECT_TRUE(waitUntil([&] { return form_->isVisible(); }));
    EXPECT_EQ(form_->state().pointCount, 1);
}

} // namespace
} // namespace ravnalo::testing

// What assistive technology finds in the windows, read from Qt's accessibility tree as a
// screen reader reads it: a name on every control, the point list's lines as its items,
// the status line told when it changes; and the focus seen on every control that takes it.
#include "forms/class/frmClass.h"
#include "forms/labs/instructions_window.h"
#include "forms/labs/prepare_dialog.h"
#include "forms/results/frmResults.h"
#include "forms/scale_dialog.h"
#include "tests/support/window_test.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace ravnalo::testing {
namespace {

// The controls of a window that assistive technology must name: whatever takes the
// focus or shows a value, its bars and the labels that only caption others aside.
QStringList unnamedControls(const QWidget& window) {
    QStringList unnamed;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&window) || w->window() != &window) {
            continue;
        }
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w);
        if (accessible == nullptr) {
            continue;
        }
        const QAccessible::Role role = accessible->role();
        const bool control = w->focusPolicy() != Qt::NoFocus || role == QAccessible::StaticText;
        if (!control || role == QAccessible::ScrollBar || role == QAccessible::Client ||
            qobject_cast<QAbstractButton*>(w->parentWidget()) != nullptr) {
            continue;
        }
        if (accessible->text(QAccessible::Name).trimmed().isEmpty() &&
            !(role == QAccessible::StaticText && accessible->text(QAccessible::Value).isEmpty())) {
            unnamed << w->objectName() + QStringLiteral(" (") + w->metaObject()->className() +
                           QStringLiteral(")");
        }
    }
    return unnamed;
}

class Accessibility : public WindowTest {
protected:
    frmResults* results() const { return form_->findChild<frmResults*>("frmResults"); }
};

TEST_F(Accessibility, EveryControlOfEveryWindowHasAName) {
    EXPECT_TRUE(unnamedControls(*form_).isEmpty())
        << unnamedControls(*form_).join(", ").toStdString();
    QAccessibleInterface* entry = QAccessible::queryAccessibleInterface(control<QWidget>("Text2"));
    EXPECT_EQ(entry->text(QAccessible::Name), QString::fromUtf8("Duljina linje:"));
    QAccessibleInterface* area = QAccessible::queryAccessibleInterface(picture());
    EXPECT_EQ(area->text(QAccessible::Name), "Slika");
    EXPECT_TRUE(area->text(QAccessible::Description).contains("Ctrl"));
    // The captions stay the window's own.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(control<QWidget>("Command2"))
                  ->text(QAccessible::Name),
              "n-ta iteracija");

    ASSERT_TRUE(form_->openExample("koch"));
    clickControl("Command7");
    ASSERT_TRUE(waitUntil([&] { return results() && results()->isVisible(); }));
    EXPECT_TRUE(unnamedControls(*results()).isEmpty())
        << unnamedControls(*results()).join(", ").toStdString();

    ScaleDialog scale(form_.get(), std::nullopt, std::nullopt);
    scale.show();
    EXPECT_TRUE(unnamedControls(scale).isEmpty())
        << unnamedControls(scale).join(", ").toStdString();

    // The lab's windows: the preparation for students, the instructions, the class.
    PrepareDialog prepare(form_.get(), form_->state(), form_->port(), QString());
    prepare.show();
    EXPECT_TRUE(unnamedControls(prepare).isEmpty())
        << unnamedControls(prepare).join(", ").toStdString();
    InstructionsWindow instructions(form_.get());
    instructions.showInstructions(QStringLiteral("Izmjerite obalu."), QStringLiteral("Ana"));
    instructions.show();
    EXPECT_TRUE(unnamedControls(instructions).isEmpty())
        << unnamedControls(instructions).join(", ").toStdString();
    LastFolder folder;
    frmClass pooled(form_.get(), folder);
    pooled.show();
    EXPECT_TRUE(unnamedControls(pooled).isEmpty())
        << unnamedControls(pooled).join(", ").toStdString();
}

TEST_F(Accessibility, PointListLinesAreItsItems) {
    clickControl("Command2");
    clickAt(10, 10);
    moveTo(200, 10);
    clickAt(200, 10);
    auto* list = control<QWidget>("List1");
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(list);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::List);
    EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8("Popis točaka"));
    ASSERT_EQ(accessible->childCount(), 2);
    const QStringList lines = listLines();
    for (int i = 0; i < 2; ++i) {
        QAccessibleInterface* item = accessible->child(i);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->role(), QAccessible::ListItem);
        EXPECT_EQ(item->text(QAccessible::Name), lines[i]);
        EXPECT_EQ(item->parent(), accessible);
        EXPECT_EQ(accessible->indexOfChild(item), i);
        EXPECT_FALSE(item->rect().isEmpty());
    }
    EXPECT_EQ(accessible->child(1)->text(QAccessible::Name), "Tocka 2: (110, 10)");

    // Undo takes the last line away from the tree too; End's lines replace the points.
    pressAlt(Qt::Key_P);
    ASSERT_TRUE(waitUntil([&] { return listLines().size() == 1; }));
    EXPECT_EQ(accessible->childCount(), 1);
    EXPECT_EQ(accessible->child(1), nullptr);
    clickControl("Command3");
    ASSERT_EQ(accessible->childCount(), 3);
    EXPECT_EQ(accessible->child(0)->text(QAccessible::Name), "Fraktalna dimenzija d:");
    EXPECT_EQ(accessible->child(2)->text(QAccessible::Name), "d = ERROR");
}

TEST_F(Accessibility, StatusLineAndEndsResultAreAnnounced) {
    // The line's accessible name is its text: a label without a name of its own tells
    // assistive technology of each change of its text as a change of its name, which the
    // screen reader reads out (offscreen no bridge hears it: the AT-SPI check does).
    QLabel* status = control<QLabel>("Label8");
    EXPECT_TRUE(status->accessibleName().isEmpty()) << "a name of its own silences the changes";
    QAccessibleInterface* line = QAccessible::queryAccessibleInterface(status);
    const auto heard = [line] { return line->text(QAccessible::Name); };
    typeInto("Text2", "10");
    clickControl("Command2");
    EXPECT_TRUE(heard().startsWith(QString::fromUtf8("n-ta iteracija · duljina linije 10 px")))
        << heard().toStdString();
    clickAt(10, 10);
    clickAt(100, 10);
    EXPECT_TRUE(heard().contains(QString::fromUtf8("točaka: 2"))) << heard().toStdString();
    const QString before = heard();
    moveTo(300, 300); // a move changes nothing of the line: nothing is said
    EXPECT_EQ(heard(), before);
    clickControl("Command3");
    EXPECT_TRUE(heard().startsWith("Kraj: N = 0, N1 = 1, S = 3")) << heard().toStdString();
    EXPECT_EQ(heard(), labelText("Label8"));
}

TEST_F(Accessibility, FocusIsSeenOnEveryControlThatTakesIt) {
    // Round the Tab order once, as a keyboard user goes: each control as it looks just
    // before the focus comes to it, and with the focus.
    ASSERT_TRUE(form_->openExample("koch"));
    QTest::keyClick(form_->windowHandle(), Qt::Key_Tab);
    QStringList unseen;
    QStringList visited;
    for (int i = 0; i < 40; ++i) {
        QWidget* next = QApplication::focusWidget()->nextInFocusChain();
        while (!(next->isVisible() && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus))) {
            next = next->nextInFocusChain();
        }
        if (visited.contains(next->objectName())) {
            break;
        }
        const QImage without = next->grab().toImage();
        QTest::keyClick(form_->windowHandle(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
        visited << next->objectName();
        if (next->grab().toImage() == without) {
            unseen << next->objectName();
        }
    }
    // Every enabled control of the window that takes the focus by Tab, each once (undo,
    // redo and the whole picture wait, disabled).
    QStringList takers;
    for (QWidget* w : form_->findChildren<QWidget*>()) {
        if (w->window() == form_.get() && w->isVisible() && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus) != 0) {
            takers << w->objectName();
        }
    }
    EXPECT_GE(visited.size(), 13) << visited.join(", ").toStdString();
    takers.sort();
    QStringList round = visited;
    round.sort();
    EXPECT_EQ(round, takers);
    EXPECT_TRUE(unseen.isEmpty()) << unseen.join(", ").toStdString();
}

} // namespace
} // namespace ravnalo::testing

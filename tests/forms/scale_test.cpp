// "Mjerilo…": the picture's scale from two clicks across a known length, or from the map's
// scale and the scan's resolution; its clicks add no walk point.

#include "tests/support/window_test.h"

#include <QAbstractButton>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QTest>

namespace ravnalo::testing {
namespace {

// Drives the scale dialog of a running form and reads back the scale left in the form's state.
// Each test hands openScale a callback that works the dialog's controls by object name through
// click and type, or by key presses on the entries. The two-click test then goes on over the
// picture, while the others finish inside the dialog. State, labels and the point list are read
// only once the dialogs are answered.
class Scale : public WindowTest {
protected:
    // Opens "Mjerilo…" with Alt+M, or by a click, and lets act answer it.
    void openScale(const std::function<void(QWidget*)>& act, bool byKey = true) {
        // Set up before the dialog is asked for, so that act is ready when it appears.
        ModalAnswer answer(act);
        if (byKey) {
            pressAlt(Qt::Key_M);
        } else {
            clickControl("Command10");
        }
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_TRUE(waitUntil([&] { return answer.answered(); }));
        QTest::qWait(50);
    }
    static void click(QWidget* dialog, const char* name) {
        auto* button = dialog->findChild<QAbstractButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }
    static void type(QWidget* dialog, const char* name, const QString& text) {
        auto* entry = dialog->findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_NE(entry, nullptr) << name;
        entry->setText(text);
    }
};

TEST_F(Scale, TwoClicksAndTheirLengthSetItWithoutAWalkPoint) {
    clickControl("Command2");
    clickAt(50, 50);
    openScale([](QWidget* dialog) { click(dialog, "cmdScaleClicks"); });
    EXPECT_TRUE(labelText("Label8").startsWith("Mjerilo: kliknite prvi kraj"));
    clickAt(100, 100);
    EXPECT_TRUE(labelText("Label8").startsWith("Mjerilo: kliknite drugi kraj"));
    // a length that is none, asked again with the reason; then 2 km over 500 px
    QStringList problems;
    {
        // Counts the input dialogs: the first gets "dvije" and brings a message box, the second
        // gets "2 km" and is taken.
        int asked = 0;
        ModalAnswer answers(
            [&](QWidget* modal) {
                if (auto* input = qobject_cast<QInputDialog*>(modal)) {
                    input->setTextValue(++asked == 1 ? QStringLiteral("dvije") : "2 km");
                    input->accept();
                } else {
                    problems << qobject_cast<QMessageBox*>(modal)->text();
                    modal->close();
                }
            },
            {}, true);
        clickAt(500, 400); // 500 px from (100, 100)
        // Waited for inside the block, since answers must outlive every dialog this click brings
        // up.
        ASSERT_TRUE(waitUntil([&] { return form_->state().scale.has_value(); }));
    }
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].contains("m ili km"));
    // 400 px across and 300 px down make 500 px, so 2000 m / 500 px = 4 m per pixel.
    EXPECT_NEAR(form_->state().scale->metresPerPixel, 4.0, 1e-9);
    EXPECT_EQ(listLines(), QStringList{"Tocka 1: (50, 50)"}) << "the scale's clicks add no point";
    // the distance readout now gives the ground too
    clickControl("Command5");
    clickAt(10, 10);
    moveTo(13, 14);
    // From (10, 10) to (13, 14) is 3 across and 4 down, so 5 px, and 5 * 4 m = 20 m = 0.02000 km.
    // The comma is swapped for the locale's own decimal sign.
    EXPECT_EQ(
        labelText("Label6"),
        QString::fromUtf8("udaljenost = 5 (0,02000 km)").replace(',', QLocale().decimalPoint()));
}

TEST_F(Scale, TheMapsScaleAndResolutionSetItAndAMistakeIsSaid) {
    openScale([](QWidget* dialog) {
        type(dialog, "txtMapRatio", "1 : 25000");
        type(dialog, "txtResolution", "nula");
        click(dialog, "cmdMapRatio");
        // refused in the dialog, which stays open to be mended
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_FALSE(dialog->findChild<QLabel*>("lblScaleProblem")->isHidden());
        type(dialog, "txtResolution", "300");
        click(dialog, "cmdMapRatio");
    });
    ASSERT_TRUE(form_->state().scale.has_value());
    // An inch is 0.0254 m and holds 300 pixels: 25000 * 0.0254 = 635 m of ground per inch, about
    // 2.117 m per pixel.
    EXPECT_NEAR(form_->state().scale->metresPerPixel, 25000 * 0.0254 / 300, 1e-9);
    openScale([](QWidget* dialog) { click(dialog, "cmdScaleRemove"); }, false);
    EXPECT_FALSE(form_->state().scale.has_value());
}

TEST_F(Scale, EnterInAnEntryTakesItAndAMistakeKeepsTheDialogOpen) {
    openScale([](QWidget* dialog) {
        auto* ratio = dialog->findChild<QLineEdit*>("txtMapRatio");
        auto* resolution = dialog->findChild<QLineEdit*>("txtResolution");
        ratio->setFocus();
        // Typed key by key into the focused entry, where the test above sets the text directly.
        QTest::keyClicks(ratio, "1 : 25000");
        resolution->setFocus();
        QTest::keyClicks(resolution, "nula");
        QTest::keyClick(resolution, Qt::Key_Return);
        EXPECT_TRUE(dialog->isVisible()) << "Enter on a mistake must not cancel the dialog";
        EXPECT_FALSE(dialog->findChild<QLabel*>("lblScaleProblem")->isHidden());
        // Typed keys are inserted into the text already there, so without clearing, the entry
        // would hold "nula300".
        resolution->clear();
        QTest::keyClicks(resolution, "300");
        QTest::keyClick(resolution, Qt::Key_Return);
    });
    ASSERT_TRUE(form_->state().scale.has_value());
    EXPECT_NEAR(form_->state().scale->metresPerPixel, 25000 * 0.0254 / 300, 1e-9);
}

} // namespace
} // namespace ravnalo::testing

// "Mjerilo…": the picture's scale from two clicks across a known length, or from the map's
// scale and the scan's resolution; its clicks add no walk point.

#include "tests/support/window_test.h"

#include <QAbstractButton>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QTemporaryDir>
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
    QStringList prompts;
    {
        int asked = 0;
        ModalAnswer answers(
            [&](QWidget* modal) {
                if (auto* input = qobject_cast<QInputDialog*>(modal)) {
                    prompts << input->labelText();
                    input->setTextValue(++asked == 1 ? QStringLiteral("dvije") : "2 km");
                    input->accept();
                } else {
                    problems << qobject_cast<QMessageBox*>(modal)->text();
                    modal->close();
                }
            },
            {}, true);
        clickAt(500, 400); // 500 px from (100, 100)
        ASSERT_TRUE(waitUntil([&] { return form_->state().scale.has_value(); }));
    }
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].contains("m ili km"));
    ASSERT_FALSE(prompts.isEmpty());
    EXPECT_TRUE(prompts[0].startsWith(QString::fromUtf8("Točke su 500 px slike jedna od druge.")))
        << prompts[0].toStdString();
    EXPECT_NEAR(form_->state().scale->metresPerPixel, 4.0, 1e-9);
    EXPECT_EQ(listLines(), QStringList{"Tocka 1: (50, 50)"}) << "the scale's clicks add no point";
    // the distance readout now gives the ground too
    clickControl("Command5");
    clickAt(10, 10);
    moveTo(13, 14);
    EXPECT_EQ(
        labelText("Label6"),
        QString::fromUtf8("udaljenost = 5 (0,02000 km)").replace(',', QLocale().decimalPoint()));
}

// The file's resolution fills the dialog's entry (PNG's pHYs in pixels a metre); without
// one the entry is empty, no example in grey that looks like a value.
TEST_F(Scale, TheResolutionComesFromTheFile) {
    QTemporaryDir dir;
    QImage scan(700, 500, QImage::Format_RGB32);
    scan.fill(Qt::white);
    scan.setDotsPerMeterX(33858);
    scan.setDotsPerMeterY(33858);
    const QString withResolution = dir.filePath("karta.png");
    ASSERT_TRUE(scan.save(withResolution));
    scan.setDotsPerMeterX(0);
    scan.setDotsPerMeterY(0);
    const QString without = dir.filePath("karta.bmp");
    ASSERT_TRUE(scan.save(without, "BMP"));
    QString shown;
    QString placeholder;
    QString note;
    const auto read = [&](QWidget* dialog) {
        auto* entry = dialog->findChild<QLineEdit*>("txtResolution");
        shown = entry->text();
        placeholder = entry->placeholderText();
        note = dialog->findChild<QLabel*>("lblResolutionSource")->text();
        qobject_cast<QDialog*>(dialog)->reject();
    };
    ASSERT_TRUE(form_->loadPicture(withResolution));
    openScale(read);
    EXPECT_EQ(shown, "860");
    EXPECT_TRUE(note.contains("iz datoteke"));
    ASSERT_TRUE(form_->loadPicture(without));
    openScale(read, false);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(placeholder.isEmpty());
    EXPECT_TRUE(note.contains("ne navodi"));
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

// With a scale the ruler is typed on the ground and shown in both units, and every readout
// shows its whole text: the running pass's ruler, the distance on two lines, the pointer's
// picture pixel of a large scan.
TEST_F(Scale, TheReadoutsShowTheirWholeText) {
    const auto fits = [this](const char* name) {
        auto* label = control<QLabel>(name);
        const QRect needed = label->fontMetrics().boundingRect(
            label->contentsRect(), Qt::TextWordWrap | label->alignment(), label->text());
        return label->contentsRect().contains(needed);
    };
    QTemporaryDir dir;
    QImage scan(20000, 500, QImage::Format_Grayscale8);
    scan.fill(200);
    const QString path = dir.filePath("traka.png");
    ASSERT_TRUE(scan.save(path));
    ASSERT_TRUE(form_->loadPicture(path));
    openScale([](QWidget* dialog) {
        type(dialog, "txtMapRatio", "1 : 999999");
        type(dialog, "txtResolution", "300");
        click(dialog, "cmdMapRatio");
    });
    typeInto("Text2", "2,5 km");
    clickControl("Command2");
    ASSERT_EQ(form_->state().passMode, PassMode::NthPass) << labelText("Label8").toStdString();
    EXPECT_TRUE(labelText("Label9").startsWith("sada 30 px = "));
    EXPECT_TRUE(labelText("Label9").endsWith(" km"));
    EXPECT_TRUE(fits("Label9")) << labelText("Label9").toStdString();
    clickControl("Command5");
    clickAt(0, 0);
    // far along the strip: five digits of pixels and the ground beside them
    picture()->setFocus();
    for (int k = 0; k < 300; ++k) {
        QTest::keyClick(picture(), Qt::Key_Right);
    }
    form_->waitForView();
    moveTo(600, 400);
    EXPECT_TRUE(labelText("Label6").contains(" km)")) << labelText("Label6").toStdString();
    EXPECT_TRUE(fits("Label6")) << labelText("Label6").toStdString();
    EXPECT_EQ(labelText("Label1"), "(x, y) = (19962, 400)");
    EXPECT_TRUE(fits("Label1")) << labelText("Label1").toStdString();
}

} // namespace
} // namespace ravnalo::testing

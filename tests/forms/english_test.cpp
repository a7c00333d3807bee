// The program in English (--jezik en): every window and dialog a measurement meets shows no
// Croatian text, the record and the CSV speak English, and numbers take the English
// decimal point.
#include "core/record/lab_record.h"
#include "core/walk/measurement_record.h"
#include "forms/class/frmClass.h"
#include "forms/program_language.h"
#include "forms/results/frmResults.h"
#include "forms/scale_dialog.h"
#include "tests/support/shown_texts.h"
#include "tests/support/vector_samples.h"
#include "tests/support/window_test.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMap>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace ravnalo::testing {
namespace {

class English : public WindowTest {
protected:
    // The language is set ahead of the base fixture, so the window is set up in English from the
    // start. If the catalogue is missing, the ASSERT leaves SetUp() and GoogleTest skips the
    // test's body, but still runs TearDown().
    void SetUp() override {
        ASSERT_TRUE(speak(Language::English)) << "the English catalogue was not found";
        installLanguage(*QCoreApplication::instance());
        WindowTest::SetUp();
    }
    // The language holds for the whole process, not for one window, so Croatian is put back for
    // the tests that follow, after the base fixture has finished with its window.
    void TearDown() override {
        WindowTest::TearDown();
        speak(Language::Croatian);
        installLanguage(*QCoreApplication::instance());
    }

    // Every text of the window that is still Croatian, with where it is.
    static QStringList croatianIn(const QWidget& window) {
        QStringList left;
        for (const ShownText& shown : shownTexts(window)) {
            if (looksCroatian(shown.text)) {
                left << shown.where + QStringLiteral(": ") + shown.text;
            }
        }
        return left;
    }

    // Counts looks, not different windows: the same window looked at twice adds two. The
    // expectation does not stop the test, so one run reports the leftovers of every window it
    // reaches.
    void expectEnglish(const QWidget& window) {
        const QStringList left = croatianIn(window);
        EXPECT_TRUE(left.isEmpty()) << window.objectName().toStdString() << ":\n"
                                    << left.join('\n').toStdString();
        ++windowsSeen_;
    }

    // Answers the next dialog after looking at it.
    ModalAnswer* lookAtNextDialog(std::function<void(QWidget*)> answer) {
        // Call this before the action that opens the dialog, because a modal dialog holds up that
        // action until it is answered. The texts are read first, since the answer usually closes
        // the dialog. Holding the object by pointer keeps its address the same when answers_
        // grows.
        answers_.push_back(std::make_unique<ModalAnswer>([this, answer](QWidget* dialog) {
            expectEnglish(*dialog);
            answer(dialog);
        }));
        return answers_.back().get();
    }

    frmResults* results() const { return form_->findChild<frmResults*>("frmResults"); }

    // Compared with a fixed number at the end of a test. A dialog that never opened would report
    // no Croatian text, and only the short count would reveal it.
    int windowsSeen_ = 0;
    std::vector<std::unique_ptr<ModalAnswer>> answers_;
};

TEST_F(English, EveryWindowAndDialogOfAMeasurementIsInEnglish) {
    expectEnglish(*form_);
    EXPECT_EQ(control<QPushButton>("Command2")->text(), "&n-th pass");

    // A typing slip's warning.
    typeInto("Text2", QStringLiteral("abc"));
    lookAtNextDialog([](QWidget* box) { box->close(); });
    clickControl("Command2");
    // A valid length again, so that the passes that follow are not stopped by the same warning.
    typeInto("Text2", QStringLiteral("199"));

    // The Koch example, walked in three passes, and End.
    ASSERT_TRUE(form_->openExample("koch"));
    EXPECT_EQ(form_->state().picture.fileName, "example-koch");
    // Each leg is about 199 px: 219 - 20 = 199 along the base, and from (219, 325) to (319, 153)
    // it is the root of 100² + 172², or 198.96.
    const std::vector<QPoint> walk{{20, 325}, {219, 325}, {319, 153}, {419, 325}, {618, 325}};
    clickControl("Command2");
    for (const QPoint& p : walk) {
        clickAt(p.x(), p.y());
    }
    expectEnglish(*form_);
    clickControl("Command4");
    // Nine points on the base line, from x = 20 to x = 548, in steps of 66 px, about a third of
    // 199.
    for (int x = 20; x <= 610; x += 66) {
        clickAt(x, 325);
    }
    clickControl("Command3");
    const QStringList result = listLines();
    ASSERT_EQ(result.size(), 3);
    EXPECT_EQ(result[0], "Fractal dimension d:");
    // Either outcome is allowed, as this test is about language and not about the result; but a
    // number must be written with a point.
    EXPECT_TRUE(result[2].startsWith("d = ERROR") || result[2].contains('.'))
        << result[2].toStdString();
    EXPECT_TRUE(labelText("Label8").startsWith("End: N = ")) << labelText("Label8").toStdString();
    expectEnglish(*form_);

    // The results window, its menus and its table.
    clickControl("Command7");
    ASSERT_NE(results(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return results()->isVisible(); }));
    expectEnglish(*results());

    // The record and the CSV.
    const std::string separator = QLocale().decimalPoint().toStdString();
    EXPECT_EQ(separator, ".");
    const std::string csv = recordCsv(form_->state(), separator);
    EXPECT_FALSE(looksCroatian(QString::fromStdString(csv))) << csv;
    EXPECT_NE(csv.find("Pass;Ruler r (px)"), std::string::npos) << csv;

    // The help.
    clickControl("Picture2");
    QWidget* help = nullptr;
    // The help is looked for among all top-level windows by its name. Requiring it to be visible
    // leaves out one that exists but is hidden.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        help = top->objectName() == "frmTip" && top->isVisible() ? top : help;
    }
    ASSERT_NE(help, nullptr);
    expectEnglish(*help);
    QTest::keyClick(help, Qt::Key_Escape);

    // The scale dialog and the length it asks for.
    lookAtNextDialog(
        [](QWidget* dialog) { dialog->findChild<QPushButton*>("cmdScaleClicks")->click(); });
    clickControl("Command10");
    clickAt(100, 100);
    // Registered between the two clicks, because the second click completes the distance and
    // brings up the question for its length.
    lookAtNextDialog([](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
    clickAt(300, 100);

    // The question before another picture replaces a walk, and the one at closing.
    clickControl("Command2");
    // One point is enough to have a walk that could be lost. Keeping the view leaves that walk in
    // place, so closing the window has something to ask about too.
    clickAt(50, 50);
    lookAtNextDialog([](QWidget* box) { box->findChild<QPushButton*>("cmdKeepView")->click(); });
    form_->openExample("kvadrat");
    lookAtNextDialog([](QWidget* box) {
        auto* question = qobject_cast<QMessageBox*>(box);
        EXPECT_EQ(question->button(QMessageBox::Save)->text(), "&Save");
        question->button(QMessageBox::Cancel)->click();
    });
    form_->close();
    form_->show();
    // Three looks at the main window, one each at the results and the help, and five dialogs: the
    // typing slip, the scale, its length, the replaced picture and the closing. That makes 3 + 2 +
    // 5 = 10.
    EXPECT_EQ(windowsSeen_, 10);
}

TEST_F(English, AVectorFilesChoiceIsInEnglish) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("koch.geojson"));
    // No system over numbers that are no degrees: the dialog asks what they are.
    const TracedLine koch = samples::kochInMetres(3, 27000.0);
    samples::writeText(path.toStdString(), samples::lineGeoJson(koch.points, 0));
    lookAtNextDialog([](QWidget* dialog) { static_cast<QDialog*>(dialog)->accept(); });
    ASSERT_TRUE(form_->loadPicture(path));
    // Checked before expectEnglish() below adds the main window, so the 1 can only be the dialog.
    EXPECT_EQ(windowsSeen_, 1);
    expectEnglish(*form_);
}

TEST_F(English, TheLabsMenuClassWindowAndDialogsAreInEnglish) {
    ASSERT_TRUE(form_->openExample("koch"));
    // The actions are triggered by object name, so the menu never has to pop up. ASSERT works here
    // because the lambda returns nothing; it leaves the lambda, not the test.
    const auto trigger = [this](const char* name) {
        auto* action = form_->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    };
    auto* menu = form_->findChild<QMenu*>("mnuLab");
    ASSERT_NE(menu, nullptr);
    for (const QAction* action : menu->actions()) {
        EXPECT_FALSE(looksCroatian(action->text())) << action->text().toStdString();
    }
    // The student's name, the preparation for students, each asked and left.
    lookAtNextDialog([](QWidget* dialog) { dialog->close(); });
    trigger("actStudent");
    lookAtNextDialog([](QWidget* dialog) { dialog->close(); });
    trigger("actPrepareLab");
    trigger("actClass");
    auto* window = form_->findChild<frmClass*>();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    expectEnglish(*window);
    window->close();
    // The two dialogs and the class window. The menu's texts are checked directly and do not
    // count.
    EXPECT_EQ(windowsSeen_, 3);
}

// Alt and a letter presses one button only: no two captions of a window share their access
// key (Qt would only move the focus between them).
QStringList sharedAccessKeys(const QWidget& window) {
    QMap<QChar, QStringList> byKey;
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        // findChildren() also reaches into windows that are children of this one, such as the
        // results window under the main window. Their keys are separate, so their buttons are left
        // out, as are hidden ones.
        if (button->window() != &window || !button->isVisibleTo(&window)) {
            continue;
        }
        const QString text = button->text();
        const qsizetype amp = text.indexOf(QLatin1Char('&'));
        // A doubled && shows a plain ampersand and a trailing & names no key, so neither counts.
        // In "&n-th pass" the key is n; lower case makes &N and &n the same key, as they are with
        // Alt.
        if (amp >= 0 && amp + 1 < text.size() && text[amp + 1] != QLatin1Char('&')) {
            byKey[text[amp + 1].toLower()] << button->objectName();
        }
    }
    QStringList shared;
    for (auto it = byKey.cbegin(); it != byKey.cend(); ++it) {
        if (it.value().size() > 1) {
            shared << QString(it.key()) + QStringLiteral(": ") +
                          it.value().join(QStringLiteral(", "));
        }
    }
    return shared;
}

TEST_F(English, EachAccessKeyPressesOneButtonInEitherLanguage) {
    for (const Language language : {Language::English, Language::Croatian}) {
        // The old window goes before the language changes and a new one is built after it, so no
        // window carries captions from the previous language. results() looks its window up
        // through form_ each time and so finds the new one.
        form_.reset();
        speak(language);
        installLanguage(*QCoreApplication::instance());
        form_ = std::make_unique<Form1>();
        form_->show();
        ASSERT_TRUE(form_->openExample("koch"));
        clickControl("Command7");
        EXPECT_TRUE(sharedAccessKeys(*form_).isEmpty())
            << sharedAccessKeys(*form_).join('\n').toStdString();
        ASSERT_NE(results(), nullptr);
        EXPECT_TRUE(sharedAccessKeys(*results()).isEmpty())
            << sharedAccessKeys(*results()).join('\n').toStdString();
    }
}

TEST_F(English, StatusLineSaysHowThePictureIsShown) {
    // No pass has been started, so this is the status line as it stands right after a picture
    // opens.
    ASSERT_TRUE(form_->openExample("koch"));
    EXPECT_TRUE(labelText("Label8").contains("view 1 : 1, whole picture 638 × 478"))
        << labelText("Label8").toStdString();
}

} // namespace
} // namespace ravnalo::testing

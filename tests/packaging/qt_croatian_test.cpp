// Qt's standard dialogs must speak Croatian, like the program's own windows, once the program has
// loaded Qt's Croatian catalogue, whatever the desktop's language: the tests run under an English
// desktop, and a button is seen in Qt's own words before the catalogue changes them.
#include "forms/qt_croatian.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QTreeView>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

class CroatianTranslation : public ::testing::Test {
protected:
    // Every test starts from Qt's English texts, also when the suite runs in one process.
    void TearDown() override {
        // Only translators that are children of the application object are found, so the installed
        // ones must have it as parent. Deleting a QTranslator also removes it from the
        // application. One left behind would make the check for Qt's own words fail in the next
        // button test.
        for (auto* translator : qApp->findChildren<QTranslator*>()) {
            delete translator;
        }
    }

    static void install() { ravnalo::installCroatianTranslation(*QCoreApplication::instance()); }
};

// The name becomes the end of the test's name, and the text is the whole expected label in UTF-8,
// including any ampersand that marks the keyboard shortcut.
struct ButtonCase {
    const char* name;
    QDialogButtonBox::StandardButton button;
    const char* text;
};

// Makes GoogleTest show the case by its name rather than as raw bytes.
void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds the parameter to the existing fixture, so these tests share its
// TearDown; TestWithParam would bring in a second Test base.
class CroatianStandardButton : public CroatianTranslation,
                               public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(CroatianStandardButton, ShowsCroatianTextOnceInstalled) {
    const QString croatian = QString::fromUtf8(GetParam().text);
    {
        // The inner block destroys this box before the catalogue is installed, and the text
        // checked afterwards comes from a new one.
        QDialogButtonBox before(GetParam().button);
        ASSERT_NE(before.button(GetParam().button)->text(), croatian)
            << "Qt speaks Croatian before the program asks it to: the test would prove nothing";
    }
    install();
    QDialogButtonBox box(GetParam().button);
    EXPECT_EQ(box.button(GetParam().button)->text(), croatian);
}

// The last argument names each instance after its case, as in
// Buttons/CroatianStandardButton.ShowsCroatianTextOnceInstalled/Ok.
INSTANTIATE_TEST_SUITE_P(Buttons, CroatianStandardButton,
                         ::testing::Values(ButtonCase{"Ok", QDialogButtonBox::Ok, "U redu"},
                                           ButtonCase{"Cancel", QDialogButtonBox::Cancel,
                                                      "Odustani"},
                                           ButtonCase{"Open", QDialogButtonBox::Open, "Otvori"},
                                           ButtonCase{"Close", QDialogButtonBox::Close, "Zatvori"},
                                           ButtonCase{"Yes", QDialogButtonBox::Yes, "&Da"},
                                           ButtonCase{"No", QDialogButtonBox::No, "&Ne"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CroatianTranslation, MessageBoxButtonsAreCroatian) {
    install();
    QMessageBox box(QMessageBox::Question, "Ravnalo", "?", QMessageBox::Yes | QMessageBox::No);
    box.show();
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), "&Da");
    EXPECT_EQ(box.button(QMessageBox::No)->text(), "&Ne");
}

TEST_F(CroatianTranslation, FileOpenDialogIsCroatian) {
    install();
    QFileDialog dialog;
    // A native dialog would be drawn by the platform and leave no Qt child widgets to look up.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.show();
    // These are object names inside Qt's own dialog. Should one change, findChild returns null,
    // and the assertions below stop the test before it is dereferenced.
    const auto* lookIn = dialog.findChild<QLabel*>("lookInLabel");
    const auto* fileName = dialog.findChild<QLabel*>("fileNameLabel");
    const auto* buttons = dialog.findChild<QDialogButtonBox*>("buttonBox");
    ASSERT_NE(lookIn, nullptr);
    ASSERT_NE(fileName, nullptr);
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Otvori");
    EXPECT_EQ(lookIn->text(), "Pogledaj u:");
    EXPECT_EQ(fileName->text(), "&Ime datoteke:");
    // The file dialog labels this button itself, with a shortcut, so the text differs from the
    // "Otvori" of a plain button box above.
    EXPECT_EQ(buttons->button(QDialogButtonBox::Open)->text(), "&Otvori");
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), "Odustani");
}

TEST_F(CroatianTranslation, FileListDescribesFoldersInCroatian) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The only entry in the directory, so the wait below can look for exactly one row.
    ASSERT_TRUE(QDir(dir.path()).mkdir("slike"));
    install();
    QFileDialog dialog(nullptr, QString(), dir.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The tree view with its type column is what the detail mode shows; the list mode has names
    // only.
    dialog.setViewMode(QFileDialog::Detail);
    dialog.show();
    const auto* view = dialog.findChild<QTreeView*>("treeView");
    ASSERT_NE(view, nullptr);
    const QAbstractItemModel* model = view->model();
    // The folder is listed in the background.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(view->rootIndex()) == 1; }));
    // The columns of Qt's file system model are name, size, type and date, counted from 0.
    constexpr int typeColumn = 2;
    EXPECT_EQ(model->headerData(typeColumn, Qt::Horizontal).toString(), "Vrsta");
    EXPECT_EQ(model->index(0, 0, view->rootIndex()).data().toString(), "slike");
    EXPECT_EQ(model->index(0, typeColumn, view->rootIndex()).data().toString(), "Mapa");
}

TEST_F(CroatianTranslation, ColourDialogIsCroatian) {
    install();
    QColorDialog dialog;
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Odaberi boju");
    QStringList buttonTexts;
    // The buttons are gathered by class and compared by text, so their order does not matter, and
    // a failure prints all the labels found.
    for (const auto* button : dialog.findChildren<QPushButton*>()) {
        buttonTexts << button->text();
    }
    EXPECT_TRUE(buttonTexts.contains(QString::fromUtf8("&Dodaj prilagođene boje")))
        << buttonTexts.join(" | ").toStdString();
    EXPECT_TRUE(buttonTexts.contains("Odustani")) << buttonTexts.join(" | ").toStdString();
}

TEST_F(CroatianTranslation, NumbersKeepTheUsersLocale) {
    // Holds the default locale as it is now; a later change of the default would not alter this
    // copy.
    const QLocale before;
    install();
    EXPECT_EQ(QLocale().name(), before.name());
    // 1234.5 needs both a group and a decimal separator: English writes 1,234.5 and Croatian
    // 1.234,5, so a switch of locale would show.
    EXPECT_EQ(QLocale().toString(1234.5), before.toString(1234.5));
}

} // namespace

int main(int argc, char** argv) {
    // Test discovery runs this program outside CTest's environment, with no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        // This must precede the QApplication, which picks its platform plugin when constructed. A
        // value already set is kept.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Widgets need the application object, and TearDown reaches it through qApp, so it is made
    // before the tests run and outlives them all.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

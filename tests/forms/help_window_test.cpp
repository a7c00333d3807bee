// The help window: its text, the main window shut off while it is shown, and the three
// ways out.

#include "forms/frmTip.h"
#include "tests/support/window_test.h"

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

namespace ravnalo::testing {
namespace {

// Opens the help window from the main window, checks its text and leaves it by each way out. The
// literal, with its CRLF line ends and UTF-8 letters, must match the start of the window's text
// character for character. openHelp() clicks Picture2 and returns what shownHelp() finds among the
// top-level widgets. While the help is shown, input sent to the main window must change nothing;
// once it is gone, the same input must work again.
const char* const kHelpText =
    "1. Učitajte sliku koju želite.\r\n"
    "\r\n"
    "2. Da bi odredili fraktalnu dimenziju prema formuli d = log(P)/log(S)\r\n"
    "     trebate znati P i S. S je omjer veće i manje linije, a P je omjer\r\n"
    "     broja linija upotrijebljenih u (n+1)-voj i n-toj iteraciji.\r\n"
    "\r\n"
    "3. Određivanje S-a:\r\n"
    "     S (omjer veće i manje linije) trebate zadati. Također morate\r\n"
    "     zadati duljinu linije koja će se koristiti u n-toj iteraciji. U\r\n"
    "     (n+1)-voj iteraciji će se koristiti S puta kraća linija.\r\n"
    "\r\n"
    "4. Određivanje P-a:\r\n"
    "     Kliknite na gumb 'n-ta iteracija' i prođite okolo željenog lika\r\n"
    "     ili duž željene linije tako da klikate mišem po slici. Kad ste\r\n"
    "     gotovi kliknite na gumb '(n+1)-va iteracija' i ponovite postupak\r\n"
    "     samo sa S puta manjom linijom\r\n"
    "\r\n"
    "5. Za kraj kliknite na gumb 'Kraj', a rezultat će se ispisati u listi\r\n"
    "     sa desne strane od slike.\r\n"
    "\r\n"
    "UPOZORENJE\r\n"
    "Da bi rezultat bio veći ili jednak jedan (to je ujedno i ispravan\r\n"
    "rezultat, jer dimenzija linije mora biti veća ili jednaka jedan, a\r\n"
    "manja od dva), kraćih linija mora biti barem S puta više od dužih.\r\n"
    "Ako se linija ili lik ne okruži dovoljno precizno, ili kod nekih\r\n"
    "netipičnih oblika može doći do pogreške.";

// Only a visible window counts, so a help that was built and then hidden gives null, as does one
// never built.
frmTip* shownHelp() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == "frmTip" && window->isVisible()) {
            return qobject_cast<frmTip*>(window);
        }
    }
    return nullptr;
}

enum class WayOut { OkButton, Enter, Escape };

// Supplies the suffix of each test's name, where GoogleTest accepts only letters, digits and
// underscores.
std::string wayOutName(WayOut way) {
    switch (way) {
    case WayOut::OkButton:
        return "OkButton";
    case WayOut::Enter:
        return "Enter";
    case WayOut::Escape:
        return "Escape";
    }
    return "unknown";
}

// One fixture for both kinds of test: GetParam() has a value only in the TEST_P, so the TEST_F
// ones must not ask for it.
class HelpWindow : public WindowTest, public ::testing::WithParamInterface<WayOut> {
protected:
    frmTip* openHelp() {
        clickControl("Picture2");
        frmTip* help = shownHelp();
        EXPECT_NE(help, nullptr);
        if (help != nullptr) {
            // Enter and Escape are sent as key presses later, so the window has to be active
            // first. A missing window is recorded as a failure and returned as null.
            EXPECT_TRUE(QTest::qWaitForWindowActive(help));
        }
        return help;
    }
    static QString helpLabel(frmTip* help, const char* name) {
        return help->findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
    // The fixed text word for word, then, after it, what the program adds: once.
    static void expectHelpText(frmTip* help) {
        const QString text = helpLabel(help, "Label2");
        EXPECT_TRUE(text.startsWith(QString::fromUtf8(kHelpText) +
                                    "\r\n\r\n\r\nPOVRATAK I PONAVLJANJE\r\n"))
            << text.toStdString();
        for (const char* heading : {"REZULTATI I SPREMANJE", "VJEŽBA", "PRIKAZ SLIKE", "MJERILO",
                                    "TRAG LINIJE I TOČAN HOD", "SLIKA IZ DATOTEKE"}) {
            EXPECT_TRUE(text.contains(QString::fromUtf8(heading))) << heading;
        }
        // Catches a text appended to itself on a second showing, which startsWith() alone would
        // let through.
        EXPECT_EQ(text.count(QString::fromUtf8("1. Učitajte sliku koju želite.")), 1);
    }
};

TEST_F(HelpWindow, IsBuiltOnFirstUse) {
    EXPECT_EQ(shownHelp(), nullptr);
    // Looks at hidden windows too, which shownHelp() passes over, so a help built ahead of need
    // fails here even if it was never shown.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        EXPECT_NE(window->objectName(), "frmTip");
    }
}

TEST_P(HelpWindow, ShowsTheTextWhileTheMainWindowTakesNoInput) {
    frmTip* help = openHelp();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->windowTitle(), "Help");
    EXPECT_EQ(help->size(), QSize(427, 531));
    EXPECT_FALSE(help->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(helpLabel(help, "Label1"), "Kako koristiti ovaj program...");
    expectHelpText(help);
    // the text goes on past the frame: it scrolls
    auto* page = help->findChild<QScrollArea*>();
    ASSERT_NE(page, nullptr);
    // A scroll range above zero means the page is taller than the part of it in view.
    EXPECT_GT(page->verticalScrollBar()->maximum(), 0);
    EXPECT_FALSE(form_->isEnabled());

    moveTo(50, 60);
    // Neither the move nor the button may get through: the readout keeps (0, 0) and no pass
    // starts.
    clickControl("Command2");
    EXPECT_EQ(labelText("Label1"), "(x, y) = (0, 0)");
    EXPECT_EQ(form_->state().passMode, PassMode::Idle);

    switch (GetParam()) {
    case WayOut::OkButton: {
        auto* ok = help->findChild<QPushButton*>("cmdOK");
        // The event goes to the native window, so the button's centre is first mapped into the
        // help window's coordinates.
        QTest::mouseClick(help->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          ok->mapTo(help, ok->rect().center()));
        break;
    }
    case WayOut::Enter:
        QTest::keyClick(help->windowHandle(), Qt::Key_Return);
        break;
    case WayOut::Escape:
        QTest::keyClick(help->windowHandle(), Qt::Key_Escape);
        break;
    }
    ASSERT_TRUE(waitUntil([help] { return !help->isVisible(); }));
    EXPECT_TRUE(form_->isEnabled());
    // The same move as before now arrives, which shows that the open help held it back, not the
    // way it was sent.
    moveTo(50, 60);
    EXPECT_EQ(labelText("Label1"), "(x, y) = (50, 60)");

    // Shown again: the same window with the same text, not a doubled one.
    EXPECT_EQ(openHelp(), help);
    expectHelpText(help);
}

// Runs the TEST_P once for each way out, named after it, so a failure reads Escape rather than an
// index.
INSTANTIATE_TEST_SUITE_P(WaysOut, HelpWindow,
                         ::testing::Values(WayOut::OkButton, WayOut::Enter, WayOut::Escape),
                         [](const auto& info) { return wayOutName(info.param); });

TEST_F(HelpWindow, F1OpensIt) {
    QTest::keyClick(form_->windowHandle(), Qt::Key_F1);
    // Asks shownHelp() directly, since openHelp() would click Picture2 and hide whether F1 did
    // anything.
    frmTip* help = shownHelp();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowActive(help));
    expectHelpText(help);
    EXPECT_FALSE(form_->isEnabled());
}

TEST_F(HelpWindow, ClosingTheMainWindowTakesTheHelpWithIt) {
    frmTip* help = openHelp();
    ASSERT_NE(help, nullptr);
    // close() is called on the form itself, as it takes no user input now. The help is read
    // afterwards, so it must still exist, only hidden.
    form_->close();
    EXPECT_FALSE(help->isVisible());
}

} // namespace
} // namespace ravnalo::testing

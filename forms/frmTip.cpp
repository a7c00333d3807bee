#include "forms/frmTip.h"

#include "forms/icon_pixels.h"
#include "forms/window_look.h"

#include <QLabel>
#include <QPushButton>
#include <QWindow>

#include <array>

namespace ravnalo {

namespace {

// Empty entries are empty lines; the indented lines begin with five blanks.
constexpr std::array<const char*, 26> kHelpLines{
    "1. Učitajte sliku koju želite.",
    "",
    "2. Da bi odredili fraktalnu dimenziju prema formuli d = log(P)/log(S)",
    "     trebate znati P i S. S je omjer veće i manje linije, a P je omjer",
    "     broja linija upotrijebljenih u (n+1)-voj i n-toj iteraciji.",
    "",
    "3. Određivanje S-a:",
    "     S (omjer veće i manje linije) trebate zadati. Također morate",
    "     zadati duljinu linije koja će se koristiti u n-toj iteraciji. U",
    "     (n+1)-voj iteraciji će se koristiti S puta kraća linija.",
    "",
    "4. Određivanje P-a:",
    "     Kliknite na gumb 'n-ta iteracija' i prođite okolo željenog lika",
    "     ili duž željene linije tako da klikate mišem po slici. Kad ste",
    "     gotovi kliknite na gumb '(n+1)-va iteracija' i ponovite postupak",
    "     samo sa S puta manjom linijom",
    "",
    "5. Za kraj kliknite na gumb 'Kraj', a rezultat će se ispisati u listi",
    "     sa desne strane od slike.",
    "",
    "UPOZORENJE",
    "Da bi rezultat bio veći ili jednak jedan (to je ujedno i ispravan",
    "rezultat, jer dimenzija linije mora biti veća ili jednaka jedan, a",
    "manja od dva), kraćih linija mora biti barem S puta više od dužih.",
    "Ako se linija ili lik ne okruži dovoljno precizno, ili kod nekih",
    "netipičnih oblika može doći do pogreške.",
};

QString helpText() {
    QString text = QString::fromUtf8(kHelpLines.front());
    for (std::size_t i = 1; i < kHelpLines.size(); ++i) {
        text += QStringLiteral("\r\n") + QString::fromUtf8(kHelpLines[i]);
    }
    return text;
}

QLabel* whiteLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    QPalette white = label->palette();
    white.setColor(QPalette::Window, Qt::white);
    label->setPalette(white);
    label->setAutoFillBackground(true);
    return label;
}

} // namespace

frmTip::frmTip(QWidget& owner) : owner_(owner) {
    setObjectName(QStringLiteral("frmTip"));
    setWindowTitle(QStringLiteral("Help"));
    // A title bar without a close box: the window closes through OK, Enter or Esc.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowIcon(programIcon());
    setFixedSize(427, 531);
    move(157, 159);

    QLabel* picture = whiteLabel(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picture->setLineWidth(2);
    picture->setGeometry(twips(120, 120, 6135, 7215));
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture->setPixmap(pixmapOf(icon_pixels::bulb32));
    picture->setFocusPolicy(Qt::TabFocus);
    QLabel* title = whiteLabel(picture);
    title->setObjectName(QStringLiteral("Label1"));
    title->setText(QStringLiteral("Kako koristiti ovaj program..."));
    title->setFont(captionFont());
    title->setGeometry(twips(540, 180, 3135, 255));

    QLabel* text = whiteLabel(picture);
    text->setObjectName(QStringLiteral("Label2"));
    QFont regular = captionFont();
    regular.setBold(false);
    text->setFont(regular);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setTextFormat(Qt::PlainText);
    text->setGeometry(twips(180, 720, 5775, 6315));
    text->setText(helpText());

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setGeometry(twips(5040, 7440, 1215, 375));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    setTabOrder(ok, picture);
    ok->setFocus();
}

void frmTip::showAboveOwner() {
    // Its own window, so that disabling the owner leaves it working; the transient parent
    // keeps it above the owner and out of the task bar.
    winId();
    windowHandle()->setTransientParent(owner_.windowHandle());
    show();
    raise();
    activateWindow();
    owner_.setEnabled(false);
}

// accept (OK, Enter), reject (Esc) and a close request from the window system all end here.
void frmTip::done(int result) {
    owner_.setEnabled(true);
    QDialog::done(result);
}

} // namespace ravnalo

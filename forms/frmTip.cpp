#include "forms/frmTip.h"

#include "forms/icon_pixels.h"
#include "forms/window_look.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QWindow>

#include <algorithm>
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

// What the program does besides, after the text above and in its manner.
constexpr const char* kMoreLines[] = {
    "",
    "",
    "POVRATAK I PONAVLJANJE",
    "'Poništi' (Backspace, Ctrl+Z) vraća zadnji korak: točku, početak",
    "iteracije ili 'Kraj'. 'Ponovi' (Ctrl+Y) ponovno izvodi ono što je",
    "poništeno. Nova n-ta iteracija ne briše prijašnje mjerenje: ono ostaje",
    "među mjerenjima u prozoru 'Rezultati…'.",
    "",
    "REZULTATI I SPREMANJE",
    "'Rezultati…' (Alt+R) prikazuje svaku iteraciju, d posljednjih dviju,",
    "Richardsonov pravac i graf, za sadašnje i ranija mjerenja. 'Kopiraj'",
    "stavlja prikazano mjerenje u međuspremnik, 'Spremi CSV…' sprema sva",
    "mjerenja u CSV za tablični kalkulator, 'Spremi sliku…' hodani dio",
    "slike u njezinim pikselima s hodovima i mjernom crtom, 'Spremi",
    "graf…' graf kao PNG ili SVG.",
    "",
    "VJEŽBA",
    "Gumb 'Vježba' (Alt+V) sprema cijeli rad u datoteku vježbe (Ctrl+S)",
    "i otvara ga ponovno (Ctrl+O): sliku, mjerilo, sva mjerenja i hod koji",
    "se nastavlja gdje je stao. Nespremljeni rad čuva se i nakon rušenja",
    "programa; sljedeće ga pokretanje nudi vratiti. Nastavnik u njemu",
    "priprema vježbu s uputama za učenike, skuplja vježbe razreda",
    "('Razred…') i ispisuje izvještaj (PDF, Ctrl+P). Pri zatvaranju",
    "program pita za nespremljeno.",
    "",
    "PRIKAZ SLIKE",
    "'Cijela slika' prikazuje cijelu sliku umanjenu na polje. Kotačić miša",
    "povećava i smanjuje oko pokazivača, desna ili srednja tipka miša",
    "pomiče sliku, a Ctrl+klik na umanjenoj slici (ili dvoklik kad",
    "iteracija ne teče) otvara to mjesto u prirodnoj veličini. Kad je",
    "slika odabrana: + i - povećavaju i smanjuju, 0 prikazuje cijelu",
    "sliku, 1 prirodnu veličinu, a strelice pomiču prikaz. Hod se ne",
    "nastavlja na drugom prikazu: prije promjene program pita, a",
    "dosadašnje mjerenje čuva.",
    "",
    "SLIKA IZ DATOTEKE",
    "Sliku možete i povući mišem na prozor ili je zadati pri pokretanju:",
    "ravnalo slika.png. Ctrl+O otvara izbor slike ili vježbe.",
    "",
    "MJERILO",
    "'Mjerilo…' (Alt+M): kliknite oba kraja mjerne skale karte pa",
    "upišite njezinu duljinu (npr. 2,5 km), ili zadajte mjerilo karte",
    "1 : n i razlučivost skena. Duljine se tada pišu i u km ili m;",
    "dimenzija D ne ovisi o jedinici.",
    "",
    "TRAG LINIJE I TOČAN HOD",
    "U prozoru 'Rezultati…' gumb 'Trag linije' prati rub lika (jedan",
    "klik) ili nacrtanu liniju (klik na početak i na kraj). Program je",
    "zatim sam prehoda točno, s mnogo ravnala i početnih točaka, pa se",
    "vaš hod vidi uz točan na istom grafu, a D se daje s pouzdanim",
    "intervalom. Kvačicama u tablici birate koja ravnala ulaze u",
    "pravac. 'Primjeri' otvaraju likove poznate dimenzije (krug, kvadrat,",
    "Kochova krivulja, kvadratna Kochova krivulja) za provjeru.",
    "",
    "UDALJENOST",
    "'Odaberi prvu točku' i klik postavljaju ishodište udaljenosti; taj",
    "klik ne dodaje točku hoda. Isto vrijedi za klikove mjerila i traga.",
    "Točka izvan slike broji se, a redak stanja iznad slike je imenuje.",
    "",
    "F1 otvara ovu pomoć. Ctrl+C u popisu točaka kopira sve retke.",
};

QString helpText() {
    QString text = QString::fromUtf8(kHelpLines.front());
    for (std::size_t i = 1; i < kHelpLines.size(); ++i) {
        text += QStringLiteral("\r\n") + QString::fromUtf8(kHelpLines[i]);
    }
    for (const char* line : kMoreLines) {
        text += QStringLiteral("\r\n") + QString::fromUtf8(line);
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
    picture->setFocusPolicy(Qt::TabFocus);

    // Inside the frame, the bulb and the two labels where they always stood, on a page
    // that scrolls: the text goes on past the frame's height with what the program adds.
    auto* scroll = new QScrollArea(picture);
    scroll->setGeometry(picture->contentsRect());
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFocusPolicy(Qt::NoFocus);
    QWidget* page = whiteLabel(scroll);
    const QPoint inside = picture->contentsRect().topLeft();
    QLabel* bulb = whiteLabel(page);
    bulb->setPixmap(pixmapOf(icon_pixels::bulb32));
    bulb->setGeometry(QRect(QPoint(), bulb->sizeHint()));
    QLabel* title = whiteLabel(page);
    title->setObjectName(QStringLiteral("Label1"));
    title->setText(QStringLiteral("Kako koristiti ovaj program..."));
    title->setFont(captionFont());
    title->setGeometry(twips(540, 180, 3135, 255).translated(-inside));

    QLabel* text = whiteLabel(page);
    text->setObjectName(QStringLiteral("Label2"));
    QFont regular = captionFont();
    regular.setBold(false);
    text->setFont(regular);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setTextFormat(Qt::PlainText);
    text->setText(helpText());
    const QRect place = twips(180, 720, 5775, 6315).translated(-inside);
    text->setGeometry(place.x(), place.y(), place.width(),
                      std::max(place.height(), text->sizeHint().height()));
    // As wide as the frame less the bar that scrolls it, which the text needs.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    page->resize(picture->contentsRect().width() - bar, text->geometry().bottom() + place.x());
    scroll->setWidget(page);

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

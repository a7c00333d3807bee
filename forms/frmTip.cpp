/*
 * Builds the help dialog once in the constructor and afterwards just shows and hides it. Two
 * tables of text lines are joined by helpText into one plain text, which goes into a label on a
 * scrolling page inside a sunken frame. Sizes are read from the widgets after their fonts, text
 * and pixmap are set, so the order of calls in the constructor matters. The dialog is not made
 * modal through Qt: showAboveOwner disables the owner by hand and done enables it again, so the
 * two must stay a pair.
 */
#include "forms/frmTip.h"

#include "forms/icon_pixels.h"
#include "forms/window_look.h"

#include <QCoreApplication>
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
    QT_TRANSLATE_NOOP("frmTip", "1. Učitajte sliku koju želite."),
    "",
    QT_TRANSLATE_NOOP("frmTip",
                      "2. Da bi odredili fraktalnu dimenziju prema formuli d = log(P)/log(S)"),
    QT_TRANSLATE_NOOP("frmTip",
                      "     trebate znati P i S. S je omjer veće i manje linije, a P je omjer"),
    QT_TRANSLATE_NOOP("frmTip", "     broja linija upotrijebljenih u (n+1)-voj i n-toj iteraciji."),
    "",
    QT_TRANSLATE_NOOP("frmTip", "3. Određivanje S-a:"),
    QT_TRANSLATE_NOOP("frmTip",
                      "     S (omjer veće i manje linije) trebate zadati. Također morate"),
    QT_TRANSLATE_NOOP("frmTip",
                      "     zadati duljinu linije koja će se koristiti u n-toj iteraciji. U"),
    QT_TRANSLATE_NOOP("frmTip", "     (n+1)-voj iteraciji će se koristiti S puta kraća linija."),
    "",
    QT_TRANSLATE_NOOP("frmTip", "4. Određivanje P-a:"),
    QT_TRANSLATE_NOOP("frmTip",
                      "     Kliknite na gumb 'n-ta iteracija' i prođite okolo željenog lika"),
    QT_TRANSLATE_NOOP("frmTip",
                      "     ili duž željene linije tako da klikate mišem po slici. Kad ste"),
    QT_TRANSLATE_NOOP("frmTip",
                      "     gotovi kliknite na gumb '(n+1)-va iteracija' i ponovite postupak"),
    QT_TRANSLATE_NOOP("frmTip", "     samo sa S puta manjom linijom"),
    "",
    QT_TRANSLATE_NOOP("frmTip",
                      "5. Za kraj kliknite na gumb 'Kraj', a rezultat će se ispisati u listi"),
    QT_TRANSLATE_NOOP("frmTip", "     sa desne strane od slike."),
    "",
    QT_TRANSLATE_NOOP("frmTip", "UPOZORENJE"),
    QT_TRANSLATE_NOOP("frmTip",
                      "Da bi rezultat bio veći ili jednak jedan (to je ujedno i ispravan"),
    QT_TRANSLATE_NOOP("frmTip",
                      "rezultat, jer dimenzija linije mora biti veća ili jednaka jedan, a"),
    QT_TRANSLATE_NOOP("frmTip",
                      "manja od dva), kraćih linija mora biti barem S puta više od dužih."),
    QT_TRANSLATE_NOOP("frmTip", "Ako se linija ili lik ne okruži dovoljno precizno, ili kod nekih"),
    QT_TRANSLATE_NOOP("frmTip", "netipičnih oblika može doći do pogreške."),
};

// What the program does besides, after the text above and in its manner.
constexpr const char* kMoreLines[] = {
    "",
    "",
    QT_TRANSLATE_NOOP("frmTip", "POVRATAK I PONAVLJANJE"),
    QT_TRANSLATE_NOOP("frmTip", "'Poništi' (Backspace, Ctrl+Z) vraća zadnji korak: točku, početak"),
    QT_TRANSLATE_NOOP("frmTip",
                      "iteracije ili 'Kraj'. 'Ponovi' (Ctrl+Y) ponovno izvodi ono što je"),
    QT_TRANSLATE_NOOP("frmTip",
                      "poništeno. Nova n-ta iteracija ne briše prijašnje mjerenje: ono ostaje"),
    QT_TRANSLATE_NOOP("frmTip", "među mjerenjima u prozoru 'Rezultati…'."),
    "",
    QT_TRANSLATE_NOOP("frmTip", "REZULTATI I SPREMANJE"),
    QT_TRANSLATE_NOOP("frmTip",
                      "'Rezultati…' (Alt+R) prikazuje svaku iteraciju, d posljednjih dviju,"),
    QT_TRANSLATE_NOOP("frmTip",
                      "Richardsonov pravac i graf, za sadašnje i ranija mjerenja. 'Kopiraj'"),
    QT_TRANSLATE_NOOP("frmTip",
                      "stavlja prikazano mjerenje u međuspremnik, 'Spremi CSV…' sprema sva"),
    QT_TRANSLATE_NOOP("frmTip",
                      "mjerenja u CSV za tablični kalkulator, 'Spremi sliku…' hodani dio"),
    QT_TRANSLATE_NOOP("frmTip", "slike u njezinim pikselima s hodovima i mjernom crtom, 'Spremi"),
    QT_TRANSLATE_NOOP("frmTip", "graf…' graf kao PNG ili SVG."),
    "",
    QT_TRANSLATE_NOOP("frmTip", "VJEŽBA"),
    QT_TRANSLATE_NOOP("frmTip",
                      "Gumb 'Vježba' (Alt+V) sprema cijeli rad u datoteku vježbe (Ctrl+S)"),
    QT_TRANSLATE_NOOP("frmTip",
                      "i otvara ga ponovno (Ctrl+O): sliku, mjerilo, sva mjerenja i hod koji"),
    QT_TRANSLATE_NOOP("frmTip",
                      "se nastavlja gdje je stao. Nespremljeni rad čuva se i nakon rušenja"),
    QT_TRANSLATE_NOOP("frmTip", "programa; sljedeće ga pokretanje nudi vratiti. Nastavnik u njemu"),
    QT_TRANSLATE_NOOP("frmTip", "priprema vježbu s uputama za učenike, skuplja vježbe razreda"),
    QT_TRANSLATE_NOOP("frmTip", "('Razred…') i ispisuje izvještaj (PDF, Ctrl+P). Pri zatvaranju"),
    QT_TRANSLATE_NOOP("frmTip", "program pita za nespremljeno."),
    "",
    QT_TRANSLATE_NOOP("frmTip", "PRIKAZ SLIKE"),
    QT_TRANSLATE_NOOP("frmTip",
                      "'Cijela slika' prikazuje cijelu sliku umanjenu na polje. Kotačić miša"),
    QT_TRANSLATE_NOOP("frmTip", "povećava i smanjuje oko pokazivača, desna ili srednja tipka miša"),
    QT_TRANSLATE_NOOP("frmTip", "pomiče sliku, a Ctrl+klik na umanjenoj slici (ili dvoklik kad"),
    QT_TRANSLATE_NOOP("frmTip", "iteracija ne teče) otvara to mjesto u prirodnoj veličini. Kad je"),
    QT_TRANSLATE_NOOP("frmTip", "slika odabrana: + i - povećavaju i smanjuju, 0 prikazuje cijelu"),
    QT_TRANSLATE_NOOP("frmTip", "sliku, 1 prirodnu veličinu, a strelice pomiču prikaz. Hod se ne"),
    QT_TRANSLATE_NOOP("frmTip", "nastavlja na drugom prikazu: prije promjene program pita, a"),
    QT_TRANSLATE_NOOP("frmTip", "dosadašnje mjerenje čuva."),
    "",
    QT_TRANSLATE_NOOP("frmTip", "SLIKA IZ DATOTEKE"),
    QT_TRANSLATE_NOOP("frmTip",
                      "Sliku možete i povući mišem na prozor ili je zadati pri pokretanju:"),
    QT_TRANSLATE_NOOP("frmTip", "ravnalo slika.png. Ctrl+O otvara izbor slike ili vježbe."),
    "",
    QT_TRANSLATE_NOOP("frmTip", "MJERILO"),
    QT_TRANSLATE_NOOP("frmTip", "'Mjerilo…' (Alt+M): kliknite oba kraja mjerne skale karte pa"),
    QT_TRANSLATE_NOOP("frmTip", "upišite njezinu duljinu (npr. 2,5 km), ili zadajte mjerilo karte"),
    QT_TRANSLATE_NOOP("frmTip", "1 : n i razlučivost skena. Duljine se tada pišu i u km ili m;"),
    QT_TRANSLATE_NOOP("frmTip", "dimenzija D ne ovisi o jedinici."),
    "",
    QT_TRANSLATE_NOOP("frmTip", "TRAG LINIJE I TOČAN HOD"),
    QT_TRANSLATE_NOOP("frmTip", "U prozoru 'Rezultati…' gumb 'Trag linije' prati rub lika (jedan"),
    QT_TRANSLATE_NOOP("frmTip",
                      "klik) ili nacrtanu liniju (klik na početak i na kraj). Program je"),
    QT_TRANSLATE_NOOP("frmTip",
                      "zatim sam prehoda točno, s mnogo ravnala i početnih točaka, pa se"),
    QT_TRANSLATE_NOOP("frmTip", "vaš hod vidi uz točan na istom grafu, a D se daje s pouzdanim"),
    QT_TRANSLATE_NOOP("frmTip", "intervalom. Kvačicama u tablici birate koja ravnala ulaze u"),
    QT_TRANSLATE_NOOP("frmTip",
                      "pravac. 'Primjeri' otvaraju likove poznate dimenzije (krug, kvadrat,"),
    QT_TRANSLATE_NOOP("frmTip", "Kochova krivulja, kvadratna Kochova krivulja) za provjeru."),
    "",
    QT_TRANSLATE_NOOP("frmTip", "UDALJENOST"),
    QT_TRANSLATE_NOOP("frmTip",
                      "'Odaberi prvu točku' i klik postavljaju ishodište udaljenosti; taj"),
    QT_TRANSLATE_NOOP("frmTip",
                      "klik ne dodaje točku hoda. Isto vrijedi za klikove mjerila i traga."),
    QT_TRANSLATE_NOOP("frmTip",
                      "Točka izvan slike broji se, a redak stanja iznad slike je imenuje."),
    "",
    "",
    QT_TRANSLATE_NOOP("frmTip", "TIPKOVNICA"),
    QT_TRANSLATE_NOOP("frmTip", "Kad je slika odabrana (Tab), Ctrl i strelice pomiču pokazivač za"),
    QT_TRANSLATE_NOOP("frmTip", "jedan piksel, Ctrl, Shift i strelice za deset, a razmaknica ili"),
    QT_TRANSLATE_NOOP("frmTip", "Enter klikne: bilježi točku, prvu točku, klik mjerila ili traga."),
    QT_TRANSLATE_NOOP("frmTip", "Gumbi se biraju tipkom Alt i podcrtanim slovom ili Tabom."),
    "",
    QT_TRANSLATE_NOOP("frmTip", "F1 otvara ovu pomoć. Ctrl+C u popisu točaka kopira sve retke."),
};

// A line in the language spoken; an empty line stays empty.
QString helpLine(const char* line) {
    // The tables hold the source texts as marked, and the translation is looked up here when the
    // text is built; the context "frmTip" must be the one in the marks, or no translation is
    // found. The pointer is read without a check, so no table entry may be null. The first table
    // has the fixed size 26, equal to its entries: removing a line without lowering that number
    // would leave a null pointer at its end.
    return *line == '\0' ? QString() : QCoreApplication::translate("frmTip", line);
}

// Puts the line break before each line but the very first, so the text neither begins nor ends
// with one. The second table starts with two empty entries: after the last line of the first table
// come two bare breaks and then the break before the heading, which shows as two empty lines
// between the parts.
QString helpText() {
    QString text = helpLine(kHelpLines.front());
    for (std::size_t i = 1; i < kHelpLines.size(); ++i) {
        text += QStringLiteral("\r\n") + helpLine(kHelpLines[i]);
    }
    for (const char* line : kMoreLines) {
        text += QStringLiteral("\r\n") + helpLine(line);
    }
    return text;
}

// A label with a white ground of its own, used for text and pictures and also as a plain container
// for other widgets. The palette colour alone would not be enough: without autoFillBackground the
// label leaves its ground to whatever lies under it. The parent owns the label, so callers need
// not delete it.
QLabel* whiteLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    QPalette white = label->palette();
    white.setColor(QPalette::Window, Qt::white);
    label->setPalette(white);
    label->setAutoFillBackground(true);
    return label;
}

} // namespace

// QDialog gets no parent here: the owner is kept as a reference alone and does not delete the
// help. The link between the two windows is made in showAboveOwner.
frmTip::frmTip(QWidget& owner) : owner_(owner) {
    setObjectName(QStringLiteral("frmTip"));
    setWindowTitle(tr("Help"));
    // A title bar without a close box: the window closes through OK, Enter or Esc.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowIcon(programIcon());
    // The widgets below have fixed places and no layout, so nothing would follow a change of the
    // window's size.
    setFixedSize(427, 531);
    // Without a parent these are screen coordinates. Having been moved explicitly also keeps
    // QDialog from choosing a place of its own when it is first shown.
    move(157, 159);

    QLabel* picture = whiteLabel(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picture->setLineWidth(2);
    picture->setGeometry(twips(120, 120, 6135, 7215));
    // The frame can be reached with Tab but not by a click; the scroll area inside it takes no
    // focus at all, so the Tab order stays between OK and the frame.
    picture->setFocusPolicy(Qt::TabFocus);

    // Inside the frame, the bulb and the two labels where they always stood, on a page
    // that scrolls: the text goes on past the frame's height with what the program adds.
    auto* scroll = new QScrollArea(picture);
    // contentsRect depends on the frame's style, line width and geometry, so all three have to be
    // set before this line. With a line width of 2 it begins 2 pixels in from the frame's left and
    // top.
    scroll->setGeometry(picture->contentsRect());
    scroll->setFrameShape(QFrame::NoFrame);
    // No sideways scrolling is needed, because the page is made below to fit the width that is
    // left beside the vertical bar.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFocusPolicy(Qt::NoFocus);
    QWidget* page = whiteLabel(scroll);
    // The label rectangles are measured from the frame's outer corner, but the page begins inside
    // the frame. Taking this offset away keeps them in place: with an offset of 2, a label meant
    // for x = 36 in the frame gets x = 34 on the page.
    const QPoint inside = picture->contentsRect().topLeft();
    QLabel* bulb = whiteLabel(page);
    bulb->setPixmap(pixmapOf(icon_pixels::bulb32));
    // The size hint comes from the pixmap, so the pixmap must be set first.
    bulb->setGeometry(QRect(QPoint(), bulb->sizeHint()));
    QLabel* title = whiteLabel(page);
    title->setObjectName(QStringLiteral("Label1"));
    title->setText(tr("Kako koristiti ovaj program..."));
    title->setFont(captionFont());
    title->setGeometry(twips(540, 180, 3135, 255).translated(-inside));

    QLabel* text = whiteLabel(page);
    text->setObjectName(QStringLiteral("Label2"));
    QFont regular = captionFont();
    // A copy of the title's font with bold turned off, so both labels keep the same family and
    // size.
    regular.setBold(false);
    text->setFont(regular);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Plain text keeps the blanks that indent the lines and the line breaks as they are; read as
    // rich text, both would be collapsed.
    text->setTextFormat(Qt::PlainText);
    text->setText(helpText());
    const QRect place = twips(180, 720, 5775, 6315).translated(-inside);
    // The label gets its set height at least, and more when the text asks for it: a place 400 high
    // and a hint of 1500 give 1500. The hint counts only once font and text are set. There is no
    // word wrap, so the lines break just where the tables break them.
    text->setGeometry(place.x(), place.y(), place.width(),
                      std::max(place.height(), text->sizeHint().height()));
    // As wide as the frame less the bar that scrolls it, which the text needs.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // The left margin of the text serves as the margin under it too. The scroll area does not
    // resize its widget by default, so the size given here is the one that scrolls.
    page->resize(picture->contentsRect().width() - bar, text->geometry().bottom() + place.x());
    // The scroll area takes over the page, with the labels already on it.
    scroll->setWidget(page);

    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setGeometry(twips(5040, 7440, 1215, 375));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // OK comes first and has the focus when the help opens, with the text frame next.
    setTabOrder(ok, picture);
    ok->setFocus();
}

void frmTip::showAboveOwner() {
    // Its own window, so that disabling the owner leaves it working; the transient parent
    // keeps it above the owner and out of the task bar.
    winId();
    // windowHandle is null until the native window exists, which is what the call to winId above
    // brings about. The transient parent is set before show, so that the window system knows of it
    // when the window appears.
    windowHandle()->setTransientParent(owner_.windowHandle());
    show();
    raise();
    activateWindow();
    owner_.setEnabled(false);
}

// accept (OK, Enter), reject (Esc) and a close request from the window system all end here.
void frmTip::done(int result) {
    // Enabled before the help hides: if the owner were still disabled at that moment, the window
    // system could not give it the activation and might bring forward another program's window
    // instead.
    owner_.setEnabled(true);
    QDialog::done(result);
}

} // namespace ravnalo

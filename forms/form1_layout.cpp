#include "forms/form1_layout.h"

#include "forms/clickable_label.h"
#include "forms/icon_pixels.h"
#include "forms/line_colour_swatch.h"
#include "forms/picture_area.h"
#include "forms/point_list.h"
#include "forms/style_pixmaps.h"
#include "forms/window_look.h"
#include "forms/wrapping_button.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ravnalo {

namespace {

const char* const kCaption = QT_TRANSLATE_NOOP(
    "Form1", "Eksperimentalna aproksimacija fraktalne dimenzije linije    Autori: tim programa "
             "Ravnalo");

// A caption in the language spoken.
QString caption(const char* croatian) {
    return QCoreApplication::translate("Form1", croatian);
}

constexpr int kWindowWidth = 14235;
constexpr int kWindowHeight = 7830;

template <typename Control> Control* place(Control* control, const char* name, QRect geometry) {
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(geometry);
    return control;
}

template <typename Button = QPushButton>
Button* button(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
    return place(new Button(caption, parent), name, geometry);
}

QLabel* label(QWidget* parent, const char* name, const QString& text, QRect geometry,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    QLabel* control = place(new QLabel(text, parent), name, geometry);
    control->setAlignment(alignment);
    return control;
}

QLineEdit* entry(QWidget* parent, const char* name, const char* text, QRect geometry) {
    QLineEdit* control = place(new QLineEdit(QString::fromUtf8(text), parent), name, geometry);
    control->setAlignment(Qt::AlignCenter);
    return control;
}

QGroupBox* group(QWidget* parent, const char* name, const QString& title, QRect geometry) {
    return place(new QGroupBox(title, parent), name, geometry);
}

// What the parent paints at the top-left pixel of a child, the child itself left out.
QColor colourBeneath(const QWidget* child) {
    QImage pixel(1, 1, QImage::Format_RGB32);
    child->parentWidget()->render(&pixel, QPoint(), QRegion(QRect(child->pos(), QSize(1, 1))),
                                  QWidget::DrawWindowBackground);
    return pixel.pixelColor(0, 0);
}

// The readouts change with every pointer move. Painting their own background, they repaint
// alone, not the window or the group box beneath them: Label6 takes the colour of the group
// box's face, and Label1 lies under the picture's border where the two overlap by a row.
// Their plain texts need neither the rich-text check nor shaping.
void makeReadoutsCheap(const Form1Controls& controls) {
    controls.coordinates->stackUnder(controls.picture);
    QPalette face = controls.distance->palette();
    face.setColor(QPalette::Window, colourBeneath(controls.distance));
    controls.distance->setPalette(face);
    for (QLabel* readout : {controls.coordinates, controls.distance}) {
        readout->setAutoFillBackground(true);
        readout->setTextFormat(Qt::PlainText);
        QFont font = readout->font();
        font.setStyleStrategy(QFont::PreferNoShaping);
        readout->setFont(font);
    }
}

// What assistive technology says of each control beside its caption: a name where the
// control has no caption of its own, a description where the caption does not say what it
// does. The captions themselves stay as they are.
void describe(const Form1Controls& c, QLabel* rulerLabel, QLabel* ratioLabel) {
    // The entries are named by the labels beside them.
    rulerLabel->setBuddy(c.ruler);
    ratioLabel->setBuddy(c.ratio);
    c.ruler->setAccessibleDescription(QCoreApplication::translate(
        "Form1", "Duljina ravnala n-te iteracije u pikselima, ili na zemlji uz mjerilo (5 km)."));
    c.ratio->setAccessibleDescription(QCoreApplication::translate(
        "Form1", "Omjer S: svaka sljedeća iteracija hoda S puta kraćim ravnalom."));
    c.picture->setAccessibleName(QCoreApplication::translate("Form1", "Slika"));
    c.picture->setAccessibleDescription(QCoreApplication::translate(
        "Form1", "Hod po slici: Ctrl i strelice pomiču pokazivač za piksel, Ctrl, Shift i strelice "
                 "za deset, razmaknica ili Enter bilježi točku. Strelice pomiču prikaz, + i - ga "
                 "povećavaju i smanjuju."));
    c.swatch->setAccessibleName(QCoreApplication::translate("Form1", "Boja linije"));
    c.swatch->setAccessibleDescription(
        QCoreApplication::translate("Form1", "Otvara izbor boje kojom se crta hod."));
    c.help->setAccessibleName(QCoreApplication::translate("Form1", "Pomoć"));
    c.help->setAccessibleDescription(QCoreApplication::translate("Form1", "Otvara upute (F1)."));
    c.nthPass->setAccessibleDescription(QCoreApplication::translate(
        "Form1", "Počinje novo mjerenje: prvi prolaz ravnalom iz polja Duljina linije."));
    c.nextPass->setAccessibleDescription(QCoreApplication::translate(
        "Form1", "Počinje sljedeći prolaz ravnalom S puta kraćim od prethodnoga."));
    c.finish->setAccessibleDescription(QCoreApplication::translate(
        "Form1", "Računa fraktalnu dimenziju d iz posljednjih dviju iteracija."));
    c.arm->setAccessibleDescription(QCoreApplication::translate(
        "Form1", "Sljedeći klik na slici postavlja ishodište mjerenja udaljenosti."));
    c.open->setAccessibleDescription(
        QCoreApplication::translate("Form1", "Otvara sliku ili vektorsku datoteku (Ctrl+O)."));
    c.results->setAccessibleDescription(QCoreApplication::translate(
        "Form1", "Otvara prozor s tablicom prolaza, Richardsonovim pravcem i grafom."));
    c.coordinates->setAccessibleDescription(
        QCoreApplication::translate("Form1", "Piksel slike pod pokazivačem."));
    c.distance->setAccessibleDescription(
        QCoreApplication::translate("Form1", "Udaljenost pokazivača od odabrane prve točke."));
    c.status->setAccessibleDescription(QCoreApplication::translate(
        "Form1", "Redak stanja: koja iteracija teče, s kojim ravnalom, koliko točaka, i rezultat "
                 "Kraja."));
    c.list->setAccessibleDescription(QCoreApplication::translate(
        "Form1", "Točke prolaza koji teče, a nakon Kraja rezultat (Ctrl+C kopira retke)."));
}

} // namespace

QSize form1Size() {
    return twips(0, 0, kWindowWidth, kWindowHeight).size();
}

void placeForm1(const Form1Controls& controls, QSize size) {
    const QSize grown = size.expandedTo(form1Size()) - form1Size();
    for (const PlacedControl& p : controls.placed) {
        QRect r = p.place;
        r.translate(p.byRight ? grown.width() : 0, p.byBottom ? grown.height() : 0);
        r.setWidth(r.width() + (p.wider ? grown.width() : 0));
        r.setHeight(r.height() + (p.taller ? grown.height() : 0));
        p.control->setGeometry(r);
    }
}

Form1Controls buildForm1(QWidget& window) {
    // Before any group box is built, so that the style finds its frame in the cache.
    preloadStylePixmaps();
    window.setObjectName(QStringLiteral("Form1"));
    window.setWindowFlags(Qt::Window);
    window.setWindowTitle(caption(kCaption));
    window.setWindowIcon(programIcon());
    window.setMinimumSize(form1Size());
    window.resize(form1Size());

    Form1Controls c;
    QWidget* w = &window;
    c.open = button(w, "Command1", QCoreApplication::translate("Form1", "&Učitaj sliku"),
                    twips(120, 480, 2055, 375));
    // The lab file's menu, in the room between the picture's button and the parameters.
    c.lab = button(w, "Command11", "", twips(120, 900, 2055, 375));
    c.lab->setText(QCoreApplication::translate("Form1", "&Vježba"));
    c.lab->setToolTip(QCoreApplication::translate(
        "Form1", "Vježba: spremanje i otvaranje (Ctrl+S, Ctrl+O), priprema za učenike, razred "
                 "i izvještaj"));

    // The ruler's entry takes the group's width, so that a length with its unit ("12,5 km")
    // shows whole; the running pass's ruler beneath it, S as it always was.
    QGroupBox* parameters = group(w, "Frame3", QCoreApplication::translate("Form1", "Parametri:"),
                                  twips(120, 1320, 2055, 1770));
    QLabel* rulerLabel =
        label(parameters, "Label2", QCoreApplication::translate("Form1", "Duljina linje:"),
              twips(120, 330, 1815, 255));
    c.ruler = entry(parameters, "Text2", "100", twips(120, 600, 1815, 360));
    c.passRuler = label(parameters, "Label9", QString(), twips(30, 975, 1995, 240));
    c.passRuler->setFont(listFont());
    c.passRuler->setTextFormat(Qt::PlainText);
    QLabel* ratioLabel = label(parameters, "Label3", QCoreApplication::translate("Form1", "S ="),
                               twips(120, 1290, 1215, 255), Qt::AlignRight | Qt::AlignVCenter);
    c.ratio = entry(parameters, "Text3", "3", twips(1440, 1260, 495, 360));
    // A file dropped on an entry opens like one dropped anywhere else on the window,
    // instead of its name becoming the entry's text.
    for (QLineEdit* entered : {c.ruler, c.ratio}) {
        entered->setAcceptDrops(false);
    }

    QGroupBox* colour = group(w, "Frame2", QCoreApplication::translate("Form1", "Boja linije:"),
                              twips(120, 3225, 2055, 855));
    c.swatch = place(new LineColourSwatch(Qt::red, colour), "Label5", twips(840, 360, 375, 375));

    c.nthPass = button(w, "Command2", QCoreApplication::translate("Form1", "&n-ta iteracija"),
                       twips(120, 6270, 2055, 375));
    c.nextPass = button(w, "Command4", QCoreApplication::translate("Form1", "(n+&1)-va iteracija"),
                        twips(120, 6780, 2055, 375));
    c.finish = button(w, "Command3", QCoreApplication::translate("Form1", "&Kraj"),
                      twips(120, 7290, 2055, 375));

    c.picture = place(new PictureArea(w), "Picture1", twips(2310, 480, 9600, 7200));

    // Wide enough for a picture pixel of a large scan, (x, y) = (-12345, 123456).
    c.coordinates = label(w, "Label1", QCoreApplication::translate("Form1", "(x, y) = (0, 0)"),
                          twips(9360, 120, 2535, 375), Qt::AlignCenter);

    c.help = place(new ClickableLabel(w), "Picture2", twips(13920, 0, 300, 300));
    c.help->setPixmap(pixmapOf(icon_pixels::help16));
    c.help->resize(c.help->pixmap().size()); // sizes itself to its picture
    c.help->setFocusPolicy(Qt::StrongFocus);
    c.help->setToolTip(QCoreApplication::translate("form1_layout", "Pomoć"));

    QLabel* listTitle = label(w, "Label7", QCoreApplication::translate("Form1", "Popis točaka:"),
                              twips(12120, 480, 1335, 375));
    c.list = place(new PointList(w), "List1", twips(12120, 840, 1935, 4935));
    QFont plain = listFont();
    // Point lines are digits and Latin letters: they need no shaping.
    plain.setStyleStrategy(QFont::PreferNoShaping);
    c.list->setFont(plain);

    // One line taller than the window's own, its bottom where that had it: the readout
    // takes a second line for the length on the ground, or for a distance too wide.
    QGroupBox* distanceGroup =
        group(w, "Frame1", QCoreApplication::translate("Form1", "Udaljenost"),
              twips(12120, 6015, 1935, 1680));
    // Two lines high: the caption wraps.
    c.arm = button<WrappingButton>(distanceGroup, "Command5",
                                   QCoreApplication::translate("Form1", "Odaberi prvu točku"),
                                   twips(120, 360, 1695, 615));
    c.distance =
        label(distanceGroup, "Label6", QCoreApplication::translate("Form1", "udaljenost = 0"),
              twips(30, 1080, 1875, 480), Qt::AlignHCenter | Qt::AlignTop);
    c.distance->setWordWrap(true);

    // Beside the original controls, in the window's free space: the status line over the
    // picture, and the lab's buttons between the line colour and the pass buttons.
    c.status = label(w, "Label8", QString(), twips(2310, 75, 6990, 405));
    c.status->setFont(listFont());
    c.status->setTextFormat(Qt::PlainText);
    c.status->setWordWrap(true);
    // Undo and redo side by side in the place of one button.
    c.undo = button(w, "Command6", QCoreApplication::translate("Form1", "&Poništi"),
                    twips(120, 4230, 1005, 375));
    c.undo->setToolTip(QCoreApplication::translate(
        "form1_layout", "Poništi zadnji korak: točku, početak iteracije ili Kraj "
                        "(Backspace, Ctrl+Z)"));
    c.redo = button(w, "Command9", QCoreApplication::translate("Form1", "P&onovi"),
                    twips(1170, 4230, 1005, 375));
    c.redo->setToolTip(QCoreApplication::translate(
        "form1_layout", "Ponovi poništeni korak (Ctrl+Y, Ctrl+Shift+Z)"));
    c.results = button(w, "Command7", QCoreApplication::translate("Form1", "&Rezultati…"),
                       twips(120, 4740, 2055, 375));
    c.wholePicture = button(w, "Command8", QCoreApplication::translate("Form1", "&Cijela slika"),
                            twips(120, 5250, 2055, 375));
    c.scale = button(w, "Command10", QCoreApplication::translate("Form1", "&Mjerilo…"),
                     twips(120, 5760, 2055, 375));
    c.scale->setToolTip(QCoreApplication::translate(
        "form1_layout", "Zadajte koliko je duljina na slici u metrima ili "
                        "kilometrima: dvjema točkama ili mjerilom karte"));
    c.wholePicture->setCheckable(true);
    c.wholePicture->setToolTip(QCoreApplication::translate(
        "form1_layout", "Prikaži cijelu sliku smanjenu na veličinu polja, ili njezin gornji lijevi "
                        "dio u prirodnoj veličini"));

    // Captions and entries in the caption font.
    for (QWidget* captioned : std::initializer_list<QWidget*>{
             c.open, parameters, colour, c.nthPass, c.nextPass, c.finish, c.coordinates, listTitle,
             distanceGroup, c.undo, c.redo, c.results, c.wholePicture, c.scale, c.lab}) {
        captioned->setFont(captionFont());
    }
    makeReadoutsCheap(c);

    const auto keep = [&c](QWidget* control, bool byRight, bool byBottom, bool wider = false,
                           bool taller = false) {
        c.placed.push_back({control, control->geometry(), byRight, byBottom, wider, taller});
    };
    for (QWidget* topLeft :
         std::initializer_list<QWidget*>{c.open, parameters, colour, c.undo, c.redo, c.results,
                                         c.wholePicture, c.scale, c.lab}) {
        keep(topLeft, false, false);
    }
    for (QWidget* byBottom : {c.nthPass, c.nextPass, c.finish}) {
        keep(byBottom, false, true);
    }
    for (QWidget* byRight : std::initializer_list<QWidget*>{c.coordinates, c.help, listTitle}) {
        keep(byRight, true, false);
    }
    keep(c.list, true, false, false, true);
    keep(distanceGroup, true, true);
    keep(c.status, false, false, true);
    keep(c.picture, false, false, true, true);

    // The swatch, a label the colour dialog opens from, takes the focus too: between the
    // distance's button and the entries, where it stands in the window's order.
    QWidget* tabOrder[] = {c.picture, c.open,    c.nthPass,      c.finish, c.list, c.nextPass,
                           c.arm,     c.swatch,  c.ratio,        c.ruler,  c.help, c.undo,
                           c.redo,    c.results, c.wholePicture, c.scale,  c.lab};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i) {
        QWidget::setTabOrder(tabOrder[i - 1], tabOrder[i]);
    }
    describe(c, rulerLabel, ratioLabel);
    c.picture->setFocus();
    return c;
}

} // namespace ravnalo

/*
 * Collects the picture's scale in one of two ways, or the wish to remove it. Each accepting path
 * of the dialog sets choice_ before it calls accept(), so the caller learns the outcome from
 * choice() once the dialog has closed; a cancel leaves it at None. Just the path through
 * takeMapRatio also fills scale_. The two-click path merely records the wish, and askGroundLength
 * later turns the clicked distance into a typed length. Typed numbers are read with the locale's
 * decimal separator in both places, and a refused text stays for correction.
 */
#include "forms/scale_dialog.h"

#include "core/views/map_scale.h"
#include "forms/warning_box.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace ravnalo {

namespace {

// The default locale's decimal sign as UTF-8, for the core's text functions. Writing and reading
// numbers both go through it, so a figure shown with a comma is also read with one.
std::string separator() {
    return QLocale().decimalPoint().toStdString();
}

// Buttons in a QDialog are auto-default unless told otherwise, and Enter in a line edit would then
// press one of them besides emitting returnPressed. Turning that off leaves Enter to the entries
// alone. The parent owns the button.
QPushButton* button(const char* name, const QString& caption, QWidget* parent) {
    auto* control = new QPushButton(caption, parent);
    control->setObjectName(QString::fromLatin1(name));
    control->setAutoDefault(false);
    return control;
}

} // namespace

// current decides the sentence at the top and whether removal is offered. dotsPerInch merely fills
// in the resolution, which the user can still overwrite.
ScaleDialog::ScaleDialog(QWidget* parent, const std::optional<MapScale>& current,
                         std::optional<double> dotsPerInch)
    : QDialog(parent) {
    setObjectName(QStringLiteral("dlgScale"));
    setWindowTitle(QCoreApplication::translate("scale_dialog", "Mjerilo"));

    auto* now = new QLabel(this);
    now->setObjectName(QStringLiteral("lblScaleNow"));
    now->setWordWrap(true);
    now->setText(
        current ? QCoreApplication::translate("scale_dialog", "Sada: %1. Duljine se pišu i u %2.")
                      .arg(QString::fromStdString(scaleText(*current, separator())),
                           QString::fromUtf8(unitName(*current).data()))
                : QCoreApplication::translate(
                      "scale_dialog", "Slika još nema mjerilo: duljine su samo u pikselima."));

    auto* clicksGroup = new QGroupBox(
        QCoreApplication::translate("scale_dialog", "Poznata duljina na slici"), this);
    auto* clicksText = new QLabel(
        QCoreApplication::translate("scale_dialog",
                                    "Kliknite oba kraja mjerne skale karte (ili dva mjesta poznate "
                                    "udaljenosti), pa upišite njihovu udaljenost u m ili km."),
        clicksGroup);
    clicksText->setWordWrap(true);
    QPushButton* clicks =
        button("cmdScaleClicks",
               QCoreApplication::translate("scale_dialog", "&Odaberi dvije točke…"), clicksGroup);
    auto* clicksLayout = new QVBoxLayout(clicksGroup);
    clicksLayout->addWidget(clicksText);
    clicksLayout->addWidget(clicks, 0, Qt::AlignLeft);

    auto* ratioGroup = new QGroupBox(
        QCoreApplication::translate("scale_dialog", "Mjerilo karte i razlučivost skena"), this);
    // The entries are empty until typed or read from the file: an example in grey would
    // look like a value that was not given.
    ratio_ = new QLineEdit(ratioGroup);
    ratio_->setObjectName(QStringLiteral("txtMapRatio"));
    ratio_->setToolTip(QCoreApplication::translate("scale_dialog", "Na primjer 1 : 25000"));
    resolution_ = new QLineEdit(ratioGroup);
    resolution_->setObjectName(QStringLiteral("txtResolution"));
    resolution_->setToolTip(
        QCoreApplication::translate("scale_dialog", "Točaka po inču, na primjer 300"));
    auto* resolutionNote = new QLabel(ratioGroup);
    resolutionNote->setObjectName(QStringLiteral("lblResolutionSource"));
    resolutionNote->setWordWrap(true);
    if (dotsPerInch) {
        // Two decimals below 10, none from there on: 299.9994 is shown as 300, 3.937 as 3.94 with
        // the locale's sign. takeMapRatio reads this text back, so an untouched entry counts as
        // the rounded figure and not as the value passed in.
        resolution_->setText(QLocale().toString(*dotsPerInch, 'f', *dotsPerInch < 10 ? 2 : 0));
        resolutionNote->setText(
            QCoreApplication::translate("scale_dialog", "Razlučivost je iz datoteke slike."));
    } else {
        resolutionNote->setText(QCoreApplication::translate(
            "scale_dialog",
            "Datoteka ne navodi razlučivost: upišite onu kojom je karta skenirana."));
    }
    QPushButton* useRatio =
        button("cmdMapRatio", QCoreApplication::translate("scale_dialog", "&Postavi"), ratioGroup);
    auto* form = new QFormLayout(ratioGroup);
    // A row given as text and widget makes the label the widget's buddy, so the letter after &
    // moves the focus into the entry.
    form->addRow(QCoreApplication::translate("scale_dialog", "&Mjerilo karte (1 : n):"), ratio_);
    form->addRow(QCoreApplication::translate("scale_dialog", "&Razlučivost (dpi):"), resolution_);
    form->addRow(resolutionNote);
    form->addRow(useRatio);

    problem_ = new QLabel(this);
    problem_->setObjectName(QStringLiteral("lblScaleProblem"));
    problem_->setWordWrap(true);
    problem_->setStyleSheet(QStringLiteral("color: #a02000;"));
    // Stays hidden until takeMapRatio has a refusal to show; the fixed-size layout then makes room
    // for it.
    problem_->hide();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    // Enter belongs to the entries (it takes the map's scale); as the dialog's default,
    // Cancel would close it on the same key and drop what was typed.
    buttons->button(QDialogButtonBox::Cancel)->setAutoDefault(false);
    if (current) {
        QPushButton* remove = button(
            "cmdScaleRemove", QCoreApplication::translate("scale_dialog", "&Ukloni mjerilo"), this);
        // A button with the reset role makes the box emit neither accepted nor rejected, so it
        // needs a connection of its own to close the dialog.
        buttons->addButton(remove, QDialogButtonBox::ResetRole);
        connect(remove, &QPushButton::clicked, this, [this] {
            choice_ = Choice::Remove;
            accept();
        });
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(now);
    layout->addWidget(clicksGroup);
    layout->addWidget(ratioGroup);
    layout->addWidget(problem_);
    layout->addWidget(buttons);
    // The wrapped texts need their height for the dialog's width at every scale factor;
    // a fixed-size layout asks them for it, a free one cuts the last line.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Closes the dialog without a scale: scale_ stays empty, and the caller has to go by choice()
    // to start the clicks.
    connect(clicks, &QPushButton::clicked, this, [this] {
        choice_ = Choice::TwoClicks;
        accept();
    });
    connect(useRatio, &QPushButton::clicked, this, &ScaleDialog::takeMapRatio);
    connect(ratio_, &QLineEdit::returnPressed, this, &ScaleDialog::takeMapRatio);
    connect(resolution_, &QLineEdit::returnPressed, this, &ScaleDialog::takeMapRatio);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The map's scale is typed first; the two clicks are a button away.
    ratio_->setFocus();
}

// Reads the ratio, then the resolution, then combines them. A step runs only when those before it
// gave a value, so reason tells of the first one that failed, and the user corrects one thing at a
// time.
void ScaleDialog::takeMapRatio() {
    std::string reason;
    const std::optional<double> ratio =
        readMapRatio(ratio_->text().toStdString(), separator(), reason);
    std::optional<double> dots;
    if (ratio) {
        dots = readResolution(resolution_->text().toStdString(), separator(), reason);
    }
    const std::optional<MapScale> scale =
        ratio && dots ? scaleFromMapRatio(*ratio, *dots, reason) : std::nullopt;
    // A refusal keeps the dialog open with both texts as typed. The focus goes to the ratio when
    // that could not be read, otherwise to the resolution, which includes the case where both were
    // read but scaleFromMapRatio refused the pair.
    if (!scale) {
        problem_->setText(QString::fromStdString(reason));
        problem_->show();
        (ratio ? resolution_ : ratio_)->setFocus();
        return;
    }
    // Both results must be in place before accept(), which ends the dialog.
    scale_ = scale;
    choice_ = Choice::MapRatio;
    accept();
}

std::optional<GroundLength> askGroundLength(QWidget* parent, double pixels) {
    // Kept outside the loop because each round builds a new dialog: a refused text is put back for
    // correcting instead of being typed again.
    QString text;
    for (;;) {
        QInputDialog dialog(parent);
        dialog.setObjectName(QStringLiteral("dlgGroundLength"));
        dialog.setWindowTitle(QCoreApplication::translate("scale_dialog", "Mjerilo"));
        // The distance is rounded to a tenth for the prompt: 123.456 becomes 1234.56, then 1235,
        // then 123.5. It serves as information here and does not enter the returned length.
        dialog.setLabelText(QCoreApplication::translate(
                                "scale_dialog",
                                "Točke su %1 px slike jedna od druge.\nKolika je ta udaljenost na "
                                "zemlji (na primjer 2,5 km ili 800 m)?")
                                .arg(QString::fromStdString(
                                    decimalText(std::round(pixels * 10) / 10, separator()))));
        dialog.setTextValue(text);
        // Cancelling ends the loop in any round, also after earlier refusals.
        if (dialog.exec() != QDialog::Accepted) {
            return std::nullopt;
        }
        text = dialog.textValue();
        std::string reason;
        if (const std::optional<GroundLength> length =
                readGroundLength(text.toStdString(), separator(), reason)) {
            return length;
        }
        showWarning(parent, QString::fromStdString(reason));
    }
}

} // namespace ravnalo

/*
 * Lets the user pick one line of a vector file through a chain of lists: a layer fills the
 * features, a feature fills the parts. Entries are added in the file's order, so a widget's
 * current index is also the index into file_, and choice() simply reads the positions back. Where
 * a layer does not state its coordinates, a guess sets the units buttons and the user has the last
 * word. The free functions decide whether asking is needed at all and which part to offer first.
 */
#include "forms/vector_choice_dialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace ravnalo {

namespace {

// Three decimals below 10 km, one from there on: 1234 m gives 1.234 km and 25000 m gives 25.0 km,
// with the locale's decimal sign. Group separators are left out, as in some locales a grouping dot
// could be taken for a decimal one.
QString km(double metres) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(metres / 1000.0, 'f', metres < 10000.0 ? 3 : 1) + QStringLiteral(" km");
}

// What the file states wins; the guess from likelyKind is used just where it states nothing.
CoordinateKind kindOf(const VectorLayer& layer) {
    return layer.kind != CoordinateKind::unknown ? layer.kind : likelyKind(layer);
}

QString systemText(const VectorLayer& layer) {
    if (layer.kind == CoordinateKind::unknown) {
        return QCoreApplication::translate("vector_choice_dialog",
                                           "Datoteka ne navodi koordinatni sustav.");
    }
    return QCoreApplication::translate("vector_choice_dialog", "Sustav: %1 (%2)")
        .arg(QString::fromStdString(layer.system),
             layer.kind == CoordinateKind::degrees
                 ? QCoreApplication::translate("vector_choice_dialog",
                                               "stupnjevi; mjeri se na elipsoidu WGS84")
                 : QCoreApplication::translate("vector_choice_dialog", "metri"));
}

// vectorLine takes a whole file and indexes into it, so the layer is wrapped in a file of its own
// and addressed as layer 0. A part that yields no line counts as 0, which lets the sum over a
// feature go on. The length rests on kindOf, not on the units buttons.
double partLength(const VectorLayer& layer, int feature, int part) {
    const VectorFile one{{}, {}, {layer}};
    const std::optional<VectorLine> line = vectorLine(one, {0, feature, part, kindOf(layer)});
    return line ? line->length : 0.0;
}

} // namespace

// A layer of unknown kind forces the question even for a single line, because the units must come
// from the user. Otherwise parts are counted, not features: one feature with two parts already
// needs a choice, while a file with one line or none does not.
bool needsChoice(const VectorFile& file) {
    std::size_t lines = 0;
    for (const VectorLayer& layer : file.layers) {
        if (layer.kind == CoordinateKind::unknown) {
            return true;
        }
        for (const VectorFeature& feature : layer.features) {
            lines += feature.parts.size();
        }
    }
    return lines > 1;
}

// Goes by the number of points, not by the measured length. The first of equals wins: parts of 10,
// 40 and 40 points give 1. A feature without parts also gives 0, so the result is not proof that
// such a part exists.
int longestPart(const VectorFeature& feature) {
    int longest = 0;
    for (std::size_t i = 1; i < feature.parts.size(); ++i) {
        if (feature.parts[i].points.size() >
            feature.parts[static_cast<std::size_t>(longest)].points.size()) {
            longest = static_cast<int>(i);
        }
    }
    return longest;
}

// The widgets are created without a parent; putting them into the dialog's layouts makes the
// dialog their owner.
VectorChoiceDialog::VectorChoiceDialog(const VectorFile& file, const QString& shownName,
                                       QWidget* parent)
    : QDialog(parent), file_(file), layers_(new QComboBox), features_(new QListWidget),
      parts_(new QComboBox), system_(new QLabel), refused_(new QLabel), units_(new QWidget),
      metres_(new QRadioButton(QCoreApplication::translate("vector_choice_dialog", "&metri"))),
      degrees_(new QRadioButton(QCoreApplication::translate(
          "vector_choice_dialog", "&stupnjevi (dužina i širina, WGS84)"))) {
    setObjectName(QStringLiteral("dlgVector"));
    setWindowTitle(QCoreApplication::translate("vector_choice_dialog", "Odabir linije"));
    auto* layout = new QVBoxLayout(this);
    auto* heading =
        new QLabel(QStringLiteral("%1 (%2)").arg(shownName, QString::fromStdString(file.format)));
    // The name and format are outside text; as plain text, anything in them that looks like a tag
    // is shown as written.
    heading->setTextFormat(Qt::PlainText);
    heading->setWordWrap(true);
    layout->addWidget(heading);
    auto* form = new QFormLayout;
    // Filled before the signals are connected: the first entry added becomes the current one, and
    // showLayer would otherwise run in the middle of building the dialog.
    for (const VectorLayer& layer : file.layers) {
        layers_->addItem(QCoreApplication::translate("vector_choice_dialog", "%1 (%2 obj.)")
                             .arg(QString::fromStdString(layer.name))
                             .arg(layer.features.size()));
    }
    layers_->setObjectName(QStringLiteral("cmbLayer"));
    form->addRow(QCoreApplication::translate("vector_choice_dialog", "S&loj:"), layers_);
    layout->addLayout(form);
    system_->setWordWrap(true);
    system_->setTextFormat(Qt::PlainText);
    layout->addWidget(system_);
    auto* unitsLayout = new QHBoxLayout(units_);
    unitsLayout->setContentsMargins(0, 0, 0, 0);
    unitsLayout->addWidget(
        new QLabel(QCoreApplication::translate("vector_choice_dialog", "Koordinate su:")));
    // Both buttons end up under units_, and radio buttons with the same parent exclude each other,
    // so no button group is needed.
    unitsLayout->addWidget(metres_);
    unitsLayout->addWidget(degrees_);
    unitsLayout->addStretch();
    layout->addWidget(units_);
    auto* featuresLabel =
        new QLabel(QCoreApplication::translate("vector_choice_dialog", "&Objekt:"));
    featuresLabel->setBuddy(features_);
    layout->addWidget(featuresLabel);
    features_->setObjectName(QStringLiteral("lstFeature"));
    // A feature's line wraps rather than hides its length behind a scroll bar.
    features_->setWordWrap(true);
    features_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(features_, 1);
    auto* partForm = new QFormLayout;
    parts_->setObjectName(QStringLiteral("cmbPart"));
    partForm->addRow(QCoreApplication::translate("vector_choice_dialog", "&Dio:"), parts_);
    layout->addLayout(partForm);
    refused_->setWordWrap(true);
    refused_->setTextFormat(Qt::PlainText);
    layout->addWidget(refused_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)
        ->setText(QCoreApplication::translate("vector_choice_dialog", "U redu"));
    buttons->button(QDialogButtonBox::Cancel)
        ->setText(QCoreApplication::translate("vector_choice_dialog", "Odustani"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(layers_, &QComboBox::currentIndexChanged, this, &VectorChoiceDialog::showLayer);
    connect(features_, &QListWidget::currentRowChanged, this, &VectorChoiceDialog::showFeature);
    connect(features_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    // showLayer is called outright because setCurrentIndex emits nothing when the longest line is
    // in layer 0, already current. The feature has to be set afterwards, since showLayer ends by
    // selecting row 0. The part then follows from showFeature.
    const VectorChoice longest = longestLine(file);
    layers_->setCurrentIndex(longest.layer);
    showLayer(longest.layer);
    features_->setCurrentRow(longest.feature);
    // Wide enough for a feature's line at every scale factor the screen has room for.
    resize(std::max(560, sizeHint().width()), 420);
}

// Rebuilds all that depends on the layer. The combo box reports -1 when it has no current entry,
// and the check lets that pass without touching anything.
void VectorChoiceDialog::showLayer(int index) {
    if (index < 0 || index >= static_cast<int>(file_.layers.size())) {
        return;
    }
    const VectorLayer& layer = file_.layers[static_cast<std::size_t>(index)];
    system_->setText(systemText(layer));
    // The buttons are preset even while hidden; choice() consults them only for a layer of unknown
    // kind.
    units_->setVisible(layer.kind == CoordinateKind::unknown);
    (likelyKind(layer) == CoordinateKind::degrees ? degrees_ : metres_)->setChecked(true);
    features_->clear();
    for (std::size_t f = 0; f < layer.features.size(); ++f) {
        const VectorFeature& feature = layer.features[f];
        // The feature's length is the sum over its parts, so one with parts of 2 km and 3 km is
        // listed as 5.000 km.
        double length = 0.0;
        for (std::size_t p = 0; p < feature.parts.size(); ++p) {
            length += partLength(layer, static_cast<int>(f), static_cast<int>(p));
        }
        features_->addItem(
            QCoreApplication::translate("vector_choice_dialog", "%1. %2 — %3, %4 %5, %6 točaka, %7")
                .arg(f + 1)
                .arg(feature.name.empty()
                         ? QCoreApplication::translate("vector_choice_dialog", "(bez imena)")
                         : QString::fromStdString(feature.name))
                .arg(QString::fromStdString(feature.geometry))
                .arg(feature.parts.size())
                .arg(feature.parts.size() == 1
                         ? QCoreApplication::translate("vector_choice_dialog", "dio")
                         : QCoreApplication::translate("vector_choice_dialog", "dijelova"))
                .arg(feature.pointCount)
                .arg(km(length)));
    }
    // Reasons are joined into one sentence: two of them, a and b, read "Izostavljeno: a; b". With
    // none the text stays empty and the label is hidden.
    QString refused;
    for (const std::string& reason : layer.refused) {
        refused += (refused.isEmpty()
                        ? QCoreApplication::translate("vector_choice_dialog", "Izostavljeno: ")
                        : QStringLiteral("; ")) +
                   QString::fromStdString(reason);
    }
    refused_->setText(refused);
    refused_->setVisible(!refused.isEmpty());
    // Selecting the first row makes showFeature fill the parts for the new layer; in an empty list
    // it selects nothing.
    features_->setCurrentRow(0);
}

// The parts are cleared before the index is checked, so that a list without a current row (-1)
// does not keep those of the feature shown earlier.
void VectorChoiceDialog::showFeature(int index) {
    parts_->clear();
    const VectorLayer& layer = file_.layers[static_cast<std::size_t>(layers_->currentIndex())];
    if (index < 0 || index >= static_cast<int>(layer.features.size())) {
        return;
    }
    const VectorFeature& feature = layer.features[static_cast<std::size_t>(index)];
    for (std::size_t p = 0; p < feature.parts.size(); ++p) {
        parts_->addItem(QCoreApplication::translate("vector_choice_dialog", "%1. %2 točaka, %3%4")
                            .arg(p + 1)
                            .arg(feature.parts[p].points.size())
                            .arg(km(partLength(layer, index, static_cast<int>(p))))
                            .arg(feature.parts[p].closed ? QCoreApplication::translate(
                                                               "vector_choice_dialog", ", zatvoren")
                                                         : QString()));
    }
    // Starts from the part with the most points. A lone part leaves nothing to choose, so the box
    // is then disabled but still shows it.
    parts_->setCurrentIndex(longestPart(feature));
    parts_->setEnabled(feature.parts.size() > 1);
}

// A list without a current entry gives -1 for its position, which is passed on as it is.
VectorChoice VectorChoiceDialog::choice() const {
    VectorChoice chosen;
    chosen.layer = layers_->currentIndex();
    chosen.feature = features_->currentRow();
    chosen.part = parts_->currentIndex();
    // The lookup falls back to the first layer when none is current; chosen.layer itself keeps its
    // -1.
    const VectorLayer& layer = file_.layers[static_cast<std::size_t>(std::max(0, chosen.layer))];
    // Unlike kindOf, an unknown kind is settled here by the checked button, so a guess the user
    // corrected does not come back.
    chosen.kind = layer.kind != CoordinateKind::unknown
                      ? layer.kind
                      : (degrees_->isChecked() ? CoordinateKind::degrees : CoordinateKind::metres);
    return chosen;
}

} // namespace ravnalo

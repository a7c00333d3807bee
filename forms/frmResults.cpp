#include "forms/frmResults.h"

#include "core/dimension_estimate.h"
#include "core/lab_record.h"
#include "files/safe_save.h"
#include "forms/pass_table_model.h"
#include "forms/richardson_plot.h"
#include "forms/save_name_dialog.h"
#include "forms/walk_picture.h"
#include "forms/warning_box.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace ravnalo {

namespace {

QString decimalSeparator() {
    return QLocale().decimalPoint();
}

QString decimals(double value, int count) {
    return QLocale().toString(value, 'f', count);
}

// Every step of the walk shows its results again: a label told its own text would still
// lay out the window anew.
void showText(QLabel* label, const QString& text) {
    if (label->text() != text) {
        label->setText(text);
    }
}

QPushButton* button(QWidget* parent, const char* name, const char* caption) {
    auto* control = new QPushButton(QString::fromUtf8(caption), parent);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

} // namespace

frmResults::frmResults(QWidget* owner, const MeasureState& state,
                       std::function<QImage()> pictureUnderWalks)
    : QWidget(owner, Qt::Window), state_(state), pictureUnderWalks_(std::move(pictureUnderWalks)) {
    setObjectName(QStringLiteral("frmResults"));
    setWindowTitle(QStringLiteral("Rezultati mjerenja"));
    setWindowIcon(owner->windowIcon());
    resize(600, 600);

    passes_ = new PassTableModel(state, this);
    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("tblPasses"));
    table_->setModel(passes_);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setFocusPolicy(Qt::NoFocus);
    table_->setMinimumHeight(130);

    twoPass_ = new QLabel(this);
    twoPass_->setObjectName(QStringLiteral("lblTwoPass"));
    ratioNote_ = new QLabel(this);
    ratioNote_->setObjectName(QStringLiteral("lblRatioNote"));
    ratioNote_->setWordWrap(true);
    ratioNote_->setStyleSheet(QStringLiteral("color: #a04000;"));
    fit_ = new QLabel(this);
    fit_->setObjectName(QStringLiteral("lblFit"));
    for (QLabel* label : {twoPass_, ratioNote_, fit_}) {
        label->setTextFormat(Qt::PlainText);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }

    plot_ = new RichardsonPlot(this);
    plot_->setObjectName(QStringLiteral("Plot"));

    QPushButton* copy = button(this, "cmdCopy", "&Kopiraj");
    QPushButton* save = button(this, "cmdSave", "&Spremi…");
    QPushButton* saveFigure = button(this, "cmdSaveFigure", "Spremi s&liku…");
    QPushButton* close = button(this, "cmdClose", "&Zatvori");
    connect(copy, &QPushButton::clicked, this, &frmResults::copyRecord);
    connect(save, &QPushButton::clicked, this, &frmResults::saveRecord);
    connect(saveFigure, &QPushButton::clicked, this, &frmResults::saveFigure);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copy);
    buttons->addWidget(save);
    buttons->addWidget(saveFigure);
    buttons->addStretch();
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addWidget(twoPass_);
    layout->addWidget(ratioNote_);
    layout->addWidget(fit_);
    layout->addWidget(plot_, 1);
    layout->addLayout(buttons);
}

void frmResults::showMeasurement() {
    passes_->showAll();
    plot_->setPasses(state_.passes);
    showResults();
}

void frmResults::measurementChanged() {
    const int row = passes_->followStep();
    if (row == PassTableModel::kAllRows) {
        plot_->setPasses(state_.passes);
    } else {
        plot_->setPass(row + 1, state_.passes[static_cast<std::size_t>(row)]);
    }
    showResults();
}

void frmResults::showResults() {
    const MeasureState& state = state_;
    const std::string separator = decimalSeparator().toStdString();
    showText(twoPass_, QStringLiteral("Dvije posljednje iteracije: ") +
                           QString::fromStdString(dimensionLine(lastTwoPasses(state), separator)));
    if (const std::optional<double> walked = walkedRatioOffS(state)) {
        const PassRecord& earlier = state.passes[state.passes.size() - 2];
        showText(ratioNote_,
                 QStringLiteral("Ravnala %1 i %2 px stoje u omjeru %3, a ne S = %4: duljine se "
                                "zaokružuju na cijele piksele, pa taj d odstupa. Pravac koristi "
                                "stvarna ravnala.")
                     .arg(earlier.ruler)
                     .arg(state.passes.back().ruler)
                     .arg(decimals(*walked, 2))
                     .arg(state.ratioS));
        ratioNote_->show();
    } else {
        showText(ratioNote_, QString());
        ratioNote_->hide();
    }

    const std::optional<RichardsonFit> fit = fitRichardson(state.passes);
    if (fit) {
        const QString error =
            fit->standardError
                ? QStringLiteral(" \u00B1 ") + decimals(*fit->standardError, 4)
                : QStringLiteral(" (pogreška %1)")
                      .arg(QString::fromUtf8(kNoErrorEstimate.data(), kNoErrorEstimate.size()));
        showText(fit_, QStringLiteral("Richardsonov pravac: D = %1%2,   R\u00B2 = %3,   "
                                      "prolaza: %4")
                           .arg(decimals(fit->dimension, 4), error, decimals(fit->rSquared, 4))
                           .arg(fit->passes));
    } else {
        showText(fit_, QStringLiteral("Richardsonov pravac: potrebne su barem dvije iteracije "
                                      "s različitim ravnalima i barem jednim segmentom."));
    }
    plot_->setFit(fit);
}

QString frmResults::tableText() const {
    return QString::fromStdString(recordTable(state_, decimalSeparator().toStdString()));
}

void frmResults::copyRecord() {
    QApplication::clipboard()->setText(tableText());
}

QByteArray frmResults::askSaveName(const char* dialogName, const QString& filter,
                                   const QString& suffix) {
    SaveNameDialog dialog(this);
    dialog.setObjectName(QString::fromLatin1(dialogName));
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(suffix);
    if (!saveDirectory_.isEmpty()) {
        dialog.setDirectory(saveDirectory_);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.nativeName().isEmpty()) {
        return QByteArray();
    }
    saveDirectory_ = dialog.directory().absolutePath();
    return dialog.nativeName();
}

void frmResults::saveRecord() {
    const QByteArray name =
        askSaveName("dlgSaveRecord", QStringLiteral("CSV (*.csv)"), QStringLiteral("csv"));
    if (!name.isEmpty()) {
        writeFile(name,
                  QByteArray::fromStdString(recordCsv(state_, decimalSeparator().toStdString())));
    }
}

void frmResults::saveFigure() {
    const QByteArray name =
        askSaveName("dlgSaveFigure", QStringLiteral("PNG (*.png)"), QStringLiteral("png"));
    if (name.isEmpty()) {
        return;
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!walksOverPicture(pictureUnderWalks_(), state_.passes).save(&buffer, "PNG")) {
        warn(QStringLiteral("Sliku nije moguće spremiti:\n%1\nNema dovoljno memorije.")
                 .arg(QFile::decodeName(name)));
        return;
    }
    writeFile(name, png);
}

// Written beside the file and put in its place only once whole, so that a failed write
// leaves any earlier file as it was.
void frmResults::writeFile(const QByteArray& nativeName, const QByteArray& bytes) {
    QString reason;
    if (!files::saveFile(nativeName, bytes, reason)) {
        warn(saveFailureText(nativeName, reason));
    }
}

void frmResults::warn(const QString& text) {
    showWarning(this, text);
}

} // namespace ravnalo

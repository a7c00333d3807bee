#include "forms/frmResults.h"

#include "core/dimension_estimate.h"
#include "core/lab_record.h"
#include "files/safe_save.h"
#include "forms/richardson_plot.h"
#include "forms/save_name_dialog.h"
#include "forms/walk_picture.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ravnalo {

namespace {

QString decimalSeparator() {
    return QLocale().decimalPoint();
}

QString decimals(double value, int count) {
    return QLocale().toString(value, 'f', count);
}

QPushButton* button(QWidget* parent, const char* name, const char* caption) {
    auto* control = new QPushButton(QString::fromUtf8(caption), parent);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

} // namespace

frmResults::frmResults(QWidget* owner, const MeasureState& state)
    : QWidget(owner, Qt::Window), state_(state) {
    setObjectName(QStringLiteral("frmResults"));
    setWindowTitle(QStringLiteral("Rezultati mjerenja"));
    setWindowIcon(owner->windowIcon());
    resize(600, 600);

    table_ = new QTableWidget(0, 5, this);
    table_->setObjectName(QStringLiteral("tblPasses"));
    table_->setHorizontalHeaderLabels({QStringLiteral("Prolaz"), QStringLiteral("Ravnalo r (px)"),
                                       QStringLiteral("Točaka"), QStringLiteral("Segmenata N"),
                                       QStringLiteral("Duljina N \u00B7 r (px)")});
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

void frmResults::showMeasurement(const QImage& picture) {
    const MeasureState& state = state_;
    picture_ = picture;
    const std::string separator = decimalSeparator().toStdString();

    const std::vector<PassSummary> rows = passSummaries(state);
    table_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const PassSummary& row = rows[static_cast<std::size_t>(r)];
        const qint64 cells[] = {row.number, row.ruler, row.points, row.segments, row.walked};
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem(QString::number(cells[c]));
            item->setTextAlignment(Qt::AlignCenter);
            table_->setItem(r, c, item);
        }
    }

    twoPass_->setText(QStringLiteral("Dvije posljednje iteracije: ") +
                      QString::fromStdString(dimensionLine(lastTwoPasses(state), separator)));
    if (const std::optional<double> walked = walkedRatioOffS(state)) {
        const PassRecord& earlier = state.passes[state.passes.size() - 2];
        ratioNote_->setText(
            QStringLiteral("Ravnala %1 i %2 px stoje u omjeru %3, a ne S = %4: duljine se "
                           "zaokružuju na cijele piksele, pa taj d odstupa. Pravac koristi "
                           "stvarna ravnala.")
                .arg(earlier.ruler)
                .arg(state.passes.back().ruler)
                .arg(decimals(*walked, 2))
                .arg(state.ratioS));
        ratioNote_->show();
    } else {
        ratioNote_->clear();
        ratioNote_->hide();
    }

    const std::optional<RichardsonFit> fit = fitRichardson(state.passes);
    if (fit) {
        fit_->setText(QStringLiteral("Richardsonov pravac: D = %1 \u00B1 %2,   R\u00B2 = %3,   "
                                     "prolaza: %4")
                          .arg(decimals(fit->dimension, 4), decimals(fit->standardError, 4),
                               decimals(fit->rSquared, 4))
                          .arg(fit->passes));
        plot_->setPasses(state.passes, fit->dimension, fit->standardError);
    } else {
        fit_->setText(QStringLiteral("Richardsonov pravac: potrebne su barem dvije iteracije s "
                                     "različitim ravnalima i barem jednim segmentom."));
        plot_->setPasses(state.passes, std::nullopt, std::nullopt);
    }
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
    if (!walksOverPicture(picture_, state_.passes).save(&buffer, "PNG")) {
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
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Ravnalo"), text, QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace ravnalo

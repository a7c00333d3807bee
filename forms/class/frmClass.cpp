/*
 * Lets the user gather lab files, shows their pooled measurements as a table, a dot plot and a
 * summary, and saves them as CSV or as a picture. Both choosers end in addFiles, which pools the
 * whole list again on a worker, replaces files_ and pooled_ and passes the result to showPooled.
 * files_ is the starting list for the next addition, pooled_ is what saveCsv writes, and the plot
 * keeps its own copy of the rows for savePlot. After any change to pooled_, showPooled must run,
 * or the screen and the CSV would disagree.
 */
#include "forms/class/frmClass.h"

#include "core/record/fit_report.h"
#include "forms/background_work.h"
#include "forms/class/class_dot_plot.h"
#include "forms/results/save_name_dialog.h"
#include "forms/warning_box.h"

#include <QBuffer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QProgressDialog>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>

namespace ravnalo {

namespace {

// Goes by the stored length and reads the bytes as UTF-8, so letters such as č come through whole.
QString fromStd(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A missing value becomes an empty cell, not a zero that could pass for a measurement.
QString number(const std::optional<double>& value) {
    return value ? QLocale().toString(*value, 'f', 4) : QString();
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* made = new QPushButton(caption, parent);
    made->setObjectName(QString::fromLatin1(name));
    return made;
}

} // namespace

// The owner must not be null, as its icon is read here. Qt::Window makes this a window of its own
// although it has a parent.
frmClass::frmClass(QWidget* owner, LastFolder& folder)
    : QWidget(owner, Qt::Window), folder_(folder) {
    setObjectName(QStringLiteral("frmClass"));
    setWindowTitle(tr("Razred"));
    setWindowIcon(owner->windowIcon());

    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("lblClassCount"));
    QPushButton* addFiles = button(this, "cmdAddLabs", tr("Dodaj &vježbe…"));
    addFiles->setToolTip(tr("Dodaje datoteke vježbi (.ravnalo) učenika; isto mjerenje dodano "
                            "dvaput broji se jednom."));
    QPushButton* addFolder = button(this, "cmdAddFolder", tr("Dodaj &mapu…"));
    addFolder->setToolTip(tr("Dodaje sve vježbe (.ravnalo) iz jedne mape."));
    connect(addFiles, &QPushButton::clicked, this, &frmClass::chooseFiles);
    connect(addFolder, &QPushButton::clicked, this, &frmClass::chooseFolder);

    // The eight columns, their headers and the cells listed in showPooled go by position, so a new
    // column has to be added in all three places.
    table_ = new QTableWidget(0, 8, this);
    table_->setObjectName(QStringLiteral("tblClass"));
    table_->setAccessibleName(tr("Mjerenja razreda"));
    table_->setAccessibleDescription(
        tr("Redak po učeniku i mjerenju: slika, broj iteracija, d, D s intervalom, referentni D, "
           "razlika i D brojanja kutija."));
    table_->setHorizontalHeaderLabels({tr("Učenik"), tr("Slika"), tr("Iteracija"), tr("d"),
                                       tr("D ± 95 %"), tr("Referentni D"), tr("D − ref."),
                                       tr("D kutija")});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("lblClassSummary"));
    summary_->setWordWrap(true);
    summary_->setTextFormat(Qt::PlainText);
    plot_ = new ClassDotPlot(this);

    QPushButton* csv = button(this, "cmdSaveCsv", tr("Spremi &CSV…"));
    QPushButton* plot = button(this, "cmdSavePlot", tr("Spremi &graf…"));
    QPushButton* close = button(this, "cmdClose", tr("&Zatvori"));
    connect(csv, &QPushButton::clicked, this, &frmClass::saveCsv);
    connect(plot, &QPushButton::clicked, this, &frmClass::savePlot);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // A plain QWidget doesn't close on Escape as a QDialog does, so the key is bound here.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &QWidget::close);

    auto* top = new QHBoxLayout;
    top->addWidget(count_, 1);
    top->addWidget(addFiles);
    top->addWidget(addFolder);
    auto* split = new QSplitter(Qt::Vertical, this);
    // Neither the table nor the plot can be dragged down to nothing.
    split->setChildrenCollapsible(false);
    split->addWidget(table_);
    split->addWidget(plot_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(csv);
    bottom->addWidget(plot);
    bottom->addStretch();
    bottom->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(split, 1);
    layout->addWidget(summary_);
    layout->addLayout(bottom);
    // Shows the empty state: zero counts, the summary's hint and a bare plot. It uses the labels,
    // the table and the plot, so it must come after all of them are made.
    showPooled(pooled_);
    resize(760, 620);
}

// The files already listed are read again along with the new ones, so the result replaces the old
// one whole and nothing has to be merged. With A and B listed, adding B and C pools A, B and C.
void frmClass::addFiles(const QStringList& pathsOrFolders) {
    const QStringList more = labFilesIn(pathsOrFolders);
    QStringList all = files_;
    for (const QString& file : more) {
        if (!all.contains(file)) {
            all << file;
        }
    }
    // The worker gets its own copy of the list, because this window goes on handling events while
    // it waits.
    PooledClass pooled = waitWithProgress(this, tr("Čitanje vježbi razreda…"), "dlgClassProgress",
                                          [all] { return poolClass(all); });
    if (!pooled.problems.isEmpty()) {
        showWarning(this, tr("Neke datoteke nisu vježbe koje se mogu pročitati:\n%1")
                              .arg(pooled.problems.join(QLatin1Char('\n'))));
    }
    // Only the labs read stay on the list.
    files_.clear();
    for (const QString& file : all) {
        if (!std::any_of(pooled.problems.begin(), pooled.problems.end(), [&](const QString& p) {
                return p.startsWith(QFileInfo(file).fileName() + QLatin1Char(':'));
            })) {
            files_ << file;
        }
    }
    // Moving is fine for the entries' plain pointers: the labs they point to stay where they are,
    // and only their shared pointers change hands.
    pooled_ = std::move(pooled);
    showPooled(pooled_);
}

void frmClass::showPooled(const PooledClass& pooled) {
    count_->setText(
        tr("Vježbi: %1, mjerenja: %2").arg(pooled.entries.size()).arg(pooled.rows.size()));
    // Rows beyond the new count are dropped with their items; the loop below refills the rest.
    table_->setRowCount(static_cast<int>(pooled.rows.size()));
    const QString separator = QLocale().decimalPoint();
    for (int r = 0; r < table_->rowCount(); ++r) {
        const ClassRow& row = pooled.rows[static_cast<std::size_t>(r)];
        // Supplies the text shown in place of d when the two-pass result has a fault, and the
        // reason for its tooltip.
        const TwoPassCells two = twoPassCells(row.twoPass, row.ended, separator.toStdString());
        QString fit;
        // A fit of 1.26186 with an interval of 0.0123 reads "1.2619 ± 0.0123", with the locale's
        // decimal sign. The interval may be missing even when there is a fit, and then D stands
        // alone.
        if (row.fit) {
            fit = number(row.fit->dimension);
            if (row.fit->confidence95) {
                fit += QStringLiteral(" ± ") + number(row.fit->confidence95);
            }
        }
        // d to as many digits as D beside it; the CSV keeps them all.
        const QString d = row.twoPass.fault == EndFault::None ? number(row.twoPass.dimension)
                                                              : fromStd(two.value);
        // In the order of the headers set in the constructor. The tooltips below pick out cells by
        // position as well: 0 is the student and 3 is d.
        const QStringList cells{fromStd(row.student),
                                fromStd(row.picture),
                                QString::number(row.passes),
                                d,
                                fit,
                                number(row.reference.dimension),
                                number(row.difference()),
                                number(row.reference.boxDimension)};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c == 0) {
                item->setToolTip(
                    tr("%1, mjerenje %2").arg(fromStd(row.source)).arg(row.measurement));
            } else if (c == 3 && !two.reason.empty()) {
                item->setToolTip(fromStd(two.reason));
            }
            // The table takes ownership of the item and deletes the one it replaces, so filling
            // the same rows again leaks nothing.
            table_->setItem(r, c, item);
        }
    }
    // Has to follow the filling, since the widths come from the cells' contents.
    table_->resizeColumnsToContents();
    const ClassSummary summary = classSummary(pooled.rows);
    // Without a single D there is no mean to show, so the text says what is needed instead.
    // Otherwise the two strings fill %1 and %2 in one call and the count then takes %3.
    summary_->setText(summary.count == 0
                          ? tr("Nijedno mjerenje još nema D (potrebne su barem dvije iteracije).")
                          : tr("Prosjek D razreda: %1, standardna devijacija %2 (mjerenja s D: %3)")
                                .arg(QLocale().toString(summary.mean, 'f', 4),
                                     QLocale().toString(summary.spread, 'f', 4))
                                .arg(summary.count));
    plot_->setRows(pooled.rows);
}

void frmClass::chooseFiles() {
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("dlgAddLabs"));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilters({tr("Vježbe Ravnala (*.ravnalo)"), tr("Sve datoteke (*)")});
    if (!folder_.path.isEmpty()) {
        dialog.setDirectory(folder_.path);
    }
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        // Remembered only once the dialog is accepted, so cancelling leaves the last folder as it
        // was. It is set before addFiles, and so holds even if none of the files turns out to be a
        // lab.
        folder_.path = dialog.directory().absolutePath();
        addFiles(dialog.selectedFiles());
    }
}

void frmClass::chooseFolder() {
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("dlgAddFolder"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (!folder_.path.isEmpty()) {
        dialog.setDirectory(folder_.path);
    }
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        // Here the chosen folder itself is remembered, not the one the dialog was showing, so the
        // next dialog opens inside it.
        folder_.path = dialog.selectedFiles().first();
        addFiles(dialog.selectedFiles());
    }
}

// Writes the rows pooled last, with the locale's decimal sign. An empty name ends it with nothing
// written.
void frmClass::saveCsv() {
    const QByteArray name = askSaveName(this, folder_, "dlgSaveClass", {tr("CSV (*.csv)")},
                                        tr("razred") + QStringLiteral(".csv"));
    if (!name.isEmpty()) {
        // The three leading bytes are the UTF-8 byte order mark, by which spreadsheet programs
        // recognise the encoding and show letters such as č and š correctly.
        saveBytes(this, name,
                  QByteArray("\xEF\xBB\xBF") +
                      QByteArray::fromStdString(
                          classCsv(pooled_.rows, QLocale().decimalPoint().toStdString())));
    }
}

void frmClass::savePlot() {
    const QString png = tr("PNG (*.png)");
    const QString svg = tr("SVG (*.svg)");
    QString filter;
    const QByteArray name = askSaveName(this, folder_, "dlgSaveClassPlot", {png, svg},
                                        tr("razred-graf") + QStringLiteral(".png"), &filter);
    if (name.isEmpty()) {
        return;
    }
    // An ending the user typed wins over the filter: "graf.svg" is saved as SVG even under the PNG
    // filter, and "graf.png" as PNG under the SVG one. For a bare "graf" the filter decides, and
    // any ending is compared without regard to case.
    const bool asSvg =
        name.toLower().endsWith(".svg") || (!name.toLower().endsWith(".png") && filter == svg);
    if (asSvg) {
        saveBytes(this, name, plot_->svgFigure(windowTitle()));
        return;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Twice the screen's own density: a plot 560 units wide on a screen with ratio 1.5 is drawn at
    // scale 3, 1680 pixels wide. The PNG is encoded in memory first, so a failed encoding never
    // reaches saveBytes.
    if (plot_->figure(2.0 * plot_->devicePixelRatioF()).save(&buffer, "PNG")) {
        saveBytes(this, name, bytes);
    }
}

} // namespace ravnalo

/*
 * Shows one measurement, the current one or an earlier one picked in the selector, as a table,
 * texts and a Richardson plot, and copies or saves it. PassTableModel decides which measurement is
 * shown; showShown reads its parts and fills the rest from them. A measurement with a trace gets a
 * Reference, found by the trace's value, whose slow walks run in runner_ and come back through
 * referenceReady, which shows the measurement again. Changes to the measurement itself (ticks,
 * traces, examples) go out through actions_ and are read back from state_, so the window holds no
 * copy to keep in step.
 */
#include "forms/frmResults.h"

#include "core/geometry/grey_threshold.h"
#include "core/record/example_shapes.h"
#include "core/record/fit_report.h"
#include "core/record/lab_record.h"
#include "core/record/reference_text.h"
#include "core/views/map_scale.h"
#include "core/walk/dimension_estimate.h"
#include "core/walk/measurement_record.h"
#include "core/walk/measurements.h"
#include "core/walk/walk_status.h"
#include "files/safe_save.h"
#include "forms/grey_image.h"
#include "forms/pass_table_model.h"
#include "forms/richardson_plot.h"
#include "forms/save_name_dialog.h"
#include "forms/walk_picture.h"
#include "forms/warning_box.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <utility>

namespace ravnalo {

// What is known of the reference walk along one trace.
struct frmResults::Reference {
    // Handed to the runner as this same pointer, by which referenceReady finds the entry again;
    // referenceOf compares the line itself instead, so equal traces of several measurements share
    // one entry.
    std::shared_ptr<const TracedLine> trace;
    double length = 0; // of the trace, measured once
    ReferencePlan plan;
    std::optional<ExampleShape> example; // when the trace is an example's own line
    // Set once the series is requested, before it is there, so that redraws in the meantime do not
    // ask for it again.
    bool seriesAsked = false;
    std::shared_ptr<const ReferenceSeries> series;
    // The passes last asked about, and those the comparisons belong to.
    std::vector<PassRecord> askedPasses;
    // Set together with comparisons and of the same length; askedPasses may already be ahead of
    // them while the runner works.
    std::vector<PassRecord> comparedPasses;
    std::vector<std::optional<HandComparison>> comparisons;

    // The comparisons that still hold for these passes: a pass changed since is unknown.
    std::vector<std::optional<HandComparison>>
    validFor(const std::vector<PassRecord>& passes) const {
        // The result has one entry for each pass, whatever is known. With three passes compared
        // and the third walked further since, entries 0 and 1 keep their comparisons and entry 2
        // is empty until the runner answers.
        std::vector<std::optional<HandComparison>> valid(passes.size());
        for (std::size_t i = 0; i < passes.size() && i < comparedPasses.size(); ++i) {
            if (i < comparisons.size() && comparedPasses[i] == passes[i]) {
                valid[i] = comparisons[i];
            }
        }
        return valid;
    }
};

namespace {

// The decimal mark of the default locale, passed to the text functions of core, so that the
// window, the copied table and the CSV write numbers alike: "2,50" where the locale has a comma.
std::string separator() {
    return QLocale().decimalPoint().toStdString();
}

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Every step of the walk shows its results again: a label told its own text would still
// lay out the window anew.
void showText(QLabel* label, const QString& text) {
    if (label->text() != text) {
        label->setText(text);
    }
    // An empty text hides the label, so a note that does not apply takes no row in the layout.
    label->setVisible(!text.isEmpty());
}

QPushButton* button(QWidget* parent, const char* name, const char* caption) {
    auto* control = new QPushButton(QString::fromUtf8(caption), parent);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

QLabel* textLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setWordWrap(true);
    return label;
}

// The shape's true dimension in words: "1", "ln 4 / ln 3 = 1,2619", "1,5".
QString capitalised(const std::string& text) {
    QString shown = fromUtf8(text);
    if (!shown.isEmpty()) {
        // Just the first letter is raised; the test before it keeps an empty text from being
        // indexed.
        shown[0] = shown[0].toUpper();
    }
    return shown;
}

// The example's names as the window offers them.
QString exampleCaption(std::string_view id) {
    const std::optional<ExampleShape> example = exampleShape(id);
    // An id that exampleShape does not know is shown as it stands, so its menu entry still has a
    // caption.
    return example ? capitalised(example->shape.name) : fromUtf8(id);
}

} // namespace

// The owner must not be null, as its icon is read here. The controls come before resize, because
// wantedSize measures the contents through scroll_, which buildControls sets. Nothing is shown of
// the measurement yet: that takes a call of showMeasurement.
frmResults::frmResults(QWidget* owner, const MeasureState& state, LastFolder& folder,
                       SavedRecords& saved, ResultsActions actions)
    : QWidget(owner, Qt::Window), state_(state), folder_(folder), saved_(saved),
      actions_(std::move(actions)) {
    setObjectName(QStringLiteral("frmResults"));
    setWindowTitle(QStringLiteral("Rezultati mjerenja"));
    setWindowIcon(owner->windowIcon());
    buildControls();
    connect(&runner_, &ReferenceRunner::finished, this, &frmResults::referenceReady);
    resize(wantedSize());
}

// Defined here, where Reference is a complete type, since references_ deletes its entries through
// unique_ptr; a destructor generated in the header could not.
frmResults::~frmResults() {}

// Builds the contents in a widget of their own, connects them, and puts that widget into the
// scroll area last. The slots rely on the members set here, so a control whose signal is connected
// must not be changed before those members exist.
void frmResults::buildControls() {
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("Contents"));

    auto* chooseLabel = new QLabel(QStringLiteral("&Mjerenje:"), content);
    selector_ = new QComboBox(content);
    selector_->setObjectName(QStringLiteral("cboMeasurement"));
    selector_->setToolTip(QStringLiteral("Sva mjerenja od pokretanja programa; trenutno je "
                                         "posljednje, a ranija se samo čitaju."));
    // The width follows a minimum number of characters, not the longest entry, so a picture with a
    // long file name does not widen the window.
    selector_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    selector_->setMinimumContentsLength(16);
    chooseLabel->setBuddy(selector_);
    // activated comes from the user's choice alone; syncSelector can clear and refill the list and
    // set its index without showChosen being run in the middle.
    connect(selector_, &QComboBox::activated, this, &frmResults::showChosen);
    picture_ = textLabel(content, "lblPicture");

    passes_ = new PassTableModel(state_, this);
    // The tick is handed on and not applied to the measurement here; its effect on the fit and the
    // plot is shown when measurementChanged is called with the new state.
    connect(passes_, &PassTableModel::fitChoiceChanged, this,
            [this](std::size_t index, bool included) { actions_.includeInFit(index, included); });
    table_ = new QTableView(content);
    table_->setObjectName(QStringLiteral("tblPasses"));
    table_->setModel(passes_);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setMinimumHeight(110);
    // Columns are fitted to their contents when the whole model is reset, not when a single row
    // changes, so they do not shift under the reader with each point of a walk.
    connect(passes_, &QAbstractItemModel::modelReset, this,
            [this] { table_->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents); });

    twoPass_ = textLabel(content, "lblTwoPass");
    ratioNote_ = textLabel(content, "lblRatioNote");
    ratioNote_->setStyleSheet(QStringLiteral("color: #a04000;"));
    fit_ = textLabel(content, "lblFit");
    warnings_ = textLabel(content, "lblWarnings");
    warnings_->setStyleSheet(QStringLiteral("color: #a04000;"));
    unitNote_ = textLabel(content, "lblUnit");
    reference_ = textLabel(content, "lblReference");

    traceButton_ = button(content, "cmdTrace", "&Trag linije");
    traceButton_->setToolTip(QStringLiteral(
        "Program prati liniju na slici (rub područja ili nacrtanu liniju) i sam hoda po njoj "
        "ravnalima, pa se taj referentni hod vidi uz vaše prolaze."));
    auto* traceMenu = new QMenu(traceButton_);
    traceMenu->setObjectName(QStringLiteral("mnuTrace"));
    QAction* edge = traceMenu->addAction(QStringLiteral("Rub područja (jedan klik na rub)"));
    edge->setObjectName(QStringLiteral("actTraceEdge"));
    QAction* line =
        traceMenu->addAction(QStringLiteral("Nacrtana linija (klik na početak i kraj)"));
    line->setObjectName(QStringLiteral("actTraceLine"));
    QAction* remove = traceMenu->addAction(QStringLiteral("Ukloni trag"));
    remove->setObjectName(QStringLiteral("actTraceRemove"));
    traceButton_->setMenu(traceMenu);
    // The earlier failure is forgotten before the tool is armed. Otherwise its message, which the
    // click prompts merely cover, would come back if the clicks were given up.
    const auto arm = [this](bool ofEdge) {
        traceProblem_.clear();
        actions_.armTrace(ofEdge);
    };
    connect(edge, &QAction::triggered, this, [arm] { arm(true); });
    connect(line, &QAction::triggered, this, [arm] { arm(false); });
    connect(remove, &QAction::triggered, this, [this] {
        traceProblem_.clear();
        actions_.setTrace(std::nullopt);
    });

    showTrace_ = new QCheckBox(QStringLiteral("Prikaži t&rag"), content);
    showTrace_->setObjectName(QStringLiteral("chkShowTrace"));
    // Ticked before toggled is connected, so that building the window does not call actions_.
    showTrace_->setChecked(true);
    showTrace_->setToolTip(QStringLiteral("Trag se crta preko slike, nikad u njezine piksele."));
    connect(showTrace_, &QCheckBox::toggled, this,
            [this](bool shown) { actions_.showTrace(shown); });
    remainders_ = new QCheckBox(QStringLiteral("Pravac kroz N + &f"), content);
    remainders_->setObjectName(QStringLiteral("chkRemainder"));
    remainders_->setToolTip(QStringLiteral(
        "Uz trag: svakom prolazu pribroji ostatak f, udaljenost njegove zadnje točke do kraja "
        "linije podijeljenu s r, pa pravac ide kroz N + f umjesto kroz N."));
    // The tick changes the points, the line and its caption together, so all that is shown is
    // filled again.
    connect(remainders_, &QCheckBox::toggled, this, [this] { showShown(); });

    auto* examples = button(content, "cmdExamples", "&Primjeri");
    examples->setToolTip(QStringLiteral("Slike linija poznate dimenzije, nacrtane u programu: "
                                        "za provjeru mjerenja i praćenja linije."));
    auto* exampleMenu = new QMenu(examples);
    exampleMenu->setObjectName(QStringLiteral("mnuExamples"));
    for (const std::string_view id : exampleIds()) {
        QAction* action = exampleMenu->addAction(exampleCaption(id));
        action->setObjectName(QStringLiteral("actExample-") + fromUtf8(id));
        // The lambda holds the id as a view, not a copy of its text, so the characters behind
        // exampleIds must outlive the menu.
        connect(action, &QAction::triggered, this, [this, id] { actions_.openExample(id); });
    }
    examples->setMenu(exampleMenu);

    traceStatus_ = textLabel(content, "lblTrace");

    plot_ = new RichardsonPlot(content);
    plot_->setObjectName(QStringLiteral("Plot"));

    QPushButton* copy = button(content, "cmdCopy", "&Kopiraj");
    copy->setToolTip(QStringLiteral("Kopira prikazano mjerenje (sliku, tablicu, rezultate i "
                                    "referentni hod) za tablični kalkulator."));
    QPushButton* save = button(content, "cmdSave", "&Spremi…");
    save->setToolTip(QStringLiteral("Sprema sva mjerenja od pokretanja programa, ranija i "
                                    "trenutno, u jednu CSV datoteku: svako sa slikom, "
                                    "prikazom, mjerilom, tablicom, rezultatima i svim "
                                    "točkama (Ctrl+S)."));
    saveFigure_ = button(content, "cmdSaveFigure", "Spremi s&liku…");
    saveFigure_->setToolTip(QStringLiteral("Sprema sliku s hodom svakog prolaza u svojoj boji."));
    QPushButton* savePlot = button(content, "cmdSavePlot", "Spremi &graf…");
    savePlot->setToolTip(QStringLiteral("Sprema Richardsonov graf kao PNG ili SVG."));
    QPushButton* close = button(content, "cmdClose", "&Zatvori");
    connect(copy, &QPushButton::clicked, this, &frmResults::copyRecord);
    connect(save, &QPushButton::clicked, this, &frmResults::saveAllMeasurements);
    connect(saveFigure_, &QPushButton::clicked, this, &frmResults::saveFigure);
    connect(savePlot, &QPushButton::clicked, this, &frmResults::savePlot);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Ctrl+S in this window writes the CSV of all measurements, as the button does; both reach the
    // same slot.
    connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this,
            &frmResults::saveAllMeasurements);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &QWidget::close);

    auto* choose = new QHBoxLayout;
    choose->addWidget(chooseLabel);
    choose->addWidget(selector_, 1);

    auto* traceRow = new QHBoxLayout;
    traceRow->addWidget(traceButton_);
    traceRow->addWidget(showTrace_);
    traceRow->addStretch();
    traceRow->addWidget(examples);

    // Two rows, so that a window beside the main one on a small screen shows them all.
    auto* buttons = new QGridLayout;
    buttons->addWidget(copy, 0, 0);
    buttons->addWidget(save, 0, 1);
    buttons->addWidget(close, 0, 3);
    buttons->addWidget(saveFigure_, 1, 0);
    buttons->addWidget(savePlot, 1, 1);
    // The empty column takes the spare width and pushes the close button to the right edge.
    buttons->setColumnStretch(2, 1);

    auto* layout = new QVBoxLayout(content);
    layout->addLayout(choose);
    layout->addWidget(picture_);
    // Spare height is shared between the table and the plot as 2 to 3; the texts take what their
    // wrapped lines need.
    layout->addWidget(table_, 2);
    for (QLabel* label : {twoPass_, ratioNote_, fit_}) {
        layout->addWidget(label);
    }
    layout->addWidget(remainders_, 0, Qt::AlignLeft);
    for (QLabel* label : {warnings_, unitNote_, reference_}) {
        layout->addWidget(label);
    }
    layout->addLayout(traceRow);
    layout->addWidget(traceStatus_);
    layout->addWidget(plot_, 3);
    layout->addLayout(buttons);

    // On a screen with less room than the contents want, they scroll inside the window.
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("Scroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    // The contents follow the width of the scroll area, which lets the labels wrap to it; without
    // this they would stay at their own size hint.
    scroll_->setWidgetResizable(true);
    scroll_->setWidget(content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll_);
}

QSize frmResults::wantedSize() const {
    // As wide as the contents like, and as high as the screen lets it: its texts wrap, and
    // the table and the plot take what height there is.
    const QSize contents = scroll_->widget()->sizeHint();
    // A width hint of 500 gives 640 and one of 1000 gives 900; anything between is taken as it is.
    // The height is a wish larger than many screens, for the caller to cut to the room there is.
    return QSize(std::clamp(contents.width(), 640, 900), 1400);
}

QSize frmResults::smallestSize() const {
    // As wide as the contents' widest row, so that the window scrolls only up and down where
    // the screen has that much room; any height, since it scrolls.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // The scroll bar's width is added to the contents' least width, since the bar takes its room
    // beside them: without it a vertical bar would bring a horizontal one.
    return {scroll_->widget()->minimumSizeHint().width() + bar + 2, 260};
}

// Fills the window afresh. The selector comes first, because it settles which measurement the
// model shows when the list has grown or shrunk; showShown comes last, as it reads the model.
void frmResults::showMeasurement() {
    syncSelector();
    passes_->showAll();
    showShown();
}

// Does the least work a step allows. A new number of measurements, or a change the model cannot
// pin to one row, fills everything again; a single changed row updates that pass in the plot and
// the texts; any other negative row leaves both alone. The trace tool is looked at in each case,
// since its clicks change no pass.
void frmResults::measurementChanged() {
    const int before = selector_->count();
    syncSelector();
    if (selector_->count() != before) {
        showShown();
    } else {
        const int row = passes_->followStep();
        if (row == PassTableModel::kAllRows) {
            showShown();
        } else if (row >= 0) {
            const MeasurementParts parts = passes_->shownParts();
            const auto index = static_cast<std::size_t>(row);
            const std::vector<double> remainders = shownRemainders();
            // The marks of all passes are drawn again just when the ticks differ from those last
            // plotted; otherwise one pass is replaced. plottedBand_ may be used as it stands,
            // because a new series passes through showShown, which renews it.
            if (parts.fitIncluded != plottedIncluded_) {
                // A tick changes another pass's mark.
                plottedIncluded_ = parts.fitIncluded;
                plot_->setPasses(parts.passes,
                                 fitTickedAll(parts.passes, parts.fitIncluded, plottedBand_),
                                 remainders);
            } else {
                // The plot counts passes from 1 and the model's rows from 0: row 2 is pass 3. The
                // list of remainders is empty while they are switched off, and the pass then gets
                // 0.
                plot_->setPass(row + 1, parts.passes[index],
                               fitTicked(parts.passes, parts.fitIncluded, index, plottedBand_),
                               index < remainders.size() ? remainders[index] : 0.0);
            }
            showResults();
            requestReference();
        }
    }
    // The third stage means that the clicks are complete. It lasts until the trace is set or given
    // up, and this method may run several times meanwhile; tracing_ keeps the same clicks from
    // starting a second tracing.
    if (state_.traceClicks == 3 && !tracing_) {
        traceClicked();
    }
    showTraceControls();
}

// Makes the list match the finished measurements plus the current one, which stands last. With two
// finished there are three entries, and the third carries "(trenutno)". The model is told what to
// show just when the list is rebuilt.
void frmResults::syncSelector() {
    const int count = static_cast<int>(state_.finished.size()) + 1;
    const auto entry = [&](int i) {
        // Entries before the last come from state_.finished; the last has no place there, so its
        // picture is read from the state itself.
        const MeasuredPicture& picture =
            i + 1 < count ? state_.finished[static_cast<std::size_t>(i)].picture : state_.picture;
        QString text = QStringLiteral("Mjerenje %1").arg(i + 1);
        if (!picture.fileName.empty()) {
            text += QStringLiteral(": ") + fromUtf8(picture.fileName);
        }
        return i + 1 == count ? text + QStringLiteral(" (trenutno)") : text;
    };
    // With the count unchanged the finished entries are left as they are and just the current
    // one's caption is compared, so the usual step of a walk does not rebuild the list.
    if (selector_->count() == count) {
        // The current measurement's picture may have changed under it.
        const QString last = entry(count - 1);
        if (selector_->itemText(count - 1) != last) {
            selector_->setItemText(count - 1, last);
        }
        return;
    }
    const std::optional<std::size_t> shown = passes_->shownFinished();
    selector_->clear();
    for (int i = 0; i < count; ++i) {
        selector_->addItem(entry(i));
    }
    // An earlier measurement stays in view while its index is still among the finished ones: index
    // 1 is kept with three entries (2 < 3) but not with two (2 < 2). Whoever was watching the
    // current measurement moves on to the new current one.
    const bool keep = shown && *shown + 1 < static_cast<std::size_t>(count);
    selector_->setCurrentIndex(keep ? static_cast<int>(*shown) : count - 1);
    passes_->showMeasurement(keep ? shown : std::nullopt);
}

void frmResults::showChosen(int index) {
    // The last entry is the current measurement, which the model knows as no index at all; no
    // selection counts as that too.
    const bool current = index < 0 || index + 1 >= selector_->count();
    passes_->showMeasurement(current ? std::nullopt
                                     : std::optional<std::size_t>(static_cast<std::size_t>(index)));
    showShown();
}

// One f for each pass, taken from the comparisons the model was last given, so setComparisons must
// come before this. A pass not compared yet counts as 0 and moves up once its comparison arrives.
// Switched off, the list is empty.
std::vector<double> frmResults::shownRemainders() const {
    if (!withRemainders()) {
        return {};
    }
    const std::vector<std::optional<HandComparison>>& known = passes_->comparisons();
    std::vector<double> remainders(known.size(), 0.0);
    for (std::size_t i = 0; i < known.size(); ++i) {
        remainders[i] = known[i] ? known[i]->handRemainder : 0.0;
    }
    return remainders;
}

bool frmResults::withRemainders() const {
    // The tick alone is not enough: the box stays ticked, though disabled, when a measurement
    // without a trace is shown, and its line then goes through N.
    return remainders_->isChecked() && passes_->shownParts().trace.has_value();
}

// Fills the window from the measurement the model shows, in an order that matters: comparisons and
// band first, because the plotted remainders and the marks of the fit are worked out from them.
// Called here, referenceOf may create the entry for a trace met for the first time.
void frmResults::showShown() {
    const MeasurementParts parts = passes_->shownParts();
    if (const Reference* reference = referenceOf(parts)) {
        passes_->setComparisons(reference->validFor(parts.passes));
        plot_->setReference(reference->series.get());
        plottedBand_ = fitBandOf(reference->series.get());
    } else {
        // Without a trace the table and the plot are cleared of the reference of whatever was
        // shown before.
        passes_->setComparisons({});
        plot_->setReference(nullptr);
        plottedBand_.reset();
    }
    passes_->setBand(plottedBand_);
    plottedIncluded_ = parts.fitIncluded;
    plot_->setPasses(parts.passes, fitTickedAll(parts.passes, parts.fitIncluded, plottedBand_),
                     shownRemainders());
    QString note = QStringLiteral("r: duljina ravnala u pikselima");
    if (parts.scale) {
        // The 100 px are pixels of the view, as the rulers are, so they are turned into pixels of
        // the picture before the scale gives them a length on the ground.
        const double metres = groundMetres(*parts.scale, picturePixels(parts.view, 100));
        note += QStringLiteral("; 100 px = %1")
                    .arg(fromUtf8(groundText(*parts.scale, metres, separator())));
    }
    plot_->setRulerNote(note);
    std::string shown = viewStatus(parts.picture, parts.view, parts.scale, separator());
    showText(picture_, parts.picture.fileName.empty()
                           ? QStringLiteral("Slika nije učitana.")
                           : QStringLiteral("%1 · %2").arg(fromUtf8(parts.picture.fileName),
                                                           fromUtf8(shown)));
    showResults();
    // This cannot go round in circles: referenceReady comes back to showShown, but by then the
    // series is marked as asked and the same passes are in askedPasses, so nothing new is
    // requested.
    requestReference();
    showTraceControls();
}

// Writes the texts under the table and gives the plot its line. It reads the parts afresh, so it
// may be called alone after a step that changed one row.
void frmResults::showResults() {
    const MeasurementParts parts = passes_->shownParts();
    const std::string sep = separator();
    showText(twoPass_, QStringLiteral("Dvije posljednje iteracije: ") +
                           fromUtf8(twoPassText(parts.twoPass, parts.ended, sep)));
    // A ruler of 10 px divided by S = 3 is walked as 3 px, and 10 / 3 is 3.33. Whether the gap is
    // worth a note is walkedRatioOffS's decision; a value from it must mean that there are at
    // least two passes, as the last two are indexed below.
    if (const std::optional<double> walked = walkedRatioOffS(parts)) {
        const PassRecord& earlier = parts.passes[parts.passes.size() - 2];
        showText(ratioNote_,
                 QStringLiteral("Ravnala %1 i %2 px stoje u omjeru %3, a ne S = %4: duljine se "
                                "zaokružuju na cijele piksele, pa taj d odstupa. Pravac koristi "
                                "stvarna ravnala.")
                     .arg(earlier.ruler)
                     .arg(parts.passes.back().ruler)
                     .arg(fromUtf8(fixedText(*walked, 2, sep)))
                     .arg(parts.ratioS));
    } else {
        showText(ratioNote_, QString());
    }

    const Reference* reference = referenceOf(parts);
    const std::vector<std::optional<HandComparison>> comparisons =
        reference ? reference->validFor(parts.passes)
                  : std::vector<std::optional<HandComparison>>();
    const bool remainders = withRemainders();
    // The reference holds the address of the local comparisons, so that vector has to outlive the
    // call. They come through validFor, which leaves out a pass changed since it was compared.
    const std::optional<RichardsonFit> fit = recordFit(
        parts,
        RecordReference{reference != nullptr ? reference->series.get() : nullptr, &comparisons},
        remainders);
    const QString through = remainders ? QStringLiteral("N + f") : QStringLiteral("N");
    if (fit) {
        showText(fit_, QStringLiteral("Richardsonov pravac kroz %1: %2")
                           .arg(through, fromUtf8(fitText(*fit, sep))));
    } else {
        showText(fit_, QStringLiteral("Richardsonov pravac: potrebne su barem dvije iteracije "
                                      "s različitim ravnalima i barem jednim segmentom."));
    }
    // Passed on when there is no fit as well, so that the plot hears that the earlier one no
    // longer holds.
    plot_->setFit(fit, through);
    QStringList warnings;
    for (const std::string& warning :
         fitWarnings(parts.passes, parts.fitIncluded,
                     fitBandOf(reference != nullptr ? reference->series.get() : nullptr))) {
        warnings << QStringLiteral("Upozorenje: ") + fromUtf8(warning) + QLatin1Char('.');
    }
    showText(warnings_, warnings.join(QLatin1Char('\n')));
    showText(unitNote_, parts.scale
                            ? QStringLiteral("Mjerilo %1. %2")
                                  .arg(fromUtf8(scaleText(*parts.scale, sep)), fromUtf8(kUnitNote))
                            : QString());
    showReference();
}

// Three cases: no trace hides the text, a trace whose series is still being walked says so, and a
// finished series is described with its starts, its rulers and the sentences from core.
void frmResults::showReference() {
    const MeasurementParts parts = passes_->shownParts();
    const Reference* reference = referenceOf(parts);
    if (reference == nullptr) {
        showText(reference_, QString());
        return;
    }
    if (!reference->series) {
        showText(reference_, QStringLiteral("Referentni hod po tragu: računa se…"));
        return;
    }
    const std::string sep = separator();
    const ReferenceSeries& series = *reference->series;
    const std::vector<double>& rulers = reference->plan.rulers;
    // With no rulers both iterators are the end and must not be read; the test below guards that.
    const auto [smallest, largest] = std::minmax_element(rulers.begin(), rulers.end());
    QString text = QStringLiteral("Referentni hod po tragu, %1 početaka po ravnalu");
    // The number goes in before anything is appended, so a percent sign in the later lines cannot
    // be taken for a place to fill.
    text = text.arg(series.starts);
    if (!rulers.empty()) {
        text +=
            QStringLiteral(" (%1 ravnala, %2–%3 px)")
                .arg(rulers.size())
                .arg(fromUtf8(fixedText(*smallest, 1, sep)), fromUtf8(fixedText(*largest, 1, sep)));
    }
    text += QLatin1Char('.');
    // The trace's own sentences and the reference walk's, as the command line has them too.
    const std::optional<ExampleShape> example =
        reference->example ? reference->example : std::optional<ExampleShape>();
    for (const std::string& line : traceLines(*reference->trace, parts.view, parts.scale, sep)) {
        text += QLatin1Char('\n') + fromUtf8(line);
    }
    for (const std::string& line : referenceLines(series, example, sep)) {
        text += QLatin1Char('\n') + fromUtf8(line);
    }
    showText(reference_, text);
}

// A trace can be made for the current measurement alone; an earlier one is read, not changed. The
// status takes the first case that holds: the click awaited, tracing under way, the last failure,
// then the trace itself.
void frmResults::showTraceControls() {
    const bool current = !passes_->shownFinished().has_value();
    const MeasurementParts parts = passes_->shownParts();
    traceButton_->setEnabled(current);
    remainders_->setEnabled(parts.trace.has_value());
    // The figure draws the walks over the picture the area shows: only the current view.
    saveFigure_->setEnabled(current ||
                            (parts.picture == state_.picture && parts.view == state_.view));
    QString status;
    if (current && state_.traceClicks == 1) {
        status = state_.traceOfEdge ? QStringLiteral("Kliknite rub obale (ili područja) na slici.")
                                    : QStringLiteral("Kliknite početak linije na slici.");
    } else if (current && state_.traceClicks == 2) {
        status = QStringLiteral("Kliknite kraj linije.");
    } else if (current && state_.traceClicks == 3) {
        status = QStringLiteral("Pratim liniju…");
    } else if (current && !traceProblem_.isEmpty()) {
        status = QStringLiteral("Trag nije pronađen: %1.").arg(traceProblem_);
    } else if (const Reference* reference = referenceOf(parts)) {
        // A Reference was found, so parts.trace holds a value and may be read without a further
        // test.
        status =
            QStringLiteral("Trag: %1 linija, %2 točaka, duljina %3 px.")
                .arg(parts.trace->closed ? QStringLiteral("zatvorena") : QStringLiteral("otvorena"))
                .arg(parts.trace->points.size())
                .arg(fromUtf8(fixedText(reference->length, 1, separator())));
    }
    showText(traceStatus_, status);
}

// Looks the trace up by its points, not by address, and returns null for one not met yet. Const
// methods such as tableText get this overload and therefore create nothing.
const frmResults::Reference* frmResults::referenceOf(const MeasurementParts& parts) const {
    if (!parts.trace) {
        return nullptr;
    }
    for (const std::unique_ptr<Reference>& reference : references_) {
        if (*reference->trace == *parts.trace) {
            return reference.get();
        }
    }
    return nullptr;
}

// Finds the entry or makes one, so null means that the measurement has no trace. Making one may
// drop entries of lost traces, so a pointer kept from an earlier call holds just as long as some
// measurement has that trace.
frmResults::Reference* frmResults::referenceOf(const MeasurementParts& parts) {
    if (!parts.trace) {
        return nullptr;
    }
    if (const Reference* known = std::as_const(*this).referenceOf(parts)) {
        // The entries are not const themselves, and this method is not either, so taking the const
        // off changes nothing that was promised.
        return const_cast<Reference*>(known);
    }
    forgetLostTraces();
    auto reference = std::make_unique<Reference>();
    reference->trace = std::make_shared<const TracedLine>(*parts.trace);
    reference->length = lineLength(*parts.trace);
    // An example's own line is walked with the rulers that meet its vertices.
    reference->example = exampleOfPicture(parts.picture);
    // The example's rulers and true dimension apply when the trace is exactly its own line. A
    // trace made by clicks on the same picture may differ in some point; it is then planned like
    // any other, and example is emptied so that no true dimension is set beside it.
    if (reference->example && reference->example->shape.line == *parts.trace) {
        reference->plan = planForShape(reference->example->shape);
    } else {
        reference->example.reset();
        reference->plan = planForTrace(*parts.trace);
    }
    // Held through unique_ptr, an entry keeps its address while the vector grows, so pointers
    // returned earlier still hold.
    references_.push_back(std::move(reference));
    return references_.back().get();
}

void frmResults::forgetLostTraces() {
    // A few traces no measurement holds any more cost nothing; past that they go.
    constexpr std::size_t kKept = 8;
    // The limit starts a clearing and does not cap the list: with nine entries, three of them
    // still held by measurements, three remain, and ten held ones would all stay.
    if (references_.size() < kKept) {
        return;
    }
    const std::vector<MeasurementParts> all = allMeasurements(state_);
    std::erase_if(references_, [&](const std::unique_ptr<Reference>& reference) {
        return std::none_of(all.begin(), all.end(), [&](const MeasurementParts& m) {
            return m.trace && *m.trace == *reference->trace;
        });
    });
}

// Asks the runner for what the shown trace still lacks. The series is asked for once per trace,
// the comparisons whenever the passes differ from those last asked about; with neither due, no job
// is made.
void frmResults::requestReference() {
    const MeasurementParts parts = passes_->shownParts();
    Reference* reference = referenceOf(parts);
    if (reference == nullptr) {
        return;
    }
    // A job without a plan brings comparisons alone; the plan is added below when the series is
    // wanted too.
    ReferenceRunner::Job job{reference->trace, std::nullopt, {}};
    const bool series = !reference->seriesAsked;
    const bool compare = reference->askedPasses != parts.passes;
    if (!series && !compare) {
        return;
    }
    if (series) {
        job.plan = reference->plan;
        reference->seriesAsked = true;
    }
    job.passes = parts.passes;
    // Noted before the request, so that the many redraws during a walk do not queue the same work
    // twice.
    reference->askedPasses = parts.passes;
    runner_.request(std::move(job));
}

void frmResults::referenceReady(const ReferenceRunner::Result& result) {
    Reference* reference = nullptr;
    for (const std::unique_ptr<Reference>& known : references_) {
        // Compared by pointer: the result carries the very trace it was asked with. If that entry
        // was dropped meanwhile nothing matches and the result is let go, and since the result
        // still shares the old trace, no newer one can have its address.
        if (known->trace == result.trace) {
            reference = known.get();
        }
    }
    if (reference == nullptr) {
        return;
    }
    // A job for comparisons alone brings no series, and the one known already must then stay.
    if (result.series) {
        reference->series = result.series;
    }
    // Taken over when there is one comparison for each pass, so that the indexes agree. Passes
    // that have moved on since do no harm: validFor sets the two lists side by side and skips what
    // differs.
    if (result.comparisons.size() == result.passes.size() && !result.passes.empty()) {
        reference->comparedPasses = result.passes;
        reference->comparisons = result.comparisons;
    }
    // A result for a trace not in view is stored without a redraw; it is found when its
    // measurement is chosen.
    if (referenceOf(passes_->shownParts()) == reference) {
        showShown();
    }
}

bool frmResults::working() const {
    // Background work of both kinds: reference walks in the runner, and a line being traced for
    // the clicks.
    return runner_.busy() || tracing_;
}

void frmResults::traceClicked() {
    const bool edge = state_.traceOfEdge;
    const PicturePoint from{static_cast<double>(state_.traceFrom.x),
                            static_cast<double>(state_.traceFrom.y)};
    const PicturePoint to{static_cast<double>(state_.traceTo.x),
                          static_cast<double>(state_.traceTo.y)};
    // Set before the call: should the answer come within it, traceReady has the last word. Set
    // afterwards, the flag would stay up and no later clicks would be traced.
    tracing_ = true;
    // At the picture's own resolution, wherever the line runs (line_tracing.h).
    actions_.traceLine(edge, from, to, [this](const TraceResult& result) { traceReady(result); });
}

// Ends a tracing whatever its outcome. Lowering tracing_ comes before the early return, or a
// tracing given up half way would block the next one.
void frmResults::traceReady(const TraceResult& traced) {
    tracing_ = false;
    // The clicks were given up meanwhile (another picture or view).
    if (state_.traceClicks != 3) {
        return;
    }
    // A copy, since the result arrives as const and its line is to be moved out.
    TraceResult result = traced;
    if (result.line) {
        traceProblem_.clear();
        actions_.setTrace(std::move(result.line));
    } else {
        // The reason is stored before the tool is disarmed, so that a status refreshed by that
        // call already finds it. Disarming is needed for it to show at all, as the stages of the
        // clicks come first there.
        traceProblem_ = fromUtf8(result.reason);
        actions_.disarmTrace();
    }
}

void frmResults::hideEvent(QHideEvent* event) {
    // The trace tool's clicks need this window to say what to click.
    if (state_.traceClicks == 1 || state_.traceClicks == 2) {
        actions_.disarmTrace();
    }
    QWidget::hideEvent(event);
}

// The shown measurement as text, with the reference as far as it is known now; unlike saving,
// copying does not wait for walks still running. The number is the one in the selector: finished
// index 0 is 1, and the current one comes after the last finished.
QString frmResults::tableText() const {
    const MeasurementParts parts = passes_->shownParts();
    const Reference* reference = referenceOf(parts);
    const std::vector<std::optional<HandComparison>> comparisons =
        reference ? reference->validFor(parts.passes)
                  : std::vector<std::optional<HandComparison>>();
    const int number = passes_->shownFinished() ? static_cast<int>(*passes_->shownFinished()) + 1
                                                : static_cast<int>(state_.finished.size()) + 1;
    return fromUtf8(recordTable(
        parts, number, RecordReference{reference ? reference->series.get() : nullptr, &comparisons},
        withRemainders(), separator()));
}

void frmResults::copyRecord() {
    QApplication::clipboard()->setText(tableText());
    const std::optional<std::size_t> shown = passes_->shownFinished();
    // What was copied counts as kept. The current measurement is turned into the form of a
    // finished one first, so both kinds are noted the same way.
    markKept(saved_, shown ? state_.finished[*shown] : asFinished(state_));
}

QString frmResults::suggestedBase() const {
    const QString name = fromUtf8(state_.picture.fileName);
    // Just the last suffix goes: "otok.v2.png" gives "otok.v2". With no picture loaded a fixed
    // word stands in, so the dialog still opens with a name.
    const QString base = QFileInfo(name).completeBaseName();
    return base.isEmpty() ? QStringLiteral("mjerenje") : base;
}

// Returns the chosen name in the system's own bytes, or an empty one when the dialog is cancelled,
// which callers must test before writing. The folder is remembered for the next dialog, and
// chosenFilter is written when a name was chosen, not on cancelling.
QByteArray frmResults::askSaveName(const char* dialogName, const QStringList& filters,
                                   const QString& suggested, QString* chosenFilter) {
    SaveNameDialog dialog(this);
    dialog.setObjectName(QString::fromLatin1(dialogName));
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(QFileInfo(suggested).suffix());
    // Each filter brings its own suffix to a name typed without one.
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        // From "PNG (*.png)" the star is found at 5, the text from 7 on is "png)", and cutting at
        // the bracket leaves "png". A filter without "*." leaves the suffix as it was.
        const qsizetype star = filter.indexOf(QStringLiteral("*."));
        if (star >= 0) {
            dialog.setDefaultSuffix(filter.mid(star + 2).section(QLatin1Char(')'), 0, 0));
        }
    });
    if (!folder_.path.isEmpty()) {
        dialog.setDirectory(folder_.path);
    }
    dialog.selectFile(suggested);
    if (dialog.exec() != QDialog::Accepted || dialog.nativeName().isEmpty()) {
        return QByteArray();
    }
    // The chosen file's folder: a name typed with its path leaves the dialog's own where it was.
    folder_.path = QFileInfo(dialog.selectedFiles().value(0)).absolutePath();
    if (chosenFilter != nullptr) {
        *chosenFilter = dialog.selectedNameFilter();
    }
    return dialog.nativeName();
}

// Returns true once the file is written, and false both when the user cancels and when writing
// fails, so a caller about to close can tell that the measurements are not yet kept.
bool frmResults::saveAllMeasurements() {
    const QByteArray name = askSaveName("dlgSaveRecord", {QStringLiteral("CSV (*.csv)")},
                                        suggestedBase() + QStringLiteral(".csv"));
    if (name.isEmpty()) {
        return false;
    }
    // Every measurement with a trace has its reference in the file: what is not known yet is
    // walked now.
    const std::vector<MeasurementParts> all = allMeasurements(state_);
    std::vector<RecordReference> references;
    // Sized in full beforehand, because references keeps addresses of its elements; growing it
    // inside the loop would leave them pointing at freed memory.
    std::vector<std::vector<std::optional<HandComparison>>> comparisons(all.size());
    bool waited = false;
    for (std::size_t i = 0; i < all.size(); ++i) {
        Reference* reference = referenceOf(all[i]);
        if (reference == nullptr) {
            // An empty reference for a measurement without a trace keeps the two lists in step,
            // entry i of one belonging to entry i of the other.
            references.emplace_back();
            continue;
        }
        // Walked here on the window's own thread when the series is missing or the comparisons
        // belong to other passes, so the window stands still until it is done. A series known
        // already is not walked again: the job then has no plan.
        if (!reference->series || reference->comparedPasses != all[i].passes) {
            if (!waited) {
                QApplication::setOverrideCursor(Qt::WaitCursor);
                // The cursor is set at most once, whatever the number of walks, because each
                // setting needs its own restoring and there is a single one after the loop.
                waited = true;
            }
            const ReferenceRunner::Result done = ReferenceRunner::run(
                {reference->trace,
                 reference->series ? std::nullopt : std::optional<ReferencePlan>(reference->plan),
                 all[i].passes});
            if (done.series) {
                reference->series = done.series;
                reference->seriesAsked = true;
            }
            reference->comparedPasses = done.passes;
            reference->comparisons = done.comparisons;
        }
        comparisons[i] = reference->validFor(all[i].passes);
        // These pointers last through the loop, though later turns may clear out entries: each
        // trace here belongs to a measurement, and just those that no measurement holds are
        // dropped.
        references.push_back({reference->series.get(), &comparisons[i]});
    }
    if (waited) {
        QApplication::restoreOverrideCursor();
    }
    const std::string csv = recordCsv(all, references, withRemainders(), separator());
    if (!writeFile(name, QByteArray::fromStdString(csv))) {
        return false;
    }
    // Reached after a successful write alone; after a failed one the measurements still count as
    // not kept.
    markAllKept(saved_, state_);
    return true;
}

void frmResults::saveFigure() {
    const QByteArray name = askSaveName("dlgSaveFigure", {QStringLiteral("PNG (*.png)")},
                                        suggestedBase() + QStringLiteral("-hod.png"));
    if (name.isEmpty()) {
        return;
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Encoded in memory first, so that a picture that cannot be made is reported before any file
    // is touched.
    if (!walksOverPicture(actions_.pictureUnderWalks(), passes_->shownParts().passes)
             .save(&buffer, "PNG")) {
        warn(QStringLiteral("Sliku nije moguće spremiti:\n%1\nNema dovoljno memorije.")
                 .arg(QFile::decodeName(name)));
        return;
    }
    writeFile(name, png);
}

void frmResults::savePlot() {
    const QString png = QStringLiteral("PNG (*.png)");
    const QString svg = QStringLiteral("SVG (*.svg)");
    QString filter;
    const QByteArray name = askSaveName("dlgSavePlot", {png, svg},
                                        suggestedBase() + QStringLiteral("-graf.png"), &filter);
    if (name.isEmpty()) {
        return;
    }
    // A suffix in the name outweighs the filter: "graf.svg" is written as SVG under the PNG filter
    // and "graf.png" as PNG under the SVG one. The filter decides for a name with neither, and
    // capitals make no difference.
    const bool asSvg =
        name.toLower().endsWith(".svg") || (!name.toLower().endsWith(".png") && filter == svg);
    if (asSvg) {
        writeFile(name, plot_->svgFigure(windowTitle()));
        return;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Drawn at twice the screen's pixel ratio, so that it stays sharp when enlarged: on a screen
    // at 1.5 the figure is made at 3.
    if (!plot_->figure(2.0 * plot_->devicePixelRatioF()).save(&buffer, "PNG")) {
        warn(QStringLiteral("Graf nije moguće spremiti:\n%1\nNema dovoljno memorije.")
                 .arg(QFile::decodeName(name)));
        return;
    }
    writeFile(name, bytes);
}

// Written beside the file and put in its place only once whole, so that a failed write
// leaves any earlier file as it was.
bool frmResults::writeFile(const QByteArray& nativeName, const QByteArray& bytes) {
    QString reason;
    // The user is told of a failure here, so callers need just the returned value and must not
    // warn a second time.
    if (!files::saveFile(nativeName, bytes, reason)) {
        warn(saveFailureText(nativeName, reason));
        return false;
    }
    return true;
}

void frmResults::warn(const QString& text) {
    showWarning(this, text);
}

} // namespace ravnalo

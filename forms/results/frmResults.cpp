/*
 * Shows one measurement at a time, the current or an earlier one, as a table, a plot and result
 * texts. The table model passes_ holds which one is shown, and the other parts ask it through
 * shownParts() and shownFinished(). showShown() refills the whole window, while
 * measurementChanged() touches just what the news names. Comparisons with the trace come from
 * references_, which may finish later and then reports through referenceReady(). They have to
 * reach the model through showComparisons() before the marks and the fit are drawn, since both
 * read them there. What the user asks for beyond display leaves through actions_.
 */
#include "forms/results/frmResults.h"

#include "core/record/lab_record.h"
#include "core/walk/measurement_record.h"
#include "forms/results/example_menu.h"
#include "forms/results/figure_export.h"
#include "forms/results/pass_table_model.h"
#include "forms/results/pass_table_view.h"
#include "forms/results/plot/richardson_plot.h"
#include "forms/results/record_export.h"
#include "forms/results/save_name_dialog.h"
#include "forms/results/trace_tool.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace ravnalo {

namespace {

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* control = new QPushButton(caption, parent);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

} // namespace

// Of the actions called in this window, openVector, saveLab and colourTrace may be empty, as they
// are tested first. includeInFit, openExample and walkedPicture are called untested and must be
// set.
frmResults::frmResults(QWidget* owner, const MeasureState& state, LastFolder& folder,
                       SavedRecords& saved, ResultsActions actions)
    : QWidget(owner, Qt::Window), state_(state), folder_(folder), saved_(saved),
      actions_(std::move(actions)), references_(state) {
    setObjectName(QStringLiteral("frmResults"));
    setWindowTitle(QCoreApplication::translate("frmResults", "Rezultati mjerenja"));
    setWindowIcon(owner->windowIcon());
    // Has to run before resize(), because wantedSize() measures the contents inside scroll_.
    buildControls();
    connect(&references_, &TraceReferences::ready, this, &frmResults::referenceReady);
    resize(wantedSize());
}

frmResults::~frmResults() = default;

void frmResults::buildControls() {
    // Has no parent until scroll_ takes it over with setWidget() at the end; the controls made
    // below are its children and go with it.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("Contents"));

    auto* chooseLabel =
        new QLabel(QCoreApplication::translate("frmResults", "&Mjerenje:"), content);
    selector_ = new QComboBox(content);
    selector_->setObjectName(QStringLiteral("cboMeasurement"));
    selector_->setToolTip(QCoreApplication::translate(
        "frmResults", "Sva mjerenja od pokretanja programa; trenutno je "
                      "posljednje, a ranija se samo čitaju."));
    selector_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    selector_->setMinimumContentsLength(16);
    chooseLabel->setBuddy(selector_);
    // activated comes from the user's choice alone. When syncSelector() clears, refills and sets
    // the box in code, showChosen() is not called.
    connect(selector_, &QComboBox::activated, this, &frmResults::showChosen);
    labels_ = std::make_unique<RecordLabels>(content);

    passes_ = new PassTableModel(state_, this);
    // A tick in the table is passed on and not stored here; the marks follow when
    // measurementChanged() is told which ticks moved.
    connect(passes_, &PassTableModel::fitChoiceChanged, this,
            [this](std::size_t index, bool included) { actions_.includeInFit(index, included); });
    table_ = new PassTableView(passes_, content);
    table_->setObjectName(QStringLiteral("tblPasses"));
    table_->setAccessibleName(QCoreApplication::translate("frmResults", "Tablica prolaza"));
    table_->setMinimumHeight(110);
    QPushButton* columns =
        button(content, "cmdColumns", QCoreApplication::translate("frmResults", "Stup&ci"));
    columns->setToolTip(
        QCoreApplication::translate("frmResults", "Koje stupce tablica prikazuje (i desni klik na "
                                                  "zaglavlje). Kopiraj i CSV uvijek imaju sve."));
    // A push button does not take ownership of its menu, so this one still belongs to whoever the
    // table made it for.
    columns->setMenu(table_->columnMenu());

    remainders_ =
        new QCheckBox(QCoreApplication::translate("frmResults", "Pravac kroz N + &f"), content);
    remainders_->setObjectName(QStringLiteral("chkRemainder"));
    remainders_->setToolTip(QCoreApplication::translate(
        "frmResults",
        "Uz trag: svakom prolazu pribroji ostatak f, udaljenost njegove zadnje točke do kraja "
        "linije podijeljenu s r, pa pravac ide kroz N + f umjesto kroz N."));
    // The choice moves the marks, the line and the fit's text, so the whole display is filled
    // anew.
    connect(remainders_, &QCheckBox::toggled, this, [this] { showShown(); });

    trace_ = new TraceTool(content, state_, actions_);
    QPushButton* examples = exampleButton(
        content, [this](std::string_view id) { actions_.openExample(id); },
        [this](const QString& path) {
            // Tested here because the menu sees a callback that is set in any case, even when the
            // action behind it is empty.
            if (actions_.openVector) {
                actions_.openVector(path);
            }
        });
    saveTrace_ =
        button(content, "cmdSaveTrace", QCoreApplication::translate("frmResults", "Spremi tr&ag…"));
    saveTrace_->setToolTip(QCoreApplication::translate(
        "frmResults",
        "Sprema trag kao GeoJSON za GIS: u pikselima slike, a s mjerilom u metrima (x prema "
        "istoku, y prema sjeveru)."));
    // The parts are fetched at the click, so the trace saved is that of the measurement shown at
    // that moment.
    connect(saveTrace_, &QPushButton::clicked, this, [this] {
        saveTraceGeoJson(this, folder_, suggestedBase(state_.picture), passes_->shownParts());
    });

    plot_ = new RichardsonPlot(content);
    plot_->setObjectName(QStringLiteral("Plot"));
    plot_->setAccessibleName(QCoreApplication::translate("frmResults", "Richardsonov graf"));
    plot_->setAccessibleDescription(QCoreApplication::translate(
        "frmResults", "ln N prema ln r za svaki prolaz, s pravcem čiji je nagib -D; brojevi su "
                      "u tablici i u tekstu ispod nje."));

    QPushButton* copy =
        button(content, "cmdCopy", QCoreApplication::translate("frmResults", "&Kopiraj"));
    copy->setToolTip(QCoreApplication::translate(
        "frmResults", "Kopira prikazano mjerenje (sliku, tablicu, rezultate i "
                      "referentni hod) za tablični kalkulator."));
    QPushButton* save =
        button(content, "cmdSave", QCoreApplication::translate("frmResults", "&Spremi CSV…"));
    save->setToolTip(QCoreApplication::translate(
        "frmResults", "Sprema sva mjerenja od pokretanja programa, ranija i trenutno, u jednu "
                      "CSV datoteku za tablični kalkulator: svako sa slikom, prikazom, "
                      "mjerilom, tablicom, rezultatima i svim točkama. Vježbu za ponovno "
                      "otvaranje sprema Ctrl+S."));
    saveFigure_ = button(content, "cmdSaveFigure",
                         QCoreApplication::translate("frmResults", "Spremi s&liku…"));
    saveFigure_->setToolTip(QCoreApplication::translate(
        "frmResults", "Sprema dio slike kojim hod prolazi, u pikselima same slike, s "
                      "hodom svakog prolaza u svojoj boji, a ispod njega legendu i "
                      "mjernu crtu (u km ili m kad slika ima mjerilo)."));
    QPushButton* savePlot =
        button(content, "cmdSavePlot", QCoreApplication::translate("frmResults", "Spremi &graf…"));
    savePlot->setToolTip(
        QCoreApplication::translate("frmResults", "Sprema Richardsonov graf kao PNG ili SVG."));
    QPushButton* close =
        button(content, "cmdClose", QCoreApplication::translate("frmResults", "&Zatvori"));
    // Copies the measurement shown, with the same remainder choice as the display, whereas the CSV
    // button beside it takes in the whole session.
    connect(copy, &QPushButton::clicked, this, [this] {
        copyRecord(state_, passes_->shownFinished(), references_, withRemainders(), saved_);
    });
    connect(save, &QPushButton::clicked, this, &frmResults::saveAllMeasurements);
    connect(saveFigure_, &QPushButton::clicked, this, [this] {
        const MeasurementParts parts = passes_->shownParts();
        // The inner lambda holds `parts` by reference. That works because saveWalkFigure calls it
        // before returning, while `parts` still exists; it must not be kept for later.
        saveWalkFigure(
            this, folder_, suggestedBase(parts.picture),
            [this, &parts] { return actions_.walkedPicture(parts); }, parts);
    });
    connect(savePlot, &QPushButton::clicked, this, [this] {
        savePlotFigure(this, folder_, suggestedBase(state_.picture), *plot_, windowTitle());
    });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Ctrl+S saves the exercise as in the main window, not the CSV, which has its own button.
    connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this, [this] {
        if (actions_.saveLab) {
            actions_.saveLab();
        }
    });
    // A plain QWidget, unlike a QDialog, does not close on Escape by itself.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &QWidget::close);

    auto* choose = new QHBoxLayout;
    choose->addWidget(chooseLabel);
    choose->addWidget(selector_, 1);

    // Under the table, the controls a walk's steps never move: what a tick changes is written
    // below them.
    auto* fitRow = new QHBoxLayout;
    fitRow->addWidget(remainders_);
    fitRow->addStretch();
    fitRow->addWidget(columns);
    auto* traceRow = new QHBoxLayout;
    traceRow->addWidget(trace_->button());
    traceRow->addWidget(trace_->shownBox());
    traceRow->addWidget(saveTrace_);
    traceRow->addStretch();
    traceRow->addWidget(examples);

    auto* lower = new QWidget(content);
    lower->setObjectName(QStringLiteral("Results"));
    auto* results = new QVBoxLayout(lower);
    results->setContentsMargins(0, 0, 0, 0);
    results->addLayout(fitRow);
    results->addLayout(traceRow);
    results->addWidget(trace_->statusLabel());
    // The order of this list is the order of the texts on screen, from the two-pass result down to
    // the reference walk.
    for (QLabel* label : {labels_->twoPass, labels_->ratioNote, labels_->fit, labels_->warnings,
                          labels_->unitNote, labels_->reference}) {
        results->addWidget(label);
    }
    results->addWidget(plot_, 1);

    // The table and what lies under it share the height; the user may move the line between.
    split_ = new QSplitter(Qt::Vertical, content);
    split_->setObjectName(QStringLiteral("Split"));
    split_->setChildrenCollapsible(false);
    split_->addWidget(table_);
    split_->addWidget(lower);
    // The filter reads scroll_, which is created further down, so it must exist by the time the
    // split gets its first Resize.
    split_->installEventFilter(this);
    // The table opens with room for five passes; the rest goes to the results and the plot.
    constexpr int kRowsShown = 5;
    // With a header of 24 pixels, rows of 30, a scroll bar of 14 and a frame of 1 this is 24 + 150
    // + 14 + 2 = 190. The scroll bar is counted in so that it does not cover the fifth row when it
    // appears.
    const int tableHeight = table_->horizontalHeader()->sizeHint().height() +
                            kRowsShown * table_->verticalHeader()->defaultSectionSize() +
                            table_->horizontalScrollBar()->sizeHint().height() +
                            2 * table_->frameWidth();
    split_->setSizes({tableHeight, lower->sizeHint().height()});

    // Two rows, so that a window beside the main one on a small screen shows them all.
    auto* buttons = new QGridLayout;
    buttons->addWidget(copy, 0, 0);
    buttons->addWidget(save, 0, 1);
    buttons->addWidget(close, 0, 3);
    buttons->addWidget(saveFigure_, 1, 0);
    buttons->addWidget(savePlot, 1, 1);
    // Column 2 stays empty and takes the spare width, which pushes the close button to the right
    // edge.
    buttons->setColumnStretch(2, 1);

    auto* layout = new QVBoxLayout(content);
    layout->addLayout(choose);
    layout->addWidget(labels_->picture);
    layout->addWidget(split_, 1);
    layout->addLayout(buttons);

    // On a screen with less room than the contents want, they scroll inside the window.
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("Scroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    // The contents fill the viewport while they fit and scroll once their minimum size is larger
    // than it.
    scroll_->setWidgetResizable(true);
    scroll_->setWidget(content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll_);
}

// An event filter runs before the splitter's own handling, so the stretch factors set here already
// apply to the resize being delivered. The event is passed on and not consumed.
bool frmResults::eventFilter(QObject* watched, QEvent* event) {
    if (watched == split_ && event->type() == QEvent::Resize) {
        // Before the split shares out its new height: a window made taller or lower gives the
        // table its part of the change, while contents that grew inside (a warning more, as
        // a tick adds) take their room below the table, which stays where it is.
        const int viewport = scroll_->viewport()->height();
        // The viewport's height tells the two cases apart: it changes with the window, but stays
        // the same when a text below the table grows. A factor of 0 then holds the table's height
        // and the lower part takes the difference.
        const bool window = viewport != splitFor_;
        splitFor_ = viewport;
        split_->setStretchFactor(0, window ? 2 : 0);
        split_->setStretchFactor(1, window ? 3 : 1);
    }
    return QWidget::eventFilter(watched, event);
}

QSize frmResults::wantedSize() const {
    // As wide as the contents like, and as high as the screen lets it: its texts wrap, and
    // the table and the plot take what height there is.
    const QSize contents = scroll_->widget()->sizeHint();
    // A width hint of 500 is raised to 640, and one of 1200 is cut to 900.
    return QSize(std::clamp(contents.width(), 640, 900), 1400);
}

QSize frmResults::smallestSize() const {
    // As wide as the contents' widest row, so that the window scrolls only up and down where
    // the screen has that much room; any height, since it scrolls.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // The vertical scroll bar stands beside the contents, so its width is added: contents of 560
    // and a bar of 14 give 576.
    return {scroll_->widget()->minimumSizeHint().width() + bar + 2, 260};
}

// The selector comes first because syncSelector() may move the model to another measurement, and
// showShown() reads which one from the model.
void frmResults::showMeasurement() {
    syncSelector();
    passes_->showAll();
    showShown();
}

// Goes from the widest change to the narrowest: a different number of measurements, then
// everything, then the named passes and ticks. The first two refill the window and return. The
// last updates single marks, and applies only while the current measurement is shown.
void frmResults::measurementChanged(const RecordChange& change) {
    const int before = selector_->count();
    syncSelector();
    if (selector_->count() != before) {
        // Another measurement: the selector has shown it anew.
        showShown();
        return;
    }
    if (change.everything) {
        passes_->follow(change);
        showShown();
        return;
    }
    if (passes_->shownFinished()) {
        // The earlier measurement shown stays as it was; the trace tool works on the current.
        showTraceControls();
        return;
    }
    // Counted before follow() brings the model up to date, because the old number of rows is
    // needed to find marks whose pass is gone.
    const std::size_t rowsBefore = static_cast<std::size_t>(passes_->rowCount());
    passes_->follow(change);
    const std::vector<PassRecord>& passes = state_.passes;
    const std::vector<double> remainders = shownRemainders();
    const FitBand band = shownBand();
    // The marks of the passes the news names, each as it now stands: moved, new or gone.
    const auto mark = [&](std::size_t k) {
        const PassRecord gone{0, {}};
        plot_->setPass(static_cast<int>(k) + 1, k < passes.size() ? passes[k] : gone,
                       fitTicked(passes, state_.fitIncluded, k, band),
                       k < remainders.size() ? remainders[k] : 0.0);
    };
    if (change.passesFrom != RecordChange::kNone) {
        // Runs to the longer of the old and new lists. If the fifth of five passes was undone,
        // passesFrom is 4 and the loop still visits k = 4, where the mark is removed.
        for (std::size_t k = change.passesFrom; k < std::max(rowsBefore, passes.size()); ++k) {
            mark(k);
        }
    }
    if (change.ticksFrom != RecordChange::kNone) {
        // ticksTo is included in the range, unlike the size that ends the loop above; the second
        // test keeps the index inside the list.
        for (std::size_t k = change.ticksFrom; k <= change.ticksTo && k < passes.size(); ++k) {
            mark(k);
        }
    }
    const MeasurementParts parts = partsOf(state_);
    if (change.passesFrom != RecordChange::kNone && parts.trace) {
        // A pass walked since its comparison was made has none until the runner says.
        showComparisons();
        // The answer arrives through referenceReady(). Until then the new pass stands in the table
        // without a comparison.
        references_.request(parts);
    }
    // Comes after showComparisons(), since the fit reads the comparisons and the band set there.
    if (change.fitChanged()) {
        showFit();
    }
    // End and its undo change the two-pass d alone.
    labels_->showTwoPass(parts);
    showTraceControls();
}

void frmResults::syncSelector() {
    // The finished measurements come first and the current one last: two finished give three
    // entries, with the current at index 2.
    const int count = static_cast<int>(state_.finished.size()) + 1;
    const auto entry = [&](int i) {
        const MeasuredPicture& picture =
            i + 1 < count ? state_.finished[static_cast<std::size_t>(i)].picture : state_.picture;
        QString text = QCoreApplication::translate("frmResults", "Mjerenje %1").arg(i + 1);
        if (!picture.fileName.empty()) {
            text += QStringLiteral(": ") + QString::fromStdString(picture.fileName);
        }
        return i + 1 == count ? text + QCoreApplication::translate("frmResults", " (trenutno)")
                              : text;
    };
    // With the same number of entries the selection is left alone, so an earlier measurement being
    // read stays on screen.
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
    // An earlier measurement stays chosen while it is still among the finished ones. Shown index 1
    // with three entries is kept, as 2 < 3; with two entries index 1 would be the current one, so
    // the window goes over to that.
    const bool keep = shown && *shown + 1 < static_cast<std::size_t>(count);
    selector_->setCurrentIndex(keep ? static_cast<int>(*shown) : count - 1);
    // The model has to be told here, because setting the box's index in code does not emit
    // activated.
    passes_->showMeasurement(keep ? shown : std::nullopt);
}

void frmResults::showChosen(int index) {
    // The last entry is the current measurement, which the model knows as nullopt rather than by
    // an index. No selection counts as the current one too.
    const bool current = index < 0 || index + 1 >= selector_->count();
    passes_->showMeasurement(current ? std::nullopt
                                     : std::optional<std::size_t>(static_cast<std::size_t>(index)));
    showShown();
}

std::vector<double> frmResults::shownRemainders() const {
    if (!withRemainders()) {
        // An empty list means that the marks stand at plain N.
        return {};
    }
    const std::vector<std::optional<HandComparison>>& known = passes_->comparisons();
    // One entry per comparison, in the order of the passes. An unknown one stays 0, so that the
    // later remainders keep their places.
    std::vector<double> remainders(known.size(), 0.0);
    for (std::size_t i = 0; i < known.size(); ++i) {
        remainders[i] = known[i] ? known[i]->handRemainder : 0.0;
    }
    return remainders;
}

bool frmResults::withRemainders() const {
    // Both tests are needed: disabling the box for a measurement without a trace does not clear
    // its tick, which counts again once a measurement with a trace is shown.
    return remainders_->isChecked() && passes_->shownParts().trace.has_value();
}

// Hands what is known of the reference to the table, the plot and the fit's band. It runs before
// shownRemainders() and showFit(), which take the comparisons from the model. With no reference
// yet it clears them, so that nothing from the measurement shown before remains.
void frmResults::showComparisons() {
    const MeasurementParts parts = passes_->shownParts();
    const TraceReferences::Reference* reference = references_.find(parts);
    // validFor() is asked with the passes as they stand now, because the reference may have been
    // compared with an earlier state of them.
    passes_->setComparisons(reference ? reference->validFor(parts.passes)
                                      : std::vector<std::optional<HandComparison>>());
    plot_->setReference(reference ? reference->series.get() : nullptr);
    passes_->setBand(fitBandOf(reference ? reference->series.get() : nullptr));
    // The picture shows the current measurement's trace only.
    if (reference && reference->series && reference->trace && actions_.colourTrace &&
        !passes_->shownFinished().has_value()) {
        actions_.colourTrace(*reference->trace, reference->series->local);
    }
}

FitBand frmResults::shownBand() const {
    const TraceReferences::Reference* reference = references_.find(passes_->shownParts());
    // Before a reference series exists the band comes from a null series; referenceReady() asks
    // again once there is one.
    return fitBandOf(reference ? reference->series.get() : nullptr);
}

// Refills the window from the measurement the model shows. The order matters: the reference is
// looked up, its comparisons reach the model, and then the marks, the fit and the texts are drawn
// from them. The request comes after, for what is not worked out yet.
void frmResults::showShown() {
    const MeasurementParts parts = passes_->shownParts();
    // Known on first asking, so that the trace's length is there to show.
    references_.of(parts);
    showComparisons();
    plot_->setPasses(parts.passes, fitTickedAll(parts.passes, parts.fitIncluded, shownBand()),
                     shownRemainders());
    plot_->setRulerNote(rulerNote(parts));
    labels_->showPicture(parts);
    labels_->showTwoPass(parts);
    showFit();
    labels_->showReference(references_.find(parts), parts, !passes_->shownFinished().has_value());
    references_.request(parts);
    showTraceControls();
}

void frmResults::showFit() {
    const MeasurementParts parts = passes_->shownParts();
    const bool remainders = withRemainders();
    const TraceReferences::Reference* reference = references_.find(parts);
    // The remainder choice goes into the fit, and the resulting fit goes to both the text and the
    // plot, so the D that is written and the line that is drawn come from one calculation. It may
    // be empty, and both receive it as such.
    const std::optional<RichardsonFit> fit = recordFit(
        parts,
        RecordReference{reference ? reference->series.get() : nullptr, &passes_->comparisons()},
        remainders);
    const QString through = remainders ? QStringLiteral("N + f") : QStringLiteral("N");
    labels_->showFit(parts, fit, through, shownBand());
    plot_->setFit(fit, through);
}

void frmResults::referenceReady(const TraceReferences::Reference* reference) {
    const MeasurementParts parts = passes_->shownParts();
    // The user may have chosen another measurement while this one was being worked out. Its result
    // is not drawn then; showShown() finds it when that measurement is shown again.
    if (references_.find(parts) != reference) {
        return;
    }
    // From here the steps of showShown() that depend on the reference are repeated in the same
    // order, without asking for the reference again.
    showComparisons();
    // The band is known now: the passes outside it leave the fit by default; with the
    // remainders each mark stands at N + f.
    plot_->setPasses(parts.passes, fitTickedAll(parts.passes, parts.fitIncluded, shownBand()),
                     shownRemainders());
    showFit();
    labels_->showReference(reference, parts, !passes_->shownFinished().has_value());
    showTraceControls();
}

// The remainder box and the trace's save button go by the trace of the measurement shown, so they
// also work for an earlier one. The trace tool is told separately whether that is the current
// measurement, and gets no length while no reference is known.
void frmResults::showTraceControls() {
    const bool current = !passes_->shownFinished().has_value();
    const MeasurementParts parts = passes_->shownParts();
    remainders_->setEnabled(parts.trace.has_value());
    saveTrace_->setEnabled(parts.trace.has_value());
    const TraceReferences::Reference* reference = references_.find(parts);
    trace_->follow(current, parts,
                   reference ? std::optional<double>(reference->length) : std::nullopt);
}

bool frmResults::working() const {
    // Two separate jobs can be under way, the reference walks and the trace tool's own work; one
    // of them is enough.
    return references_.busy() || trace_->working();
}

void frmResults::hideEvent(QHideEvent* event) {
    // Closing a window hides it, so the close button and Escape come through here as well, and the
    // trace tool hears of it in each case.
    trace_->windowHidden();
    QWidget::hideEvent(event);
}

QString frmResults::tableText() const {
    // Takes the same measurement and remainder choice as the copy button, so the text agrees with
    // what that button copies.
    return recordText(state_, passes_->shownFinished(), references_, withRemainders());
}

bool frmResults::saveAllMeasurements() {
    // The member hides the free function of the same name, so the namespace has to be written out;
    // without it the compiler would find this method and reject the arguments.
    return ravnalo::saveAllMeasurements(this, state_, references_, withRemainders(), folder_,
                                        saved_);
}

} // namespace ravnalo

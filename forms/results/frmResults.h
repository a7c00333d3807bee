#pragma once
// The results window: the record of every measurement since the program started, the current
// one live while it is walked and the earlier ones to look back at. It only builds and wires
// its parts: the pass table (pass_table_model, pass_table_view), the texts of the record
// (record_labels), the Richardson plot, the trace tool, the reference walks along the traces
// (trace_references), the examples (example_menu), the copy and the CSV (record_export) and
// the figures (figure_export). Each step of the core hands it the news of what it changed.

#include "core/record/record_change.h"
#include "core/record/saved_records.h"
#include "core/walk/Module1.h"
#include "forms/last_folder.h"
#include "forms/results/record_labels.h"
#include "forms/results/results_actions.h"
#include "forms/results/trace_references.h"

#include <QWidget>

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QPushButton;
class QScrollArea;
class QSplitter;

namespace ravnalo {

class PassTableModel;
class PassTableView;
class RichardsonPlot;
class TraceTool;

class frmResults : public QWidget {
    Q_OBJECT

public:
    // state is the owner's record of the measurements, folder where the dialogs start and
    // saved which measurements have been kept; all of them outlive this window.
    frmResults(QWidget* owner, const MeasureState& state, LastFolder& folder, SavedRecords& saved,
               ResultsActions actions);
    ~frmResults() override;

    // Shows the measurement as it stands now, all of it.
    void showMeasurement();
    // Shows what one step of the core changed, as its news says.
    void measurementChanged(const RecordChange& change);

    // The measurement shown as "Kopiraj" puts it on the clipboard.
    QString tableText() const;
    // "Spremi…": every measurement into one CSV file the user names. False when nothing
    // was saved (the dialog cancelled, or the save failed and said why).
    bool saveAllMeasurements();

    // Whether the reference walk or a trace is still being worked out off the window's
    // thread.
    bool working() const;

    // The size the window's contents ask for, and the least it can be before it scrolls.
    QSize wantedSize() const;
    QSize smallestSize() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildControls();

    // The selector's entries for the measurements there are, the shown one kept.
    void syncSelector();
    void showChosen(int index);
    // Everything of the measurement shown, from its record.
    void showShown();
    // The fit, its warnings and the plot's line, as the passes and ticks now stand.
    void showFit();
    // The comparisons with the reference walk, where they changed, in the table and plot.
    void showComparisons();
    void referenceReady(const TraceReferences::Reference* reference);
    // The band of rulers the shown measurement's fit keeps to by default, once known.
    FitBand shownBand() const;
    void showTraceControls();
    std::vector<double> shownRemainders() const;
    bool withRemainders() const;

    const MeasureState& state_;
    LastFolder& folder_;
    SavedRecords& saved_;
    ResultsActions actions_;
    TraceReferences references_;
    PassTableModel* passes_ = nullptr;
    PassTableView* table_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QSplitter* split_ = nullptr;
    QComboBox* selector_ = nullptr;
    std::unique_ptr<RecordLabels> labels_;
    QCheckBox* remainders_ = nullptr;
    TraceTool* trace_ = nullptr;
    QPushButton* saveFigure_ = nullptr;
    QPushButton* saveTrace_ = nullptr;
    RichardsonPlot* plot_ = nullptr;
    // The scroll area's height the table's share was last given for.
    int splitFor_ = -1;
};

} // namespace ravnalo

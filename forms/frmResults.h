#pragma once
// The results window: the record of every measurement since the program started, the current
// one live while it is walked and the earlier ones to look back at; its pass table, the
// two-pass d, the Richardson fit with its choices and warnings, and the plot; the reference
// trace, walked off the window's thread beside the hand passes; the examples of known
// dimension; and the record to copy or save.

#include "core/geometry/line_trace.h"
#include "core/record/pass_rows.h"
#include "core/record/reference_report.h"
#include "core/record/saved_records.h"
#include "core/walk/Module1.h"
#include "forms/last_folder.h"
#include "forms/reference_runner.h"

#include <QFutureWatcher>
#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QTableView;

namespace ravnalo {

class PassTableModel;
class RichardsonPlot;

// What the results window asks of the main window, which owns the record: each is one core
// operation (or, for the picture, a read of the picture area).
struct ResultsActions {
    // The picture the walks are drawn over in the saved figure, without marks.
    std::function<QImage()> pictureUnderWalks;
    std::function<void(std::size_t pass, bool included)> includeInFit;
    // "Trag linije": the next click (edge) or two clicks (drawn line) choose the line.
    std::function<void(bool ofEdge)> armTrace;
    std::function<void()> disarmTrace;
    std::function<void(std::optional<TracedLine>)> setTrace;
    std::function<void(bool shown)> showTrace;
    // "Primjeri": the example picture of that id opened as a picture is.
    std::function<void(std::string_view id)> openExample;
    // Traces the line under the trace tool's clicks (in the area's pixels) off the window's
    // thread; done hears the trace or why there is none.
    std::function<void(bool ofEdge, PicturePoint from, PicturePoint to,
                       std::function<void(const TraceResult&)> done)>
        traceLine;
};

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
    // Shows what one step of the core changed since the measurement was last shown.
    void measurementChanged();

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
    void hideEvent(QHideEvent* event) override;

private:
    struct Reference;

    void buildControls();
    void copyRecord();
    void saveFigure();
    void savePlot();
    // Asks for a file to write into, in Qt's own dialog with its overwrite question, starting
    // in the last folder with `suggested` as its name; the file system's bytes of its name,
    // or nothing.
    QByteArray askSaveName(const char* dialogName, const QStringList& filters,
                           const QString& suggested, QString* chosenFilter = nullptr);
    bool writeFile(const QByteArray& nativeName, const QByteArray& bytes);
    void warn(const QString& text);

    // The selector's entries for the measurements there are, the shown one kept.
    void syncSelector();
    void showChosen(int index);
    // The plot, the results and the reference of the measurement shown, from its record.
    void showShown();
    void showResults();
    void showReference();
    void showTraceControls();
    // Asks the runner for what the shown measurement's trace still lacks.
    void requestReference();
    void referenceReady(const ReferenceRunner::Result& result);
    // The trace tool's clicks are in: the line is traced from the picture area's pixels.
    void traceClicked();
    void traceReady(const TraceResult& result);
    // What is known of the reference of a measurement with a trace, none without.
    const Reference* referenceOf(const MeasurementParts& measurement) const;
    Reference* referenceOf(const MeasurementParts& measurement);
    void forgetLostTraces();
    std::vector<double> shownRemainders() const;
    bool withRemainders() const;
    // The base of the names the save dialogs suggest: the picture's, or "mjerenje".
    QString suggestedBase() const;

    const MeasureState& state_;
    LastFolder& folder_;
    SavedRecords& saved_;
    ResultsActions actions_;
    PassTableModel* passes_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QComboBox* selector_ = nullptr;
    QLabel* picture_ = nullptr;
    QTableView* table_ = nullptr;
    QLabel* twoPass_ = nullptr;
    QLabel* ratioNote_ = nullptr;
    QLabel* fit_ = nullptr;
    QLabel* warnings_ = nullptr;
    QLabel* unitNote_ = nullptr;
    QLabel* reference_ = nullptr;
    QPushButton* traceButton_ = nullptr;
    QCheckBox* showTrace_ = nullptr;
    QCheckBox* remainders_ = nullptr;
    QLabel* traceStatus_ = nullptr;
    QPushButton* saveFigure_ = nullptr;
    RichardsonPlot* plot_ = nullptr;

    // The series walked for each trace there has been, and the comparisons of the passes
    // last compared on it.
    std::vector<std::unique_ptr<Reference>> references_;
    ReferenceRunner runner_;
    // From the clicks until the trace's result has been taken in.
    bool tracing_ = false;
    // The fit's ticks the plot was last given whole.
    FitTicks plottedIncluded_;
    FitBand plottedBand_;
    // Why the last trace failed, until the tool is armed again.
    QString traceProblem_;
};

} // namespace ravnalo

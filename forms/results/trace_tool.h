#pragma once
// TraceTool, the trace tool of the results window: "Trag linije" with its menu (the edge of
// an area, a drawn line, the trace taken away), "Prikaži trag", and the line under them that
// says what to click next, that the line is being traced, why a trace failed or what the
// trace is. Once the clicks are in, the main window traces the line at the picture's own
// resolution off the window's thread (line_tracing.h), and the trace goes to the core.

#include "core/geometry/line_trace.h"
#include "core/record/pass_rows.h"
#include "core/walk/Module1.h"
#include "forms/results/results_actions.h"

#include <QObject>
#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;

namespace ravnalo {

class TraceTool : public QObject {
    Q_OBJECT

public:
    // state is the owner's record and actions its core operations; both outlive the tool.
    TraceTool(QWidget* parent, const MeasureState& state, const ResultsActions& actions);
    ~TraceTool() override;

    QPushButton* button() const { return button_; }
    QCheckBox* shownBox() const { return shown_; }
    QLabel* statusLabel() const { return status_; }

    // After every step: traces the clicks once they are in, and says where the tool stands
    // for the measurement shown (current or not) and its trace's length, when known.
    void follow(bool current, const MeasurementParts& shown, std::optional<double> traceLength);
    // The tool's clicks need the results window to say what to click: given up when it goes.
    void windowHidden();
    bool working() const { return tracing_; }

private:
    void trace();
    void traced(const TraceResult& result);

    const MeasureState& state_;
    const ResultsActions& actions_;
    QPushButton* button_;
    QCheckBox* shown_;
    QLabel* status_;
    // From the clicks until the trace's result has been taken in.
    bool tracing_ = false;
    // Why the last trace failed, until the tool is armed again.
    QString problem_;
};

} // namespace ravnalo

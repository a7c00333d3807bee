/*
 * Lets the user trace a line on the picture and reports how that goes. The button's menu arms the
 * clicks through the actions, and follow() reads the click count from the shared state: at 1 and 2
 * it prompts for the next click, at 3 it starts the trace. The answer comes back to traced(),
 * which hands the line to setTrace or keeps the reason for follow() to show. The tool changes the
 * state only by way of the actions.
 */
#include "forms/results/trace_tool.h"

#include "core/record/reference_text.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>

namespace ravnalo {

TraceTool::TraceTool(QWidget* parent, const MeasureState& state, const ResultsActions& actions)
    : QObject(parent), state_(state), actions_(actions),
      button_(new QPushButton(QCoreApplication::translate("trace_tool", "&Trag linije"), parent)),
      shown_(new QCheckBox(QCoreApplication::translate("trace_tool", "Prikaži t&rag"), parent)),
      status_(new QLabel(parent)) {
    button_->setObjectName(QStringLiteral("cmdTrace"));
    button_->setToolTip(QCoreApplication::translate(
        "trace_tool",
        "Program prati liniju na slici (rub područja ili nacrtanu liniju) i sam hoda po njoj "
        "ravnalima, pa se taj referentni hod vidi uz vaše prolaze."));
    auto* menu = new QMenu(button_);
    menu->setObjectName(QStringLiteral("mnuTrace"));
    QAction* edge = menu->addAction(
        QCoreApplication::translate("trace_tool", "Rub područja (jedan klik na rub)"));
    edge->setObjectName(QStringLiteral("actTraceEdge"));
    QAction* line = menu->addAction(
        QCoreApplication::translate("trace_tool", "Nacrtana linija (klik na početak i kraj)"));
    line->setObjectName(QStringLiteral("actTraceLine"));
    QAction* remove = menu->addAction(QCoreApplication::translate("trace_tool", "Ukloni trag"));
    remove->setObjectName(QStringLiteral("actTraceRemove"));
    button_->setMenu(menu);
    const auto arm = [this](bool ofEdge) {
        // The reason for an earlier failure goes as a new attempt begins, so it cannot reappear if
        // this one is given up.
        problem_.clear();
        actions_.armTrace(ofEdge);
    };
    connect(edge, &QAction::triggered, this, [arm] { arm(true); });
    connect(line, &QAction::triggered, this, [arm] { arm(false); });
    connect(remove, &QAction::triggered, this, [this] {
        problem_.clear();
        actions_.setTrace(std::nullopt);
    });

    shown_->setObjectName(QStringLiteral("chkShowTrace"));
    // Set before toggled is connected, so building the tool does not call showTrace.
    shown_->setChecked(true);
    shown_->setToolTip(QCoreApplication::translate(
        "trace_tool", "Trag se crta preko slike, nikad u njezine piksele."));
    connect(shown_, &QCheckBox::toggled, this, [this](bool on) { actions_.showTrace(on); });

    status_->setObjectName(QStringLiteral("lblTrace"));
    status_->setTextFormat(Qt::PlainText);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    status_->setWordWrap(true);
    status_->hide();
}

TraceTool::~TraceTool() = default;

void TraceTool::follow(bool current, const MeasurementParts& parts,
                       std::optional<double> traceLength) {
    // The count stays at 3 while the line is being traced, so a further follow() would start a
    // second trace but for tracing_. The start does not depend on which measurement is shown;
    // current governs only the button and the messages.
    if (state_.traceClicks == 3 && !tracing_) {
        trace();
    }
    button_->setEnabled(current);
    QString status;
    // The first case that fits wins: clicks under way, then the last failure, then the summary of
    // a trace. For a measurement that is not current only the summary can show. With none of them
    // the status stays empty and the label is hidden.
    if (current && state_.traceClicks == 1) {
        status =
            state_.traceOfEdge
                ? QCoreApplication::translate("trace_tool",
                                              "Kliknite rub obale (ili područja) na slici.")
                : QCoreApplication::translate("trace_tool", "Kliknite početak linije na slici.");
    } else if (current && state_.traceClicks == 2) {
        status = QCoreApplication::translate("trace_tool", "Kliknite kraj linije.");
    } else if (current && state_.traceClicks == 3) {
        status = QCoreApplication::translate("trace_tool", "Pratim liniju…");
    } else if (current && !problem_.isEmpty()) {
        status = QCoreApplication::translate("trace_tool", "Trag nije pronađen: %1.").arg(problem_);
    } else if (parts.trace && traceLength) {
        status = QString::fromStdString(traceSummary(*parts.trace, *traceLength, parts.scale,
                                                     QLocale().decimalPoint().toStdString()));
    }
    // A label told its own text would still lay out the window anew.
    if (status_->text() != status) {
        status_->setText(status);
    }
    status_->setVisible(!status.isEmpty());
}

void TraceTool::windowHidden() {
    // Clicks half made are given up, as their prompt is no longer seen. At 3 both points are in,
    // and the trace is left to finish.
    if (state_.traceClicks == 1 || state_.traceClicks == 2) {
        actions_.disarmTrace();
    }
}

void TraceTool::trace() {
    const PicturePoint from{static_cast<double>(state_.traceFrom.x),
                            static_cast<double>(state_.traceFrom.y)};
    const PicturePoint to{static_cast<double>(state_.traceTo.x),
                          static_cast<double>(state_.traceTo.y)};
    // Raised before the call: if done ran inside traceLine, raising it afterwards would leave it
    // set and bar every later trace.
    tracing_ = true;
    actions_.traceLine(state_.traceOfEdge, from, to,
                       [this](const TraceResult& result) { traced(result); });
}

void TraceTool::traced(const TraceResult& traced) {
    // Lowered before the check below, so that a result thrown away still frees the tool for the
    // next trace.
    tracing_ = false;
    // The clicks were given up meanwhile (another picture or view).
    if (state_.traceClicks != 3) {
        return;
    }
    // A copy, because the line is moved out of it into setTrace and the parameter is const.
    TraceResult result = traced;
    if (result.line) {
        problem_.clear();
        actions_.setTrace(std::move(result.line));
    } else {
        // Stored before disarming, so that a follow() set off by disarmTrace already finds the
        // reason. follow() shows it only while the click count is not 1, 2 or 3.
        problem_ = QString::fromStdString(result.reason);
        actions_.disarmTrace();
    }
}

} // namespace ravnalo

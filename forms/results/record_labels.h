#pragma once
// RecordLabels, the texts of the results window about the measurement shown: its picture and
// view, the two-pass d (or what it still needs) and the note when rounding moved the rulers,
// the Richardson fit with its warnings and the note on the unit, and what the reference walk
// along its trace gave; and the note under the plot's axis on what r is measured in.

#include "core/geometry/log_log_fit.h"
#include "core/record/pass_rows.h"
#include "forms/results/trace_references.h"

#include <QString>

#include <optional>

class QLabel;
class QWidget;

namespace ravnalo {

class RecordLabels {
public:
    // The labels, children of parent, for the window to lay out; each hidden while empty.
    explicit RecordLabels(QWidget* parent);

    QLabel* picture;
    QLabel* twoPass;
    QLabel* ratioNote;
    QLabel* fit;
    QLabel* warnings;
    QLabel* unitNote;
    QLabel* reference;

    void showPicture(const MeasurementParts& measurement);
    void showTwoPass(const MeasurementParts& measurement);
    // The fit through N, or N + f as `through` says, with the warnings on its passes (those
    // in the band of rulers trusted, by default, once it is known).
    void showFit(const MeasurementParts& measurement, const std::optional<RichardsonFit>& fit,
                 const QString& through, const FitBand& band = std::nullopt);
    // What is known of the reference walk of the measurement's trace; none without a trace.
    // The current measurement's trace is the one over the picture, coloured by local D.
    void showReference(const TraceReferences::Reference* known, const MeasurementParts& measurement,
                       bool current);
};

// "r: duljina ravnala u pikselima", and with the picture's scale what 100 px are on the ground.
QString rulerNote(const MeasurementParts& measurement);

} // namespace ravnalo

#pragma once
// The report from the window: "Izvještaj u PDF…" into a file the user names, "Ispiši
// izvještaj…" (Ctrl+P) through the printer dialog; both over the work as it stands.

#include "core/walk/Module1.h"
#include "forms/last_folder.h"

class QWidget;

namespace ravnalo {

class LabSession;

// False when nothing was written (nothing walked, the dialog cancelled, the save failed).
bool saveReportPdf(QWidget* parent, LastFolder& folder, LabSession& session,
                   const MeasureState& state, const MeasureView& port);
bool printReport(QWidget* parent, LabSession& session, const MeasureState& state,
                 const MeasureView& port);

} // namespace ravnalo

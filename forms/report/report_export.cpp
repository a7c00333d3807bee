/*
 * Takes the open lab from the window to a PDF file or a printer. Both ways go through gather,
 * which copies the session's state into a lab of its own, prepares the report on a worker behind a
 * progress dialog and gives null if there is nothing to show. The dialogs and the painting stay
 * with the caller. The PDF way asks for a file name before gathering, the printing way shows its
 * dialog after it.
 */
#include "forms/report/report_export.h"

#include "forms/background_work.h"
#include "forms/labs/lab_session.h"
#include "forms/report/lab_report.h"
#include "forms/results/save_name_dialog.h"
#include "forms/warning_box.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <memory>

namespace ravnalo {

namespace {

QString labName(const LabSession& session) {
    return session.labPath.isEmpty()
               ? QCoreApplication::translate("ReportExport", "nije spremljena")
               : QFileInfo(QFile::decodeName(session.labPath)).fileName();
}

// The lab as it stands and its report, gathered on a worker.
struct Gathered {
    // Keeps alive the lab that the report points to; the two have to travel together until
    // painting is done.
    std::shared_ptr<const LabContents> lab;
    LabReport report;
};

std::shared_ptr<Gathered> gather(QWidget* parent, LabSession& session, const MeasureState& state,
                                 const MeasureView& port) {
    // A snapshot taken before the worker starts. The worker captures only this and the name, so it
    // never reads the live session or state.
    auto lab =
        std::make_shared<const LabContents>(session.labOf(state, port, QString(), labTimeNow()));
    const QString name = labName(session);
    auto gathered = waitWithProgress(
        parent, QCoreApplication::translate("ReportExport", "Priprema izvještaja…"),
        "dlgReportProgress", [lab, name] {
            Gathered g;
            g.lab = lab;
            g.report = gatherReport(
                *lab, name,
                [lab](std::size_t i) {
                    // Finished measurements come first and the current one last, matching the
                    // indexes gatherReport passes in.
                    return i < lab->finished.size() ? lab->finished[i].origin : lab->current.origin;
                },
                false);
            return std::make_shared<Gathered>(std::move(g));
        });
    if (gathered->report.measurements.empty()) {
        showWarning(parent, QCoreApplication::translate(
                                "ReportExport",
                                "Izvještaj nema što prikazati: nijedno mjerenje nema točaka."));
        return nullptr;
    }
    return gathered;
}

} // namespace

bool saveReportPdf(QWidget* parent, LastFolder& folder, LabSession& session,
                   const MeasureState& state, const MeasureView& port) {
    // Asked before the file dialog, so nobody picks a name for a report that cannot be made.
    // Printing relies on the same test inside gather.
    if (!hasAnyPoint(state.passes) &&
        std::none_of(state.finished.begin(), state.finished.end(),
                     [](const FinishedMeasurement& m) { return hasAnyPoint(m.passes); })) {
        showWarning(parent, QCoreApplication::translate(
                                "ReportExport",
                                "Izvještaj nema što prikazati: nijedno mjerenje nema točaka."));
        return false;
    }
    // An unsaved lab has no name to build on, so the picture suggests one. For a saved lab,
    // completeBaseName drops only the last suffix: "a.b.lab" gives "a.b".
    const QString base = session.labPath.isEmpty()
                             ? suggestedBase(state.picture)
                             : QFileInfo(QFile::decodeName(session.labPath)).completeBaseName();
    const QByteArray name = askSaveName(
        parent, folder, "dlgSaveReport",
        {QCoreApplication::translate("ReportExport", "PDF (*.pdf)")},
        base + QCoreApplication::translate("ReportExport", "-izvjestaj") + QStringLiteral(".pdf"));
    if (name.isEmpty()) {
        return false;
    }
    const std::shared_ptr<Gathered> gathered = gather(parent, session, state, port);
    if (!gathered) {
        return false;
    }
    return saveBytes(parent, name,
                     reportPdf(gathered->report,
                               QCoreApplication::translate("ReportExport", "Izvještaj mjerenja")));
}

bool printReport(QWidget* parent, LabSession& session, const MeasureState& state,
                 const MeasureView& port) {
    const std::shared_ptr<Gathered> gathered = gather(parent, session, state, port);
    if (!gathered) {
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    // Page size and margins are set before the dialog, which then starts from them; paintReport
    // reads the layout afterwards and so follows what was chosen there.
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    printer.setDocName(QCoreApplication::translate("ReportExport", "Izvještaj mjerenja"));
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("dlgPrint"));
    // Cancelling drops the gathered report; nothing has been sent to the printer yet.
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    return paintReport(printer, gathered->report);
}

} // namespace ravnalo

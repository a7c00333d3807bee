/*
 * Turns measurements into text through recordTable and recordCsv, for the clipboard or a file, and
 * then records in saved what was kept. The copy takes the reference as far as it is known, since
 * it gets the references as const; the saving first has the missing ones completed. Nothing is
 * marked before the text is handed over.
 */
#include "forms/results/record_export.h"

#include "core/record/lab_record.h"
#include "core/walk/measurement_record.h"
#include "core/walk/measurements.h"
#include "forms/results/save_name_dialog.h"
#include "forms/results/trace_references.h"

#include <QApplication>
#include <QClipboard>
#include <QLocale>

namespace ravnalo {

namespace {

// Goes before the CSV file only; the clipboard text has none.
const QByteArray kUtf8Mark("\xEF\xBB\xBF");

// The decimal sign of the default locale, a comma under a Croatian one.
std::string separator() {
    return QLocale().decimalPoint().toStdString();
}

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QString recordText(const MeasureState& state, std::optional<std::size_t> shownFinished,
                   const TraceReferences& references, bool withRemainders) {
    const MeasurementParts parts =
        shownFinished ? partsOf(state.finished[*shownFinished]) : partsOf(state);
    const TraceReferences::Reference* reference = references.find(parts);
    const std::vector<std::optional<HandComparison>> comparisons = references.comparisonsFor(parts);
    // Numbered from 1, finished ones first: with three finished, index 2 is number 3 and the
    // current measurement number 4.
    const int number = static_cast<int>(shownFinished ? *shownFinished : state.finished.size()) + 1;
    return fromUtf8(recordTable(
        parts, number, RecordReference{reference ? reference->series.get() : nullptr, &comparisons},
        withRemainders, separator()));
}

void copyRecord(const MeasureState& state, std::optional<std::size_t> shownFinished,
                const TraceReferences& references, bool withRemainders, SavedRecords& saved) {
    QApplication::clipboard()->setText(
        recordText(state, shownFinished, references, withRemainders));
    markKept(saved, shownFinished ? state.finished[*shownFinished] : asFinished(state));
}

bool saveAllMeasurements(QWidget* parent, const MeasureState& state, TraceReferences& references,
                         bool withRemainders, LastFolder& folder, SavedRecords& saved) {
    const QByteArray name =
        askSaveName(parent, folder, "dlgSaveRecord", {QStringLiteral("CSV (*.csv)")},
                    suggestedBase(state.picture) + QStringLiteral(".csv"));
    if (name.isEmpty()) {
        return false;
    }
    // Every measurement with a trace has its reference in the file: what is not known yet is
    // walked now.
    const std::vector<MeasurementParts> all = allMeasurements(state);
    std::vector<RecordReference> recorded;
    // Full size from the start, because recorded keeps pointers to the elements; growing the
    // vector would leave them dangling.
    std::vector<std::vector<std::optional<HandComparison>>> comparisons(all.size());
    bool waited = false;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (!all[i].trace) {
            // An empty entry keeps recorded in step with all, index by index.
            recorded.emplace_back();
            continue;
        }
        const TraceReferences::Reference* known = references.find(all[i]);
        // Passes changed since the comparison make it stale too. This only decides on the cursor,
        // set once so that one restore is enough; complete() is called either way.
        const bool missing =
            known == nullptr || !known->series || known->comparedPasses != all[i].passes;
        if (missing && !waited) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            waited = true;
        }
        references.complete(all[i]);
        comparisons[i] = references.comparisonsFor(all[i]);
        recorded.push_back({references.find(all[i])->series.get(), &comparisons[i]});
    }
    if (waited) {
        QApplication::restoreOverrideCursor();
    }
    // With a byte-order mark, so that every spreadsheet reads the file as UTF-8 (č ć đ š ž).
    const std::string csv = recordCsv(all, recorded, withRemainders, separator());
    if (!saveBytes(parent, name, kUtf8Mark + QByteArray::fromStdString(csv))) {
        // Returning here leaves the records unmarked, so a failed save does not pass for a kept
        // one.
        return false;
    }
    markAllKept(saved, state);
    return true;
}

} // namespace ravnalo

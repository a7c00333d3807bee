#pragma once
// The record as the results window hands it on: "Kopiraj", the measurement shown on the
// clipboard for a spreadsheet, and "Spremi…", every measurement since the program started
// in one CSV file, each with its reference walk where it has a trace (worked out now when it
// is not known yet). Both mark what they kept, for the question at closing.

#include "core/record/saved_records.h"
#include "core/walk/Module1.h"
#include "forms/last_folder.h"

#include <QString>

#include <cstddef>
#include <optional>

class QWidget;

namespace ravnalo {

class TraceReferences;

// The measurement shown (a finished one by its index, or the current one) as "Kopiraj"
// puts it on the clipboard, tab-separated; remainders with "Pravac kroz N + f".
QString recordText(const MeasureState& state, std::optional<std::size_t> shownFinished,
                   const TraceReferences& references, bool withRemainders);

// Puts it on the clipboard and marks it kept.
void copyRecord(const MeasureState& state, std::optional<std::size_t> shownFinished,
                const TraceReferences& references, bool withRemainders, SavedRecords& saved);

// Asks for a file and saves every measurement into it, then marks them kept. False when
// nothing was saved (the dialog cancelled, or the save failed and said why).
bool saveAllMeasurements(QWidget* parent, const MeasureState& state, TraceReferences& references,
                         bool withRemainders, LastFolder& folder, SavedRecords& saved);

} // namespace ravnalo

#pragma once
// The lab's work without a window, for a teacher's batch and for the tests:
// "ravnalo --izvjestaj LAB OUT.pdf", the report as PDF, and "ravnalo --razred OUT.csv LAB ...",
// the class table as CSV. A file that is no lab ends with its reason and status 1, and then
// nothing is written.

#include "app/command_line.h"
#include "app/vector_reference_command.h"

namespace ravnalo {

// Each needs a QApplication (the report paints text and a plot).
CommandOutput runReport(const CommandLine& command);
CommandOutput runClassTable(const CommandLine& command);

} // namespace ravnalo

#pragma once
// ravnalo --referenca FILE: the reference walk of a vector line as a table, without a
// window, for a researcher's batch and for the tests.

#include "app/command_line.h"

#include <string>
#include <string_view>

namespace ravnalo {

struct CommandOutput {
    int status = 0;    // 0, or 1 for a file, layer or feature that cannot be walked
    std::string out;   // the table
    std::string error; // why not, in the language spoken
};

// Numbers with the language's decimal separator.
CommandOutput runVectorReference(const CommandLine& command,
                                 std::string_view decimalSeparator = ",");

} // namespace ravnalo

#pragma once
// ravnalo --referenca PICTURE --trag …, --referenca --primjer NAME: the reference walk of a
// line traced on a picture (or an example's) without a window, as the results window would
// give it, printed as text or as one JSON object.

#include "app/command_line.h"

#include <string>

namespace ravnalo {

struct ReferenceOutput {
    int status = 0;     // 0, or kNothingTraced
    std::string text;   // on standard output
    std::string errors; // on standard error
};

// Needs a QCoreApplication (the picture readers' plugins); no display.
ReferenceOutput runReference(const CommandLine& command, std::string_view decimalSeparator);

} // namespace ravnalo

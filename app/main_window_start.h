#pragma once
// The main window as the program opens it for its arguments.

#include "app/command_line.h"
#include "forms/Form1.h"

#include <memory>

namespace ravnalo {

// Builds the main window, opens the picture the arguments name in it and shows it. The
// picture is opened before the window shows, so that it is there at the first paint and
// a file that cannot be read gets its warning before the empty window; a lab file opens
// in the window shown.
std::unique_ptr<Form1> openMainWindow(const CommandLine& command);

} // namespace ravnalo

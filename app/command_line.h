#pragma once
// What the program is asked to do by its arguments, decided before any window or
// display exists, so that --help and --version work without one.

#include <optional>
#include <string>
#include <vector>

namespace ravnalo {

// Exit status for arguments the program does not take.
inline constexpr int kUsageError = 2;

// The reference walk asked of the command line (--referenca): the trace's clicks in the
// picture's pixels and the rulers, when given.
struct ReferenceRequest {
    // One point (the edge of a dark area) or two (the ends of a drawn line); none for an
    // example, whose own line is then walked.
    std::vector<double> trace;
    // --ravnala A:B:K: K rulers from A to B in a constant ratio.
    struct Rulers {
        double smallest;
        double largest;
        int count;
    };
    std::optional<Rulers> rulers;
    bool json = false;
};

struct CommandLine {
    enum class Action {
        OpenWindow,   // the main window, with picture opened in it when given
        PrintHelp,    // text on standard output, exit 0
        PrintVersion, // text on standard output, exit 0
        Refuse,       // text on standard error, exit kUsageError
        Reference,    // the reference walk printed, no window (reference below)
    };
    Action action = Action::OpenWindow;
    // The picture to open, byte for byte as given: a file name need not be valid UTF-8.
    std::optional<std::string> picture;
    std::string text;
    // Or the example of known dimension to open (--primjer koch).
    std::optional<std::string> example;
    std::optional<ReferenceRequest> reference;
};

// Exit status when the reference walk cannot be made: the picture unreadable, or nothing
// to trace where the clicks are.
inline constexpr int kNothingTraced = 1;

// Reads the arguments from left to right: -h or --help, --version, or an option we do
// not know decides at once; "--" makes every later argument a file name; at most one
// file, or instead of it one example (--primjer NAME or --primjer=NAME), may be given.
// --referenca asks for the reference walk instead of the window, with --trag X,Y[,X2,Y2]
// (required for a picture), --ravnala A:B:K and --json; those three go with it only.
CommandLine parseCommandLine(int argc, const char* const* argv);

} // namespace ravnalo

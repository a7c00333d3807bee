#pragma once
// What the program is asked to do by its arguments, decided before any window or
// display exists, so that --help and --version work without one.

#include "core/language/language.h"

#include <optional>
#include <string>
#include <vector>

namespace ravnalo {

// Exit status for arguments the program does not take.
inline constexpr int kUsageError = 2;

struct CommandLine {
    enum class Action {
        OpenWindow,   // the main window, with picture opened in it when given
        PrintHelp,    // text on standard output, exit 0
        PrintVersion, // text on standard output, exit 0
        Refuse,       // text on standard error, exit kUsageError
        Reference,    // the reference walk printed, no window: of a vector line, or of a
                      // line traced on a picture or an example
        Report,       // a lab's report written as PDF, no window
        ClassTable,   // a class's labs pooled into a CSV table, no window
    };
    Action action = Action::OpenWindow;
    // The picture to open, byte for byte as given: a file name need not be valid UTF-8.
    std::optional<std::string> picture;
    std::string text;
    // Or the example of known dimension to open (--primjer koch).
    std::optional<std::string> example;
    // --referenca FILE [--sloj NAME] [--objekt N] [--ravnala A:B:K]: the vector file
    // (in `picture`), its layer by name, its feature by number from 1, and K rulers
    // from A to B metres.
    std::optional<std::string> layer;
    std::optional<int> feature;
    struct Rulers {
        double smallest;
        double largest;
        int count;
    };
    std::optional<Rulers> rulers;
    // --izvjestaj LAB OUT.pdf: the lab (in `picture`) and the PDF; --razred OUT.csv LAB ...:
    // the CSV and the labs (files or folders of them).
    std::optional<std::string> output;
    std::vector<std::string> labs;
    // --trag X,Y[,X2,Y2]: on a picture (in `picture`), the edge's click or the drawn line's
    // two ends in its pixels; none for an example (--referenca --primjer NAME), whose own
    // line is then walked. --json: the walk as one JSON object.
    std::vector<double> trace;
    bool json = false;
    // --jezik hr|en (also --lang): the language the program speaks, Croatian by default.
    Language language = Language::Croatian;
};

// Exit status when the reference walk cannot be made: the file unreadable, or nothing to
// trace where the clicks are.
inline constexpr int kNothingTraced = 1;

// The language the arguments ask for (--jezik en, --jezik=en, --lang en, --lang=en, the
// last one before "--" deciding), read before any other: the program's texts, its help
// among them, are in that language. Croatian when none or no known one is named.
Language argumentsLanguage(int argc, const char* const* argv);

// Reads the arguments from left to right: -h or --help, --version, or an option we do
// not know decides at once; "--" makes every later argument a file name; at most one
// file, or instead of it one example (--primjer NAME or --primjer=NAME), may be given.
// --referenca FILE (or --referenca --primjer NAME) asks for the reference walk instead of
// the window; --trag, --json, --sloj, --objekt and --ravnala go with it only. --izvjestaj
// and --razred take their files and nothing else.
CommandLine parseCommandLine(int argc, const char* const* argv);

} // namespace ravnalo

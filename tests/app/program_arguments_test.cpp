// The built program with arguments that need no window: it answers and exits without
// connecting to any display, so --help works over ssh or in a plain console.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

// Starts the built program as a child process, collects its exit status and both output streams,
// and checks them against what the command line promises. Each test goes through run(), which
// copies this process's environment, removes the display variables, spawns the child with pipes
// and reads until both streams end or the deadline passes. The tests then look at the returned
// Finished alone. Since the environment is copied on every call, a variable changed with setenv
// reaches the children started afterwards.
extern char** environ;

namespace {

struct Finished {
    int status = -1; // the exit status, or -1 when killed or not started
    std::string out;
    std::string err;
};

// The monotonic clock does not jump when the system time is set, so a deadline made from it stays
// valid. 5 s and 250000000 ns give 5250.
long long nowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
}

// Where the program's standard output goes: to the test, closed, or to a file.
struct Output {
    // Wins over file when both are set, as run() tests it first.
    bool closed = false;
    // Must name something that exists: it is opened for writing without O_CREAT.
    const char* file = nullptr;
};

// Runs the program with the X display and Wayland taken away and Qt told to use X, so
// that any attempt to open a window fails; killed after 20 s should it hang.
Finished run(const std::vector<std::string>& arguments, Output output = {}) {
    std::vector<std::string> environment;
    // environ is an array of NAME=value strings ended by a null pointer. The "=" in each prefix
    // keeps variables whose names merely begin alike.
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        if (!variable.starts_with("DISPLAY=") && !variable.starts_with("WAYLAND_DISPLAY=") &&
            !variable.starts_with("QT_QPA_PLATFORM=")) {
            environment.push_back(variable);
        }
    }
    // Added after the filter has dropped any inherited entry, so the child sees a single value.
    environment.emplace_back("QT_QPA_PLATFORM=xcb");
    std::vector<char*> envp;
    // The pointers are taken only once environment has stopped growing: a reallocation would move
    // the strings and leave earlier pointers dangling. The same holds for owned and argv below.
    for (std::string& variable : environment) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    std::string program = RAVNALO_PROGRAM;
    // By convention the first argument is the program itself; the caller's arguments follow it.
    std::vector<std::string> owned{program};
    owned.insert(owned.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : owned) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    int out[2];
    int err[2];
    Finished finished;
    if (pipe(out) != 0 || pipe(err) != 0) {
        return finished;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // File actions run in the child in the order they are added. With standard output closed or
    // sent to a file, nothing in the child writes to the out pipe, so finished.out stays empty.
    if (output.closed) {
        posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
    } else if (output.file != nullptr) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.file, O_WRONLY, 0);
    } else {
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    }
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    // The pipe ends are closed after the dup2 actions that still need them; the program keeps just
    // the duplicates on its standard descriptors.
    for (const int end : {out[0], out[1], err[0], err[1]}) {
        posix_spawn_file_actions_addclose(&actions, end);
    }
    pid_t child = 0;
    // posix_spawn returns an error number instead of setting errno. On failure the reading is
    // skipped and the status stays -1.
    const int spawned =
        posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write ends, or read would not report end of file after the child
    // exits and the loop would run to the deadline.
    close(out[1]);
    close(err[1]);
    if (spawned == 0) {
        const long long deadline = nowMs() + 20000;
        // Both pipes are watched together: reading one to its end first could block a child that
        // has filled the other.
        pollfd ends[] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
        std::string* texts[] = {&finished.out, &finished.err};
        int open = 2;
        while (open > 0 && nowMs() < deadline) {
            // The 100 ms limit brings the loop back to the deadline check even when the child is
            // silent. An interrupted poll is no failure.
            if (poll(ends, 2, 100) < 0 && errno != EINTR) {
                break;
            }
            for (int i = 0; i < 2; ++i) {
                if (ends[i].fd >= 0 && (ends[i].revents & (POLLIN | POLLHUP)) != 0) {
                    char buffer[4096];
                    const ssize_t n = read(ends[i].fd, buffer, sizeof buffer);
                    if (n > 0) {
                        texts[i]->append(buffer, static_cast<std::size_t>(n));
                    } else {
                        // End of file or a read error finishes this stream. poll ignores negative
                        // descriptors, so the entry can stay in the array; out[0] and err[0] still
                        // hold the real numbers for closing.
                        ends[i].fd = -1;
                        --open;
                    }
                }
            }
        }
        // A stream still open here means that time ran out or poll failed. The kill lets the
        // waitpid below return, and death by signal is reported as -1.
        if (open > 0) {
            kill(child, SIGKILL);
        }
        int status = 0;
        waitpid(child, &status, 0);
        finished.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    close(out[0]);
    close(err[0]);
    return finished;
}

TEST(ProgramArguments, HelpPrintsTheUsageAndExits) {
    for (const char* option : {"--help", "-h"}) {
        const Finished finished = run({option});
        EXPECT_EQ(finished.status, 0) << option << ": " << finished.err;
        EXPECT_TRUE(finished.out.starts_with("Upotreba: ravnalo [SLIKA | VJEŽBA.ravnalo]\n"))
            << finished.out;
        EXPECT_EQ(finished.err, "");
    }
}

TEST(ProgramArguments, VersionPrintsTheProjectsVersion) {
    const Finished finished = run({"--version"});
    EXPECT_EQ(finished.status, 0) << finished.err;
    // Compared whole, so extra text after the version fails the test; the macro is a string
    // literal joined to its neighbours.
    EXPECT_EQ(finished.out, "Ravnalo " RAVNALO_VERSION "\n");
    EXPECT_EQ(finished.err, "");
}

// A lost text is no success: closed or full, the output says so on standard error.
TEST(ProgramArguments, OutputThatCannotBeWrittenFailsAndSaysWhy) {
    for (const char* option : {"--help", "--version"}) {
        // Writes to /dev/full fail with ENOSPC, as on a full disk, while a closed descriptor fails
        // with EBADF.
        for (const Output output : {Output{true, nullptr}, Output{false, "/dev/full"}}) {
            const Finished finished = run({option}, output);
            EXPECT_NE(finished.status, 0) << option << (output.closed ? " closed" : " full");
            EXPECT_TRUE(finished.err.starts_with("ravnalo: ispis nije uspio: ")) << finished.err;
        }
    }
}

TEST(ProgramArguments, WrongArgumentsAreRefusedWithStatusTwo) {
    // An unknown option, then two pictures where one is accepted. The first element names its type
    // because the list's type is deduced from it.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--nepostojeca"}, {"a.png", "b.png"}}) {
        const Finished finished = run(arguments);
        EXPECT_EQ(finished.status, 2) << arguments.front() << ": " << finished.err;
        EXPECT_EQ(finished.out, "");
        EXPECT_TRUE(finished.err.starts_with("ravnalo: ")) << finished.err;
        EXPECT_NE(finished.err.find("ravnalo --help"), std::string::npos) << finished.err;
    }
}

// The reference walk without a window: an example's own line, and a line traced on a picture
// at the picture's own pixels; nothing to trace is said, with status 1.
TEST(ProgramArguments, TheReferenceWalkIsPrintedWithoutADisplay) {
    // 4097 points are 4^6 + 1, a Koch curve of six subdivisions, and 1.2618595071429 is ln 4 / ln
    // 3.
    const Finished example = run({"--referenca", "--primjer", "koch", "--json"});
    // a picture asks for the trace's clicks
    const Finished noClicks = run({"--referenca", "obala.png"});
    EXPECT_EQ(noClicks.status, 2);
    EXPECT_TRUE(noClicks.err.starts_with("ravnalo: za referentni hod po slici zadajte trag"))
        << noClicks.err;
    ASSERT_EQ(example.status, 0) << example.err;
    for (const char* field :
         {"\"trace\": {\"points\": 4097", "\"length\": ", "\"coverage\": null", "\"reference\": [",
          "\"ruler\": ", "\"n_mean\": ", "\"n_sd\": ", "\"f_mean\": ",
          "\"dimension\": {\"value\": ", "\"low\": ", "\"high\": ", "\"band\": [",
          "\"straight_part\": ", "\"true\": 1.2618595071429"}) {
        EXPECT_NE(example.out.find(field), std::string::npos) << field << "\n"
                                                              << example.out.substr(0, 400);
    }
    // A drawn line on a picture, a wave two pixels thick from x = 20 to 580.
    char name[] = "/tmp/ravnalo-referenca-XXXXXX.pgm";
    // mkstemps replaces the six X's in place, so name is a writable array; 4 is the length of
    // ".pgm".
    const int fd = mkstemps(name, 4);
    ASSERT_GE(fd, 0);
    // Binary PGM: width, height and largest value in the header, then a byte per pixel, row by
    // row.
    std::string pgm = "P5 600 200 255\n";
    std::string pixels(600 * 200, static_cast<char>(255));
    for (int x = 20; x <= 580; ++x) {
        // The rows stay within 60 to 140, so y + 1 is inside the picture. The wave climbs at most
        // 40 / 30 = 1.33 rows per column, so truncated rows differ by 2 at most and neighbouring
        // two-pixel columns still touch, at least at a corner.
        const int y = static_cast<int>(100 + 40 * std::sin(x / 30.0));
        pixels[static_cast<std::size_t>(y * 600 + x)] = 0;
        pixels[static_cast<std::size_t>((y + 1) * 600 + x)] = 0;
    }
    pgm += pixels;
    ASSERT_EQ(write(fd, pgm.data(), pgm.size()), static_cast<ssize_t>(pgm.size()));
    close(fd);
    // Repeats the drawing formula so that the clicks fall on dark pixels: the ends become
    // "20,124,580,118".
    const auto waveAt = [](int x) {
        return std::to_string(static_cast<int>(100 + 40 * std::sin(x / 30.0)));
    };
    const std::string ends = "20," + waveAt(20) + ",580," + waveAt(580);
    const Finished traced = run({"--referenca", name, "--trag", ends});
    EXPECT_EQ(traced.status, 0) << traced.err;
    EXPECT_NE(traced.out.find("Trag: otvorena linija"), std::string::npos) << traced.out;
    EXPECT_NE(traced.out.find("tamnih piksela linije"), std::string::npos) << traced.out;
    EXPECT_NE(traced.out.find("Referentni hod"), std::string::npos) << traced.out;
    // Both clicks lie on row 10, in the white area above the wave, whose highest row is 60.
    const Finished nothing = run({"--referenca", name, "--trag", "300,10,310,10"});
    EXPECT_EQ(nothing.status, 1);
    EXPECT_EQ(nothing.out, "");
    EXPECT_TRUE(nothing.err.starts_with("ravnalo: liniju nije moguće pratiti: ")) << nothing.err;
    const Finished missing = run({"--referenca", "/nema/takve.png", "--trag", "1,1"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.starts_with("ravnalo: liniju nije moguće pratiti: ")) << missing.err;
    unlink(name);
}

// Croatian whatever the desktop's language; English only when asked, in any order and with
// either option's name; the numbers with the language's decimal separator.
TEST(ProgramArguments, CroatianWhateverTheDesktopsLanguageAndEnglishWhenAsked) {
    const char* desktop = std::getenv("LANG");
    // Copied before setenv, which may invalidate the pointer getenv returned.
    const std::string was = desktop != nullptr ? desktop : "";
    setenv("LANG", "en_US.UTF-8", 1);
    struct Case {
        std::vector<std::string> arguments;
        int status;
        const char* out; // the start of the standard output, or of the error when empty
        const char* err;
    };
    // The language option comes before and after the others, with "=" and in capitals. In the
    // unknown option's case it comes last, yet the error is English: the language must be settled
    // before any message is written.
    const Case cases[] = {
        {{"--help"}, 0, "Upotreba: ravnalo [SLIKA", ""},
        {{"--jezik", "en", "--help"}, 0, "Usage: ravnalo [PICTURE", ""},
        {{"--help", "--lang", "en"}, 0, "Usage: ravnalo [PICTURE", ""},
        {{"--lang=EN", "--help"}, 0, "Usage: ravnalo [PICTURE", ""},
        {{"--jezik", "hr", "--help"}, 0, "Upotreba: ravnalo [SLIKA", ""},
        {{"--nepostojeca", "--lang", "en"}, 2, "", "ravnalo: unknown option “--nepostojeca”\n"},
        {{"--jezik", "de"}, 2, "", "ravnalo: nepoznat jezik „de“: zadajte hr ili en\n"},
    };
    for (const Case& c : cases) {
        const Finished finished = run(c.arguments);
        EXPECT_EQ(finished.status, c.status) << c.arguments.front() << ": " << finished.err;
        // An empty expected start matches any text, so for such a row the status and the other
        // stream decide.
        EXPECT_TRUE(finished.out.starts_with(c.out)) << finished.out.substr(0, 80);
        EXPECT_TRUE(finished.err.starts_with(c.err)) << finished.err;
    }
    const Finished croatian = run({"--referenca", "--primjer", "koch"});
    const Finished english = run({"--lang", "en", "--referenca", "--primjer", "koch"});
    EXPECT_NE(croatian.out.find("Kochova krivulja, prava D = ln 4 / ln 3 = 1,2619."),
              std::string::npos)
        << croatian.out;
    EXPECT_NE(english.out.find("Koch curve, true D = ln 4 / ln 3 = 1.2619."), std::string::npos)
        << english.out;
    EXPECT_NE(english.out.find("Trace: open line, 4097 points"), std::string::npos);
    setenv("LANG", was.c_str(), 1);
}

} // namespace

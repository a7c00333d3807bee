// Starts each given start-up program several times, in turns, and prints
// per program the medians of: process start to the end of its first paint,
// the whole process (start to exit), and its resident memory once shown.
// Usage: startup_runner RUNS NAME=PROGRAM [NAME=PROGRAM ...]

#include "bench/median.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// Spawns the given programs one at a time with their standard output tied to a pipe, and turns the
// key and number pairs they print into samples. main fills the list of programs, runs each once
// unrecorded, then goes round the whole list once per run, so that a slow change in the machine's
// load falls on all of them alike. runOnce appends to the vectors of the Program it is given, and
// the medians are taken after the last round. One failed run ends everything with status 1, before
// any figures are printed.
extern char** environ;

namespace {

using ravnalo::bench::median;

struct Program {
    std::string name;
    std::string path;
    std::vector<double> firstPaintMs;
    std::vector<double> processMs;
    std::vector<double> rssKb;
    std::vector<double> hwmKb;
};

// runOnce subtracts its start time from the first_paint_ns a child prints, which is meaningful
// only while the child reads this same clock.
long long monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Runs the program once; false when it failed or reported nothing.
bool runOnce(Program& program, bool record) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child carries these out in the order added: the write end must become its standard
    // output before both pipe descriptors are closed.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);

    char* argv[] = {program.path.data(), nullptr};
    pid_t child = 0;
    const long long started = monotonicNs();
    const int spawned = posix_spawn(&child, program.path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end has to go before the reading starts, or read would never
    // see the end of the output.
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        return false;
    }

    std::string output;
    char buffer[4096];
    ssize_t n = 0;
    // Draining the pipe before waitpid keeps a child that prints more than the pipe holds from
    // blocking for good.
    while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
        output.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    const long long ended = monotonicNs();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return false;
    }

    std::map<std::string, long long> figures;
    std::istringstream lines(output);
    std::string key;
    long long value = 0;
    while (lines >> key >> value) {
        figures[key] = value;
    }
    if (!figures.contains("first_paint_ns")) {
        return false;
    }
    if (record) {
        // With a start at 5,000,000,000 ns and a first paint at 5,120,000,000 ns this records 120
        // ms.
        program.firstPaintMs.push_back((figures["first_paint_ns"] - started) / 1e6);
        program.processMs.push_back((ended - started) / 1e6);
        program.rssKb.push_back(static_cast<double>(figures["rss_kb"]));
        program.hwmKb.push_back(static_cast<double>(figures["hwm_kb"]));
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s RUNS NAME=PROGRAM [NAME=PROGRAM ...]\n", argv[0]);
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    std::vector<Program> programs;
    for (int i = 2; i < argc; ++i) {
        const std::string argument = argv[i];
        // The first equals sign splits, so a path may hold further ones: a=b=c names b=c as a.
        const std::size_t equals = argument.find('=');
        if (equals == std::string::npos) {
            std::fprintf(stderr, "%s: expected NAME=PROGRAM, got %s\n", argv[0], argv[i]);
            return 2;
        }
        programs.push_back(
            {argument.substr(0, equals), argument.substr(equals + 1), {}, {}, {}, {}});
    }

    // One unrecorded start each brings libraries and fonts into the page cache.
    for (Program& program : programs) {
        if (!runOnce(program, false)) {
            std::fprintf(stderr, "%s: %s did not report its first paint\n", argv[0],
                         program.path.c_str());
            return 1;
        }
    }
    for (int run = 0; run < runs; ++run) {
        for (Program& program : programs) {
            if (!runOnce(program, true)) {
                std::fprintf(stderr, "%s: %s failed\n", argv[0], program.path.c_str());
                return 1;
            }
        }
    }
    for (const Program& program : programs) {
        std::printf("startup %s first_paint_ms %.2f process_ms %.2f rss_kb %.0f hwm_kb %.0f\n",
                    program.name.c_str(), median(program.firstPaintMs), median(program.processMs),
                    median(program.rssKb), median(program.hwmKb));
    }
    return 0;
}

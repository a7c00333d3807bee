/*
 * Forks and executes the running test binary again with a filter that names the current test, then
 * waits for that process and records how it ended. The argument list, the environment and the log
 * descriptor are ready before the fork, so the child goes through a few system calls straight to
 * execve. The parent polls instead of blocking, which lets it kill a child that runs too long and
 * still collect its exit status and peak memory. The log file is read after the child has ended,
 * and describeEnd puts the resulting record into words.
 */
#include "tests/hostile/test_in_child.h"

#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace ravnalo::testing {

namespace {

// The pointers lead into the strings' own buffers, so the vector passed in must outlive the result
// and stay unchanged until execve. The closing null is how execve finds the end of the list.
std::vector<char*> pointersTo(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) {
        pointers.push_back(s.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

// The child runs the same test body, so a test calling this unconditionally would start children
// without end; an entry in the environment can tell the child apart.
ChildRun runThisTestInChild(const QStringList& environment, const ChildLimits& limits,
                            const QString& logPath) {
    ChildRun run;
    // Null outside a running test, so call this only from within one.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Everything the child needs is made before the fork: after it, in a process of
    // several threads, only calls that allocate nothing are safe.
    char exe[4096] = {};
    // readlink writes no terminating zero; the byte held back from the zeroed buffer provides it.
    if (::readlink("/proc/self/exe", exe, sizeof exe - 1) <= 0) {
        return run;
    }
    std::vector<std::string> arguments = {
        exe,
        std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name(),
        // An exception nobody catches ends the child as it would end the program.
        "--gtest_catch_exceptions=0",
    };
    std::vector<std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        variables.emplace_back(*entry);
    }
    for (const QString& entry : environment) {
        variables.push_back(entry.toStdString());
    }
    std::vector<char*> argv = pointersTo(arguments);
    std::vector<char*> envp = pointersTo(variables);
    // O_CLOEXEC closes this descriptor at execve, while the copies dup2 makes on stdout and stderr
    // stay open.
    const int log = ::open(QFile::encodeName(logPath).constData(),
                           O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (log < 0) {
        return run;
    }
    const rlimit addressSpace{static_cast<rlim_t>(limits.addressSpaceBytes),
                              static_cast<rlim_t>(limits.addressSpaceBytes)};

    QElapsedTimer clock;
    clock.start();
    const pid_t child = ::fork();
    if (child == 0) {
        // Set after the fork, the limit binds the child alone, and it survives execve.
        if (limits.addressSpaceBytes > 0 && ::setrlimit(RLIMIT_AS, &addressSpace) != 0) {
            ::_exit(126);
        }
        ::dup2(log, STDOUT_FILENO);
        ::dup2(log, STDERR_FILENO);
        ::execve(exe, argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(log);
    if (child < 0) {
        return run;
    }
    run.started = true;

    int status = 0;
    rusage usage{};
    for (;;) {
        const pid_t ended = ::wait4(child, &status, WNOHANG, &usage);
        if (ended == child) {
            break;
        }
        if (ended < 0 && errno != EINTR) {
            run.lost = true;
            return run;
        }
        // The flag lets the kill be sent once. The loop then goes on, so that the killed child is
        // still reaped and its usage filled in.
        if (!run.frozen && clock.elapsed() > limits.freezeGuardMs) {
            run.frozen = true;
            ::kill(child, SIGKILL);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    run.wallMs = clock.elapsed();
    run.peakKb = usage.ru_maxrss;
    run.exited = WIFEXITED(status);
    // 126 comes from a failed setrlimit and 127 from a failed execve, unless the test itself exits
    // with these codes.
    run.exitCode = run.exited ? WEXITSTATUS(status) : -1;
    run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;

    QFile output(logPath);
    if (output.open(QIODevice::ReadOnly)) {
        run.log = QString::fromLocal8Bit(output.readAll());
    }
    return run;
}

QString describeEnd(const ChildRun& run) {
    if (!run.started) {
        return QStringLiteral("could not be started");
    }
    // A lost child also has exited false and signal 0, so this check must come before the one for
    // signals.
    if (run.lost) {
        return QStringLiteral("was lost: wait4 failed");
    }
    if (run.frozen) {
        return QStringLiteral("froze and was killed by the guard");
    }
    if (!run.exited) {
        return QStringLiteral("ended by signal %1 (%2)")
            .arg(run.signal)
            .arg(QString::fromLocal8Bit(::strsignal(run.signal)));
    }
    return QStringLiteral("exited with %1").arg(run.exitCode);
}

} // namespace ravnalo::testing

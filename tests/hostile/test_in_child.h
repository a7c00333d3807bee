#pragma once
// The running test once more, alone, in a child process: the same test binary filtered
// to it. A file that starves or aborts a process then takes only the child with it, the
// child can run under an address-space limit, and a guard kills it should it freeze.

#include <QString>
#include <QStringList>

namespace ravnalo::testing {

struct ChildLimits {
    qint64 addressSpaceBytes = 0; // 0: no limit
    int freezeGuardMs = 30000;
};

struct ChildRun {
    bool started = false;
    bool lost = false;   // nothing known of its end
    bool exited = false; // with exitCode; otherwise ended by signal
    int exitCode = -1;
    int signal = 0;
    bool frozen = false; // killed by the guard
    long long wallMs = 0;
    long long peakKb = 0; // the child's ru_maxrss
    QString log;          // all it wrote on stdout and stderr
};

// Environment entries are NAME=VALUE, added to this process's own; the child's output
// goes to logPath.
ChildRun runThisTestInChild(const QStringList& environment, const ChildLimits& limits,
                            const QString& logPath);

// How it ended, in a few words.
QString describeEnd(const ChildRun& run);

} // namespace ravnalo::testing

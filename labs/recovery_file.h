#pragma once
// The current lab kept against a crash: written to the user's state folder after every
// step, off the window's thread, always whole (a new file renamed into place), and found
// again at the next start when the program that wrote it is gone. Each running program
// writes a file of its own, held by a lock file while it runs.

#include "core/walk/lab_contents.h"

#include <QDateTime>
#include <QJsonObject>
#include <QLockFile>
#include <QString>

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace ravnalo::labs {

// The freedesktop state folder of the program: $XDG_STATE_HOME/ravnalo, by default
// ~/.local/state/ravnalo (the home folder as QStandardPaths gives it).
QString recoveryFolder();

// What a lab file on disk holds and when it was written.
struct LeftLab {
    QString path;
    QDateTime written;
};

// The labs that programs no longer running left in the folder, newest first; those whose
// lock another program holds are in use and left alone.
std::vector<LeftLab> leftBehind(const QString& folder);

// Removes a lab left behind (and its lock), once the user has got it back or at a clean
// close after declining it.
void removeLeftLab(const QString& path);

// A lab as the window hands it over after a step: the finished measurements by shared
// copies, which do not change once finished, so that handing them over copies none, each
// with where its picture came from; completeOrigin, when given, runs on the writer's
// thread on every origin before it is written (it may wait there for a file's digest).
struct LabSnapshot {
    LabContents lab; // its `finished` is left empty
    std::vector<std::shared_ptr<const FinishedMeasurement>> finished;
    std::vector<PictureOrigin> origins; // one per finished measurement
    std::function<void(PictureOrigin&)> completeOrigin;
};

class RecoveryWriter {
public:
    // A file of its own in folder, held by its lock from now on; program is written into it.
    RecoveryWriter(const QString& folder, const QString& program);
    // Stops the writing thread; the file stays (only remove() takes it away).
    ~RecoveryWriter();
    RecoveryWriter(const RecoveryWriter&) = delete;
    RecoveryWriter& operator=(const RecoveryWriter&) = delete;

    // The lab as it stands, to be written as soon as the thread is free; a snapshot that
    // waits is replaced by a newer one. Returns at once.
    void write(LabSnapshot snapshot);
    // Nothing to keep: the file goes (a snapshot still waiting is dropped).
    void remove();
    // Until everything handed over is written or removed.
    void waitIdle();

    const QString& path() const { return path_; }
    // Whether the last write failed (the disk full, the folder gone), and why.
    QString lastProblem() const;

private:
    void run();
    QByteArray bytesOf(LabSnapshot& snapshot);

    QString path_;
    QString program_;
    std::unique_ptr<QLockFile> lock_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::optional<LabSnapshot> waiting_;
    bool removeWanted_ = false;
    bool busy_ = false;
    bool stop_ = false;
    QString problem_;
    // The finished measurements as JSON, by the copy they were made of (the writer's
    // thread alone touches it).
    struct Written {
        std::shared_ptr<const FinishedMeasurement> record;
        PictureOrigin origin;
        QJsonObject json;
    };
    std::map<const FinishedMeasurement*, Written> written_;
    std::thread thread_;
};

} // namespace ravnalo::labs

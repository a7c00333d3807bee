/*
 * Writes the current lab to disk from a background thread and finds labs whose program has gone.
 * write() and remove() only leave a request under mutex_ and signal wake_; run() takes it, does
 * the disk work with the mutex released, and signals idle_ once nothing waits. Each request
 * cancels the other kind, so waiting_ and removeWanted_ are never both set. Holding the lock file
 * marks a lab as in use, and leftBehind() tests exactly that.
 */
#include "labs/recovery_file.h"

#include "files/safe_save.h"
#include "labs/lab_json.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <algorithm>

namespace ravnalo::labs {

namespace {

constexpr const char* kPrefix = "nespremljeno-";

QString lockPathOf(const QString& path) {
    return path + QStringLiteral(".lock");
}

std::unique_ptr<QLockFile> lockFor(const QString& path) {
    auto lock = std::make_unique<QLockFile>(lockPathOf(path));
    // Only a program no longer running leaves a stale lock: one that runs for hours
    // holds its lock all the while.
    lock->setStaleLockTime(0);
    return lock;
}

} // namespace

QString recoveryFolder() {
    // Qt of Debian 12 names no state folder of its own: the freedesktop rule, with the home
    // folder from QStandardPaths.
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative value is passed over like an empty one: it would make the folder depend on the
    // directory the program was started from.
    if (base.isEmpty() || !QDir::isAbsolutePath(base)) {
        base = QStandardPaths::writableLocation(QStandardPaths::HomeLocation) +
               QStringLiteral("/.local/state");
    }
    return base + QStringLiteral("/ravnalo");
}

std::vector<LeftLab> leftBehind(const QString& folder) {
    std::vector<LeftLab> found;
    const QDir dir(folder);
    // QDir::Time puts the latest modified first. The names must end in kLabSuffix, which leaves
    // out the lock files beside them.
    const QFileInfoList files =
        dir.entryInfoList({QString::fromLatin1(kPrefix) + QStringLiteral("*.") + kLabSuffix},
                          QDir::Files | QDir::NoSymLinks, QDir::Time);
    for (const QFileInfo& file : files) {
        const std::unique_ptr<QLockFile> lock = lockFor(file.absoluteFilePath());
        if (!lock->tryLock(0)) {
            continue; // a program running now keeps it
        }
        // The lock was taken only as a test; unlocking also deletes the lock file that tryLock()
        // made.
        lock->unlock();
        found.push_back(LeftLab{file.absoluteFilePath(), file.lastModified()});
    }
    return found;
}

void removeLeftLab(const QString& path) {
    // The lab goes first: if only its lock is left, leftBehind() does not list it.
    QFile::remove(path);
    QFile::remove(lockPathOf(path));
}

RecoveryWriter::RecoveryWriter(const QString& folder, const QString& program) : program_(program) {
    QDir().mkpath(folder);
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // A name is kept only if no lab has it and its lock can be taken, so a lab left by another
    // program is not overwritten. After 20 failures lock_ stays null, and run() then saves
    // nothing.
    for (int attempt = 0; attempt < 20; ++attempt) {
        path_ = folder + QLatin1Char('/') + QString::fromLatin1(kPrefix) +
                QString::number(QRandomGenerator::system()->generate64(), 36) + QLatin1Char('.') +
                QString::fromLatin1(kLabSuffix);
        lock_ = lockFor(path_);
        if (!QFileInfo::exists(path_) && lock_->tryLock(0)) {
            break;
        }
        lock_.reset();
    }
    // Started last, since run() reads path_, lock_ and program_ without the mutex.
    thread_ = std::thread([this] { run(); });
}

RecoveryWriter::~RecoveryWriter() {
    {
        std::lock_guard<std::mutex> guard(mutex_);
        // run() looks at stop_ before any request, so a snapshot not yet begun is dropped, while a
        // save under way is finished before join() returns. Call waitIdle() first if the last
        // snapshot must reach the disk.
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void RecoveryWriter::write(LabSnapshot snapshot) {
    {
        std::lock_guard<std::mutex> guard(mutex_);
        waiting_ = std::move(snapshot);
        removeWanted_ = false;
    }
    wake_.notify_one();
}

void RecoveryWriter::remove() {
    {
        std::lock_guard<std::mutex> guard(mutex_);
        waiting_.reset();
        removeWanted_ = true;
    }
    wake_.notify_one();
}

void RecoveryWriter::waitIdle() {
    std::unique_lock<std::mutex> guard(mutex_);
    // busy_ covers the time when run() has taken the request but still works on the disk without
    // the mutex.
    idle_.wait(guard, [this] { return !busy_ && !waiting_ && !removeWanted_; });
}

QString RecoveryWriter::lastProblem() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return problem_;
}

QByteArray RecoveryWriter::bytesOf(LabSnapshot& snapshot) {
    if (snapshot.completeOrigin) {
        snapshot.completeOrigin(snapshot.lab.current.origin);
        for (PictureOrigin& origin : snapshot.origins) {
            snapshot.completeOrigin(origin);
        }
    }
    // Finished measurements are made into JSON once, then kept while the window keeps them.
    std::map<const FinishedMeasurement*, Written> kept;
    std::vector<QJsonObject> finished;
    finished.reserve(snapshot.finished.size());
    for (std::size_t i = 0; i < snapshot.finished.size(); ++i) {
        const std::shared_ptr<const FinishedMeasurement>& record = snapshot.finished[i];
        const PictureOrigin origin =
            i < snapshot.origins.size() ? snapshot.origins[i] : PictureOrigin{};
        // The address alone finds the entry, and the record held in it keeps that address from
        // being reused. The origin is compared too, because completeOrigin may have filled it in
        // since. With 40 measurements known and one added, only the new one is converted.
        const auto known = written_.find(record.get());
        QJsonObject json = known != written_.end() && known->second.record == record &&
                                   known->second.origin == origin
                               ? known->second.json
                               : measurementJson(LabMeasurement{*record, origin});
        finished.push_back(json);
        kept.emplace(record.get(), Written{record, origin, std::move(json)});
    }
    // Entries absent from this snapshot go here, and with them their hold on the records.
    written_ = std::move(kept);
    return labJson(snapshot.lab, program_, &finished);
}

void RecoveryWriter::run() {
    std::unique_lock<std::mutex> guard(mutex_);
    for (;;) {
        wake_.wait(guard, [this] { return stop_ || waiting_ || removeWanted_; });
        if (stop_) {
            return;
        }
        busy_ = true;
        if (removeWanted_) {
            removeWanted_ = false;
            guard.unlock();
            QFile::remove(path_);
            written_.clear();
            guard.lock();
        } else {
            LabSnapshot snapshot = std::move(*waiting_);
            // Moving the value out leaves the optional set; without the reset the loop would write
            // the emptied snapshot again.
            waiting_.reset();
            guard.unlock();
            QString reason;
            const bool saved =
                lock_ && files::saveFile(QFile::encodeName(path_), bytesOf(snapshot), reason);
            guard.lock();
            problem_ = saved ? QString() : reason;
        }
        busy_ = false;
        // A request may have come in during the disk work; the waiters are then woken only after
        // that one is done too.
        if (!waiting_ && !removeWanted_) {
            idle_.notify_all();
        }
    }
}

} // namespace ravnalo::labs

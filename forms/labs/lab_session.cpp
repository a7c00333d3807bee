/*
 * Remembers by picture revision where each picture came from, and joins that with the measurement
 * state into lab contents for a save or a recovery snapshot. Showing a picture file starts its
 * digest on a pool thread; the future goes into a map keyed by absolute path, guarded by a mutex
 * and shared with the recovery writer. A save waits for these digests, while a step leaves the
 * unfinished ones to the writer. A picture has to be registered before a lab is built from it, or
 * its origin comes out empty.
 */
#include "forms/labs/lab_session.h"

#include "core/walk/lab_state.h"
#include "core/walk/measurements.h"
#include "core/walk/walk_history.h"
#include "labs/file_digest.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QtConcurrent/QtConcurrentRun>

namespace ravnalo {

namespace {

QString programName() {
    return QStringLiteral("Ravnalo " RAVNALO_VERSION);
}

bool needsFile(PictureOrigin::Kind kind) {
    return kind == PictureOrigin::Kind::File || kind == PictureOrigin::Kind::VectorLine;
}

// A path as the lab names it: relative to the lab's folder, or absolute without one.
std::string pathFor(const QString& absolute, const QString& labFolder) {
    // For a lab in /a/labs the picture /a/pics/x.png becomes ../pics/x.png, so both folders can
    // move together.
    const QString path =
        labFolder.isEmpty() ? absolute : QDir(labFolder).relativeFilePath(absolute);
    return path.toUtf8().toStdString();
}

} // namespace

std::string labTimeNow() {
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
}

LabSession::LabSession(const QString& recoveryFolder)
    : digests_(std::make_shared<std::map<QString, Digest>>()),
      digestsLock_(std::make_shared<QMutex>()), recovery_(recoveryFolder, programName()) {}

LabSession::~LabSession() {
    // Nothing of a program that ends as it should is left to recover.
    recovery_.remove();
    // The writer must be idle before the lock is taken, because its completeOrigin takes the same
    // lock. The digest tasks do not use it, so they can be waited for while it is held.
    recovery_.waitIdle();
    QMutexLocker guard(digestsLock_.get());
    for (auto& [path, digest] : *digests_) {
        digest.waitForFinished();
    }
}

// The absolute path is the key completed() looks the digest up by. Showing the same file again
// replaces the entry, so later lookups get the newer digest.
void LabSession::startDigest(const QByteArray& nativePath) {
    const QString path = QFileInfo(QFile::decodeName(nativePath)).absoluteFilePath();
    Digest digest = QtConcurrent::run([nativePath]() -> std::optional<LabFile> {
        QString reason;
        return labs::digestFile(nativePath, reason);
    });
    QMutexLocker guard(digestsLock_.get());
    (*digests_)[path] = digest;
}

void LabSession::pictureFileShown(const MeasuredPicture& picture, const QByteArray& nativePath) {
    // A known revision keeps its first origin and starts no second digest; pictureMadeShown()
    // overwrites instead.
    if (origins_.count(picture.revision) != 0) {
        return;
    }
    Origin origin;
    origin.origin.kind = PictureOrigin::Kind::File;
    origin.origin.file.path =
        QFileInfo(QFile::decodeName(nativePath)).absoluteFilePath().toUtf8().toStdString();
    origin.nativePath = nativePath;
    origins_[picture.revision] = origin;
    startDigest(nativePath);
}

void LabSession::pictureMadeShown(const MeasuredPicture& picture, const PictureOrigin& origin) {
    Origin made{origin, {}};
    if (needsFile(origin.kind)) {
        made.nativePath = QFile::encodeName(QString::fromStdString(origin.file.path));
        startDigest(made.nativePath);
    }
    origins_[picture.revision] = made;
}

// Fills in size and digest from the map. The origin comes back as it was when it needs no file,
// already has a digest, has no entry under its path, is still being worked out and wait is false,
// or when the digest ended without a value.
PictureOrigin LabSession::completed(PictureOrigin origin, bool wait) const {
    if (!needsFile(origin.kind) || !origin.file.sha256.empty()) {
        return origin;
    }
    Digest digest;
    {
        // The future is copied under the lock and waited on outside it, so a long digest does not
        // keep others from the map.
        QMutexLocker guard(digestsLock_.get());
        const auto found = digests_->find(QString::fromStdString(origin.file.path));
        if (found == digests_->end()) {
            return origin;
        }
        digest = found->second;
    }
    if (!wait && !digest.isFinished()) {
        return origin;
    }
    if (const std::optional<LabFile> known = digest.result()) {
        origin.file.bytes = known->bytes;
        origin.file.sha256 = known->sha256;
    }
    return origin;
}

PictureOrigin LabSession::originOf(const MeasuredPicture& picture, bool wait) const {
    const auto found = origins_.find(picture.revision);
    if (found == origins_.end() || picture.width <= 0) {
        return {};
    }
    return completed(found->second.origin, wait);
}

bool LabSession::digestsPending() const {
    QMutexLocker guard(digestsLock_.get());
    for (const auto& [path, digest] : *digests_) {
        if (!digest.isFinished()) {
            return true;
        }
    }
    return false;
}

LabContents LabSession::labOf(const MeasureState& state, const MeasureView& view,
                              const QString& labFolder, const std::string& saved) {
    LabContents lab = ravnalo::labOf(state, view, [&](const MeasuredPicture& picture) {
        PictureOrigin origin = originOf(picture, true);
        if (needsFile(origin.kind)) {
            // Made relative only after originOf(), which needs the absolute path to find the
            // digest.
            origin.file.path = pathFor(QString::fromStdString(origin.file.path), labFolder);
        }
        return origin;
    });
    lab.student = student;
    // On a first save created is empty and both dates get the same moment; the member itself is
    // not changed here.
    lab.created = created.empty() ? saved : created;
    lab.saved = saved;
    lab.instructions = instructions;
    return lab;
}

void LabSession::labOpened(const LabContents& lab, const MeasureState& state,
                           const QByteArray& path) {
    labPath = path;
    student = lab.student;
    created = lab.created;
    instructions = lab.instructions;
    const QString folder = QFileInfo(QFile::decodeName(path)).absolutePath();
    const auto remember = [&](const MeasuredPicture& picture, PictureOrigin origin) {
        if (needsFile(origin.kind)) {
            // A relative path such as ../pics/x.png is taken from the lab's folder; an absolute
            // one passes through, as QFileInfo then ignores the folder.
            origin.file.path = QFileInfo(QDir(folder), QString::fromStdString(origin.file.path))
                                   .absoluteFilePath()
                                   .toUtf8()
                                   .toStdString();
        }
        // The one shown was found and named as it now is; the others as the lab had them.
        if (origins_.count(picture.revision) == 0 || picture.revision >= kLabRevisionBase) {
            origins_[picture.revision] = Origin{origin, {}};
        }
    };
    // Paired by position, so the state must already hold the lab's measurements in the lab's
    // order.
    for (std::size_t i = 0; i < lab.finished.size() && i < state.finished.size(); ++i) {
        remember(state.finished[i].picture, lab.finished[i].origin);
    }
    // Copies of the earlier work could otherwise pass the comparison in sharedFinished() and end
    // up in the next recovery file.
    finished_.clear();
    lastFields_.reset();
}

std::vector<std::shared_ptr<const FinishedMeasurement>>
LabSession::sharedFinished(const MeasureState& state) {
    // Finished measurements only come and go at the end of the list: the copies made
    // before hold while they name the same picture and passes.
    std::size_t same = 0;
    // With three copies held and four measurements in the state, same stops at 3 and one copy is
    // made; with two in the state, the third copy is dropped. Changes inside a pass are not
    // compared, so a finished measurement must not be edited in place.
    while (same < finished_.size() && same < state.finished.size() &&
           finished_[same]->picture == state.finished[same].picture &&
           finished_[same]->passes.size() == state.finished[same].passes.size() &&
           finished_[same]->twoPass == state.finished[same].twoPass) {
        ++same;
    }
    finished_.resize(same);
    for (std::size_t i = same; i < state.finished.size(); ++i) {
        finished_.push_back(std::make_shared<const FinishedMeasurement>(state.finished[i]));
    }
    return finished_;
}

void LabSession::afterStep(const MeasureState& state, const MeasureView& view, bool unsaved,
                           bool recordChanged) {
    if (!unsaved) {
        dropRecovery();
        return;
    }
    const WalkFields fields = walkFieldsOf(state);
    // The counts are compared besides the fields, so a step that adds or removes a point or a pass
    // is written even when recordChanged is false.
    if (recoveryWritten_ && !recordChanged && lastFields_ && *lastFields_ == fields &&
        state.finished.size() == finished_.size() && state.passes.size() == lastPassCount_ &&
        state.pointCount == lastPointCount_) {
        return;
    }
    lastFields_ = fields;
    lastPassCount_ = state.passes.size();
    lastPointCount_ = state.pointCount;

    labs::LabSnapshot snapshot;
    // The origins are matched to the measurements by index, so they are gathered from this same
    // list, without waiting, to keep the step from stalling on a digest.
    snapshot.finished = sharedFinished(state);
    snapshot.origins.reserve(snapshot.finished.size());
    for (const std::shared_ptr<const FinishedMeasurement>& m : snapshot.finished) {
        snapshot.origins.push_back(originOf(m->picture, false));
    }
    snapshot.lab.rulerText = view.rulerText();
    snapshot.lab.ratioText = view.ratioText();
    snapshot.lab.entrySeparator = view.decimalSeparator();
    snapshot.lab.lineColour = view.lineColor();
    snapshot.lab.current = LabMeasurement{asFinished(state), originOf(state.picture, false)};
    snapshot.lab.walk =
        LabWalk{state.passMode, state.awaitingFirstPoint == 1, state.ratioS,   state.countN,
                state.countN1,  state.resultListed == 1,       state.entryNote};
    snapshot.lab.student = student;
    snapshot.lab.created = created;
    snapshot.lab.saved = labTimeNow();
    snapshot.lab.instructions = instructions;
    snapshot.lab.labFile = QFile::decodeName(labPath).toUtf8().toStdString();
    // A digest still being worked out is waited for on the writer's thread.
    snapshot.completeOrigin = [digests = digests_, lock = digestsLock_](PictureOrigin& origin) {
        if (!needsFile(origin.kind) || !origin.file.sha256.empty()) {
            return;
        }
        Digest digest;
        {
            QMutexLocker guard(lock.get());
            const auto found = digests->find(QString::fromStdString(origin.file.path));
            if (found == digests->end()) {
                return;
            }
            digest = found->second;
        }
        if (const std::optional<LabFile> known = digest.result()) {
            origin.file.bytes = known->bytes;
            origin.file.sha256 = known->sha256;
        }
    };
    recovery_.write(std::move(snapshot));
    recoveryWritten_ = true;
}

// Does nothing unless this session has a recovery file written. Clearing the flag makes the next
// unsaved step write one, even if its fields equal those last written.
void LabSession::dropRecovery() {
    if (recoveryWritten_) {
        recovery_.remove();
        recoveryWritten_ = false;
        lastFields_.reset();
    }
}

} // namespace ravnalo

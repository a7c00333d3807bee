#pragma once
// What the window keeps of the lab beside the measurement state: the lab file it was opened
// from or saved to, the student's name, the dates and a teacher's instructions, where every
// picture shown came from (a file and its digest, worked out in the background as soon as
// it is shown; an example; a vector line), and the recovery file written after every step.

#include "core/walk/Module1.h"
#include "core/walk/lab_contents.h"
#include "labs/recovery_file.h"

#include <QByteArray>
#include <QFuture>
#include <QMutex>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace ravnalo {

class LabSession {
public:
    // The recovery file goes into folder (by default the user's state folder).
    explicit LabSession(const QString& recoveryFolder = labs::recoveryFolder());
    ~LabSession();
    LabSession(const LabSession&) = delete;
    LabSession& operator=(const LabSession&) = delete;

    // A picture file shown: its digest is worked out in the background from now on.
    void pictureFileShown(const MeasuredPicture& picture, const QByteArray& nativePath);
    // A picture the program made: an example, or a vector file's line (origin.file.path
    // the file's absolute path; its digest is worked out like a picture's).
    void pictureMadeShown(const MeasuredPicture& picture, const PictureOrigin& origin);
    // Where a measurement's picture came from, its file's path absolute; the digest as far
    // as it is known (wait: until it is).
    PictureOrigin originOf(const MeasuredPicture& picture, bool wait) const;
    // Whether some file's digest is still being worked out.
    bool digestsPending() const;

    // The lab as it stands, ready for its file in labFolder (files named relative to it;
    // absolute when the folder is empty), the student, dates and instructions included;
    // digests waited for. saved is the moment of the save, ISO 8601 UTC.
    LabContents labOf(const MeasureState& state, const MeasureView& view, const QString& labFolder,
                      const std::string& saved);
    // A lab opened: its file, student, dates and instructions are the session's, and the
    // pictures of its measurements (numbered as the state numbers them now) came from its
    // origins, files named relative to labFolder.
    void labOpened(const LabContents& lab, const MeasureState& state, const QByteArray& labPath);

    // After each step: the lab written to the recovery file while it has work no save
    // keeps, the file removed once it has none.
    // recordChanged tells that the step changed the record (its news was not empty); a
    // step that changed neither it nor the walk's fields writes nothing.
    void afterStep(const MeasureState& state, const MeasureView& view, bool unsaved,
                   bool recordChanged);
    // Until the recovery file holds what was handed over.
    void waitForRecovery() { recovery_.waitIdle(); }
    // The recovery file taken away (a save, a clean close).
    void dropRecovery();
    const QString& recoveryPath() const { return recovery_.path(); }

    // The lab file, as the system names it; empty until the lab is saved or opened.
    QByteArray labPath;
    std::string student;
    std::string created;
    std::string instructions;
    // A lab opened without a walked point (a teacher's): its first save asks for a file of
    // its own, so that the teacher's stays as it was.
    bool askNameOnSave = false;

private:
    struct Origin {
        PictureOrigin origin;
        QByteArray nativePath; // of a file or a vector file
    };
    using Digest = QFuture<std::optional<LabFile>>;
    void startDigest(const QByteArray& nativePath);
    // The origin with the file's size and digest, when they are known (or waited for).
    PictureOrigin completed(PictureOrigin origin, bool wait) const;
    std::vector<std::shared_ptr<const FinishedMeasurement>>
    sharedFinished(const MeasureState& state);

    std::map<std::uint32_t, Origin> origins_;
    // Digests by the file's path, shared with the recovery writer's thread.
    std::shared_ptr<std::map<QString, Digest>> digests_;
    std::shared_ptr<QMutex> digestsLock_;
    labs::RecoveryWriter recovery_;
    bool recoveryWritten_ = false;
    // The finished measurements as last handed to the recovery writer.
    std::vector<std::shared_ptr<const FinishedMeasurement>> finished_;
    std::optional<WalkFields> lastFields_;
    std::size_t lastPassCount_ = 0;
    std::int16_t lastPointCount_ = 0;
};

// The moment now as the lab writes it: ISO 8601 in UTC, to the second.
std::string labTimeNow();

} // namespace ravnalo

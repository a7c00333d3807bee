#pragma once
// The lab file as the window saves and opens it: Ctrl+S (a name asked the first time, then
// its own file), "Spremi kao…", opening a lab (its picture found again by its name and
// known by its digest, asked for when it moved, a different one refused with the reason; a
// file that is no lab, or a damaged one, warned about with nothing changed), a teacher's
// "Pripremi vježbu", the student's name, and the work a crash left behind offered back.

#include "core/record/saved_records.h"
#include "core/walk/Module1.h"
#include "core/walk/lab_contents.h"
#include "forms/last_folder.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <string_view>

class QWidget;

namespace ravnalo {

class LabSession;

// What the lab's flows ask of the window, which owns the record and the picture area.
struct LabActions {
    // Before another lab takes the place of the work: true when it may (saved, discarded
    // or nothing to lose).
    std::function<bool()> mayReplaceWork;
    // The picture a lab's current measurement was walked on, shown without a question;
    // each true once it shows.
    std::function<bool(const QByteArray& nativePath)> openPictureFile;
    std::function<bool(std::string_view id)> openExample;
    // The line on a picture of the size the lab walked it on, where the window can draw one.
    std::function<bool(const QByteArray& nativePath, const PictureOrigin& line, AreaSize picture)>
        openVectorLine;
    // The lab in place of every measurement, its entries and colour in the controls, and its
    // view of the picture asked for.
    std::function<void(const LabContents& lab)> restore;
    // The instructions shown, hidden or changed.
    std::function<void()> instructionsChanged;
};

class LabFiles : public QObject {
    Q_OBJECT

public:
    LabFiles(QWidget& window, const MeasureState& state, const MeasureView& port,
             LabSession& session, LastFolder& folder, SavedRecords& saved, LabActions actions);

    // Ctrl+S: into the lab's own file, or a name asked for the first time (and for a lab a
    // teacher prepared, so that theirs stays as it was). False when nothing was saved.
    bool save();
    // "Spremi kao…": always asks for the name.
    bool saveAs();
    // A lab file opened in place of the work: false, with nothing changed, when it cannot be
    // (the user was told why) or the user gave up.
    bool open(const QByteArray& nativePath);
    // "Pripremi vježbu": the picture shown with its scale, trace and entries, and
    // instructions the teacher writes, as a lab for students. False when none was saved.
    bool prepare();
    // The student's name asked for (prefilled with the one known); false when cancelled.
    bool askStudent();
    // At the start: the work programs that are gone left behind, newest first, each offered
    // back ("Vrati nespremljeni rad od …") until one is taken. Those declined stay until
    // the next clean close. True when work was brought back.
    bool offerRecovery();
    // A clean close: the work declined at the start goes.
    void closedCleanly();

    // Whether the file is a lab file: by its suffix or its first bytes.
    static bool isLabFile(const QByteArray& nativePath);

private:
    bool writeTo(const QByteArray& nativePath);
    // The lab's picture as a file of this machine, by the lab's name for it, checked by its
    // digest, or asked for; none when the user gave up (or was told why it cannot be).
    std::optional<QByteArray> findFile(const LabFile& file, const QString& labFolder,
                                       const QString& pictureName);
    bool openLab(const LabContents& lab, const QByteArray& labPath, const QString& labFolder);

    QWidget& window_;
    const MeasureState& state_;
    const MeasureView& port_;
    LabSession& session_;
    LastFolder& folder_;
    SavedRecords& saved_;
    LabActions actions_;
    std::vector<QString> declined_;
};

} // namespace ravnalo

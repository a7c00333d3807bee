/*
 * Saves the whole work as a lab file, opens one, prepares one for students and offers back work
 * left by a run that did not close properly. Both save and saveAs end in writeTo, which takes a
 * snapshot from the session and updates the session once the bytes are written. Both open and
 * offerRecovery go through openLab, which brings up the right picture first and restores the
 * measurements after it. A picture file is accepted by its content, which findFile checks through
 * a digest worked out on a worker thread. The session holds the lab's path and student, and
 * saved_.kept tells what needs no further saving.
 */
#include "forms/labs/lab_files.h"

#include "core/walk/lab_state.h"
#include "core/walk/measurement_record.h"
#include "files/read_only_file.h"
#include "forms/labs/lab_session.h"
#include "forms/labs/prepare_dialog.h"
#include "forms/results/save_name_dialog.h"
#include "forms/warning_box.h"
#include "labs/file_digest.h"
#include "labs/lab_json.h"
#include "labs/recovery_file.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QInputDialog>
#include <QLocale>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>

namespace ravnalo {

namespace {

// The version macro must be a string literal, as it is joined to the name by the compiler. The
// result is written into each lab saved here.
QString programName() {
    return QStringLiteral("Ravnalo " RAVNALO_VERSION);
}

QString fromStd(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A file's digest worked out on a worker, with a progress bar past half a second and a
// cancel; none when the file cannot be read (reason set) or the user gave up (reason empty).
std::optional<LabFile> digestWithProgress(QWidget* parent, const QByteArray& nativePath,
                                          QString& reason) {
    // These three are shared between the worker and the window's thread, hence atomic. The
    // worker's lambda holds its own references, which also keeps alive the flag it passes on as a
    // bare pointer.
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    auto done = std::make_shared<std::atomic<qint64>>(0);
    auto whole = std::make_shared<std::atomic<qint64>>(0);
    struct Result {
        std::optional<LabFile> file;
        QString reason;
    };
    QFutureWatcher<Result> watcher;
    QEventLoop loop;
    // Connected before setFuture, so that a worker that finishes at once is not missed.
    QObject::connect(&watcher, &QFutureWatcher<Result>::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(QtConcurrent::run([nativePath, cancel, done, whole] {
        Result result;
        result.file = labs::digestFile(
            nativePath, result.reason,
            [done, whole](qint64 read, qint64 size) {
                done->store(read);
                whole->store(size);
            },
            cancel.get());
        return result;
    }));
    QProgressDialog progress(QCoreApplication::translate("LabFiles", "Provjera slike…"),
                             QCoreApplication::translate("LabFiles", "Odustani"), 0, 1000, parent);
    progress.setObjectName(QStringLiteral("dlgDigestProgress"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &progress, [&] {
        const qint64 size = whole->load();
        // The bar runs from 0 to 1000: 3 million bytes read of 12 million give 250. Multiplying
        // first matters, as the integer division alone would stay 0 until the end. Until the
        // worker's first report the size is 0, and the bar stays at 0 instead of dividing by it.
        progress.setValue(size > 0 ? static_cast<int>(done->load() * 1000 / size) : 0);
    });
    QObject::connect(&progress, &QProgressDialog::canceled, &loop, [&] {
        cancel->store(true);
        loop.quit();
    });
    progress.setValue(0);
    // The worker must not touch widgets, so the bar is moved from here, by reading the two
    // counters every 50 ms.
    tick.start(50);
    // A small file can be done by now, and then there is nothing to wait for in the loop.
    if (!watcher.isFinished()) {
        loop.exec();
    }
    // A loop that ended before the worker did counts as giving up, even when something other than
    // the cancel button ended it, such as the program quitting. The flag is set before the wait,
    // so that the worker hears of it, and the wait comes before the result is read.
    cancel->store(!watcher.isFinished() || cancel->load());
    watcher.waitForFinished();
    const Result result = watcher.result();
    reason = cancel->load() ? QString() : result.reason;
    return cancel->load() ? std::nullopt : result.file;
}

// Whether the lab holds a single walked point, in the current measurement or an earlier one.
// openLab takes a lab without any as one still to be done.
bool walkedAny(const LabContents& lab) {
    return hasAnyPoint(lab.current.record.passes) ||
           std::any_of(lab.finished.begin(), lab.finished.end(),
                       [](const LabMeasurement& m) { return hasAnyPoint(m.record.passes); });
}

} // namespace

// The window owns this object. The rest are references that must outlive it and are read as they
// stand at each call, so a save sees the measurements of that moment.
LabFiles::LabFiles(QWidget& window, const MeasureState& state, const MeasureView& port,
                   LabSession& session, LastFolder& folder, SavedRecords& saved, LabActions actions)
    : QObject(&window), window_(window), state_(state), port_(port), session_(session),
      folder_(folder), saved_(saved), actions_(std::move(actions)) {}

// The name decides first, without opening the file and whatever the case of its letters. Otherwise
// up to 256 bytes from the start are examined. A file that is empty or cannot be read is reported
// as no lab, with the reason dropped.
bool LabFiles::isLabFile(const QByteArray& nativePath) {
    if (nativePath.toLower().endsWith(QByteArray(".") + labs::kLabSuffix)) {
        return true;
    }
    QString reason;
    const std::optional<files::ReadOnlyFile> file = files::ReadOnlyFile::open(nativePath, reason);
    if (!file) {
        return false;
    }
    char start[256];
    const qint64 got = file->readAt(0, start, sizeof start, reason);
    return got > 0 && labs::looksLikeLab(QByteArrayView(start, got));
}

bool LabFiles::save() {
    // A lab opened with nothing walked in it has askNameOnSave set, so the first save asks for a
    // name and does not silently write over the file that was opened.
    if (session_.labPath.isEmpty() || session_.askNameOnSave) {
        return saveAs();
    }
    return writeTo(session_.labPath);
}

bool LabFiles::saveAs() {
    QString base = session_.labPath.isEmpty()
                       ? suggestedBase(state_.picture)
                       : QFileInfo(QFile::decodeName(session_.labPath)).completeBaseName();
    // The student's name is added for the first save of such a lab: base "krug" and student "A  B"
    // suggest "krug-A-B.ravnalo". simplified joins runs of blanks first, so there are no double
    // dashes.
    if (session_.askNameOnSave && !session_.student.empty()) {
        base += QLatin1Char('-') + fromStd(session_.student).simplified().replace(' ', '-');
    }
    const QByteArray name =
        askSaveName(&window_, folder_, "dlgSaveLab", {tr("Vježbe Ravnala (*.ravnalo)")},
                    base + QStringLiteral(".ravnalo"));
    return !name.isEmpty() && writeTo(name);
}

bool LabFiles::writeTo(const QByteArray& nativePath) {
    // findFile resolves the picture's path against the folder of the lab, so the snapshot is made
    // for the folder being written to, not the one the lab came from.
    const QString folder = QFileInfo(QFile::decodeName(nativePath)).absolutePath();
    // Asked once and remembered: override cursors form a stack, so the restore below must happen
    // exactly when the set did, even if the digests are no longer pending by then.
    const bool waiting = session_.digestsPending();
    if (waiting) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    const LabContents lab = session_.labOf(state_, port_, folder, labTimeNow());
    if (waiting) {
        QApplication::restoreOverrideCursor();
    }
    // After a failed write the session is left as it was: the old path, the marks of what is kept
    // and the recovery file all remain.
    if (!saveBytes(&window_, nativePath, labs::labJson(lab, programName()))) {
        return false;
    }
    session_.labPath = nativePath;
    session_.created = lab.created;
    session_.askNameOnSave = false;
    markAllKept(saved_, state_);
    session_.dropRecovery();
    return true;
}

std::optional<QByteArray> LabFiles::findFile(const LabFile& file, const QString& labFolder,
                                             const QString& pictureName) {
    const QString named = fromStd(file.path);
    QStringList candidates;
    // A relative path is taken from the lab's folder, an absolute one as it is. For a lab in /a/b
    // and the path slike/krug.png the candidates are /a/b/slike/krug.png and then /a/b/krug.png.
    // When the path is a bare file name both are the same, and removeDuplicates spares reading the
    // file twice.
    candidates << QFileInfo(QDir(labFolder), named).absoluteFilePath();
    // A lab and its picture copied into one folder together.
    candidates << QDir(labFolder).filePath(QFileInfo(named).fileName());
    candidates.removeDuplicates();
    // The same size and the same SHA-256 are wanted; for a lab that recorded no SHA-256 the size
    // alone decides.
    const auto matches = [&](const QByteArray& native, QString& reason) {
        const std::optional<LabFile> digest = digestWithProgress(&window_, native, reason);
        return digest && digest->bytes == file.bytes &&
               (file.sha256.empty() || digest->sha256 == file.sha256);
    };
    for (const QString& candidate : candidates) {
        const QFileInfo info(candidate);
        // Comparing sizes costs no reading, so a file of another size is passed over before its
        // digest is worked out.
        if (info.isFile() && (file.bytes == 0 || info.size() == file.bytes)) {
            QString reason;
            if (matches(QFile::encodeName(candidate), reason)) {
                return QFile::encodeName(candidate);
            }
        }
    }
    // Moved or changed: the user points at it, and only the same bytes are taken.
    QString why = tr("Slika vježbe nije pronađena:\n%1\n\nPronađite je: prihvaća se samo "
                     "ista slika (provjerava se njezin sadržaj).")
                      .arg(QDir::toNativeSeparators(candidates.first()));
    // Asks until a file matches or the user gives up, in this box or in the file dialog. After a
    // refusal the next question carries the reason in why.
    for (;;) {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Ravnalo"), why,
                        QMessageBox::NoButton, &window_);
        box.setObjectName(QStringLiteral("dlgFindPicture"));
        box.setTextFormat(Qt::PlainText);
        QPushButton* look = box.addButton(tr("Pronađi sliku…"), QMessageBox::AcceptRole);
        look->setObjectName(QStringLiteral("cmdFindPicture"));
        QPushButton* quit = box.addButton(tr("Odustani"), QMessageBox::RejectRole);
        box.setDefaultButton(look);
        box.setEscapeButton(quit);
        box.exec();
        if (box.clickedButton() != look) {
            return std::nullopt;
        }
        QFileDialog dialog(&window_);
        dialog.setObjectName(QStringLiteral("dlgPictureOfLab"));
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setWindowTitle(tr("Slika vježbe: %1").arg(pictureName));
        dialog.setNameFilters(
            {tr("Slika vježbe (%1)").arg(QFileInfo(named).fileName()), tr("Sve datoteke (*)")});
        dialog.setDirectory(labFolder);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return std::nullopt;
        }
        const QByteArray chosen = QFile::encodeName(dialog.selectedFiles().first());
        QString reason;
        if (matches(chosen, reason)) {
            return chosen;
        }
        why = !reason.isEmpty()
                  ? tr("Tu datoteku nije moguće pročitati:\n%1\n%2")
                        .arg(QFile::decodeName(chosen), reason)
                  : tr("To nije slika na kojoj je vježba mjerena:\n%1\n\nNjezin se sadržaj "
                       "razlikuje od zapisanog u vježbi (veličina ili SHA-256), pa bi se "
                       "točke našle na drugim mjestima. Pronađite izvornu sliku.")
                        .arg(QFile::decodeName(chosen));
    }
}

// The picture comes first, then the check of its size, then the measurements, because their points
// are places in that picture. Any false return comes before restore, so no measurement of the lab
// is taken in by then. Callers must already have settled what happens to the current work.
bool LabFiles::openLab(const LabContents& lab, const QByteArray& labPath,
                       const QString& labFolder) {
    const PictureOrigin& origin = lab.current.origin;
    const QString pictureName = fromStd(lab.current.record.picture.fileName);
    switch (origin.kind) {
    case PictureOrigin::Kind::File:
    case PictureOrigin::Kind::VectorLine: {
        const std::optional<QByteArray> path = findFile(origin.file, labFolder, pictureName);
        if (!path) {
            return false;
        }
        // A vector line is opened at the width and height recorded in the lab, so that the points
        // fall on the same places; an ordinary picture brings its own size.
        const bool shown =
            origin.kind == PictureOrigin::Kind::File
                ? actions_.openPictureFile(*path)
                : actions_.openVectorLine(*path, origin,
                                          AreaSize{lab.current.record.picture.width,
                                                   lab.current.record.picture.height});
        if (!shown) {
            return false;
        }
        break;
    }
    case PictureOrigin::Kind::Example:
        if (!actions_.openExample(origin.example)) {
            showWarning(&window_, tr("Vježbu nije moguće otvoriti: primjer „%1“ ne postoji u "
                                     "ovoj inačici Ravnala.")
                                      .arg(fromStd(origin.example)));
            return false;
        }
        break;
    case PictureOrigin::Kind::None:
        break;
    }
    // A lab without a picture has nothing to compare. For the others the size is checked once more
    // on the picture as shown, since an example is found by its id and not by a digest.
    if (origin.kind != PictureOrigin::Kind::None && !fitsShownPicture(lab, state_.picture)) {
        showWarning(&window_, tr("Slika vježbe ima drugu veličinu nego kad je vježba spremljena; "
                                 "mjerenja se ne mogu nastaviti na njoj."));
        return false;
    }
    actions_.restore(lab);
    session_.labOpened(lab, state_, labPath);
    session_.askNameOnSave = !walkedAny(lab);
    // This action may be left unset, and calling an empty std::function would throw. The other
    // actions are called without a check, so they must be set.
    if (actions_.instructionsChanged) {
        actions_.instructionsChanged();
    }
    // The name asked once it is shown, then shown with the instructions.
    if (!lab.instructions.empty() && lab.student.empty() && askStudent() &&
        actions_.instructionsChanged) {
        actions_.instructionsChanged();
    }
    return true;
}

bool LabFiles::open(const QByteArray& nativePath) {
    const QString shown = QFile::decodeName(nativePath);
    QString reason;
    const std::optional<QByteArray> bytes =
        labs::readWholeFile(nativePath, labs::kMostLabBytes, reason);
    // The file is read and understood before the user is asked about the current work, so a
    // damaged lab costs nothing that is open.
    labs::LabReading reading;
    if (bytes) {
        reading = labs::readLab(*bytes);
    } else {
        reading.problem = reason;
    }
    if (!reading.lab) {
        showWarning(&window_,
                    tr("Vježbu nije moguće otvoriti:\n%1\n%2").arg(shown, reading.problem));
        return false;
    }
    if (!actions_.mayReplaceWork()) {
        return false;
    }
    folder_.path = QFileInfo(shown).absolutePath();
    if (!openLab(*reading.lab, nativePath, QFileInfo(shown).absolutePath())) {
        return false;
    }
    // What was just opened is what the file holds, so it counts as saved, and the recovery file of
    // the replaced work is no longer needed.
    markAllKept(saved_, state_);
    session_.dropRecovery();
    return true;
}

bool LabFiles::prepare() {
    if (state_.picture.width <= 0) {
        showWarning(&window_, tr("Najprije učitajte sliku vježbe i zadajte njezino mjerilo."));
        return false;
    }
    PrepareDialog dialog(&window_, state_, port_, fromStd(session_.instructions));
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    const QByteArray name =
        askSaveName(&window_, folder_, "dlgSavePreparedLab", {tr("Vježbe Ravnala (*.ravnalo)")},
                    suggestedBase(state_.picture) + tr("-vjezba") + QStringLiteral(".ravnalo"));
    if (name.isEmpty()) {
        return false;
    }
    const QString folder = QFileInfo(QFile::decodeName(name)).absolutePath();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Starts from a copy of the whole present work and takes out below what students should not
    // receive. The work itself stays as it is: no path, kept mark or recovery file is changed
    // here, so preparing a lab does not count as saving one.
    LabContents lab = session_.labOf(state_, port_, folder, labTimeNow());
    QApplication::restoreOverrideCursor();
    // The picture, its scale and trace and the entries; nothing walked and no one's name.
    lab.finished.clear();
    lab.current.record.passes.clear();
    lab.current.record.fitIncluded.clear();
    lab.current.record.twoPass = TwoPassRecord{};
    lab.walk = LabWalk{};
    lab.walk.ratioS = 0;
    lab.student.clear();
    // The prepared lab begins now; it does not carry over when the teacher's own lab was created.
    lab.created = lab.saved;
    lab.labFile.clear();
    lab.instructions = dialog.instructions().toUtf8().toStdString();
    return saveBytes(&window_, name, labs::labJson(lab, programName()));
}

// True when the dialog was accepted, even with the name unchanged or empty; false when cancelled.
// Blanks are simplified before comparing, so a name that differs just in spacing is no change.
bool LabFiles::askStudent() {
    QInputDialog dialog(&window_);
    dialog.setObjectName(QStringLiteral("dlgStudent"));
    dialog.setWindowTitle(tr("Učenik"));
    dialog.setLabelText(tr("Ime i prezime (sprema se s rezultatima vježbe):"));
    dialog.setTextValue(fromStd(session_.student));
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    const std::string name = dialog.textValue().simplified().toUtf8().toStdString();
    if (name != session_.student) {
        session_.student = name;
        // The name is part of what a save keeps.
        saved_.kept.clear();
    }
    return true;
}

// Goes through the files left in the recovery folder and stops at the first one brought back, so
// at most one is restored. True means that work is now open.
bool LabFiles::offerRecovery() {
    for (const labs::LeftLab& left : labs::leftBehind(QFileInfo(session_.recoveryPath()).path())) {
        // The file this running program writes for itself is not left over from another run.
        if (left.path == session_.recoveryPath()) {
            continue;
        }
        QString reason;
        const std::optional<QByteArray> bytes =
            labs::readWholeFile(QFile::encodeName(left.path), labs::kMostLabBytes, reason);
        const labs::LabReading reading = bytes ? labs::readLab(*bytes) : labs::LabReading{};
        if (!reading.lab) {
            // Nothing a program of ours could read back: it goes.
            labs::removeLeftLab(left.path);
            continue;
        }
        const QString when =
            QLocale(QLocale::Croatian, QLocale::Croatia)
                .toString(left.written.toLocalTime(), QStringLiteral("d. M. yyyy. 'u' HH:mm"));
        QMessageBox box(QMessageBox::Question, QStringLiteral("Ravnalo"),
                        tr("Ravnalo se prošli put nije zatvorilo kako treba, a rad nije bio "
                           "spremljen."),
                        QMessageBox::NoButton, &window_);
        box.setObjectName(QStringLiteral("dlgRecovery"));
        box.setInformativeText(
            reading.lab->labFile.empty()
                ? tr("Rad se može vratiti kakav je bio nakon posljednjeg koraka.")
                : tr("Rad na vježbi %1 može se vratiti kakav je bio nakon posljednjeg koraka.")
                      .arg(QFileInfo(fromStd(reading.lab->labFile)).fileName()));
        QPushButton* restore =
            box.addButton(tr("Vrati nespremljeni rad od %1").arg(when), QMessageBox::AcceptRole);
        restore->setObjectName(QStringLiteral("cmdRecover"));
        QPushButton* later = box.addButton(tr("Ne vraćaj"), QMessageBox::RejectRole);
        later->setObjectName(QStringLiteral("cmdDeclineRecovery"));
        box.setDefaultButton(restore);
        box.setEscapeButton(later);
        box.exec();
        if (box.clickedButton() != restore) {
            // Declined work is not deleted yet, just remembered until closedCleanly. Should this
            // run crash too, the file is still there to be offered again.
            declined_.push_back(left.path);
            continue;
        }
        // Work that had never been saved has no lab file: the path stays empty, so the next save
        // asks for a name, and the picture is looked for from the recovery file's folder instead.
        const QByteArray ownFile = QFile::encodeName(fromStd(reading.lab->labFile));
        const QString folder = ownFile.isEmpty()
                                   ? QFileInfo(left.path).absolutePath()
                                   : QFileInfo(QFile::decodeName(ownFile)).absolutePath();
        if (!openLab(*reading.lab, ownFile, folder)) {
            declined_.push_back(left.path);
            continue;
        }
        // Brought back, and not yet saved: this program's own recovery file keeps it now.
        saved_.kept.clear();
        labs::removeLeftLab(left.path);
        return true;
    }
    return false;
}

// To be called when the program ends properly, as it deletes for good the recovered work that was
// declined or could not be opened. Clearing the list makes a second call harmless.
void LabFiles::closedCleanly() {
    for (const QString& path : declined_) {
        labs::removeLeftLab(path);
    }
    declined_.clear();
}

} // namespace ravnalo

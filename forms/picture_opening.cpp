#include "forms/picture_opening.h"

#include "forms/file_drop.h"
#include "forms/picture_area.h"
#include "forms/warning_box.h"
#include "pictures/picture_loader.h"

#include <QAbstractButton>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSignalBlocker>

namespace ravnalo {

namespace {

// The folder of a file named by its bytes, for the file dialog to start in; empty when
// there is no such folder or its name does not decode back to the same bytes, since the
// dialog could not find it then.
QString folderOf(const QByteArray& nativePath) {
    const qsizetype slash = nativePath.lastIndexOf('/');
    const QByteArray folder = slash < 0    ? QByteArray(".")
                              : slash == 0 ? QByteArray("/")
                                           : nativePath.left(slash);
    const QString decoded = QFile::decodeName(folder);
    const QFileInfo info(decoded);
    return QFile::encodeName(decoded) == folder && info.isDir() ? info.absoluteFilePath()
                                                                : QString();
}

// Every format read, by the names the system gives its files; a file is still known by
// its content, so the second filter shows every file.
QString pictureFilter() {
    const QMimeDatabase mimes;
    QStringList patterns;
    for (const QString& name : readableMimeTypes()) {
        patterns << mimes.mimeTypeForName(name).globPatterns();
    }
    patterns.removeDuplicates();
    return QStringLiteral("Slike (%1)").arg(patterns.join(QLatin1Char(' ')));
}

} // namespace

PictureOpening::PictureOpening(QWidget& window, PictureArea& area, QAbstractButton& open,
                               QAbstractButton& whole, LastFolder& folder,
                               std::function<bool()> mayChange, std::function<void()> shown)
    : window_(window), area_(area), whole_(whole), mayChange_(std::move(mayChange)),
      pictureShown_(std::move(shown)), folder_(folder) {
    window.setAcceptDrops(true);
    window.installEventFilter(this);
    connect(&open, &QAbstractButton::clicked, this, &PictureOpening::chooseFile);
    connect(&whole, &QAbstractButton::toggled, this, &PictureOpening::showWhole);
    enableWhole();
}

bool PictureOpening::openFile(const QByteArray& nativePath) {
    const QString folder = folderOf(nativePath);
    if (!folder.isEmpty()) {
        folder_.path = folder;
    }
    return show(nativePath, fit());
}

bool PictureOpening::openMade(const QImage& picture, const QString& name) {
    if (picture.isNull() || !mayChange_()) {
        return false;
    }
    shown_ = ShownPicture{picture.width(), picture.height(), 1.0, false};
    path_.clear();
    madeName_ = name;
    {
        // Made at the area's size: "Cijela slika" has nothing else to show.
        const QSignalBlocker quiet(whole_);
        whole_.setChecked(false);
    }
    area_.setPicture(picture);
    enableWhole();
    pictureShown_();
    return true;
}

MeasuredPicture PictureOpening::measured() const {
    if (path_.isEmpty()) {
        if (!madeName_.isEmpty()) {
            return MeasuredPicture{madeName_.toStdString(), shown_.width, shown_.height};
        }
        return {};
    }
    return MeasuredPicture{QFileInfo(QFile::decodeName(path_)).fileName().toStdString(),
                           shown_.width, shown_.height};
}

PictureView PictureOpening::view() const {
    return PictureView{0, 0, shown_.reduction};
}

void PictureOpening::enableWhole() {
    const bool fits = shown_.width <= kVisibleWidth && shown_.height <= kVisibleHeight;
    const bool none = path_.isEmpty() && madeName_.isEmpty();
    whole_.setEnabled(!path_.isEmpty() && !fits);
    whole_.setToolTip(none ? QStringLiteral("Najprije učitajte sliku.")
                      : fits
                          ? QStringLiteral("Slika stane u polje: cijela je već prikazana.")
                          : QStringLiteral("Prikaži cijelu sliku smanjenu na veličinu polja, ili "
                                           "njezin gornji lijevi dio u prirodnoj veličini"));
}

void PictureOpening::chooseFile() {
    QFileDialog dialog(&window_);
    dialog.setObjectName(QStringLiteral("Dialog2"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({pictureFilter(), QStringLiteral("Sve datoteke (*)")});
    if (!folder_.path.isEmpty()) {
        dialog.setDirectory(folder_.path);
    }
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty() || files.first().isEmpty()) {
        return;
    }
    folder_.path = dialog.directory().absolutePath();
    openFile(QFile::encodeName(files.first()));
}

void PictureOpening::showWhole(bool whole) {
    if (path_.isEmpty()) {
        return;
    }
    // Shown again the other way; should the file be gone meanwhile, the button goes back
    // to what the picture area shows.
    if (!show(path_, whole ? PictureFit::Whole : PictureFit::Corner)) {
        const QSignalBlocker quiet(whole_);
        whole_.setChecked(!whole);
    }
}

PictureFit PictureOpening::fit() const {
    return whole_.isChecked() ? PictureFit::Whole : PictureFit::Corner;
}

bool PictureOpening::show(const QByteArray& nativePath, PictureFit fit) {
    const LoadedPicture loaded = readVisiblePicture(nativePath, area_.background(), fit);
    if (loaded.image.isNull()) {
        showWarning(&window_, loaded.error);
        return false;
    }
    // Asked only once there is a picture to show instead: a file refused changes nothing.
    if (!mayChange_()) {
        return false;
    }
    shown_.width = loaded.fullSize.width();
    shown_.height = loaded.fullSize.height();
    shown_.reduction = loaded.reduction;
    shown_.cut = fit == PictureFit::Corner && (loaded.fullSize.width() > kVisibleWidth ||
                                               loaded.fullSize.height() > kVisibleHeight);
    path_ = nativePath;
    madeName_.clear();
    area_.setPicture(loaded.image);
    enableWhole();
    pictureShown_();
    return true;
}

bool PictureOpening::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window_) {
        return false;
    }
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
        acceptFileDrop(*static_cast<QDropEvent*>(event));
        return true;
    case QEvent::Drop: {
        const QByteArray file = acceptFileDrop(*static_cast<QDropEvent*>(event));
        // Opened once the drop has been answered, so that a warning box does not keep the
        // drag's source waiting for the answer.
        if (!file.isEmpty()) {
            QMetaObject::invokeMethod(
                this, [this, file] { openFile(file); }, Qt::QueuedConnection);
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace ravnalo

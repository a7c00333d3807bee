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

} // namespace

PictureOpening::PictureOpening(QWidget& window, PictureArea& area, QAbstractButton& open,
                               QAbstractButton& whole, std::function<void()> shown)
    : window_(window), area_(area), whole_(whole), pictureShown_(std::move(shown)) {
    window.setAcceptDrops(true);
    window.installEventFilter(this);
    connect(&open, &QAbstractButton::clicked, this, &PictureOpening::chooseFile);
    connect(&whole, &QAbstractButton::toggled, this, &PictureOpening::showWhole);
}

bool PictureOpening::openFile(const QByteArray& nativePath) {
    const QString folder = folderOf(nativePath);
    if (!folder.isEmpty()) {
        folder_ = folder;
    }
    return show(nativePath, fit());
}

void PictureOpening::chooseFile() {
    QFileDialog dialog(&window_);
    dialog.setObjectName(QStringLiteral("Dialog2"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!folder_.isEmpty()) {
        dialog.setDirectory(folder_);
    }
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty() || files.first().isEmpty()) {
        return;
    }
    folder_ = dialog.directory().absolutePath();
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
    shown_.width = loaded.fullSize.width();
    shown_.height = loaded.fullSize.height();
    shown_.reduction = loaded.reduction;
    shown_.cut = fit == PictureFit::Corner && (loaded.fullSize.width() > kVisibleWidth ||
                                               loaded.fullSize.height() > kVisibleHeight);
    path_ = nativePath;
    area_.setPicture(loaded.image);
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

/*
 * Asks where to save and writes the bytes there, carrying the chosen name as native bytes from the
 * dialog through to the write. askSaveName() runs the dialog, whose accept() takes a name only
 * after the refusal check and the question about a file Qt cannot see; the caller then hands the
 * returned bytes to saveBytes(). An empty result means nothing was chosen. A refused name and a
 * failed write are both worded by saveFailureText().
 */
#include "forms/results/save_name_dialog.h"

#include "files/native_name.h"
#include "files/safe_save.h"
#include "forms/warning_box.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

#include <sys/stat.h>

namespace ravnalo {

SaveNameDialog::SaveNameDialog(QWidget* parent) : QFileDialog(parent) {
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
}

void SaveNameDialog::accept() {
    const QStringList chosen = selectedFiles();
    // A folder is gone into, as Qt's dialog does.
    if (chosen.isEmpty() || QFileInfo(chosen.first()).isDir()) {
        QFileDialog::accept();
        return;
    }
    const QString shown = chosen.first();
    const QByteArray native = files::nativePathOf(shown);
    if (const QString refusal = files::saveRefusal(native); !refusal.isEmpty()) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Ravnalo"),
                        saveFailureText(native, refusal), QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return;
    }
    // Asked here only when the native bytes differ from Qt's encoding of the shown text, because
    // Qt's own existence check then looks at another path; for equal names the base accept() does
    // the asking. lstat does not follow links, so a link whose target is gone counts as existing
    // too.
    struct stat info {};
    const bool unseen =
        native != QFile::encodeName(shown) && ::lstat(native.constData(), &info) == 0;
    if (unseen && QMessageBox::warning(this, windowTitle(),
                                       QFileDialog::tr("%1 already exists.\nDo you want to "
                                                       "replace it?")
                                           .arg(QFileInfo(shown).fileName()),
                                       QMessageBox::Yes | QMessageBox::No,
                                       QMessageBox::No) != QMessageBox::Yes) {
        return;
    }
    // Kept before the base class asks its own overwrite question. If that is declined, the dialog
    // stays open with this name held, so askSaveName() must look at the result of exec() and not
    // at the name alone.
    nativeName_ = native;
    QFileDialog::accept();
}

QString saveFailureText(const QByteArray& nativeName, const QString& reason) {
    return QCoreApplication::translate("save_name_dialog", "Datoteku nije moguće spremiti:\n%1\n%2")
        .arg(QFile::decodeName(nativeName), reason);
}

QByteArray askSaveName(QWidget* parent, LastFolder& folder, const char* dialogName,
                       const QStringList& filters, const QString& suggested,
                       QString* chosenFilter) {
    SaveNameDialog dialog(parent);
    dialog.setObjectName(QString::fromLatin1(dialogName));
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(QFileInfo(suggested).suffix());
    // Each filter brings its own suffix to a name typed without one.
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
            const qsizetype star = filter.indexOf(QStringLiteral("*."));
            if (star >= 0) {
                // From "CSV (*.csv)" the text after "*." is "csv)", and the cut at the bracket
                // leaves "csv". A filter without "*." keeps the suffix set before.
                dialog.setDefaultSuffix(filter.mid(star + 2).section(QLatin1Char(')'), 0, 0));
            }
        });
    if (!folder.path.isEmpty()) {
        dialog.setDirectory(folder.path);
    }
    dialog.selectFile(suggested);
    if (dialog.exec() != QDialog::Accepted || dialog.nativeName().isEmpty()) {
        return QByteArray();
    }
    // The chosen file's folder: a name typed with its path leaves the dialog's own where it was.
    folder.path = QFileInfo(dialog.selectedFiles().value(0)).absolutePath();
    if (chosenFilter != nullptr) {
        *chosenFilter = dialog.selectedNameFilter();
    }
    return dialog.nativeName();
}

bool saveBytes(QWidget* parent, const QByteArray& nativeName, const QByteArray& bytes) {
    QString reason;
    if (!files::saveFile(nativeName, bytes, reason)) {
        showWarning(parent, saveFailureText(nativeName, reason));
        return false;
    }
    return true;
}

QString suggestedBase(const MeasuredPicture& picture) {
    const QString name = QString::fromStdString(picture.fileName);
    // Only the last suffix goes: "obala.v2.png" suggests "obala.v2". An empty name, or one like
    // ".png", has no base and takes the fallback.
    const QString base = QFileInfo(name).completeBaseName();
    return base.isEmpty() ? QCoreApplication::translate("save_name_dialog", "mjerenje") : base;
}

} // namespace ravnalo

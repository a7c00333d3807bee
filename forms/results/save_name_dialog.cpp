#include "forms/results/save_name_dialog.h"

#include "files/native_name.h"
#include "files/safe_save.h"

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
    nativeName_ = native;
    QFileDialog::accept();
}

QString saveFailureText(const QByteArray& nativeName, const QString& reason) {
    return QStringLiteral("Datoteku nije moguće spremiti:\n%1\n%2")
        .arg(QFile::decodeName(nativeName), reason);
}

} // namespace ravnalo

#pragma once
// Saving what the results window saves: SaveNameDialog, Qt's save dialog made to keep the
// chosen name as the file system's own bytes and to say why a name cannot be saved to (Qt's
// own leaves the dialog open without a word for a name too long, and cannot see a file whose
// name is not UTF-8, so it would neither save to that file nor ask before replacing it);
// askSaveName, the dialog as every save opens it; the names it suggests; and the safe write
// of the bytes with the warning when it fails.

#include "core/record/measured_picture.h"
#include "forms/last_folder.h"

#include <QByteArray>
#include <QFileDialog>
#include <QString>
#include <QStringList>

namespace ravnalo {

class SaveNameDialog : public QFileDialog {
public:
    explicit SaveNameDialog(QWidget* parent);

    // The chosen file, as the file system's bytes, once accepted.
    QByteArray nativeName() const { return nativeName_; }

protected:
    // A name that cannot be saved to is refused here, with its reason, and the dialog
    // stays open for another; a file Qt cannot see by its name is asked about as Qt asks
    // about the others.
    void accept() override;

private:
    QByteArray nativeName_;
};

// The warning of a failed save: "Datoteku nije moguće spremiti:", the name as it shows,
// and the reason.
QString saveFailureText(const QByteArray& nativeName, const QString& reason);

// Asks for a file to write into, in the dialog above with Qt's overwrite question, starting
// in the last folder (which then becomes the chosen file's) with `suggested` as its name; the
// file system's bytes of its name, or nothing. chosenFilter, when given, gets the filter the
// user left the dialog on.
QByteArray askSaveName(QWidget* parent, LastFolder& folder, const char* dialogName,
                       const QStringList& filters, const QString& suggested,
                       QString* chosenFilter = nullptr);

// Writes the file safely (beside it, then in its place: a failed write leaves any earlier
// file as it was); false after a warning that says why it failed.
bool saveBytes(QWidget* parent, const QByteArray& nativeName, const QByteArray& bytes);

// The base of the names the save dialogs suggest: the picture's, or "mjerenje".
QString suggestedBase(const MeasuredPicture& picture);

} // namespace ravnalo

#pragma once
// Qt's save dialog, made to keep the chosen name as the file system's own bytes and to
// say why a name cannot be saved to. Qt's own leaves the dialog open without a word for
// a name too long, and cannot see a file whose name is not UTF-8, so it would neither
// save to that file nor ask before replacing it.

#include <QByteArray>
#include <QFileDialog>
#include <QString>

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

} // namespace ravnalo

#pragma once
// Opening a picture into the picture area, whichever way it comes: "Učitaj sliku" and the
// file dialog, a file dropped on the window, a file named on the command line, and the
// same file read again the other way for "Cijela slika". Every way ends in one place,
// which shows the picture or warns and changes nothing.

#include "core/walk_status.h"
#include "pictures/picture_fit.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

class QAbstractButton;
class QWidget;

namespace ravnalo {

class PictureArea;

class PictureOpening : public QObject {
    Q_OBJECT

public:
    // window takes the drops and parents the dialogs; open and whole are its "Učitaj sliku"
    // and "Cijela slika" buttons; shown runs once a new picture is in the area. All of them
    // outlive this.
    PictureOpening(QWidget& window, PictureArea& area, QAbstractButton& open,
                   QAbstractButton& whole, std::function<void()> shown);

    // A file by the name as the system holds it, byte for byte, as a file given on the
    // command line or dropped on the window: such a name need not be valid UTF-8. The file
    // dialog then starts in the file's folder, as after choosing it there.
    bool openFile(const QByteArray& nativePath);

    // The picture shown and how; width 0 while there is none.
    const ShownPicture& shown() const { return shown_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseFile();
    void showWhole(bool whole);
    PictureFit fit() const;
    bool show(const QByteArray& nativePath, PictureFit fit);

    QWidget& window_;
    PictureArea& area_;
    QAbstractButton& whole_;
    std::function<void()> pictureShown_;
    // The picture shown, by the file system's name for it.
    QByteArray path_;
    ShownPicture shown_;
    // Where the file dialog starts.
    QString folder_;
};

} // namespace ravnalo

#pragma once
// Opening a picture into the picture area, whichever way it comes: "Učitaj sliku" and the
// file dialog, a file dropped on the window, a file named on the command line, and the
// same file read again the other way for "Cijela slika". Every way ends in one place,
// which shows the picture or warns and changes nothing.

#include "core/Module1.h"
#include "core/walk_status.h"
#include "forms/last_folder.h"
#include "pictures/picture_fit.h"

#include <QByteArray>
#include <QImage>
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
    // and "Cijela slika" buttons; folder is where the dialog starts. mayChange asks, before
    // anything is read, whether the area may show something else (a walk on it would be set
    // aside); shown runs once a new picture is in the area. All of them outlive this.
    PictureOpening(QWidget& window, PictureArea& area, QAbstractButton& open,
                   QAbstractButton& whole, LastFolder& folder, std::function<bool()> mayChange,
                   std::function<void()> shown);

    // A file by the name as the system holds it, byte for byte, as a file given on the
    // command line or dropped on the window: such a name need not be valid UTF-8. The file
    // dialog then starts in the file's folder, as after choosing it there.
    bool openFile(const QByteArray& nativePath);

    // A picture made by the program (an example), named `name` in the record: shown as a file
    // is, after the same question, at natural size.
    bool openMade(const QImage& picture, const QString& name);

    // The picture shown and how; width 0 while there is none.
    const ShownPicture& shown() const { return shown_; }
    // The same as the record of a measurement holds it: the file's name and size, and the
    // part of it the area shows.
    MeasuredPicture measured() const;
    PictureView view() const;
    // The file shown, by the system's name for it; empty while there is none.
    const QByteArray& path() const { return path_; }

    // "Učitaj sliku": the file dialog, filtered by the formats read.
    void chooseFile();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showWhole(bool whole);
    // "Cijela slika" can change nothing without a picture or with one that fits the area.
    void enableWhole();
    PictureFit fit() const;
    bool show(const QByteArray& nativePath, PictureFit fit);

    QWidget& window_;
    PictureArea& area_;
    QAbstractButton& whole_;
    std::function<bool()> mayChange_;
    std::function<void()> pictureShown_;
    // The picture shown, by the file system's name for it.
    QByteArray path_;
    // The name of a picture made by the program, while one is shown.
    QString madeName_;
    ShownPicture shown_;
    LastFolder& folder_;
};

} // namespace ravnalo

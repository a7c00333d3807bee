#pragma once
// Reads the part of a picture file that the picture area shows: either its top-left
// corner at natural size, or the whole picture scaled down to fit, both as a viewer
// shows them (EXIF or TIFF orientation applied, transparency over the background).

#include "pictures/picture_fit.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

namespace ravnalo {

// Either the picture or the message for the user is set, never both.
struct LoadedPicture {
    QImage image;           // Format_RGB32, at most 638 x 478; null when the file is refused
    QString error;          // "Datoteku nije moguće učitati kao sliku:\n<name>\n<reason>"
    QSize fullSize;         // the whole upright picture in its own pixels, when opened
    double reduction = 1.0; // Whole: how many times smaller the shown picture is; Corner: 1
};

// The MIME types of every format read, for a file dialog's filter.
QStringList readableMimeTypes();

// Only regular files are opened, so a named pipe or a device can neither block nor
// feed a reader forever. The path is the file system's own bytes, so that a name that
// is not valid UTF-8 opens too; the message shows it decoded for display.
LoadedPicture readVisiblePicture(const QByteArray& nativePath, QColor background = Qt::white,
                                 PictureFit fit = PictureFit::Corner);

// The same for a name as the file dialog gives it; the message shows path as it is.
LoadedPicture readVisiblePicture(const QString& path, QColor background = Qt::white,
                                 PictureFit fit = PictureFit::Corner);

} // namespace ravnalo

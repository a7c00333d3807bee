#pragma once
// Reads the part of a picture file that the picture area shows, as a viewer shows it
// (EXIF or TIFF orientation applied, transparency over the background): a view of the
// picture (view_geometry.h: any part at natural size, reduced down to the whole picture,
// or enlarged up to 8 x), its top-left corner at natural size, or the whole picture
// reduced to fit. Only what the view needs is decoded; a reading may run on a worker
// thread and be cancelled there (read_control.h).

#include "core/views/picture_view.h"
#include "pictures/picture_fit.h"
#include "pictures/view_geometry.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace ravnalo {

class ReadControl;

// Either the picture or the message for the user is set, never both; neither when the
// reading was cancelled.
struct LoadedPicture {
    QImage image;           // Format_RGB32, at most the area's size; null when refused
    QString error;          // "Datoteku nije moguće učitati kao sliku:\n<name>\n<reason>"
    QSize fullSize;         // the whole upright picture in its own pixels, when opened
    double reduction = 1.0; // picture pixels per area pixel: view.scale
    PictureView view;       // the view shown, clamped to the picture
    std::optional<double> dotsPerInch; // the resolution the file holds, when it holds one
    bool cancelled = false;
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

// The view of the picture (clamped to it: LoadedPicture::view says what was shown).
// control, when given, may cancel the reading from another thread and hears how far it
// has come.
LoadedPicture readPictureView(const QByteArray& nativePath, QColor background,
                              const PictureView& view, ReadControl* control = nullptr);

} // namespace ravnalo

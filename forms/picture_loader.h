#pragma once
// Reads the part of a picture file that the picture area can show: its top-left
// corner as a viewer shows it (EXIF orientation applied), at most 638 x 478 pixels.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

class QIODevice;

namespace ravnalo {

inline constexpr int kVisibleWidth = 638;
inline constexpr int kVisibleHeight = 478;

// Exactly one of the two is set: the picture in Format_RGB32, or the message for the
// user ("Datoteku nije moguće učitati kao sliku:", the file name and the reason).
struct LoadedPicture {
    QImage image;
    QString error;
};

// Only regular files are opened, so a named pipe or a device can neither block nor
// feed the reader forever. Transparent parts are laid over background.
LoadedPicture readVisiblePicture(const QString& path, QColor background = Qt::white);

// The same by the name as the system holds it, byte for byte: a name from the command
// line or a drop need not be valid UTF-8. The message shows it decoded for display.
LoadedPicture readVisiblePicture(const QByteArray& nativePath, QColor background = Qt::white);

// The same from an open device; name stands in the message.
LoadedPicture readVisiblePicture(QIODevice& device, const QString& name,
                                 QColor background = Qt::white);

} // namespace ravnalo

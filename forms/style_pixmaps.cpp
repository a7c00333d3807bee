#include "forms/style_pixmaps.h"

#include "forms/icon_pixels.h"
#include "forms/window_look.h"

#include <QDateTime>
#include <QFileInfo>
#include <QPixmap>
#include <QPixmapCache>
#include <QString>

namespace ravnalo {

namespace {

// Each byte of value in memory order, low half-byte first, as QPixmap writes numbers into
// its cache keys.
template <typename Number> void appendKeyNumber(QString& key, Number value) {
    static constexpr char digits[] = "0123456789abcdef";
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    for (std::size_t i = 0; i < sizeof value; ++i) {
        key += QLatin1Char(digits[bytes[i] & 0xF]);
        key += QLatin1Char(digits[bytes[i] >> 4]);
    }
}

// The key QPixmap::load gives a file: its absolute path, modification time, size and the
// kind of pixmap (0, an ordinary one).
QString fileLoadKey(const QFileInfo& file) {
    QString key = QStringLiteral("qt_pixmap") + file.absoluteFilePath();
    appendKeyNumber(key, static_cast<uint>(file.lastModified().toSecsSinceEpoch()));
    appendKeyNumber(key, static_cast<quint64>(file.size()));
    appendKeyNumber(key, 0U);
    return key;
}

} // namespace

QPixmap preloadStylePixmaps() {
    const ResourceStamp& stamp = icon_pixels::fusionGroupBoxStamp;
    const QFileInfo file(QString::fromLatin1(stamp.path));
    if (stamp.bytes < 0 || file.size() != stamp.bytes ||
        file.lastModified().toSecsSinceEpoch() != stamp.modifiedSecs) {
        return QPixmap();
    }
    const QString key = fileLoadKey(file);
    QPixmap cached;
    if (!QPixmapCache::find(key, &cached)) {
        cached = pixmapOf(icon_pixels::fusionGroupBox);
        QPixmapCache::insert(key, cached);
    }
    return cached;
}

} // namespace ravnalo

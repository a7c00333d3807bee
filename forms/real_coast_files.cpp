/*
 * Finds the real coasts' data on this machine, matches a measurement's picture to the coast it
 * shows and words a coast's published dimension. The three functions share no state, and each call
 * looks its answer up afresh.
 */
#include "forms/real_coast_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace ravnalo {

QString realCoastsFolder() {
    const QString installed =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../share/ravnalo/obale");
    // The installed folder wins over the build's; cleanPath then folds away the "bin/.." left by
    // starting from the program's own folder.
    if (QFileInfo(installed).isDir()) {
        return QDir::cleanPath(installed);
    }
#ifdef RAVNALO_SOURCE_COASTS
    if (QFileInfo(QStringLiteral(RAVNALO_SOURCE_COASTS)).isDir()) {
        return QStringLiteral(RAVNALO_SOURCE_COASTS);
    }
#endif
    return {};
}

std::optional<RealCoast> realCoastOfPicture(const std::string& pictureName) {
    for (const RealCoast& coast : realCoasts()) {
        for (const std::string& resolution : coast.resolutions) {
            const std::string file = coast.file + "-" + resolution + ".geojson";
            // rfind from position 0 tests the beginning only, so whatever follows ".geojson" in
            // the name does not matter.
            if (pictureName.rfind(file, 0) == 0) {
                return coast;
            }
        }
    }
    return std::nullopt;
}

QString publishedText(const PublishedDimension& published) {
    QLocale locale;
    // Without this, 1000 km could be written with a grouping mark.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return QCoreApplication::translate("real_coast_files",
                                       "objavljeno D = %1 za ravnala %2–%3 km (%4)")
        .arg(locale.toString(published.dimension, 'f', 2))
        .arg(locale.toString(published.smallestKm, 'f', 0),
             locale.toString(published.largestKm, 'f', 0),
             QString::fromStdString(coastText(published.source)));
}

} // namespace ravnalo

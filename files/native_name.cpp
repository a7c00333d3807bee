/*
 * Rebuilds a shown path part by part, each folder settled before the next part is looked up in it,
 * so bytes recovered for a parent carry into what lies below.
 */
#include "files/native_name.h"

#include <QFile>
#include <QStringList>

#include <dirent.h>
#include <sys/stat.h>

namespace ravnalo::files {

namespace {

// lstat, so a link that leads nowhere still counts as an entry that is there.
bool exists(const QByteArray& path) {
    struct stat info {};
    return ::lstat(path.constData(), &info) == 0;
}

// The one entry of folder that shows as name, or nothing.
QByteArray entryShownAs(const QByteArray& folder, const QString& name) {
    // An empty folder is what stands before the first name of an absolute path, so it means the
    // root.
    DIR* dir = ::opendir(folder.isEmpty() ? "/" : folder.constData());
    if (dir == nullptr) {
        return {};
    }
    QByteArray found;
    int matches = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray bytes(entry->d_name);
        if (QFile::decodeName(bytes) == name) {
            found = bytes;
            ++matches;
        }
    }
    ::closedir(dir);
    return matches == 1 ? found : QByteArray();
}

} // namespace

QByteArray nativePathOf(const QString& shownPath) {
    QByteArray path;
    const QStringList parts = shownPath.split(QLatin1Char('/'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QByteArray folder = path;
        // The first part takes no slash: "/a/b" splits into "", "a" and "b", and path grows as "",
        // "/a", "/a/b".
        const QByteArray joined = i == 0 ? QByteArray() : folder + '/';
        path = joined + QFile::encodeName(parts[i]);
        // Only a name that holds a replacement character can have come from other bytes.
        if (parts[i].contains(QChar::ReplacementCharacter) && !exists(path)) {
            const QByteArray own = entryShownAs(i == 0 ? QByteArray(".") : folder, parts[i]);
            if (!own.isEmpty()) {
                path = joined + own;
            }
        }
    }
    return path;
}

} // namespace ravnalo::files

/*
 * Both lookups, by path and by open descriptor, end in the same conversion of a stat result, so
 * their identities can be compared with each other.
 */
#include "files/file_identity.h"

#include <QByteArray>

#include <sys/stat.h>

namespace ravnalo::files {

FileIdentity FileIdentity::of(const struct stat& info) {
    return {quint64(info.st_dev), quint64(info.st_ino), qint64(info.st_size),
            qint64(info.st_mtim.tv_sec) * 1000000000 + qint64(info.st_mtim.tv_nsec)};
}

std::optional<FileIdentity> FileIdentity::ofPath(const QByteArray& nativePath) {
    struct stat info {};
    // stat would stop at the first zero byte and describe another file.
    if (nativePath.contains('\0') || ::stat(nativePath.constData(), &info) != 0) {
        return std::nullopt;
    }
    return of(info);
}

std::optional<FileIdentity> FileIdentity::ofDescriptor(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return std::nullopt;
    }
    return of(info);
}

} // namespace ravnalo::files

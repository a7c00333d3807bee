/*
 * Turns one stat call into a comparable stamp; a failed call gives no stamp rather than one of
 * zeros.
 */
#include "files/file_stamp.h"

#include <sys/stat.h>

namespace ravnalo::files {

std::optional<FileStamp> stampOf(const QByteArray& nativePath) {
    struct stat info {};
    if (::stat(nativePath.constData(), &info) != 0) {
        return std::nullopt;
    }
    // Seconds and nanoseconds stay apart, so nothing is multiplied.
    return FileStamp{
        static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
        static_cast<std::int64_t>(info.st_size), static_cast<std::int64_t>(info.st_mtim.tv_sec),
        static_cast<std::int64_t>(info.st_mtim.tv_nsec)};
}

} // namespace ravnalo::files

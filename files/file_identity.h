#pragma once
// Which file a name leads to and which version of it: the device and inode it lives on,
// its size and the time it was last written. Two looks at a name that give the same
// identity saw the same bytes, as far as the system can tell; a file replaced by a save
// (a new inode) or written over in place (a new size or time) gives another.

#include <QtGlobal>

#include <optional>

class QByteArray;
struct stat;

namespace ravnalo::files {

struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0; // nanoseconds since the epoch

    bool operator==(const FileIdentity&) const = default;

    // Of what the path's own bytes lead to now (links followed), or nothing when the
    // system cannot look at it.
    static std::optional<FileIdentity> ofPath(const QByteArray& nativePath);
    // Of an open file.
    static std::optional<FileIdentity> ofDescriptor(int fd);
    // As stat or fstat gave it.
    static FileIdentity of(const struct stat& info);
};

} // namespace ravnalo::files

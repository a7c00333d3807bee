#pragma once
// What tells one version of a file from another without reading it: the file it is (device
// and inode), its size and the time it was last written, to the nanosecond. A picture read
// again for another view is the same picture only while its stamp is the same.

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace ravnalo::files {

struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at the path's own bytes, following links; none when it cannot
// be looked at.
std::optional<FileStamp> stampOf(const QByteArray& nativePath);

} // namespace ravnalo::files

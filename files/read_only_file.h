#pragma once
// A picture file opened safely: only a regular file, looked at before it is opened
// (opening a named pipe waits for a writer, a device may never end) and again once it
// is open, non-blocking. Readers read it by offset, so nothing moves a shared position.

#include "files/file_identity.h"

#include <QString>
#include <QtGlobal>

#include <optional>

class QByteArray;

namespace ravnalo::files {

class ReadOnlyFile {
public:
    // The file at the path's own bytes, or nothing with the reason for the user.
    static std::optional<ReadOnlyFile> open(const QByteArray& nativePath, QString& reason);

    ReadOnlyFile(ReadOnlyFile&& other) noexcept;
    ReadOnlyFile& operator=(ReadOnlyFile&& other) noexcept;
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
    ~ReadOnlyFile();

    int descriptor() const { return fd_; }
    // As fstat tells it; 0 for files of /proc that have no size.
    qint64 size() const { return size_; }
    // The file as it was when it was opened.
    const FileIdentity& identity() const { return identity_; }

    // Reads up to length bytes at offset and returns how many it read (fewer at the
    // end of the file), or -1 when the system refused, with reason set. Holes of a
    // sparse file read as the zeros they are, without the system making pages of them.
    qint64 readAt(qint64 offset, void* buffer, qint64 length, QString& reason) const;

private:
    explicit ReadOnlyFile(int fd) : fd_(fd) {}

    // Reads shorter than this are not worth asking about holes.
    static constexpr qint64 kSmallestHoleLooked = qint64(64) << 10;
    // How many of the length bytes at offset lie in a hole (0 when none, or unknown).
    qint64 holeBytesAt(qint64 offset, qint64 length) const;

    int fd_ = -1;
    qint64 size_ = 0;
    FileIdentity identity_;
};

} // namespace ravnalo::files

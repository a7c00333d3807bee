#include "files/read_only_file.h"

#include "files/system_reasons.h"

#include <QByteArray>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ravnalo::files {

std::optional<ReadOnlyFile> ReadOnlyFile::open(const QByteArray& nativePath, QString& reason) {
    // The system ends a name at its first zero byte, which would open another file.
    if (nativePath.contains('\0')) {
        reason = openFailure(ENOENT);
        return std::nullopt;
    }
    struct stat info {};
    if (::stat(nativePath.constData(), &info) != 0) {
        reason = openFailure(errno);
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        reason = notRegularFile(info.st_mode);
        return std::nullopt;
    }
    // Should the file have been swapped for a pipe since, O_NONBLOCK keeps the open
    // from waiting and the second look refuses it.
    const int fd = ::open(nativePath.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        reason = openFailure(errno);
        return std::nullopt;
    }
    ReadOnlyFile file(fd);
    if (::fstat(fd, &info) != 0) {
        reason = openFailure(errno);
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        reason = notRegularFile(info.st_mode);
        return std::nullopt;
    }
    file.size_ = info.st_size;
    file.identity_ = FileIdentity::of(info);
    return file;
}

ReadOnlyFile::ReadOnlyFile(ReadOnlyFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(other.size_), identity_(other.identity_) {}

ReadOnlyFile& ReadOnlyFile::operator=(ReadOnlyFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = std::exchange(other.fd_, -1);
        size_ = other.size_;
        identity_ = other.identity_;
    }
    return *this;
}

ReadOnlyFile::~ReadOnlyFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

qint64 ReadOnlyFile::readAt(qint64 offset, void* buffer, qint64 length, QString& reason) const {
    auto* out = static_cast<char*>(buffer);
    qint64 done = 0;
    while (done < length) {
        const qint64 at = offset + done;
        const qint64 hole = holeBytesAt(at, length - done);
        if (hole > 0) {
            std::memset(out + done, 0, static_cast<size_t>(hole));
            done += hole;
            continue;
        }
        const ssize_t got =
            ::pread(fd_, out + done, static_cast<size_t>(length - done), static_cast<off_t>(at));
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            reason = readFailure(errno);
            return -1;
        }
        if (got == 0) {
            break;
        }
        done += got;
    }
    return done;
}

// A hole of a sparse file reads as zeros, but the system makes a page of zeros for every
// page of it that is read: a gigabyte of hole costs more than a gigabyte of data in the
// cache. Where the file system says a hole starts, its zeros are made here instead. The
// look moves the descriptor's position, which Qt's reader reads from, so it is put back.
qint64 ReadOnlyFile::holeBytesAt(qint64 offset, qint64 length) const {
    if (length < kSmallestHoleLooked || offset >= size_) {
        return 0;
    }
    const off_t position = ::lseek(fd_, 0, SEEK_CUR);
    if (position < 0) {
        return 0;
    }
    const off_t data = ::lseek(fd_, static_cast<off_t>(offset), SEEK_DATA);
    const int error = errno;
    ::lseek(fd_, position, SEEK_SET);
    if (data < 0) {
        // No data after offset: a hole to the end of the file.
        return error == ENXIO ? std::min(length, size_ - offset) : 0;
    }
    return std::min<qint64>(length, std::max<qint64>(0, qint64(data) - offset));
}

} // namespace ravnalo::files

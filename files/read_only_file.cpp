#include "files/read_only_file.h"

#include "files/system_reasons.h"

#include <QByteArray>

#include <cerrno>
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
    ReadOnlyFile file(fd, 0);
    if (::fstat(fd, &info) != 0) {
        reason = openFailure(errno);
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        reason = notRegularFile(info.st_mode);
        return std::nullopt;
    }
    file.size_ = info.st_size;
    return file;
}

ReadOnlyFile::ReadOnlyFile(ReadOnlyFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(other.size_) {}

ReadOnlyFile& ReadOnlyFile::operator=(ReadOnlyFile&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = std::exchange(other.fd_, -1);
        size_ = other.size_;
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
        const ssize_t got = ::pread(fd_, out + done, static_cast<size_t>(length - done),
                                    static_cast<off_t>(offset + done));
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

} // namespace ravnalo::files

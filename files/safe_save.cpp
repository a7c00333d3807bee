#include "files/safe_save.h"

#include <QCoreApplication>

#include "files/system_reasons.h"

#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ravnalo::files {

namespace {

// Where a save goes, once the name has been looked at.
struct Target {
    QByteArray path;   // the file the rename puts the new one in place of
    QByteArray folder; // the folder it is in, where the new file is written first
    bool exists = false;
    struct stat old {}; // when it exists
};

// The folder part of a path and the name in it.
std::pair<QByteArray, QByteArray> split(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) {
        return {QByteArray("."), path};
    }
    return {slash == 0 ? QByteArray("/") : path.left(slash), path.mid(slash + 1)};
}

QString nameTooLong(qsizetype bytes, long most) {
    return QCoreApplication::translate(
               "safe_save", "Naziv datoteke je predugačak: ima %1 bajtova, a smije ih imati "
                            "najviše %2.")
        .arg(bytes)
        .arg(most);
}

QString notOurs() {
    return QCoreApplication::translate(
        "safe_save", "Ta datoteka pripada drugom korisniku; spremite pod drugim nazivom.");
}

// The existing target as a save may replace it, or the reason why it may not.
std::optional<QString> refusalOfExisting(const struct stat& info) {
    if (!S_ISREG(info.st_mode)) {
        return notRegularTarget(info.st_mode);
    }
    if (info.st_uid != ::geteuid()) {
        return notOurs();
    }
    return std::nullopt;
}

// Looks at the name and what it names; nothing when the save cannot go there, with
// reason set.
std::optional<Target> lookAt(const QByteArray& nativePath, QString& reason) {
    if (nativePath.isEmpty() || nativePath.contains('\0')) {
        reason = QCoreApplication::translate("safe_save", "Naziv datoteke nije ispravan.");
        return std::nullopt;
    }
    auto [folder, name] = split(nativePath);
    if (name.isEmpty()) {
        reason = notRegularTarget(S_IFDIR);
        return std::nullopt;
    }
    struct stat folderInfo {};
    const bool folderThere = ::stat(folder.constData(), &folderInfo) == 0;
    const long pathconfMost = folderThere ? ::pathconf(folder.constData(), _PC_NAME_MAX) : -1;
    const long most = pathconfMost > 0 ? pathconfMost : NAME_MAX;
    if (name.size() > most) {
        reason = nameTooLong(name.size(), most);
        return std::nullopt;
    }
    Target target{nativePath, folder, false, {}};
    struct stat info {};
    if (::lstat(nativePath.constData(), &info) != 0) {
        const int error = errno;
        if (error == ENOENT && folderThere && S_ISDIR(folderInfo.st_mode)) {
            return target; // a new name
        }
        reason = writeFailure(error == ENOENT || !folderThere ? ENOENT : error);
        return std::nullopt;
    }
    if (S_ISLNK(info.st_mode)) {
        // Through the link to what it leads to; a link that leads nowhere names no file.
        if (::stat(nativePath.constData(), &info) != 0) {
            reason = errno == ENOENT
                         ? QCoreApplication::translate("safe_save",
                                                       "To nije obična datoteka: poveznica ne "
                                                       "vodi ni do jedne datoteke.")
                         : openFailure(errno);
            return std::nullopt;
        }
        if (const std::optional<QString> refusal = refusalOfExisting(info)) {
            reason = *refusal;
            return std::nullopt;
        }
        char* resolved = ::realpath(nativePath.constData(), nullptr);
        if (resolved == nullptr) {
            reason = openFailure(errno);
            return std::nullopt;
        }
        target.path = QByteArray(resolved);
        std::free(resolved);
        target.folder = split(target.path).first;
    } else if (const std::optional<QString> refusal = refusalOfExisting(info)) {
        reason = *refusal;
        return std::nullopt;
    }
    target.exists = true;
    target.old = info;
    return target;
}

// A new file in folder, with a name of its own that no other file has.
int createBeside(const QByteArray& folder, QByteArray& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = folder + "/.ravnalo-" +
               QByteArray::number(QRandomGenerator::system()->generate(), 36) + ".tmp";
        // The usual permissions of a new file, as the user's umask leaves them.
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

// Every byte written, or the system's error.
int writeAll(int fd, QByteArrayView bytes, const SaveCalls& calls) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote =
            calls.write(fd, bytes.data() + done, static_cast<size_t>(bytes.size() - done));
        if (wrote < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (wrote == 0) {
            return EIO; // no progress where there is room would never end
        }
        done += wrote;
    }
    return 0;
}

// The new file written whole and on the disk, or the error.
int fill(int fd, QByteArrayView bytes, const Target& target, const SaveCalls& calls) {
    // A replaced file keeps its permissions (and group, where the folder lets it).
    if (target.exists) {
        if (::fchmod(fd, target.old.st_mode & 07777) != 0) {
            return errno;
        }
        [[maybe_unused]] const int kept = ::fchown(fd, uid_t(-1), target.old.st_gid);
    }
    if (const int error = writeAll(fd, bytes, calls)) {
        return error;
    }
    return calls.flush(fd) == 0 ? 0 : errno;
}

// Whether the target is still what it was when looked at, so that the rename replaces
// no file that came, or changed kind, meanwhile.
bool unchanged(const Target& target) {
    struct stat now {};
    if (::lstat(target.path.constData(), &now) != 0) {
        return !target.exists && errno == ENOENT;
    }
    return target.exists && now.st_dev == target.old.st_dev && now.st_ino == target.old.st_ino &&
           S_ISREG(now.st_mode);
}

} // namespace

SaveCalls SaveCalls::system() {
    return {[](int fd, const void* data, size_t count) { return ::write(fd, data, count); },
            [](int fd) { return ::fsync(fd); }};
}

QString saveRefusal(const QByteArray& nativePath) {
    QString reason;
    return lookAt(nativePath, reason) ? QString() : reason;
}

bool saveFile(const QByteArray& nativePath, QByteArrayView bytes, QString& reason,
              const SaveCalls& calls) {
    const std::optional<Target> target = lookAt(nativePath, reason);
    if (!target) {
        return false;
    }
    QByteArray written;
    const int fd = createBeside(target->folder, written);
    if (fd < 0) {
        reason = writeFailure(errno);
        return false;
    }
    int error = fill(fd, bytes, *target, calls);
    // A network file system may say only now that the data did not fit.
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 && !unchanged(*target)) {
        reason = QCoreApplication::translate(
            "safe_save", "Datoteka se promijenila dok se spremala; spremite ponovno.");
        ::unlink(written.constData());
        return false;
    }
    if (error == 0 && ::rename(written.constData(), target->path.constData()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(written.constData());
        reason = writeFailure(error);
        return false;
    }
    // The new name on the disk too; the file itself already is, so a failure here
    // loses nothing a crash would not.
    const int folder = ::open(target->folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

} // namespace ravnalo::files

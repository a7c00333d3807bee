/*
 * Mounts a tmpfs of a chosen size on a new directory and can fill it until a given number of bytes
 * is left. A failed setup is kept as text, not thrown. The destructor detaches only what the
 * constructor mounted.
 */
#include "tests/support/small_disk.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

namespace ravnalo::testing {

SmallDisk::SmallDisk(const QByteArray& path, qint64 sizeBytes) : path_(path) {
    if (::mkdir(path.constData(), 0700) != 0) {
        failure_ = QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    const QByteArray options = "size=" + QByteArray::number(sizeBytes);
    if (::mount("ravnalo-test", path.constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                options.constData()) != 0) {
        failure_ = QStringLiteral("cannot mount a small file system here (%1)")
                       .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    mounted_ = true;
}

SmallDisk::~SmallDisk() {
    if (mounted_) {
        ::umount2(path_.constData(), MNT_DETACH);
    }
}

bool SmallDisk::leaveFree(qint64 free) {
    struct statvfs info {};
    if (::statvfs(path_.constData(), &info) != 0) {
        return false;
    }
    // Free blocks times block size: 256 blocks of 4096 bytes are 1048576, so leaving 65536 free
    // takes a filler of 983040.
    const qint64 room = qint64(info.f_bavail) * qint64(info.f_frsize);
    QFile filler(QFile::decodeName(path_ + "/punilo"));
    const QByteArray bytes(room - free, 'p');
    // Too little room ends this before the file is created. The flush makes a full disk show up
    // here and not at close.
    return room >= free && filler.open(QIODevice::WriteOnly) &&
           filler.write(bytes) == bytes.size() && filler.flush();
}

} // namespace ravnalo::testing

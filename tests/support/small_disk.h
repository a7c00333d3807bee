#pragma once
// A small file system in memory mounted for a test, to fill up: where the machine lets
// the test mount one (as root), a real full disk.

#include <QByteArray>
#include <QString>

namespace ravnalo::testing {

class SmallDisk {
public:
    // Mounts a file system of sizeBytes at the folder path, which it makes.
    SmallDisk(const QByteArray& path, qint64 sizeBytes);
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    ~SmallDisk();

    // Empty once mounted; else why the test cannot have its disk.
    const QString& failure() const { return failure_; }
    const QByteArray& path() const { return path_; }
    // Fills the disk with a file of its own (named "punilo") until free bytes are left.
    bool leaveFree(qint64 free);

private:
    QByteArray path_;
    QString failure_;
    bool mounted_ = false;
};

} // namespace ravnalo::testing

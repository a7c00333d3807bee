#pragma once
// Saving a file so that nothing is lost when the save fails: the bytes go into a new
// file beside the target, every write and the flush to the disk checked, and only a
// whole file takes the target's place (by a rename). A failed save leaves any earlier
// file as it was and says why. Only a regular file of ours or a new name is saved onto:
// a named pipe, a device or a folder, even through a link, is refused, and so is a file
// of another user, which the rename would replace with one of ours. A link to a file of
// ours stays a link; the file it leads to is replaced.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

#include <sys/types.h>

namespace ravnalo::files {

// The calls of a save that run out of room on a full disk: a test can make them fail
// there without filling a disk. They behave as write(2) and fsync(2).
struct SaveCalls {
    std::function<ssize_t(int fd, const void* data, size_t count)> write;
    std::function<int(int fd)> flush;

    static SaveCalls system();
};

// Why the file named by nativePath (the file system's own bytes) cannot be saved onto,
// known before anything is written: a name too long, a folder that does not exist, a
// target that is not a regular file or not ours. Empty when it can be.
QString saveRefusal(const QByteArray& nativePath);

// Writes bytes as the file nativePath. False, with the reason for the user, when the
// file does not now hold them whole; then any earlier file there is untouched and
// nothing of the save is left behind.
bool saveFile(const QByteArray& nativePath, QByteArrayView bytes, QString& reason,
              const SaveCalls& calls = SaveCalls::system());

} // namespace ravnalo::files

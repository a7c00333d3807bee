#pragma once
// libtiff over a picture file: reads by offset through the file (never a mapping of
// it), keeps libtiff's messages to itself, and bounds what libtiff may allocate at once.

#include "files/read_only_file.h"
#include <QString>
#include <QtGlobal>

#include <tiffio.h>

namespace ravnalo::pictures {

class TiffHandle {
public:
    // Opens the first directory; tiff() is null when libtiff refused the file.
    explicit TiffHandle(const files::ReadOnlyFile& file);
    TiffHandle(const TiffHandle&) = delete;
    TiffHandle& operator=(const TiffHandle&) = delete;
    ~TiffHandle();

    TIFF* tiff() const { return tiff_; }

    // Why the last call into libtiff failed, for the user: the system's reason when a
    // read failed, else lack of memory or damage as libtiff reported it.
    QString failure() const;

    // Called by the client procedures and message handlers.
    qint64 read(void* buffer, qint64 length);
    qint64 seek(qint64 offset, int whence);
    qint64 size() const;
    void noteError(const char* message);

private:
    const files::ReadOnlyFile& file_;
    TIFF* tiff_ = nullptr;
    qint64 position_ = 0;
    QString readReason_;
    bool outOfMemory_ = false;
};

} // namespace ravnalo::pictures

// Opens the file safely and reads the view asked for from it.

#include "pictures/picture_loader.h"

#include "files/read_only_file.h"
#include "pictures/picture_formats.h"
#include "pictures/picture_limits.h"
#include "pictures/view_reader.h"

#include <QFile>

#include <new>

namespace ravnalo {

namespace {

using namespace pictures;

// The one path behind the public functions: name serves only the messages, while nativePath is
// what gets opened. The file lives in this call, so it stays open until the view has been read.
LoadedPicture read(const QByteArray& nativePath, const QString& name, const ViewRequest& request,
                   QColor background, ReadControl* control) {
    QString reason;
    std::optional<files::ReadOnlyFile> file;
    try {
        file = files::ReadOnlyFile::open(nativePath, reason);
    } catch (const std::bad_alloc&) {
        // Running out of memory while opening becomes a refusal with its own reason instead of an
        // exception in the caller.
        return refusedPicture(name, noMemoryReason());
    }
    if (!file) {
        return refusedPicture(name, reason);
    }
    return readOpenedView(*file, name, request, background, control);
}

} // namespace

QStringList readableMimeTypes() {
    QStringList types;
    for (const PictureFormat& format : acceptedFormats()) {
        for (const char* type : format.mimeTypes) {
            types << QString::fromLatin1(type);
        }
    }
    // Formats may share a type, as the Netpbm ones share image/x-portable-anymap; the first
    // occurrence stays, so the order follows the format list.
    types.removeDuplicates();
    return types;
}

LoadedPicture readVisiblePicture(const QByteArray& nativePath, QColor background, PictureFit fit) {
    return read(nativePath, QFile::decodeName(nativePath), ViewRequest::of(fit), background,
                nullptr);
}

LoadedPicture readVisiblePicture(const QString& path, QColor background, PictureFit fit) {
    return read(QFile::encodeName(path), path, ViewRequest::of(fit), background, nullptr);
}

// Unlike the other two, this passes a control on, so it is the one whose reading can be cancelled
// or followed.
LoadedPicture readPictureView(const QByteArray& nativePath, QColor background,
                              const PictureView& view, ReadControl* control) {
    return read(nativePath, QFile::decodeName(nativePath), ViewRequest{view}, background, control);
}

} // namespace ravnalo

// Opens the file safely, knows its format by its first bytes and hands it to that
// format's reader, or to Qt's, with a row sink that builds what the area shows.

#include "pictures/picture_loader.h"

#include "files/read_only_file.h"
#include "pictures/picture_formats.h"
#include "pictures/picture_limits.h"
#include "pictures/readers/qt_reader.h"
#include "pictures/row_sink.h"

#include <QFile>

#include <new>
#include <stdexcept>

namespace ravnalo {

namespace {

using namespace pictures;

LoadedPicture failure(const QString& name, const QString& reason) {
    LoadedPicture refused;
    refused.error =
        QStringLiteral("Datoteku nije moguće učitati kao sliku:\n%1\n%2").arg(name, reason);
    return refused;
}

LoadedPicture read(const QByteArray& nativePath, const QString& name, QColor background,
                   PictureFit fit) {
    QString reason;
    const std::optional<files::ReadOnlyFile> file = files::ReadOnlyFile::open(nativePath, reason);
    if (!file) {
        return failure(name, reason);
    }
    char head[kSniffBytes];
    const qint64 got = file->readAt(0, head, kSniffBytes, reason);
    if (got < 0) {
        return failure(name, reason);
    }
    const PictureFormat* format = sniffFormat(QByteArrayView(head, got));
    if (format == nullptr) {
        return failure(name, unsupportedReason());
    }

    RowSink sink(fit, background);
    ReadOutcome outcome =
        format->reader != nullptr ? format->reader(*file, sink) : ReadOutcome::handToQt();
    if (outcome.kind == ReadOutcome::Kind::HandToQt) {
        outcome = readThroughQt(*file, *format, sink);
    }
    if (outcome.kind == ReadOutcome::Kind::Refused) {
        return failure(name, outcome.reason.isEmpty() ? damagedReason() : outcome.reason);
    }
    LoadedPicture loaded;
    loaded.image = sink.finish();
    if (loaded.image.isNull()) {
        return failure(name, noMemoryReason());
    }
    loaded.fullSize = sink.fullSize();
    loaded.reduction = sink.reduction();
    return loaded;
}

LoadedPicture readGuarded(const QByteArray& nativePath, const QString& name, QColor background,
                          PictureFit fit) {
    // Out of memory anywhere in reading is a refusal like any other, never the end of
    // the program.
    try {
        return read(nativePath, name, background, fit);
    } catch (const std::bad_alloc&) {
        return failure(name, noMemoryReason());
    } catch (const std::length_error&) {
        return failure(name, noMemoryReason());
    }
}

} // namespace

QStringList readableMimeTypes() {
    QStringList types;
    for (const PictureFormat& format : acceptedFormats()) {
        for (const char* type : format.mimeTypes) {
            types << QString::fromLatin1(type);
        }
    }
    types.removeDuplicates();
    return types;
}

LoadedPicture readVisiblePicture(const QByteArray& nativePath, QColor background, PictureFit fit) {
    return readGuarded(nativePath, QFile::decodeName(nativePath), background, fit);
}

LoadedPicture readVisiblePicture(const QString& path, QColor background, PictureFit fit) {
    return readGuarded(QFile::encodeName(path), path, background, fit);
}

} // namespace ravnalo

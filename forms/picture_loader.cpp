#include "forms/picture_loader.h"

#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QScopeGuard>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ravnalo {

namespace {

// Formats that decode the whole picture before the corner is cut out may take this much.
constexpr int kWholeDecodeLimitMb = 1024;

// libjpeg holds a whole progressive JPEG in its own memory, out of reach of Qt's
// allocation limit; its own cap, read whenever a decoder is created, keeps it to the
// same figure. Set before main, while the program still has one thread, and only when
// the user has not chosen a cap.
[[maybe_unused]] const bool kJpegMemoryCapped = [] {
    return ::setenv("JPEGMEM", "1024M", 0) == 0;
}();

// Qt 6.4's SVG reader goes through an XML parser with a known crash and its ICNS
// reader has a known heap overflow, so only these formats are read.
bool isAllowedFormat(const QByteArray& format) {
    static constexpr std::array<const char*, 10> allowed{"png",  "jpeg", "bmp", "gif", "tiff",
                                                         "webp", "pbm",  "pgm", "ppm", "ico"};
    return std::any_of(allowed.begin(), allowed.end(),
                       [&format](const char* name) { return format == name; });
}

QString qtReason(const char* text) {
    return QCoreApplication::translate("QImageReader", text);
}

LoadedPicture failure(const QString& name, const QString& reason) {
    return {QImage(),
            QStringLiteral("Datoteku nije moguće učitati kao sliku:\n%1\n%2").arg(name, reason)};
}

QString notRegularReason(mode_t mode) {
    return S_ISDIR(mode) ? QStringLiteral("To je mapa, a ne datoteka.")
                         : QStringLiteral("To nije obična datoteka.");
}

QString openReason(int error) {
    return error == ENOENT ? qtReason("File not found") : qt_error_string(error);
}

// The rectangle of the stored picture that becomes the visible corner once the reader
// has turned it upright. The reader cuts before it turns, mirroring and flipping first
// and then turning a quarter clockwise.
QRect storedCorner(QSize stored, QImageIOHandler::Transformations transform) {
    const bool turned = transform.testFlag(QImageIOHandler::TransformationRotate90);
    const QSize upright = turned ? stored.transposed() : stored;
    const int width = std::min(kVisibleWidth, upright.width());
    const int height = std::min(kVisibleHeight, upright.height());
    // A quarter turn clockwise brings the bottom-left of the stored picture to the top-left.
    QRect corner =
        turned ? QRect(0, stored.height() - width, height, width) : QRect(0, 0, width, height);
    if (transform.testFlag(QImageIOHandler::TransformationMirror)) {
        corner.moveLeft(stored.width() - corner.left() - corner.width());
    }
    if (transform.testFlag(QImageIOHandler::TransformationFlip)) {
        corner.moveTop(stored.height() - corner.top() - corner.height());
    }
    return corner;
}

// Transparent parts show the area's background, as the picture would on screen.
QImage toShownFormat(const QImage& image, QColor background) {
    if (!image.hasAlphaChannel()) {
        return image.convertToFormat(QImage::Format_RGB32);
    }
    QImage shown(image.size(), QImage::Format_RGB32);
    shown.fill(background);
    QPainter painter(&shown);
    painter.drawImage(0, 0, image);
    return shown;
}

} // namespace

LoadedPicture readVisiblePicture(QIODevice& device, const QString& name, QColor background) {
    QImageReader reader(&device);
    reader.setDecideFormatFromContent(true);
    if (!isAllowedFormat(reader.format())) {
        return failure(name, qtReason("Unsupported image format"));
    }
    reader.setAutoTransform(true);

    const QSize stored = reader.size();
    if (stored.isValid()) {
        reader.setClipRect(storedCorner(stored, reader.transformation()));
    }

    // Only JPEG decodes just the rows it needs; every other format holds the whole
    // picture for a moment, so a large scan needs more than Qt's default allowance.
    const int previousLimit = QImageReader::allocationLimit();
    const auto restoreLimit =
        qScopeGuard([previousLimit] { QImageReader::setAllocationLimit(previousLimit); });
    if (!reader.supportsOption(QImageIOHandler::ClipRect)) {
        QImageReader::setAllocationLimit(kWholeDecodeLimitMb);
    }

    QImage image = reader.read();
    if (image.isNull()) {
        return failure(name, reader.errorString());
    }
    // A reader that could not tell the size beforehand gave the whole picture.
    if (image.width() > kVisibleWidth || image.height() > kVisibleHeight) {
        image = image.copy(QRect(0, 0, kVisibleWidth, kVisibleHeight) & image.rect());
    }
    QImage shown = toShownFormat(image, background);
    if (shown.isNull()) {
        return failure(name, qtReason("Unable to read image data"));
    }
    return {shown, QString()};
}

LoadedPicture readVisiblePicture(const QByteArray& nativePath, QColor background) {
    const QString name = QFile::decodeName(nativePath);
    // The system ends a name at its first zero byte, which would open another file.
    if (nativePath.contains('\0')) {
        return failure(name, qtReason("File not found"));
    }
    // Looked at before opening: opening a pipe waits for a writer, and a device may
    // never end.
    struct stat info {};
    if (::stat(nativePath.constData(), &info) != 0) {
        return failure(name, openReason(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        return failure(name, notRegularReason(info.st_mode));
    }
    // Should the file have been swapped for a pipe since, O_NONBLOCK keeps the open from
    // waiting and the second look refuses it.
    const int fd = ::open(nativePath.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return failure(name, openReason(errno));
    }
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return failure(name, qt_error_string(error));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return failure(name, notRegularReason(info.st_mode));
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return failure(name, file.errorString());
    }
    return readVisiblePicture(file, name, background);
}

LoadedPicture readVisiblePicture(const QString& path, QColor background) {
    return readVisiblePicture(QFile::encodeName(path), background);
}

} // namespace ravnalo

#include "pictures/readers/qt_reader.h"

#include "files/read_only_file.h"
#include "pictures/orientation.h"
#include "pictures/picture_formats.h"
#include "pictures/picture_limits.h"
#include "pictures/row_sink.h"

#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QScopeGuard>

#include <cstdlib>

namespace ravnalo::pictures {

namespace {

// libjpeg holds a whole progressive JPEG in its own memory, out of reach of Qt's
// allocation limit; its own cap, read whenever a decoder is created, keeps it to the
// same figure. Set before main, while the program still has one thread, and only when
// the user has not chosen a cap.
[[maybe_unused]] const bool kJpegMemoryCapped = [] {
    return ::setenv("JPEGMEM", "1024M", 0) == 0;
}();

QString qtReason(const char* text) {
    return QCoreApplication::translate("QImageReader", text);
}

// The EXIF value of the way Qt's reader turns the picture upright.
int exifOrientation(QImageIOHandler::Transformations transform) {
    for (int value = 1; value <= 8; ++value) {
        const Orientation o = Orientation::fromExif(value);
        if (o.mirror == transform.testFlag(QImageIOHandler::TransformationMirror) &&
            o.flip == transform.testFlag(QImageIOHandler::TransformationFlip) &&
            o.turn == transform.testFlag(QImageIOHandler::TransformationRotate90)) {
            return value;
        }
    }
    return 1;
}

// Qt's decoders leave pixels that a file does not set as the memory held before: an RLE
// BMP whose jump goes past the end skips rows, different from run to run. Handed an
// image of the size and format they decode into, they decode into it, so every pixel
// starts as 0 (transparent, black or the first colour of a palette), as the pixels our
// own readers leave out do. Within Qt's allocation limit, which a handler checks only
// for images it makes.
QImage definedImage(QSize size, QImage::Format format) {
    const int depth =
        format == QImage::Format_Invalid ? 0 : QImage::toPixelFormat(format).bitsPerPixel();
    const qint64 bytes = (qint64(size.width()) * depth + 31) / 32 * 4 * size.height();
    const qint64 limit = qint64(QImageReader::allocationLimit()) << 20;
    if (depth == 0 || (limit > 0 && bytes > limit)) {
        return {};
    }
    QImage image(size, format);
    image.fill(0);
    return image;
}

} // namespace

ReadOutcome readThroughQt(const files::ReadOnlyFile& file, const PictureFormat& format,
                          RowSink& sink) {
    // From the file's start, wherever an earlier reading of the same opened file left it.
    QFile device;
    if (!device.open(file.descriptor(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle) ||
        !device.seek(0)) {
        return ReadOutcome::refused(unsupportedReason());
    }
    QImageReader reader(&device);
    reader.setDecideFormatFromContent(true);
    // Qt must agree on the format: its handler is what reads the file.
    if (reader.format() != format.name) {
        return ReadOutcome::refused(qtReason("Unsupported image format"));
    }
    reader.setAutoTransform(false);
    const int orientation = exifOrientation(reader.transformation());

    QSize stored = reader.size();
    QRect clip;
    const Orientation turned = Orientation::fromExif(orientation);
    const QSize upright = uprightSize(stored, turned);
    const PictureView view = sink.viewFor(upright);
    if (stored.isValid() && view.scale <= 1) {
        clip = storedPart(stored, turned, sink.coveredPart(upright));
        reader.setClipRect(clip);
    }

    // Only JPEG decodes just the rows it needs; every other format holds the whole
    // picture for a moment, so a large scan needs more than Qt's default allowance.
    const int previousLimit = QImageReader::allocationLimit();
    const auto restoreLimit =
        qScopeGuard([previousLimit] { QImageReader::setAllocationLimit(previousLimit); });
    if (!clip.isValid() || !reader.supportsOption(QImageIOHandler::ClipRect)) {
        QImageReader::setAllocationLimit(kWholeDecodeLimitMb);
    }

    QImage image;
    if (stored.isValid() && !reader.supportsOption(QImageIOHandler::ClipRect)) {
        if (!fitsDecodeBound(stored.height(), stored.width(), qint64(stored.width()) * 4)) {
            return ReadOutcome::refused(sink.pastDecodeBoundReason(upright));
        }
        image = definedImage(stored, reader.imageFormat());
    }
    if (!reader.read(&image)) {
        return ReadOutcome::refused(reader.errorString());
    }
    if (image.depth() < 8) {
        image = image.convertToFormat(QImage::Format_Indexed8);
        if (image.isNull()) {
            return ReadOutcome::refused(noMemoryReason());
        }
    }
    // A reader that could not tell the size beforehand gave the whole picture.
    QRect got = clip;
    if (!clip.isValid() || image.size() != clip.size()) {
        stored = image.size();
        got = image.rect();
    }
    if (!sink.begin({stored, orientation, image.format(), image.colorTable()})) {
        return ReadOutcome::refused(sink.reason());
    }
    const QRect rows = sink.needed() & got;
    const int bytes = sink.bytesPerPixel();
    for (int y = rows.top(); y <= rows.bottom(); ++y) {
        sink.putPixels(y, rows.left(), 1, rows.width(),
                       image.constScanLine(y - got.top()) + (rows.left() - got.left()) * bytes);
    }
    return ReadOutcome::shown();
}

} // namespace ravnalo::pictures

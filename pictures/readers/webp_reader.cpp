#include "pictures/readers/webp_reader.h"

#include "files/read_only_file.h"
#include "pictures/picture_limits.h"
#include "pictures/readers/webp_decoding.h"
#include "pictures/readers/webp_layout.h"
#include "pictures/readers/webp_rows.h"
#include "pictures/row_sink.h"
#include "pictures/thread_memory.h"

#include <QPainter>

#include <webp/decode.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace ravnalo::pictures {

namespace {

// A view reduced more than this is decoded by libwebp's own scaling.
constexpr double kLeastScaledReduction = 4;

// The part of an image that a decode must cover so that region comes out exactly as
// the whole decode gives it: libwebp starts a crop at an even column and row and
// upsamples the colour of a crop's edge rows and columns from within the crop only.
QRect cropFor(QRect region, QSize image) {
    const int left = std::max(0, region.left() - 2) & ~1;
    const int top = std::max(0, region.top() - 2) & ~1;
    const int right = std::min(image.width(), region.right() + 3);
    const int bottom = std::min(image.height(), region.bottom() + 3);
    return QRect(left, top, right - left, bottom - top);
}

WebPDecoderConfig decoderConfig(const WebPDecoderOptions& options, QImage& out) {
    return webpDecoderConfig(options, out.bits(), int(out.bytesPerLine()),
                             std::size_t(out.sizeInBytes()));
}

// Lossless, and any reduced view: libwebp's incremental decoder, fed until the first
// rows rows of out are in. It resumes where the bytes ran out, as fast as the one-shot
// decoder when it scales, and a cancel is seen between one feed and the next.
ReadOutcome decodeIncrementally(WebpImageBytes& bytes, const WebPDecoderOptions& options,
                                QImage& out, int rows, RowSink& sink) {
    WebPDecoderConfig config = decoderConfig(options, out);
    const WebpIncrementalDecoder decoder(WebPIDecode(nullptr, 0, &config));
    if (decoder.get() == nullptr) {
        return ReadOutcome::refused(noMemoryReason());
    }
    while (true) {
        if (!sink.carryOn(bytes.size(), bytes.total())) {
            return ReadOutcome::cancelled();
        }
        if (bytes.complete()) {
            return ReadOutcome::refused(damagedReason()); // the file ends before the rows
        }
        QString reason;
        if (!bytes.readMore(reason)) {
            return ReadOutcome::refused(reason);
        }
        clearUpperVectorHalves();
        const VP8StatusCode status =
            WebPIUpdate(decoder.get(), bytes.data(), std::size_t(bytes.size()));
        int lastRow = 0;
        if (status == VP8_STATUS_OK ||
            (status == VP8_STATUS_SUSPENDED &&
             WebPIDecGetRGB(decoder.get(), &lastRow, nullptr, nullptr, nullptr) != nullptr &&
             lastRow >= rows)) {
            return ReadOutcome::shown();
        }
        if (status != VP8_STATUS_SUSPENDED) {
            return webpFailure(status);
        }
    }
}

// Lossy at natural size: libwebp's one-shot decoder, which stops at the crop's last row
// (the incremental one went on decoding what it was fed, up to twice as long), on the
// first bytes of the image: the modes of every macroblock, then the tokens of the rows
// up to sourceRows, estimated from their share of the picture. Should the estimate fall
// short, twice as many bytes are read. No cancel reaches it, but it takes under half a
// second at 16383 a side.
ReadOutcome decodeAtOnce(WebpImageBytes& bytes, const WebpPicture& picture,
                         const WebPDecoderOptions& options, QImage& out, int sourceRows,
                         RowSink& sink) {
    if (!sink.carryOn(0, 1)) {
        return ReadOutcome::cancelled();
    }
    const qint64 chunk = picture.image.bitstream - picture.image.begin;
    constexpr qint64 kFrameHeaderBytes = 10;
    QString reason;
    if (!bytes.readTo(
            std::max(kWebpFirstReadBytes, chunk + kWebpChunkHeaderBytes + kFrameHeaderBytes),
            reason)) {
        return ReadOutcome::refused(reason);
    }
    if (bytes.size() < chunk + kWebpChunkHeaderBytes + kFrameHeaderBytes) {
        return ReadOutcome::refused(damagedReason());
    }
    const uint8_t* header = bytes.data() + chunk;
    const qint64 payload = riffNumber(header + 4, 4);
    const qint64 modes = riffNumber(header + 8, 3) >> 5; // the first partition
    const qint64 tokensAt = chunk + kWebpChunkHeaderBytes + kFrameHeaderBytes + modes;
    const qint64 tokens = std::max<qint64>(0, payload - kFrameHeaderBytes - modes);
    const qint64 rows = std::min<qint64>(picture.image.rect.height(), sourceRows + 16);
    qint64 want = tokensAt + tokens * rows * 5 / 4 / picture.image.rect.height() + 16 * 1024;
    while (true) {
        if (!bytes.readTo(want, reason)) {
            return ReadOutcome::refused(reason);
        }
        // The chunk says it holds what is read so far, so that libwebp takes the rest.
        const qint64 present = std::min(payload, bytes.size() - chunk - kWebpChunkHeaderBytes);
        uint8_t* size = bytes.data() + chunk + 4;
        for (int i = 0; i < 4; ++i) {
            size[i] = uint8_t(quint64(present) >> (8 * i));
        }
        WebPDecoderConfig config = decoderConfig(options, out);
        clearUpperVectorHalves();
        const VP8StatusCode status = WebPDecode(bytes.data(), std::size_t(bytes.size()), &config);
        if (status == VP8_STATUS_OK) {
            return ReadOutcome::shown();
        }
        if (status != VP8_STATUS_NOT_ENOUGH_DATA || bytes.complete()) {
            return webpFailure(status);
        }
        want = 2 * bytes.size();
    }
}

// Decodes the image into out (the crop's or the scaled size, in out's format), reading
// the file only until the first rows rows of out are in, for which libwebp decodes the
// image's first sourceRows rows.
ReadOutcome decode(const files::ReadOnlyFile& file, const WebpPicture& picture,
                   const WebPDecoderOptions& options, QImage& out, int rows, int sourceRows,
                   RowSink& sink) {
    WebpImageBytes bytes(file, picture.image, webpDecodeMemory(picture, sourceRows));
    return picture.lossless || options.use_scaling != 0
               ? decodeIncrementally(bytes, options, out, rows, sink)
               : decodeAtOnce(bytes, picture, options, out, sourceRows, sink);
}

QImage decodedImage(QSize size, QImage::Format format, QString& reason) {
    if (!fitsBufferLimit(qint64(size.width()) * size.height(), 4)) {
        reason = tooLargeReason();
        return {};
    }
    QImage image(size, format);
    if (image.isNull()) {
        reason = noMemoryReason();
    }
    return image;
}

// Where a decoded part of the image goes in the stored picture the sink is given.
struct Decoded {
    QImage pixels;
    QRect part; // of pixels
    QPoint at;  // the part's top-left in the stored picture
};

// The part of the image that falls in needed, decoded at natural size.
ReadOutcome decodeNatural(const files::ReadOnlyFile& file, const WebpPicture& picture,
                          QImage::Format format, QRect needed, RowSink& sink, Decoded& decoded) {
    const QRect rect = picture.image.rect;
    const QRect shown = needed & rect;
    if (shown.isEmpty()) {
        return ReadOutcome::shown(); // a frame beside the corner: nothing of it shows
    }
    const QRect region = shown.translated(-rect.topLeft());
    const QRect crop = cropFor(region, rect.size());
    QString reason;
    decoded.pixels = decodedImage(crop.size(), format, reason);
    if (decoded.pixels.isNull()) {
        return ReadOutcome::refused(reason);
    }
    decoded.part = region.translated(-crop.topLeft());
    decoded.at = shown.topLeft();
    WebPDecoderOptions options{};
    options.use_cropping = 1;
    options.crop_left = crop.left();
    options.crop_top = crop.top();
    options.crop_width = crop.width();
    options.crop_height = crop.height();
    return decode(file, picture, options, decoded.pixels, decoded.part.bottom() + 1,
                  crop.bottom() + 1, sink);
}

// The part of the canvas a reduced view covers, its left and top even (where libwebp
// starts a crop), scaled by libwebp as it decodes to grid: the image's part of it.
ReadOutcome decodeScaled(const files::ReadOnlyFile& file, const WebpPicture& picture,
                         QImage::Format format, QRect covered, QSize grid, RowSink& sink,
                         Decoded& decoded) {
    const QRect rect = picture.image.rect;
    QRect part = covered & rect;
    if (part.isEmpty()) {
        return ReadOutcome::shown(); // a frame beside the part shown
    }
    part.setLeft(rect.left() + ((part.left() - rect.left()) & ~1));
    part.setTop(rect.top() + ((part.top() - rect.top()) & ~1));
    const double sx = double(grid.width()) / covered.width();
    const double sy = double(grid.height()) / covered.height();
    const int left = int(std::lround((part.left() - covered.left()) * sx));
    const int top = int(std::lround((part.top() - covered.top()) * sy));
    const int right =
        std::max(left + 1, int(std::lround((part.right() + 1 - covered.left()) * sx)));
    const int bottom =
        std::max(top + 1, int(std::lround((part.bottom() + 1 - covered.top()) * sy)));
    QString reason;
    decoded.pixels = decodedImage(QSize(right - left, bottom - top), format, reason);
    if (decoded.pixels.isNull()) {
        return ReadOutcome::refused(reason);
    }
    decoded.part = decoded.pixels.rect();
    decoded.at = QPoint(left, top);
    WebPDecoderOptions options{};
    options.use_cropping = 1;
    options.crop_left = part.left() - rect.left();
    options.crop_top = part.top() - rect.top();
    options.crop_width = part.width();
    options.crop_height = part.height();
    options.use_scaling = 1;
    options.scaled_width = decoded.pixels.width();
    options.scaled_height = decoded.pixels.height();
    return decode(file, picture, options, decoded.pixels, decoded.pixels.height(),
                  part.bottom() + 1 - rect.top(), sink);
}

} // namespace

ReadOutcome readWebp(const files::ReadOnlyFile& file, RowSink& sink) {
    WebpPicture picture;
    QString reason;
    if (!locateWebp(file, picture, reason)) {
        return ReadOutcome::refused(reason.isEmpty() ? damagedReason() : reason);
    }
    // Qt shows a WebP as stored, whatever an EXIF orientation in it says, and an
    // animation's first frame drawn on a transparent canvas.
    const QImage::Format format = picture.alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    const bool animated = picture.image.animated;
    // A view reduced more than four times: libwebp scales while it decodes, to twice the
    // size shown, and the sink averages the rest in RGB. Views reduced less take the
    // image at natural size: libwebp averages lossy pictures in YUV, which at small
    // factors shifts colours that change from pixel to pixel.
    const PictureView view = sink.viewFor(picture.canvas);
    const bool scaled = view.scale > kLeastScaledReduction;
    const QSize image = picture.image.rect.size();
    if (!fitsDecodeBound(image.height(), image.width(), qint64(image.width()) * 4)) {
        return ReadOutcome::refused(sink.pastDecodeBoundReason(picture.canvas));
    }
    StoredLayout layout{picture.canvas, 1, animated ? QImage::Format_ARGB32 : format, {}};
    QRect covered = sink.coveredPart(picture.canvas);
    covered.setTopLeft(QPoint(covered.left() & ~1, covered.top() & ~1));
    if (scaled) {
        const double factor = view.scale / 2;
        layout.size = QSize(std::max(1, int(std::lround(covered.width() / factor))),
                            std::max(1, int(std::lround(covered.height() / factor))));
        layout.fullSize = picture.canvas;
        layout.fullPart = covered;
    }
    if (!sink.begin(layout)) {
        return ReadOutcome::refused(sink.reason());
    }
    const QRect needed = sink.needed();
    if (WebpRowStream* stream = sink.prepared().webpRows;
        stream != nullptr && !scaled && !animated) {
        // Rows above the part are not wanted again: the readings go down the picture.
        stream->giveBackAbove(needed.top());
        for (int y = needed.top(); y <= needed.bottom(); ++y) {
            const std::uint8_t* row = stream->row(y, sink);
            if (row == nullptr) {
                return stream->failure();
            }
            sink.putRow(y, row + std::size_t(needed.left()) * 4);
        }
        return ReadOutcome::shown();
    }
    Decoded decoded;
    const ReadOutcome outcome =
        scaled ? decodeScaled(file, picture, format, covered, layout.size, sink, decoded)
               : decodeNatural(file, picture, format, needed, sink, decoded);
    if (outcome.kind != ReadOutcome::Kind::Shown) {
        return outcome;
    }

    if (!animated) {
        // The image is the canvas: its rows as decoded.
        const QPoint offset = decoded.part.topLeft() - decoded.at;
        for (int y = needed.top(); y <= needed.bottom(); ++y) {
            sink.putRow(y, decoded.pixels.constScanLine(y + offset.y()) +
                               std::size_t(needed.left() + offset.x()) * 4);
        }
        return ReadOutcome::shown();
    }
    QImage canvas = decodedImage(needed.size(), QImage::Format_ARGB32, reason);
    if (canvas.isNull()) {
        return ReadOutcome::refused(reason);
    }
    canvas.fill(Qt::transparent);
    if (!decoded.pixels.isNull()) {
        QPainter painter(&canvas);
        painter.setCompositionMode(picture.imageAlpha && !picture.image.blend
                                       ? QPainter::CompositionMode_Source
                                       : QPainter::CompositionMode_SourceOver);
        painter.drawImage(decoded.at - needed.topLeft(), decoded.pixels, decoded.part);
    }
    for (int y = needed.top(); y <= needed.bottom(); ++y) {
        sink.putRow(y, canvas.constScanLine(y - needed.top()));
    }
    return ReadOutcome::shown();
}

} // namespace ravnalo::pictures

#include "pictures/readers/jpeg_reader.h"

#include <QCoreApplication>

#include "files/read_only_file.h"
#include "pictures/orientation.h"
#include "pictures/picture_limits.h"
#include "pictures/readers/jpeg_exif.h"
#include "pictures/readers/jpeg_sequential.h"
#include "pictures/readers/jpeg_session.h"
#include "pictures/readers/jpeg_source.h"
#include "pictures/resolution.h"
#include "pictures/row_sink.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include <jerror.h>

namespace ravnalo::pictures {

namespace {

// The largest of libjpeg's reductions (1/2, 1/4, 1/8) that keeps the decoded picture at
// least twice as large as the view shows it. libjpeg averages each 8 x 8 block on its
// own; reduced right down to the view, the sink's averaging after it would be barely a
// reduction and smear every edge over two pixels. Twice as large, the sink's area
// averaging decides, and the result is as close to an exact one as Qt's smooth scale.
unsigned int scaleDenominator(double reduction) {
    unsigned int denominator = 1;
    while (denominator < 8 && 4 * denominator <= reduction) {
        denominator *= 2;
    }
    return denominator;
}

// Qt takes every CMYK JPEG for Adobe's inverted kind.
void cmykToRgb(const JSAMPLE* in, QRgb* out, int count) {
    for (int i = 0; i < count; ++i, in += 4) {
        const int k = in[3];
        out[i] = qRgb(k * in[0] / 255, k * in[1] / 255, k * in[2] / 255);
    }
}

// libjpeg skips rows a band at a time, so that a cancel is seen between bands.
constexpr JDIMENSION kSkippedBand = 256;

ReadOutcome readRows(JpegRead& read, RowSink& sink) {
    jpeg_decompress_struct& info = read.info;
    const QRect needed = sink.needed();
    // libjpeg upsamples colour at a crop's edges as at the picture's own: one column
    // more on each side keeps the needed ones as a whole decode gives them.
    JDIMENSION left = JDIMENSION(std::max(needed.left() - 1, 0));
    JDIMENSION width = JDIMENSION(std::min(needed.right() + 2, int(info.output_width))) - left;
    if (!guarded(read, [&] {
            jpeg_start_decompress(&info);
            jpeg_crop_scanline(&info, &left, &width);
        })) {
        return failedJpeg(read);
    }
    while (info.output_scanline < JDIMENSION(needed.top())) {
        const JDIMENSION band =
            std::min(kSkippedBand, JDIMENSION(needed.top()) - info.output_scanline);
        read.watch.pass_counter = long(info.output_scanline);
        read.watch.pass_limit = long(info.output_height);
        if (!carryOnJpeg(&info)) {
            return ReadOutcome::cancelled();
        }
        if (!guarded(read, [&] { jpeg_skip_scanlines(&info, band); })) {
            return failedJpeg(read);
        }
    }
    const std::size_t offset = std::size_t(needed.left()) - left;
    JSAMPROW rows[1] = {read.row.data()};
    for (int y = needed.top(); y <= needed.bottom(); ++y) {
        if (!guarded(read, [&] { jpeg_read_scanlines(&info, rows, 1); })) {
            return failedJpeg(read);
        }
        const JSAMPLE* pixels = read.row.data() + offset * std::size_t(info.output_components);
        if (read.cmyk) {
            cmykToRgb(pixels, read.converted.data(), needed.width());
            pixels = reinterpret_cast<const JSAMPLE*>(read.converted.data());
        }
        sink.putRow(y, pixels);
    }
    return ReadOutcome::shown();
}

// The first rows of a picture of several scans alone: the header read again with its
// frame cut to rows rows, so that every scan ends there and libjpeg skips the rest of
// its data as extraneous bytes, holding the coefficients of those rows only. The
// pixels of those rows are the same, and so is every bound, which counts the whole
// picture. False when the frame cannot be cut (the header is read whole again then);
// a failing read of the header leaves libjpeg's reason.
bool cutFrame(JpegRead& read, const files::ReadOnlyFile& file, int rows, bool& headerRead) {
    jpeg_decompress_struct& info = read.info;
    const JDIMENSION width = info.image_width;
    const qint64 limit = read.source.limit;
    const qint64 heightAt = frameHeightOffset(file, kJpegHeaderLimitBytes);
    const auto again = [&](qint64 at) {
        jpeg_abort_decompress(&info);
        read.watch.scan = 0;
        read.watch.work = 0;
        attachSource(&info, read.source, file, kJpegHeaderLimitBytes);
        read.source.heightAt = at;
        read.source.height = quint16(rows);
        headerRead = readJpegHeader(read);
        read.source.limit = limit;
        return headerRead;
    };
    if (heightAt < 0) {
        return false;
    }
    if (again(heightAt) && info.image_width == width && info.image_height == JDIMENSION(rows)) {
        return true;
    }
    // Some other frame was patched: the picture as it is.
    again(-1);
    return false;
}

// The picture read again from its coefficients as one sequential scan (jpeg_sequential.h):
// its header from there, in place of the file's. False when libjpeg refused it.
bool readSequential(JpegRead& read, const JpegSequential& sequential) {
    jpeg_decompress_struct& info = read.info;
    const JDIMENSION width = info.image_width;
    const JDIMENSION height = info.image_height;
    jpeg_abort_decompress(&info);
    read.watch.watchingScans = false;
    info.src = nullptr; // libjpeg's memory source makes its own
    return guarded(read,
                   [&] {
                       jpeg_mem_src(&info, sequential.bytes().data(),
                                    static_cast<unsigned long>(sequential.bytes().size()));
                   }) &&
           readJpegHeader(read) && info.image_width == width && info.image_height == height &&
           !holdsEveryCoefficient(info);
}

} // namespace

ReadOutcome readJpeg(const files::ReadOnlyFile& file, RowSink& sink) {
    auto read = std::make_unique<JpegRead>();
    jpeg_decompress_struct& info = read->info;
    if (const std::optional<ReadOutcome> refused = openJpeg(*read, file, sink)) {
        return *refused;
    }
    const QSize stored(int(info.image_width), int(info.image_height));
    const QByteArrayView app1(read->app1.bytes.data(), qsizetype(read->app1.bytes.size()));
    const int orientation = exifOrientation(app1);
    bool severalScans = holdsEveryCoefficient(info);

    StoredLayout layout{stored, orientation, QImage::Format_RGB32, {}};
    // JFIF's density first, as a scanner writes it; EXIF's when there is none.
    const int unit = info.saw_JFIF_marker ? info.density_unit : 0;
    layout.dotsPerInch =
        unit == 1 || unit == 2
            ? dotsPerInchOf(info.X_density, info.Y_density, unit == 1 ? 1.0 : kCentimetresPerInch)
            : exifDotsPerInch(app1);
    const PictureView view = sink.viewFor(uprightSize(stored, Orientation::fromExif(orientation)));
    const unsigned int denominator = scaleDenominator(view.scale);
    const auto setScale = [&] {
        info.scale_num = 1;
        info.scale_denom = denominator;
        return guarded(*read, [&] { jpeg_calc_output_dimensions(&info); });
    };
    if (!setScale()) {
        return failedJpeg(*read);
    }
    if (denominator > 1) {
        layout.size = QSize(int(info.output_width), int(info.output_height));
        layout.fullSize = stored;
        layout.fullPart = QRect(0, 0, int(info.output_width * denominator),
                                int(info.output_height * denominator));
    }
    if (!fitsBufferLimit(qint64(info.output_width) * info.output_components, 1) ||
        !fitsBufferLimit(info.output_width, sizeof(QRgb))) {
        return ReadOutcome::refused(tooLargeReason());
    }
    read->row.resize(std::size_t(info.output_width) * std::size_t(info.output_components));
    if (read->cmyk) {
        read->converted.resize(info.output_width);
    }
    if (!sink.begin(layout)) {
        return ReadOutcome::refused(sink.reason());
    }
    // The stored rows libjpeg must decode: every block of them, even without data,
    // costs it something, and a reduced view's averaging more.
    const qint64 rows =
        std::min<qint64>(stored.height(), qint64(sink.lastNeededRow() + 1) * denominator);
    if (sink.reducing() && !fitsPixelBound(qint64(stored.width()) * rows)) {
        return ReadOutcome::refused(sink.pastDecodeBoundReason());
    }
    if (severalScans && sink.prepared().jpeg != nullptr) {
        // The rows above the part are skipped, not taken in from every scan.
        if (!readSequential(*read, *sink.prepared().jpeg) || !setScale() ||
            int(info.output_width) != layout.size.width()) {
            return failedJpeg(*read);
        }
        severalScans = false;
    }
    // Rows down to three MCU rows past the one of the last needed row: libjpeg upsamples
    // the colour of a row from the rows around it, and smooths the blocks of a file cut
    // short from two block rows around them, so the needed rows come out as in the
    // whole picture.
    const qint64 mcuRows = qint64(info.max_v_samp_factor) * DCTSIZE;
    const qint64 cut = (rows + mcuRows - 1) / mcuRows * mcuRows + 3 * mcuRows;
    if (severalScans && cut < stored.height()) {
        bool headerRead = true;
        if (!cutFrame(*read, file, int(cut), headerRead) && !headerRead) {
            return failedJpeg(*read);
        }
        if (!setScale() || int(info.output_width) != layout.size.width()) {
            return failedJpeg(*read);
        }
    }
    return readRows(*read, sink);
}

} // namespace ravnalo::pictures

#include "pictures/readers/jpeg_reader.h"

#include <QCoreApplication>

#include "files/read_only_file.h"
#include "pictures/orientation.h"
#include "pictures/picture_limits.h"
#include "pictures/readers/jpeg_exif.h"
#include "pictures/readers/jpeg_source.h"
#include "pictures/resolution.h"
#include "pictures/row_sink.h"

#include <algorithm>
#include <csetjmp>
#include <memory>
#include <new>
#include <vector>

#include <jerror.h>

namespace ravnalo::pictures {

namespace {

// Markers and tables before the first scan: real files hold a few megabytes at most,
// so anything beyond is a flood of markers or garbage, refused before it costs time.
constexpr qint64 kHeaderLimitBytes = qint64(16) << 20;
// The most the coded data of one 8 x 8 block can take over all its scans, with room to
// spare; real files take a few to a few tens of bytes.
constexpr qint64 kBytesPerBlock = 512;
// libjpeg's time goes with the bytes of coded data it takes in; a 20000 x 15000 map holds
// about 18 MB, and no opening reads more than about five times that.
constexpr qint64 kMostDataBytes = qint64(96) << 20;
// A progressive or multi-scan picture holds every coefficient in libjpeg's memory;
// nothing else it allocates comes near that, and all of it stays within the bound.
constexpr qint64 kLibraryMemoryBytes = qint64(kWholeDecodeLimitMb) << 20;
constexpr qint64 kCoefficientLimitBytes = kLibraryMemoryBytes - (qint64(64) << 20);
// Real progressive files have about ten scans.
constexpr int kMostScans = 1000;
// Every scan costs libjpeg a pass over the blocks it covers, even one that holds
// nothing, and a refining AC scan looks at every coefficient of its band besides: the
// work of all scans is counted in units of one such look, 16 for the pass over a block
// (about what it costs beside one look). libjpeg's own progression costs about 200 units
// a block; all the scans together may cost no more than a 20000 x 15000 picture in that
// progression does. A progression that goes back over coefficients it has finished is
// damaged (a scan repeated thousands of times is one): it may cost no more than ten
// times libjpeg's own.
constexpr qint64 kScanCostPerBlock = 16;
constexpr qint64 kMostScanWork = qint64(1400) << 20;
constexpr qint64 kDamagedScanWorkPerBlock = 2048;

QString tooManyScansReason() {
    return QCoreApplication::translate("jpeg_reader", "JPEG slika ima više od %1 prolaza.")
        .arg(kMostScans);
}

QString tooMuchScanWorkReason() {
    return QCoreApplication::translate("jpeg_reader",
                                       "JPEG slika ima previše prolaza za svoju veličinu.");
}

QString unsupportedJpegReason() {
    return QCoreApplication::translate("jpeg_reader", "Ovaj oblik JPEG slike nije podržan.");
}

QString floodReason() {
    return QCoreApplication::translate(
        "jpeg_reader", "JPEG datoteka sadrži daleko više podataka nego što slika te "
                       "veličine može imati.");
}

enum class Stop { None, TooManyScans, TooMuchScanWork, NoMemory, Cancelled };

struct JpegFault : jpeg_error_mgr {
    std::jmp_buf jump;
    bool damagedProgression = false;
};

// libjpeg's progress monitor: how far the decode has come and whether it was
// cancelled, and for a picture of several scans what they cost.
struct ScanWatch : jpeg_progress_mgr {
    RowSink* sink = nullptr;
    bool watchingScans = false;
    int scan = 0;
    qint64 work = 0;
    qint64 mostDamagedWork = 0;
    Stop stop = Stop::None;
};

// The data of the APP1 segments before the first scan, for the EXIF orientation.
struct App1Data {
    std::vector<char> bytes;
    bool keeping = true;
    Stop stop = Stop::None;
};

// Everything one decode needs, made before libjpeg runs. libjpeg leaves any call by
// longjmp on an error, so the frames it runs in (guarded() and the callbacks) hold no
// object with a destructor: everything that has one lives here.
struct JpegRead {
    jpeg_decompress_struct info{};
    JpegFault fault{};
    JpegFileSource source;
    ScanWatch watch{};
    App1Data app1;
    bool created = false;
    bool cmyk = false;
    std::vector<JSAMPLE> row;
    std::vector<QRgb> converted;

    ~JpegRead() {
        if (created) {
            jpeg_destroy_decompress(&info);
        }
    }
};

extern "C" void onJpegError(j_common_ptr info) {
    std::longjmp(static_cast<JpegFault*>(info->err)->jump, 1);
}

extern "C" void onJpegMessage(j_common_ptr) {}

extern "C" void onJpegWarning(j_common_ptr info, int level) {
    auto* fault = static_cast<JpegFault*>(info->err);
    if (level < 0) {
        ++fault->num_warnings;
        fault->damagedProgression |= fault->msg_code == JWRN_BOGUS_PROGRESSION;
    }
}

// Runs step, a call into libjpeg; false when libjpeg reported an error.
template <typename Step> bool guarded(JpegRead& read, const Step& step) {
    if (setjmp(read.fault.jump) != 0) {
        return false;
    }
    step();
    return true;
}

// The fraction of libjpeg's passes behind it, as its own progress monitor counts them.
bool carryOn(j_decompress_ptr info) {
    const jpeg_progress_mgr& progress = *info->progress;
    const qint64 parts = 1 << 16;
    const qint64 inPass =
        progress.pass_limit > 0 ? qint64(progress.pass_counter) * parts / progress.pass_limit : 0;
    return static_cast<ScanWatch*>(info->progress)
        ->sink->carryOn(qint64(progress.completed_passes) * parts + inPass,
                        qint64(std::max(1, progress.total_passes)) * parts);
}

extern "C" void watchProgress(j_common_ptr common) {
    auto* info = reinterpret_cast<j_decompress_ptr>(common);
    auto* watch = static_cast<ScanWatch*>(info->progress);
    if (!carryOn(info)) {
        watch->stop = Stop::Cancelled;
        ERREXIT(info, JERR_NOTIMPL);
    }
    if (!watch->watchingScans || info->input_scan_number == watch->scan) {
        return;
    }
    watch->scan = info->input_scan_number;
    const bool refining = info->Ah != 0 && info->Ss > 0;
    const qint64 cost = kScanCostPerBlock + (refining ? info->Se - info->Ss + 1 : 0);
    for (int i = 0; i < info->comps_in_scan; ++i) {
        const jpeg_component_info* component = info->cur_comp_info[i];
        watch->work += qint64(component->width_in_blocks) * component->height_in_blocks * cost;
    }
    if (watch->scan > kMostScans) {
        watch->stop = Stop::TooManyScans;
        ERREXIT(info, JERR_NOTIMPL);
    }
    const bool damaged = static_cast<const JpegFault*>(info->err)->damagedProgression;
    if (watch->work > (damaged ? watch->mostDamagedWork : kMostScanWork)) {
        watch->stop = Stop::TooMuchScanWork;
        ERREXIT(info, JERR_NOTIMPL);
    }
}

bool append(std::vector<char>& bytes, const JOCTET* data, std::size_t count) noexcept {
    try {
        bytes.insert(bytes.end(), data, data + count);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

int nextByte(j_decompress_ptr info) {
    jpeg_source_mgr* source = info->src;
    if (source->bytes_in_buffer == 0) {
        (*source->fill_input_buffer)(info);
    }
    --source->bytes_in_buffer;
    return GETJOCTET(*source->next_input_byte++);
}

// Qt saves every APP1 segment of the header; keeping them in one growing buffer, not
// libjpeg's list, keeps thousands of them cheap.
extern "C" boolean keepApp1(j_decompress_ptr info) {
    auto* app1 = static_cast<App1Data*>(info->client_data);
    long length = long(nextByte(info)) << 8;
    length += nextByte(info);
    length -= 2;
    if (!app1->keeping) {
        if (length > 0) {
            (*info->src->skip_input_data)(info, length);
        }
        return TRUE;
    }
    jpeg_source_mgr* source = info->src;
    while (length > 0) {
        if (source->bytes_in_buffer == 0) {
            (*source->fill_input_buffer)(info);
        }
        const std::size_t part = std::min(std::size_t(length), source->bytes_in_buffer);
        if (!append(app1->bytes, source->next_input_byte, part)) {
            app1->stop = Stop::NoMemory;
            ERREXIT(info, JERR_OUT_OF_MEMORY);
        }
        source->next_input_byte += part;
        source->bytes_in_buffer -= part;
        length -= long(part);
    }
    return TRUE;
}

ReadOutcome failed(const JpegRead& read) {
    if (read.watch.stop == Stop::Cancelled) {
        return ReadOutcome::cancelled();
    }
    if (!read.source.readReason.isEmpty()) {
        return ReadOutcome::refused(read.source.readReason);
    }
    if (read.source.pastLimit) {
        // Past the most any picture may take, or past what one of its size can hold.
        return ReadOutcome::refused(read.source.limit >= kMostDataBytes ? tooLargeReason()
                                                                        : floodReason());
    }
    switch (read.watch.stop) {
    case Stop::TooManyScans:
        return ReadOutcome::refused(tooManyScansReason());
    case Stop::TooMuchScanWork:
        return ReadOutcome::refused(tooMuchScanWorkReason());
    default:
        break;
    }
    if (read.app1.stop == Stop::NoMemory) {
        return ReadOutcome::refused(noMemoryReason());
    }
    switch (read.fault.msg_code) {
    case JERR_OUT_OF_MEMORY:
        return ReadOutcome::refused(noMemoryReason());
    case JERR_NO_BACKING_STORE:
    case JERR_IMAGE_TOO_BIG:
    case JERR_WIDTH_OVERFLOW:
        return ReadOutcome::refused(tooLargeReason());
    // Valid files of a kind libjpeg is not built for: 12-bit samples, lossless and
    // hierarchical coding.
    case JERR_BAD_PRECISION:
    case JERR_SOF_UNSUPPORTED:
    case JERR_ARITH_NOTIMPL:
    case JERR_NOT_COMPILED:
        return ReadOutcome::refused(unsupportedJpegReason());
    default:
        return ReadOutcome::refused(damagedReason());
    }
}

qint64 blockCount(const jpeg_decompress_struct& info) {
    qint64 blocks = 0;
    for (int c = 0; c < info.num_components; ++c) {
        const jpeg_component_info& component = info.comp_info[c];
        blocks += qint64(component.width_in_blocks) * component.height_in_blocks;
    }
    return blocks;
}

// What libjpeg holds for a picture of several scans: every coefficient, in whole MCUs.
qint64 coefficientBytes(const jpeg_decompress_struct& info) {
    const auto roundUp = [](qint64 count, qint64 step) { return (count + step - 1) / step * step; };
    qint64 bytes = 0;
    for (int c = 0; c < info.num_components; ++c) {
        const jpeg_component_info& component = info.comp_info[c];
        bytes += roundUp(component.width_in_blocks, component.h_samp_factor) *
                 roundUp(component.height_in_blocks, component.v_samp_factor) *
                 qint64(sizeof(JBLOCK));
    }
    return bytes;
}

bool holdsEveryCoefficient(const jpeg_decompress_struct& info) {
    return info.progressive_mode || info.comps_in_scan < info.num_components;
}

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

// Asks libjpeg for Qt's pixels: RGB and grey as 0xffRRGGBB words, CMYK as it is stored,
// for turning into RGB the way Qt does.
bool chooseOutput(JpegRead& read) {
    jpeg_decompress_struct& info = read.info;
    switch (info.out_color_space) {
    case JCS_GRAYSCALE:
    case JCS_RGB:
        info.out_color_space = JCS_EXT_BGRX;
        return true;
    case JCS_CMYK:
        read.cmyk = true;
        return true;
    default:
        return false;
    }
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
        return failed(read);
    }
    while (info.output_scanline < JDIMENSION(needed.top())) {
        const JDIMENSION band =
            std::min(kSkippedBand, JDIMENSION(needed.top()) - info.output_scanline);
        read.watch.pass_counter = long(info.output_scanline);
        read.watch.pass_limit = long(info.output_height);
        if (!carryOn(&info)) {
            return ReadOutcome::cancelled();
        }
        if (!guarded(read, [&] { jpeg_skip_scanlines(&info, band); })) {
            return failed(read);
        }
    }
    const std::size_t offset = std::size_t(needed.left()) - left;
    JSAMPROW rows[1] = {read.row.data()};
    for (int y = needed.top(); y <= needed.bottom(); ++y) {
        if (!guarded(read, [&] { jpeg_read_scanlines(&info, rows, 1); })) {
            return failed(read);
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

// Reads the header through the source as it now stands; false when libjpeg refused it.
bool readHeader(JpegRead& read) {
    return guarded(read, [&] { jpeg_read_header(&read.info, TRUE); }) && chooseOutput(read);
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
    const qint64 heightAt = frameHeightOffset(file, kHeaderLimitBytes);
    const auto again = [&](qint64 at) {
        jpeg_abort_decompress(&info);
        read.watch.scan = 0;
        read.watch.work = 0;
        attachSource(&info, read.source, file, kHeaderLimitBytes);
        read.source.heightAt = at;
        read.source.height = quint16(rows);
        headerRead = readHeader(read);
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

} // namespace

ReadOutcome readJpeg(const files::ReadOnlyFile& file, RowSink& sink) {
    auto read = std::make_unique<JpegRead>();
    jpeg_decompress_struct& info = read->info;
    info.err = jpeg_std_error(&read->fault);
    read->fault.error_exit = onJpegError;
    read->fault.output_message = onJpegMessage;
    read->fault.emit_message = onJpegWarning;
    if (!guarded(*read, [&] { jpeg_create_decompress(&info); })) {
        return ReadOutcome::refused(noMemoryReason());
    }
    read->created = true;
    info.mem->max_memory_to_use = long(kLibraryMemoryBytes);
    info.client_data = &read->app1;
    attachSource(&info, read->source, file, kHeaderLimitBytes);
    jpeg_set_marker_processor(&info, JPEG_APP0 + 1, keepApp1);

    if (!guarded(*read, [&] { jpeg_read_header(&info, TRUE); })) {
        return failed(*read);
    }
    read->app1.keeping = false;
    if (!chooseOutput(*read)) {
        return ReadOutcome::refused(unsupportedReason());
    }
    const QSize stored(int(info.image_width), int(info.image_height));
    const QByteArrayView app1(read->app1.bytes.data(), qsizetype(read->app1.bytes.size()));
    const int orientation = exifOrientation(app1);
    if (holdsEveryCoefficient(info) && coefficientBytes(info) > kCoefficientLimitBytes) {
        return ReadOutcome::refused(tooLargeReason());
    }
    const qint64 blocks = blockCount(info);
    read->source.limit = std::min(kHeaderLimitBytes + kBytesPerBlock * blocks, kMostDataBytes);
    const bool severalScans = holdsEveryCoefficient(info);
    read->watch.sink = &sink;
    read->watch.progress_monitor = watchProgress;
    if (severalScans) {
        // libjpeg takes in every scan before the first row: watch them.
        read->watch.watchingScans = true;
        read->watch.mostDamagedWork = std::min(kMostScanWork, kDamagedScanWorkPerBlock * blocks);
    }
    info.progress = &read->watch;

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
        return failed(*read);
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
    // Rows down to three MCU rows past the one of the last needed row: libjpeg upsamples
    // the colour of a row from the rows around it, and smooths the blocks of a file cut
    // short from two block rows around them, so the needed rows come out as in the
    // whole picture.
    const qint64 mcuRows = qint64(info.max_v_samp_factor) * DCTSIZE;
    const qint64 cut = (rows + mcuRows - 1) / mcuRows * mcuRows + 3 * mcuRows;
    if (severalScans && cut < stored.height()) {
        bool headerRead = true;
        if (!cutFrame(*read, file, int(cut), headerRead) && !headerRead) {
            return failed(*read);
        }
        if (!setScale() || int(info.output_width) != layout.size.width()) {
            return failed(*read);
        }
    }
    return readRows(*read, sink);
}

} // namespace ravnalo::pictures

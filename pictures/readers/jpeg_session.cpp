#include "pictures/readers/jpeg_session.h"

#include <QCoreApplication>

#include "pictures/picture_limits.h"
#include "pictures/row_sink.h"

#include <algorithm>
#include <new>

#include <jerror.h>

namespace ravnalo::pictures {

namespace {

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

extern "C" void watchProgress(j_common_ptr common) {
    auto* info = reinterpret_cast<j_decompress_ptr>(common);
    auto* watch = static_cast<JpegScanWatch*>(info->progress);
    if (!carryOnJpeg(info)) {
        watch->stop = JpegStop::Cancelled;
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
        watch->stop = JpegStop::TooManyScans;
        ERREXIT(info, JERR_NOTIMPL);
    }
    const bool damaged = static_cast<const JpegFault*>(info->err)->damagedProgression;
    if (watch->work > (damaged ? watch->mostDamagedWork : kMostScanWork)) {
        watch->stop = JpegStop::TooMuchScanWork;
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
    auto* app1 = static_cast<JpegApp1*>(info->client_data);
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
            app1->stop = JpegStop::NoMemory;
            ERREXIT(info, JERR_OUT_OF_MEMORY);
        }
        source->next_input_byte += part;
        source->bytes_in_buffer -= part;
        length -= long(part);
    }
    return TRUE;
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

} // namespace

JpegRead::~JpegRead() {
    if (created) {
        jpeg_destroy_decompress(&info);
    }
}

bool carryOnJpeg(j_decompress_ptr info) {
    const jpeg_progress_mgr& progress = *info->progress;
    const qint64 parts = 1 << 16;
    const qint64 inPass =
        progress.pass_limit > 0 ? qint64(progress.pass_counter) * parts / progress.pass_limit : 0;
    return static_cast<JpegScanWatch*>(info->progress)
        ->sink->carryOn(qint64(progress.completed_passes) * parts + inPass,
                        qint64(std::max(1, progress.total_passes)) * parts);
}

bool holdsEveryCoefficient(const jpeg_decompress_struct& info) {
    return info.progressive_mode || info.comps_in_scan < info.num_components;
}

bool readJpegHeader(JpegRead& read) {
    return guarded(read, [&] { jpeg_read_header(&read.info, TRUE); }) && chooseOutput(read);
}

std::optional<ReadOutcome> openJpeg(JpegRead& read, const files::ReadOnlyFile& file,
                                    RowSink& sink) {
    jpeg_decompress_struct& info = read.info;
    info.err = jpeg_std_error(&read.fault);
    read.fault.error_exit = onJpegError;
    read.fault.output_message = onJpegMessage;
    read.fault.emit_message = onJpegWarning;
    if (!guarded(read, [&] { jpeg_create_decompress(&info); })) {
        return ReadOutcome::refused(noMemoryReason());
    }
    read.created = true;
    info.mem->max_memory_to_use = long(kLibraryMemoryBytes);
    info.client_data = &read.app1;
    attachSource(&info, read.source, file, kJpegHeaderLimitBytes);
    jpeg_set_marker_processor(&info, JPEG_APP0 + 1, keepApp1);

    if (!guarded(read, [&] { jpeg_read_header(&info, TRUE); })) {
        return failedJpeg(read);
    }
    read.app1.keeping = false;
    if (!chooseOutput(read)) {
        return ReadOutcome::refused(unsupportedReason());
    }
    if (holdsEveryCoefficient(info) && coefficientBytes(info) > kCoefficientLimitBytes) {
        return ReadOutcome::refused(tooLargeReason());
    }
    const qint64 blocks = blockCount(info);
    read.source.limit = std::min(kJpegHeaderLimitBytes + kBytesPerBlock * blocks, kMostDataBytes);
    read.watch.sink = &sink;
    read.watch.progress_monitor = watchProgress;
    if (holdsEveryCoefficient(info)) {
        // libjpeg takes in every scan before the first row: watch them.
        read.watch.watchingScans = true;
        read.watch.mostDamagedWork = std::min(kMostScanWork, kDamagedScanWorkPerBlock * blocks);
    }
    info.progress = &read.watch;
    return std::nullopt;
}

ReadOutcome failedJpeg(const JpegRead& read) {
    if (read.watch.stop == JpegStop::Cancelled) {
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
    case JpegStop::TooManyScans:
        return ReadOutcome::refused(tooManyScansReason());
    case JpegStop::TooMuchScanWork:
        return ReadOutcome::refused(tooMuchScanWorkReason());
    default:
        break;
    }
    if (read.app1.stop == JpegStop::NoMemory) {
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

} // namespace ravnalo::pictures

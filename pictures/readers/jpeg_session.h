#pragma once
// One run of libjpeg on a JPEG file, for every use of it: what it needs made before it
// runs (libjpeg leaves a call by longjmp on an error, so everything with a destructor
// lives in JpegRead), the watch on its scans and its progress, and the bounds every
// reading keeps: the header's size, the coded data a picture of its size can hold, the
// memory of its coefficients, the number and the work of its scans.

#include "files/read_only_file.h"
#include "pictures/picture_reader.h"
#include "pictures/readers/jpeg_source.h"

#include <QRgb>

#include <csetjmp>
#include <optional>
#include <vector>

namespace ravnalo::pictures {

class RowSink;

// Markers and tables before the first scan: real files hold a few megabytes at most,
// so anything beyond is a flood of markers or garbage, refused before it costs time.
inline constexpr qint64 kJpegHeaderLimitBytes = qint64(16) << 20;

enum class JpegStop { None, TooManyScans, TooMuchScanWork, NoMemory, Cancelled };

struct JpegFault : jpeg_error_mgr {
    std::jmp_buf jump;
    bool damagedProgression = false;
};

// libjpeg's progress monitor: how far the decode has come and whether it was
// cancelled, and for a picture of several scans what they cost.
struct JpegScanWatch : jpeg_progress_mgr {
    RowSink* sink = nullptr;
    bool watchingScans = false;
    int scan = 0;
    qint64 work = 0;
    qint64 mostDamagedWork = 0;
    JpegStop stop = JpegStop::None;
};

// The data of the APP1 segments before the first scan, for the EXIF orientation.
struct JpegApp1 {
    std::vector<char> bytes;
    bool keeping = true;
    JpegStop stop = JpegStop::None;
};

struct JpegRead {
    jpeg_decompress_struct info{};
    JpegFault fault{};
    JpegFileSource source;
    JpegScanWatch watch{};
    JpegApp1 app1;
    bool created = false;
    bool cmyk = false;
    std::vector<JSAMPLE> row;
    std::vector<QRgb> converted;

    JpegRead() = default;
    JpegRead(const JpegRead&) = delete;
    JpegRead& operator=(const JpegRead&) = delete;
    ~JpegRead();
};

// Runs step, a call into libjpeg; false when libjpeg reported an error.
template <typename Step> bool guarded(JpegRead& read, const Step& step) {
    if (setjmp(read.fault.jump) != 0) {
        return false;
    }
    step();
    return true;
}

// Makes libjpeg's decompressor for file, reads its header and sets the bounds: nothing
// when the reading may go on, else why not. Progress and a cancel go through sink.
std::optional<ReadOutcome> openJpeg(JpegRead& read, const files::ReadOnlyFile& file, RowSink& sink);

// Reads the header again through the source as it now stands, asking for Qt's pixels;
// false when libjpeg refused it.
bool readJpegHeader(JpegRead& read);

// The outcome of a reading that libjpeg or a bound stopped.
ReadOutcome failedJpeg(const JpegRead& read);

// The fraction of libjpeg's passes behind it, told to the sink; false once cancelled.
bool carryOnJpeg(j_decompress_ptr info);

// A progressive or multi-scan picture: libjpeg holds every coefficient until its last scan.
bool holdsEveryCoefficient(const jpeg_decompress_struct& info);

} // namespace ravnalo::pictures

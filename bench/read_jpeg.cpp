// Benchmark 6: JPEG through the picture reading layer on large pictures, each beside
// its floors: the corner beside libjpeg reading just the rows and columns it needs
// (cropped, and skipped to for a turned picture), the whole picture scaled to fit
// beside one sequential decode of the file by libjpeg and beside libjpeg's own 1/8
// decode of it; corners also beside today's Qt path (QImageReader with the corner as
// its clip). Time and the peak resident memory each adds, medians of several runs.
// Usage: bench_read_jpeg PICTURE_DIR RUNS

#include "bench/picture_bench_start.h"
#include "bench/warm_times_cold_peaks.h"
#include "pictures/picture_loader.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include <jpeglib.h>

namespace {

using ravnalo::kVisibleHeight;
using ravnalo::kVisibleWidth;

struct Case {
    const char* name;
    const char* fileName;
    ravnalo::PictureFit fit;
    bool turned = false; // EXIF orientation 6: the corner is the stored bottom-left
};

constexpr Case kCases[] = {
    {"jpeg_corner", "large-12000x9000.jpg", ravnalo::PictureFit::Corner},
    {"jpeg_corner_turned", "rotated-12000x9000.jpg", ravnalo::PictureFit::Corner, true},
    {"jpeg_corner_prog", "progressive-12000x9000.jpg", ravnalo::PictureFit::Corner},
    {"jpeg_corner_20000", "huge-20000x15000.jpg", ravnalo::PictureFit::Corner},
    {"jpeg_corner_turned_20000", "rotated-20000x15000.jpg", ravnalo::PictureFit::Corner, true},
    {"jpeg_corner_prog_20000", "progressive-20000x15000.jpg", ravnalo::PictureFit::Corner},
    {"jpeg_whole_20000", "huge-20000x15000.jpg", ravnalo::PictureFit::Whole},
    {"jpeg_whole_turned_20000", "rotated-20000x15000.jpg", ravnalo::PictureFit::Whole, true},
    {"jpeg_whole_prog_20000", "progressive-20000x15000.jpg", ravnalo::PictureFit::Whole},
};

struct FloorError : jpeg_error_mgr {
    std::jmp_buf jump;
};

extern "C" void onFloorError(j_common_ptr info) {
    std::longjmp(static_cast<FloorError*>(info->err)->jump, 1);
}

// What a floor asks of libjpeg: the corner's rows and columns, or every row at a scale.
struct FloorRead {
    bool corner = true;
    bool turned = false;
    unsigned int scaleDenominator = 1;
};

// libjpeg with its defaults, as plain as a decoder can be.
bool decode(j_decompress_ptr info, FloorError& error, const FloorRead& want,
            std::vector<JSAMPLE>& row) {
    if (setjmp(error.jump) != 0) {
        return false;
    }
    jpeg_read_header(info, TRUE);
    info->scale_num = 1;
    info->scale_denom = want.scaleDenominator;
    jpeg_start_decompress(info);
    row.resize(std::size_t(info->output_width) * std::size_t(info->output_components));
    JSAMPROW rows[1] = {row.data()};
    JDIMENSION first = 0;
    JDIMENSION count = info->output_height;
    if (want.corner) {
        // Upright, the corner of a picture turned a quarter clockwise is its stored
        // bottom-left: 478 columns of its last 638 rows.
        JDIMENSION left = 0;
        JDIMENSION width = std::min<JDIMENSION>(
            JDIMENSION(want.turned ? kVisibleHeight : kVisibleWidth), info->output_width);
        count = std::min<JDIMENSION>(JDIMENSION(want.turned ? kVisibleWidth : kVisibleHeight),
                                     info->output_height);
        first = want.turned ? info->output_height - count : 0;
        jpeg_crop_scanline(info, &left, &width);
        jpeg_skip_scanlines(info, first);
    }
    for (JDIMENSION y = 0; y < count; ++y) {
        jpeg_read_scanlines(info, rows, 1);
    }
    return true;
}

bool libjpegFloor(const QString& path, const FloorRead& want) {
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (file == nullptr) {
        return false;
    }
    jpeg_decompress_struct info{};
    FloorError error{};
    info.err = jpeg_std_error(&error);
    error.error_exit = onFloorError;
    std::vector<JSAMPLE> row;
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    const bool read = decode(&info, error, want, row);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return read;
}

// Today's path: Qt's JPEG reader with the stored region of the corner as its clip.
bool qtCorner(const QString& path, bool turned) {
    QImageReader reader(path);
    reader.setAutoTransform(false);
    const QSize stored = reader.size();
    const int width = std::min(turned ? kVisibleHeight : kVisibleWidth, stored.width());
    const int height = std::min(turned ? kVisibleWidth : kVisibleHeight, stored.height());
    reader.setClipRect(QRect(0, turned ? stored.height() - height : 0, width, height));
    return !reader.read().isNull();
}

} // namespace

int main(int argc, char* argv[]) {
    const ravnalo::bench::PictureBenchStart start = ravnalo::bench::startPictureBench(argc, argv);
    if (start.exitCode != 0) {
        return start.exitCode;
    }
    QGuiApplication app(argc, argv);
    const QDir dir(QString::fromLocal8Bit(start.dir));
    for (const Case& c : kCases) {
        const QString path = dir.filePath(QString::fromLatin1(c.fileName));
        const bool corner = c.fit == ravnalo::PictureFit::Corner;
        QString error;
        const auto ours = [&] {
            const ravnalo::LoadedPicture loaded =
                ravnalo::readVisiblePicture(path, Qt::white, c.fit);
            error = loaded.error;
            return !loaded.image.isNull();
        };
        const auto floor = [&] { return libjpegFloor(path, {corner, c.turned, 1}); };
        const auto reduced = [&] { return libjpegFloor(path, {false, c.turned, 8}); };
        const auto qt = [&] { return qtCorner(path, c.turned); };
        // Warm: the file in the page cache, the plugins loaded.
        bool failed = !ours() || !floor();
        // A corner's third step is Qt's path, a whole picture's libjpeg's 1/8 decode.
        const std::function<bool()> other = corner ? std::function<bool()>(qt) : reduced;
        const int caseRuns = corner ? start.runs : std::min(start.runs, 3); // whole ones are slow
        const std::vector<ravnalo::bench::StepMedians> m =
            ravnalo::bench::warmTimesColdPeaks({ours, floor, other}, caseRuns, failed);
        if (failed) {
            std::fprintf(stderr, "%s: %s failed: %s\n", argv[0], c.name, qPrintable(error));
            return 1;
        }
        // The step not taken has no runs: its median is not a number, printed as before.
        const double nan = ravnalo::bench::median({});
        const ravnalo::bench::StepMedians none{nan, nan};
        const ravnalo::bench::StepMedians second = corner ? none : m[2];
        const ravnalo::bench::StepMedians qtPath = corner ? m[2] : none;
        std::printf("read_jpeg %s ms %.2f mb %.1f floor_ms %.2f floor_mb %.1f second_ms %.2f "
                    "second_mb %.1f qt_ms %.2f qt_mb %.1f\n",
                    c.name, m[0].ms, m[0].mb, m[1].ms, m[1].mb, second.ms, second.mb, qtPath.ms,
                    qtPath.mb);
        std::fflush(stdout);
    }
    return 0;
}

// Benchmark 6: JPEG through the picture reading layer on large pictures, each beside
// its floor (bench/jpeg_floor.h): the corner beside libjpeg's cropped decode of just
// its rows and columns (skipped to for a turned picture) into the upright RGB32 corner,
// the whole picture scaled to fit beside libjpeg's own 1/8 decode of it. Beside them,
// and no floor: a corner's Qt path before our reader (QImageReader with the corner as
// its clip), a whole picture's full-size decode. The same for scans of 40000 x 30000,
// the bound on decoding; and a part of a 20000 x 15000 picture at natural size, in its
// middle and at its bottom-right, beside libjpeg's cropped decode of just its rows. Time
// and the peak resident memory each adds, medians of several runs.
// Usage: bench_read_jpeg PICTURE_DIR RUNS

#include "bench/jpeg_floor.h"
#include "bench/picture_bench_start.h"
#include "bench/region_bench.h"
#include "bench/warm_times_cold_peaks.h"
#include "pictures/picture_loader.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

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
    // Scans at the bound on decoding.
    {"jpeg_corner_turned_40000", "rotated-40000x30000.jpg", ravnalo::PictureFit::Corner, true},
    {"jpeg_whole_40000", "scan-40000x30000.jpg", ravnalo::PictureFit::Whole},
    {"jpeg_whole_turned_40000", "rotated-40000x30000.jpg", ravnalo::PictureFit::Whole, true},
};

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

// A part of a 20000 x 15000 picture at natural size, in its middle and at its
// bottom-right, beside libjpeg's cropped decode of just its rows, skipped to, from a
// frame cut to them for a progressive file above its last rows.
struct RegionCase {
    const char* name;
    const char* fileName;
    QSize upright;
    bool turned = false;
    bool progressive = false;
};

const RegionCase kRegions[] = {
    {"jpeg_20000", "huge-20000x15000.jpg", QSize(20000, 15000)},
    {"jpeg_turned_20000", "rotated-20000x15000.jpg", QSize(15000, 20000), true},
    {"jpeg_prog_20000", "progressive-20000x15000.jpg", QSize(20000, 15000), false, true},
};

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
        QSize oursSize;
        const auto ours = [&] {
            const ravnalo::LoadedPicture loaded =
                ravnalo::readVisiblePicture(path, Qt::white, c.fit);
            error = loaded.error;
            oursSize = loaded.image.size();
            return !loaded.image.isNull();
        };
        // The corner's floor is libjpeg's cropped decode of it; the whole picture's, its
        // 1/8 decode, the least libjpeg does for a picture shown that much smaller.
        QSize floorSize;
        const auto floor = [&] {
            QImage shown;
            const bool read =
                ravnalo::bench::jpegFloor(path, {corner, c.turned, corner ? 1u : 8u}, shown);
            floorSize = shown.size();
            return read;
        };
        // Beside them, what is no floor: a corner's Qt path before our reader, a whole
        // picture's full-size decode.
        const auto qt = [&] { return qtCorner(path, c.turned); };
        const auto full = [&] {
            QImage none;
            return ravnalo::bench::jpegFloor(path, {false, c.turned, 1}, none);
        };
        // Warm: the file in the page cache, the plugins loaded; a corner's floor gives
        // the picture ours gives.
        bool failed = !ours() || !floor() || (corner && floorSize != oursSize);
        const std::function<bool()> other = corner ? std::function<bool()>(qt) : full;
        // Whole ones are slow, scans at the bound slower.
        const int caseRuns = std::strstr(c.name, "40000") != nullptr ? 1
                             : corner                                ? start.runs
                                                                     : std::min(start.runs, 3);
        const std::vector<ravnalo::bench::StepMedians> m =
            ravnalo::bench::warmTimesColdPeaks({ours, floor, other}, caseRuns, failed);
        if (failed) {
            std::fprintf(stderr, "%s: %s failed: %s\n", argv[0], c.name, qPrintable(error));
            return 1;
        }
        std::printf("read_jpeg %s ms %.2f mb %.1f floor_ms %.2f floor_mb %.1f other_ms %.2f "
                    "other_mb %.1f\n",
                    c.name, m[0].ms, m[0].mb, m[1].ms, m[1].mb, m[2].ms, m[2].mb);
        std::fflush(stdout);
    }
    for (const RegionCase& c : kRegions) {
        const QString path = dir.filePath(QString::fromLatin1(c.fileName));
        for (const ravnalo::bench::RegionPlace& place : ravnalo::bench::kRegionPlaces) {
            const QRect region = place.of(c.upright);
            // The frame is cut where rows below the part's are left over.
            const bool cut = c.progressive && region.bottom() + 64 < c.upright.height();
            QImage ours;
            QImage floor;
            const std::vector<ravnalo::bench::StepMedians> m = ravnalo::bench::regionMedians(
                QFile::encodeName(path), region, ours, start.runs,
                [&] {
                    return ravnalo::bench::jpegFloor(path, {false, c.turned, 1, region, cut},
                                                     floor);
                },
                &floor);
            if (m.empty()) {
                std::fprintf(stderr, "%s: %s %s failed\n", argv[0], c.name, place.name);
                return 1;
            }
            ravnalo::bench::printRegion(c.name, place.name, m);
        }
    }
    return 0;
}

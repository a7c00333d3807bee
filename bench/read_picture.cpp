// Benchmark 5: the picture reading layer on large pictures, each beside its floor:
// the corner of a 12000 x 9000 picture beside a decoder of the same library that reads
// just the corner's rows and turns them into the RGB32 corner (libpng reading rows 0 to
// 477 and stopping, bench/png_floor.h; a pread of those rows of a BMP or PPM), and the
// whole of a 20000 x 15000 picture scaled to fit beside one sequential decode of the file
// by its library (libpng; for BMP and PPM a minimal decoder of our own, since Qt's BMP
// reader refuses that size, and Qt's own whole decode of the PPM beside it), the same for
// scans of 40000 x 30000, the bound on decoding; and a part of a 20000 x 15000 picture at
// natural size, in its middle and at its bottom-right, beside the library reading just
// that part. Time and the peak resident memory each adds, medians of several runs.
// Usage: bench_read_picture PICTURE_DIR RUNS

#include "bench/picture_bench_start.h"
#include "bench/png_floor.h"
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

#include <fcntl.h>
#include <unistd.h>

namespace {

using ravnalo::kVisibleHeight;
using ravnalo::kVisibleWidth;

enum class Floor { PngCorner, RawCorner, PngWhole, RawWhole, None };

struct Case {
    const char* name;
    const char* fileName;
    ravnalo::PictureFit fit;
    Floor floor;
    bool qtPath = false; // also time Qt's path: the corner as clip, or the whole decode
};

constexpr Case kCases[] = {
    {"corner_png_rgb8", "large-12000x9000.png", ravnalo::PictureFit::Corner, Floor::PngCorner},
    {"corner_png_grey8", "grey-12000x9000.png", ravnalo::PictureFit::Corner, Floor::PngCorner},
    {"corner_png_rgb16", "deep-12000x9000.png", ravnalo::PictureFit::Corner, Floor::PngCorner},
    {"corner_png_palette", "palette-12000x9000.png", ravnalo::PictureFit::Corner, Floor::PngCorner},
    {"corner_png_adam7", "adam7-12000x9000.png", ravnalo::PictureFit::Corner, Floor::PngCorner,
     true},
    {"corner_bmp", "large-12000x9000.bmp", ravnalo::PictureFit::Corner, Floor::RawCorner},
    {"corner_ppm", "large-12000x9000.ppm", ravnalo::PictureFit::Corner, Floor::RawCorner},
    {"corner_png_20000", "huge-20000x15000.png", ravnalo::PictureFit::Corner, Floor::PngCorner},
    {"corner_bmp_20000", "huge-20000x15000.bmp", ravnalo::PictureFit::Corner, Floor::RawCorner},
    {"corner_ppm_20000", "huge-20000x15000.ppm", ravnalo::PictureFit::Corner, Floor::RawCorner},
    {"whole_png_20000", "huge-20000x15000.png", ravnalo::PictureFit::Whole, Floor::PngWhole},
    {"whole_bmp_20000", "huge-20000x15000.bmp", ravnalo::PictureFit::Whole, Floor::RawWhole},
    {"whole_ppm_20000", "huge-20000x15000.ppm", ravnalo::PictureFit::Whole, Floor::RawWhole, true},
    {"whole_png_rgb16_20000", "deep-20000x15000.png", ravnalo::PictureFit::Whole, Floor::PngWhole},
    // Scans at the bound on decoding.
    {"whole_png_40000", "scan-40000x30000.png", ravnalo::PictureFit::Whole, Floor::PngWhole},
    {"whole_png_palette_40000", "palette-40000x30000.png", ravnalo::PictureFit::Whole,
     Floor::PngWhole},
    {"whole_bmp_40000", "scan-40000x30000.bmp", ravnalo::PictureFit::Whole, Floor::RawWhole},
    {"whole_ppm_40000", "scan-40000x30000.ppm", ravnalo::PictureFit::Whole, Floor::RawWhole},
};

// Where the rows of a 24-bit bottom-up BMP (54-byte header) or an 8-bit P6 PPM of
// make_pictures lie.
struct RawLayout {
    int fd = -1;
    int width = 0;
    int height = 0;
    bool bmp = false;
    qint64 start = 0;
    qint64 stride = 0;
};

RawLayout openRaw(const QString& path) {
    RawLayout raw;
    raw.fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    char head[64] = {};
    if (raw.fd < 0 || ::pread(raw.fd, head, sizeof head, 0) != sizeof head) {
        return raw;
    }
    raw.bmp = head[0] == 'B';
    if (raw.bmp) {
        const auto little = [&](int at) {
            return int(uchar(head[at]) | uchar(head[at + 1]) << 8 | uchar(head[at + 2]) << 16 |
                       uchar(head[at + 3]) << 24);
        };
        raw.width = little(18);
        raw.height = little(22);
        raw.start = 54;
        raw.stride = (qint64(raw.width) * 3 + 3) / 4 * 4;
    } else {
        std::sscanf(head, "P6 %d %d", &raw.width, &raw.height);
        raw.start = QByteArray("P6\n" + QByteArray::number(raw.width) + " " +
                               QByteArray::number(raw.height) + "\n255\n")
                        .size();
        raw.stride = qint64(raw.width) * 3;
    }
    return raw;
}

// The floor of a corner or a region (empty: the corner): a pread of each of its rows'
// columns, turned into RGB32.
bool rawRegion(const QString& path, QRect region, QImage& out) {
    const RawLayout raw = openRaw(path);
    if (raw.fd < 0 || raw.width <= 0) {
        return false;
    }
    if (region.isEmpty()) {
        region =
            QRect(0, 0, std::min(kVisibleWidth, raw.width), std::min(kVisibleHeight, raw.height));
    }
    out = QImage(region.size(), QImage::Format_RGB32);
    std::vector<uchar> row(std::size_t(region.width()) * 3);
    bool read = true;
    for (int y = region.top(); read && y <= region.bottom(); ++y) {
        const qint64 fileRow = raw.bmp ? raw.height - 1 - y : y;
        read = ::pread(raw.fd, row.data(), row.size(),
                       raw.start + fileRow * raw.stride + qint64(region.left()) * 3) ==
               static_cast<ssize_t>(row.size());
        auto* pixels = reinterpret_cast<QRgb*>(out.scanLine(y - region.top()));
        const uchar* p = row.data();
        for (int x = 0; x < region.width(); ++x, p += 3) {
            pixels[x] = raw.bmp ? qRgb(p[2], p[1], p[0]) : qRgb(p[0], p[1], p[2]);
        }
    }
    ::close(raw.fd);
    return read;
}

// The floor of a whole picture: a minimal decoder, every row read in blocks of about
// 1 MB and turned into RGB32 words, nothing kept.
bool rawWhole(const QString& path) {
    const RawLayout raw = openRaw(path);
    if (raw.fd < 0 || raw.width <= 0) {
        return false;
    }
    const int rowsPerBlock = int(std::max<qint64>(1, (qint64(1) << 20) / raw.stride));
    std::vector<uchar> block(std::size_t(raw.stride) * std::size_t(rowsPerBlock));
    std::vector<quint32> row(std::size_t(raw.width));
    bool read = true;
    quint32 mixed = 0; // so that the conversion is not optimised away
    for (int first = 0; read && first < raw.height; first += rowsPerBlock) {
        const int rows = std::min(rowsPerBlock, raw.height - first);
        const std::size_t want = std::size_t(raw.stride) * std::size_t(rows);
        read = ::pread(raw.fd, block.data(), want, raw.start + first * raw.stride) ==
               static_cast<ssize_t>(want);
        for (int r = 0; read && r < rows; ++r) {
            const uchar* p = block.data() + std::size_t(r) * std::size_t(raw.stride);
            for (int x = 0; x < raw.width; ++x, p += 3) {
                row[std::size_t(x)] = raw.bmp ? qRgb(p[2], p[1], p[0]) : qRgb(p[0], p[1], p[2]);
            }
            mixed ^= row[std::size_t(r) % row.size()];
        }
    }
    ::close(raw.fd);
    return read && mixed != 1;
}

bool qtWhole(const QString& path) {
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(0);
    QImageReader reader(path);
    const bool read = !reader.read().isNull();
    QImageReader::setAllocationLimit(limit);
    return read;
}

// Today's path for formats Qt decodes whole: the corner as clip, under 1024 MB.
bool qtCorner(const QString& path) {
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(1024);
    QImageReader reader(path);
    reader.setClipRect(QRect(0, 0, kVisibleWidth, kVisibleHeight));
    const bool read = !reader.read().isNull();
    QImageReader::setAllocationLimit(limit);
    return read;
}

// The floor's step; a corner's floor leaves the picture it gives in corner.
bool floorStep(Floor floor, const QString& path, QImage& corner) {
    switch (floor) {
    case Floor::PngCorner:
        return ravnalo::bench::pngFloor(path, &corner);
    case Floor::PngWhole:
        return ravnalo::bench::pngFloor(path, nullptr);
    case Floor::RawCorner:
        return rawRegion(path, QRect(), corner);
    case Floor::RawWhole:
        return rawWhole(path);
    case Floor::None:
        break;
    }
    return true;
}

// A part of a 20000 x 15000 picture at natural size: in its middle, and at its
// bottom-right, beside the library reading just that part (libpng: every row down to
// its last; BMP and PPM: a pread of its rows).
struct RegionCase {
    const char* name;
    const char* fileName;
    bool png;
};

constexpr RegionCase kRegions[] = {
    {"png_20000", "huge-20000x15000.png", true},
    {"png_rgb16_20000", "deep-20000x15000.png", true},
    {"bmp_20000", "huge-20000x15000.bmp", false},
    {"ppm_20000", "huge-20000x15000.ppm", false},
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
        bool failed = false;
        QString error;
        QSize oursSize;
        const auto ours = [&] {
            const ravnalo::LoadedPicture loaded =
                ravnalo::readVisiblePicture(path, Qt::white, c.fit);
            error = loaded.error;
            oursSize = loaded.image.size();
            return !loaded.image.isNull();
        };
        QSize floorSize;
        const auto floor = [&] {
            QImage corner;
            const bool read = floorStep(c.floor, path, corner);
            floorSize = corner.size();
            return read;
        };
        // Warm: the file in the page cache, the plugins loaded; a corner's floor gives
        // the picture ours gives.
        failed =
            !ours() || !floor() || (c.fit == ravnalo::PictureFit::Corner && floorSize != oursSize);
        // The whole pictures take seconds: fewer runs, one of a scan at the bound.
        const int caseRuns = std::strstr(c.name, "40000") != nullptr ? 1
                             : c.fit == ravnalo::PictureFit::Whole   ? std::min(start.runs, 3)
                                                                     : start.runs;
        const auto qt = [&] {
            return c.fit == ravnalo::PictureFit::Corner ? qtCorner(path) : qtWhole(path);
        };
        std::vector<std::function<bool()>> steps = {ours, floor};
        if (c.qtPath) {
            steps.push_back(qt);
        }
        const std::vector<ravnalo::bench::StepMedians> m =
            ravnalo::bench::warmTimesColdPeaks(steps, caseRuns, failed);
        if (failed) {
            std::fprintf(stderr, "%s: %s failed: %s\n", argv[0], c.name, qPrintable(error));
            return 1;
        }
        const ravnalo::bench::StepMedians qtPath = c.qtPath ? m[2] : ravnalo::bench::StepMedians{};
        std::printf("read %s ms %.2f mb %.1f floor_ms %.2f floor_mb %.1f qt_ms %.2f qt_mb %.1f\n",
                    c.name, m[0].ms, m[0].mb, m[1].ms, m[1].mb, qtPath.ms, qtPath.mb);
        std::fflush(stdout);
    }
    for (const RegionCase& c : kRegions) {
        const QString path = dir.filePath(QString::fromLatin1(c.fileName));
        const QByteArray nativePath = QFile::encodeName(path);
        for (const ravnalo::bench::RegionPlace& place : ravnalo::bench::kRegionPlaces) {
            const QRect region = place.of(QSize(20000, 15000));
            QImage ours;
            QImage floor;
            const std::vector<ravnalo::bench::StepMedians> m = ravnalo::bench::regionMedians(
                nativePath, region, ours, start.runs,
                [&] {
                    return c.png ? ravnalo::bench::pngRegionFloor(path, region, floor)
                                 : rawRegion(path, region, floor);
                },
                &floor);
            if (m.empty()) {
                std::fprintf(stderr, "%s: %s %s failed or differs from its floor\n", argv[0],
                             c.name, place.name);
                return 1;
            }
            ravnalo::bench::printRegion(c.name, place.name, m);
        }
    }
    return 0;
}

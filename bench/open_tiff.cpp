// Benchmark 4, TIFF: the corner and the whole picture read through readVisiblePicture
// (what Form1::loadPicture calls), each beside a floor of libtiff alone: for the corner,
// only the strips or tiles it meets, their needed rows decoded into the RGB32 corner;
// for the whole picture, one sequential decode of every strip or tile; and a part of the
// 20000 x 15000 pictures at natural size, in the middle and at the bottom-right, beside
// libtiff decoding just the strips or tiles it meets. Time and the peak resident memory
// each adds (warm times, peaks from a trimmed heap), medians of several runs.
// Usage: bench_open_tiff PICTURE_DIR RUNS

#include "bench/picture_bench_start.h"
#include "bench/region_bench.h"
#include "bench/warm_times_cold_peaks.h"
#include "pictures/picture_loader.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <tiffio.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct Picture {
    const char* name;
    const char* fileName;
};

constexpr Picture kPictures[] = {
    {"tiff_strips_12000x9000", "large-12000x9000-strips.tif"},
    {"tiff_tiles_12000x9000", "large-12000x9000-tiles.tif"},
    {"tiff_strips_20000x15000", "huge-20000x15000-strips.tif"},
    {"tiff_tiles_20000x15000", "huge-20000x15000-tiles.tif"},
    {"tiff_strips_40000x30000", "scan-40000x30000-strips.tif"},
    {"tiff_tiles_40000x30000", "scan-40000x30000-tiles.tif"},
};

TIFF* openTiff(const QString& path) {
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
    return TIFFOpen(QFile::encodeName(path).constData(), "rm");
}

// A part (empty: the 638 x 478 corner) of an 8-bit RGB picture, only the strips or
// tiles it meets decoded (a strip from its first row), its rows turned into RGB32.
bool regionFloor(const QString& path, QRect region, QImage& out) {
    TIFF* tiff = openTiff(path);
    if (tiff == nullptr) {
        return false;
    }
    std::uint32_t imageWidth = 0;
    std::uint32_t imageHeight = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &imageWidth);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &imageHeight);
    if (region.isEmpty()) {
        region = QRect(0, 0, std::min<int>(ravnalo::kVisibleWidth, int(imageWidth)),
                       std::min<int>(ravnalo::kVisibleHeight, int(imageHeight)));
    }
    out = QImage(region.size(), QImage::Format_RGB32);
    // Pixels of an RGB row of picture columns from x on into the part's row y.
    const auto put = [&](int y, int x, const unsigned char* rgb, int count) {
        QRgb* pixels =
            reinterpret_cast<QRgb*>(out.scanLine(y - region.top())) + (x - region.left());
        for (int i = 0; i < count; ++i, rgb += 3) {
            pixels[i] = qRgb(rgb[0], rgb[1], rgb[2]);
        }
    };
    bool ok = true;
    if (TIFFIsTiled(tiff)) {
        std::uint32_t tileWidth = 0;
        std::uint32_t tileLength = 0;
        TIFFGetField(tiff, TIFFTAG_TILEWIDTH, &tileWidth);
        TIFFGetField(tiff, TIFFTAG_TILELENGTH, &tileLength);
        std::vector<unsigned char> tile(std::size_t(TIFFTileSize(tiff)));
        const int tw = int(tileWidth);
        const int tl = int(tileLength);
        for (int top = region.top() / tl * tl; ok && top <= region.bottom(); top += tl) {
            for (int left = region.left() / tw * tw; ok && left <= region.right(); left += tw) {
                ok = TIFFReadTile(tiff, tile.data(), std::uint32_t(left), std::uint32_t(top), 0,
                                  0) >= 0;
                const int from = std::max(left, region.left());
                const int to = std::min(left + tw - 1, region.right());
                for (int y = std::max(top, region.top());
                     ok && y <= std::min(region.bottom(), top + tl - 1); ++y) {
                    put(y, from,
                        tile.data() +
                            (std::size_t(y - top) * tileWidth + std::size_t(from - left)) * 3,
                        to - from + 1);
                }
            }
        }
    } else {
        std::vector<unsigned char> row(std::size_t(TIFFScanlineSize(tiff)));
        std::uint32_t rowsPerStrip = 1;
        TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
        const int first = region.top() / int(rowsPerStrip) * int(rowsPerStrip);
        for (int y = first; ok && y <= region.bottom(); ++y) {
            ok = TIFFReadScanline(tiff, row.data(), std::uint32_t(y), 0) == 1;
            if (y >= region.top()) {
                put(y, region.left(), row.data() + std::size_t(region.left()) * 3, region.width());
            }
        }
    }
    TIFFClose(tiff);
    return ok;
}

// Every strip or tile decoded once, in file order, into one buffer.
bool wholeFloor(const QString& path) {
    TIFF* tiff = openTiff(path);
    if (tiff == nullptr) {
        return false;
    }
    const bool tiled = TIFFIsTiled(tiff) != 0;
    const std::uint32_t count = tiled ? TIFFNumberOfTiles(tiff) : TIFFNumberOfStrips(tiff);
    std::vector<unsigned char> buffer(
        std::size_t(tiled ? TIFFTileSize(tiff) : TIFFStripSize(tiff)));
    bool ok = true;
    for (std::uint32_t i = 0; ok && i < count; ++i) {
        const tmsize_t size = tmsize_t(buffer.size());
        ok = (tiled ? TIFFReadEncodedTile(tiff, i, buffer.data(), size)
                    : TIFFReadEncodedStrip(tiff, i, buffer.data(), size)) >= 0;
    }
    TIFFClose(tiff);
    return ok;
}

} // namespace

int main(int argc, char* argv[]) {
    const ravnalo::bench::PictureBenchStart start = ravnalo::bench::startPictureBench(argc, argv);
    if (start.exitCode != 0) {
        return start.exitCode;
    }
    QGuiApplication app(argc, argv);
    const QDir dir(QString::fromLocal8Bit(start.dir));
    bool failed = false;
    for (const Picture& picture : kPictures) {
        const QString path = dir.filePath(QString::fromLatin1(picture.fileName));
        for (const ravnalo::PictureFit fit :
             {ravnalo::PictureFit::Corner, ravnalo::PictureFit::Whole}) {
            const bool corner = fit == ravnalo::PictureFit::Corner;
            QSize oursSize;
            const auto open = [&] {
                const ravnalo::LoadedPicture loaded =
                    ravnalo::readVisiblePicture(path, Qt::white, fit);
                oursSize = loaded.image.size();
                return !loaded.image.isNull();
            };
            QSize floorSize;
            const auto floor = [&] {
                QImage shown;
                const bool read = corner ? regionFloor(path, QRect(), shown) : wholeFloor(path);
                floorSize = shown.size();
                return read;
            };
            // Warm: the file in the page cache; the corner's floor gives the picture
            // ours gives.
            failed = !open() || !floor() || (corner && floorSize != oursSize);
            // A scan at the bound on decoding takes seconds whole: one run.
            const int runs = std::strstr(picture.name, "40000") != nullptr ? 1 : start.runs;
            const std::vector<ravnalo::bench::StepMedians> m =
                ravnalo::bench::warmTimesColdPeaks({open, floor}, runs, failed);
            if (failed) {
                std::fprintf(stderr, "%s: reading %s failed\n", argv[0], qPrintable(path));
                return 1;
            }
            std::printf("tiff %s %s ms %.2f added_mb %.1f floor_ms %.2f floor_added_mb %.1f\n",
                        corner ? "corner" : "whole", picture.name, m[0].ms, m[0].mb, m[1].ms,
                        m[1].mb);
            std::fflush(stdout);
        }
    }
    // A part of the 20000 x 15000 pictures at natural size, in the middle and at the
    // bottom-right, beside libtiff decoding just the strips or tiles it meets.
    for (const Picture& picture : kPictures) {
        if (std::strstr(picture.name, "20000") == nullptr) {
            continue;
        }
        const QString path = dir.filePath(QString::fromLatin1(picture.fileName));
        for (const ravnalo::bench::RegionPlace& place : ravnalo::bench::kRegionPlaces) {
            const QRect region = place.of(QSize(20000, 15000));
            QImage ours;
            QImage floor;
            const std::vector<ravnalo::bench::StepMedians> m = ravnalo::bench::regionMedians(
                QFile::encodeName(path), region, ours, start.runs,
                [&] { return regionFloor(path, region, floor); }, &floor);
            if (m.empty() || ours != floor) {
                std::fprintf(stderr, "%s: %s %s failed or differs from its floor\n", argv[0],
                             picture.name, place.name);
                return 1;
            }
            ravnalo::bench::printRegion(picture.name, place.name, m);
        }
    }
    return 0;
}

// Benchmark 4, TIFF: the corner and the whole picture read through readVisiblePicture
// (what Form1::loadPicture calls), each beside a floor of libtiff alone: for the corner,
// only the strips or tiles it meets, their needed rows decoded into the RGB32 corner;
// for the whole picture, one sequential decode of every strip or tile. Time and the
// peak resident memory each adds (warm times, peaks from a trimmed heap), medians of
// several runs. Usage: bench_open_tiff PICTURE_DIR RUNS

#include "bench/picture_bench_start.h"
#include "bench/warm_times_cold_peaks.h"
#include "pictures/picture_loader.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <tiffio.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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
};

TIFF* openTiff(const QString& path) {
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
    return TIFFOpen(QFile::encodeName(path).constData(), "rm");
}

// The 638 x 478 corner of an 8-bit RGB picture, only its strips or tiles decoded, its
// rows turned into the RGB32 corner.
bool cornerFloor(const QString& path, QImage& corner) {
    TIFF* tiff = openTiff(path);
    if (tiff == nullptr) {
        return false;
    }
    std::uint32_t imageWidth = 0;
    std::uint32_t imageHeight = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &imageWidth);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &imageHeight);
    const int width = std::min<int>(ravnalo::kVisibleWidth, int(imageWidth));
    const int height = std::min<int>(ravnalo::kVisibleHeight, int(imageHeight));
    corner = QImage(width, height, QImage::Format_RGB32);
    // Pixels of an RGB row into the corner's row y from column left.
    const auto put = [&](int y, int left, const unsigned char* rgb, int count) {
        QRgb* out = reinterpret_cast<QRgb*>(corner.scanLine(y)) + left;
        for (int x = 0; x < count; ++x, rgb += 3) {
            out[x] = qRgb(rgb[0], rgb[1], rgb[2]);
        }
    };
    bool ok = true;
    if (TIFFIsTiled(tiff)) {
        std::uint32_t tileWidth = 0;
        std::uint32_t tileLength = 0;
        TIFFGetField(tiff, TIFFTAG_TILEWIDTH, &tileWidth);
        TIFFGetField(tiff, TIFFTAG_TILELENGTH, &tileLength);
        std::vector<unsigned char> tile(std::size_t(TIFFTileSize(tiff)));
        for (int top = 0; ok && top < height; top += int(tileLength)) {
            for (int left = 0; ok && left < width; left += int(tileWidth)) {
                ok = TIFFReadTile(tiff, tile.data(), std::uint32_t(left), std::uint32_t(top), 0,
                                  0) >= 0;
                const int columns = std::min(int(tileWidth), width - left);
                for (int y = top; ok && y < std::min(height, top + int(tileLength)); ++y) {
                    put(y, left, tile.data() + std::size_t(y - top) * tileWidth * 3, columns);
                }
            }
        }
    } else {
        std::vector<unsigned char> row(std::size_t(TIFFScanlineSize(tiff)));
        for (int y = 0; ok && y < height; ++y) {
            ok = TIFFReadScanline(tiff, row.data(), std::uint32_t(y), 0) == 1;
            put(y, 0, row.data(), width);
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
                const bool read = corner ? cornerFloor(path, shown) : wholeFloor(path);
                floorSize = shown.size();
                return read;
            };
            // Warm: the file in the page cache; the corner's floor gives the picture
            // ours gives.
            failed = !open() || !floor() || (corner && floorSize != oursSize);
            const std::vector<ravnalo::bench::StepMedians> m =
                ravnalo::bench::warmTimesColdPeaks({open, floor}, start.runs, failed);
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
    return 0;
}

// Benchmark 4, TIFF: the corner and the whole picture read through readVisiblePicture
// (what Form1::loadPicture calls), each beside a floor of libtiff alone: for the
// corner, only the strips or tiles it meets, their needed rows decoded and copied out;
// for the whole picture, one sequential decode of every strip or tile. Time and the
// peak resident memory each adds, medians of several runs.
// Usage: bench_open_tiff PICTURE_DIR RUNS

#include "bench/paired_medians.h"
#include "bench/picture_bench_start.h"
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
};

TIFF* openTiff(const QString& path) {
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
    return TIFFOpen(QFile::encodeName(path).constData(), "rm");
}

// The 638 x 478 corner of an 8-bit RGB picture, only its rows decoded, copied out.
bool cornerFloor(const QString& path) {
    TIFF* tiff = openTiff(path);
    if (tiff == nullptr) {
        return false;
    }
    const std::size_t width = ravnalo::kVisibleWidth;
    const std::uint32_t height = ravnalo::kVisibleHeight;
    std::vector<unsigned char> corner(width * height * 3);
    bool ok = true;
    if (TIFFIsTiled(tiff)) {
        std::uint32_t tileWidth = 0;
        std::uint32_t tileLength = 0;
        TIFFGetField(tiff, TIFFTAG_TILEWIDTH, &tileWidth);
        TIFFGetField(tiff, TIFFTAG_TILELENGTH, &tileLength);
        std::vector<unsigned char> tile(std::size_t(TIFFTileSize(tiff)));
        for (std::uint32_t top = 0; ok && top < height; top += tileLength) {
            for (std::uint32_t left = 0; ok && left < width; left += tileWidth) {
                ok = TIFFReadTile(tiff, tile.data(), left, top, 0, 0) >= 0;
                const std::size_t columns = std::min<std::size_t>(tileWidth, width - left);
                for (std::uint32_t y = top; y < std::min(height, top + tileLength); ++y) {
                    std::memcpy(corner.data() + (y * width + left) * 3,
                                tile.data() + std::size_t(y - top) * tileWidth * 3, columns * 3);
                }
            }
        }
    } else {
        std::vector<unsigned char> row(std::size_t(TIFFScanlineSize(tiff)));
        for (std::uint32_t y = 0; ok && y < height; ++y) {
            ok = TIFFReadScanline(tiff, row.data(), y, 0) == 1;
            std::memcpy(corner.data() + y * width * 3, row.data(), width * 3);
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
            const auto open = [&] {
                const ravnalo::LoadedPicture loaded =
                    ravnalo::readVisiblePicture(path, Qt::white, fit);
                failed = failed || loaded.image.isNull();
            };
            const auto floor = [&] {
                failed = failed || !(corner ? cornerFloor(path) : wholeFloor(path));
            };
            open(); // brings the file into the page cache
            const ravnalo::bench::PairedMedians m =
                ravnalo::bench::measurePaired(start.runs, open, floor);
            if (failed) {
                std::fprintf(stderr, "%s: reading %s failed\n", argv[0], qPrintable(path));
                return 1;
            }
            std::printf("tiff %s %s ms %.2f added_mb %.1f floor_ms %.2f floor_added_mb %.1f\n",
                        corner ? "corner" : "whole", picture.name, m.oursMs, m.oursAddedMb,
                        m.floorMs, m.floorAddedMb);
            std::fflush(stdout);
        }
    }
    return 0;
}

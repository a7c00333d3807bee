// Makes the pictures that bench_open_picture opens: a 640 x 480 PNG, a
// 12000 x 9000 PNG, a 20000 x 15000 baseline JPEG and TIFFs of both large sizes
// in strips and in tiles, each a synthetic map
// (sea, land, a ragged coastline, a grid) such as people measure. Pictures
// already made are kept. Usage: make_pictures DIR

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>

#include <tiffio.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

struct PictureRecipe {
    const char* fileName;
    int width;
    int height;
    const char* format;
};

constexpr PictureRecipe kPictures[] = {
    {"small-640x480.png", 640, 480, "png"},
    {"large-12000x9000.png", 12000, 9000, "png"},
    {"huge-20000x15000.jpg", 20000, 15000, "jpeg"},
    // TIFF as scanners write it, LZW with the horizontal predictor, in strips of a few
    // rows and in 256 x 256 tiles; written with libtiff, since Qt's writer makes no tiles.
    {"large-12000x9000-strips.tif", 12000, 9000, "tiff-strips"},
    {"large-12000x9000-tiles.tif", 12000, 9000, "tiff-tiles"},
    {"huge-20000x15000-strips.tif", 20000, 15000, "tiff-strips"},
    {"huge-20000x15000-tiles.tif", 20000, 15000, "tiff-tiles"},
};

// Height of the coastline at each column: a sum of sines whose amplitudes
// fall as their frequencies rise, ragged at every scale like a real coast.
std::vector<int> coastline(int width, int height) {
    std::vector<int> rows(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) {
        const double t = static_cast<double>(x) / width;
        double offset = 0.0;
        double amplitude = 0.18;
        double frequency = 2.0;
        for (int octave = 0; octave < 12; ++octave) {
            offset += amplitude * std::sin(2.0 * M_PI * frequency * t + octave * 1.7);
            amplitude *= 0.62;
            frequency *= 2.1;
        }
        rows[static_cast<std::size_t>(x)] = static_cast<int>((0.45 + offset) * height);
    }
    return rows;
}

QImage drawMap(int width, int height) {
    QImage image(width, height, QImage::Format_RGB888);
    if (image.isNull()) {
        return image;
    }
    const std::vector<int> coast = coastline(width, height);
    for (int y = 0; y < height; ++y) {
        uchar* row = image.scanLine(y);
        const bool gridRow = y % 500 < 2;
        for (int x = 0; x < width; ++x) {
            const int distance = y - coast[static_cast<std::size_t>(x)];
            uchar r;
            uchar g;
            uchar b;
            if (std::abs(distance) <= 2) {
                r = 30, g = 30, b = 30; // the line to measure
            } else if (distance < 0) {
                r = 232, g = 220, b = static_cast<uchar>(180 + (x + y) % 24); // land
            } else {
                r = 150, g = static_cast<uchar>(190 + (x / 7 + y / 5) % 16), b = 230; // sea
            }
            if (gridRow || x % 500 < 2) {
                r /= 2, g /= 2, b /= 2;
            }
            row[3 * x] = r;
            row[3 * x + 1] = g;
            row[3 * x + 2] = b;
        }
    }
    return image;
}

// image (RGB888) as an LZW TIFF of 16-row strips or 256 x 256 tiles.
bool writeTiff(const QImage& image, const QString& path, bool tiled) {
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (tiff == nullptr) {
        return false;
    }
    const int tile = 256;
    const std::uint32_t width = std::uint32_t(image.width());
    const std::uint32_t height = std::uint32_t(image.height());
    bool ok = TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width) &&
              TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height) &&
              TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8) &&
              TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3) &&
              TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB) &&
              TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) &&
              TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW) &&
              TIFFSetField(tiff, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL) &&
              (tiled ? TIFFSetField(tiff, TIFFTAG_TILEWIDTH, tile) &&
                           TIFFSetField(tiff, TIFFTAG_TILELENGTH, tile)
                     : TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 16));
    if (!tiled) {
        for (std::uint32_t y = 0; ok && y < height; ++y) {
            ok = TIFFWriteScanline(tiff, const_cast<uchar*>(image.constScanLine(int(y))), y) == 1;
        }
    } else {
        std::vector<uchar> buffer(std::size_t(tile) * tile * 3);
        for (std::uint32_t top = 0; ok && top < height; top += tile) {
            for (std::uint32_t left = 0; ok && left < width; left += tile) {
                std::fill(buffer.begin(), buffer.end(), 0);
                const std::uint32_t columns = std::min<std::uint32_t>(tile, width - left);
                for (std::uint32_t y = top; y < std::min<std::uint32_t>(top + tile, height); ++y) {
                    std::memcpy(buffer.data() + std::size_t(y - top) * tile * 3,
                                image.constScanLine(int(y)) + std::size_t(left) * 3,
                                std::size_t(columns) * 3);
                }
                ok = TIFFWriteTile(tiff, buffer.data(), left, top, 0, 0) >= 0;
            }
        }
    }
    TIFFClose(tiff);
    return ok;
}

bool makePicture(const QDir& dir, const PictureRecipe& recipe) {
    const QString path = dir.filePath(QString::fromLatin1(recipe.fileName));
    if (QFile::exists(path)) {
        return true;
    }
    std::printf("making %s\n", recipe.fileName);
    std::fflush(stdout);
    const QImage image = drawMap(recipe.width, recipe.height);
    if (image.isNull()) {
        std::fprintf(stderr, "make_pictures: no memory for %s\n", recipe.fileName);
        return false;
    }
    // Written under another name first, so that an interrupted run leaves no
    // truncated picture behind.
    const QString partial = path + QStringLiteral(".part");
    if (std::strncmp(recipe.format, "tiff-", 5) == 0) {
        if (!writeTiff(image, partial, std::strcmp(recipe.format, "tiff-tiles") == 0) ||
            !QFile::rename(partial, path)) {
            std::fprintf(stderr, "make_pictures: cannot write %s\n", recipe.fileName);
            QFile::remove(partial);
            return false;
        }
        return true;
    }
    QImageWriter writer(partial, recipe.format);
    writer.setQuality(std::strcmp(recipe.format, "jpeg") == 0 ? 85 : 50);
    if (!writer.write(image) || !QFile::rename(partial, path)) {
        std::fprintf(stderr, "make_pictures: %s: %s\n", recipe.fileName,
                     qPrintable(writer.errorString()));
        QFile::remove(partial);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    QCoreApplication app(argc, argv); // finds the image format plugins
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "make_pictures: cannot create %s\n", argv[1]);
        return 1;
    }
    for (const PictureRecipe& recipe : kPictures) {
        if (!makePicture(dir, recipe)) {
            return 1;
        }
    }
    return 0;
}

// Makes the pictures that bench_open_picture opens: a 640 x 480 PNG, a
// 12000 x 9000 PNG and a 20000 x 15000 baseline JPEG, each a synthetic map
// (sea, land, a ragged coastline, a grid) such as people measure; and for
// bench_read_jpeg JPEGs of 12000 x 9000 and 20000 x 15000, baseline, turned by
// their EXIF orientation and progressive. Pictures already made are kept.
// Usage: make_pictures DIR

#include "tests/support/picture_samples.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>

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
    bool progressive = false; // JPEG only
    int orientation = 1;      // JPEG only: the EXIF orientation written with it
};

constexpr PictureRecipe kPictures[] = {
    {"small-640x480.png", 640, 480, "png"},
    {"large-12000x9000.png", 12000, 9000, "png"},
    {"huge-20000x15000.jpg", 20000, 15000, "jpeg"},
    {.fileName = "large-12000x9000.jpg", .width = 12000, .height = 9000, .format = "jpeg"},
    {.fileName = "rotated-12000x9000.jpg",
     .width = 12000,
     .height = 9000,
     .format = "jpeg",
     .orientation = 6},
    {.fileName = "progressive-12000x9000.jpg",
     .width = 12000,
     .height = 9000,
     .format = "jpeg",
     .progressive = true},
    {.fileName = "rotated-20000x15000.jpg",
     .width = 20000,
     .height = 15000,
     .format = "jpeg",
     .orientation = 6},
    {.fileName = "progressive-20000x15000.jpg",
     .width = 20000,
     .height = 15000,
     .format = "jpeg",
     .progressive = true},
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

// The JPEG at path with an EXIF segment holding orientation.
bool addOrientation(const QString& path, int orientation) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)) {
        return false;
    }
    const QByteArray turned = ravnalo::samples::withExifOrientation(file.readAll(), orientation);
    return file.seek(0) && file.write(turned) == turned.size();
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
    QImageWriter writer(partial, recipe.format);
    writer.setQuality(std::strcmp(recipe.format, "jpeg") == 0 ? 85 : 50);
    writer.setProgressiveScanWrite(recipe.progressive);
    if (!writer.write(image) ||
        (recipe.orientation != 1 && !addOrientation(partial, recipe.orientation)) ||
        !QFile::rename(partial, path)) {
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

// Writes fuzz_picture's seed corpus: a small picture of every format the program
// reads, in the variants its decoders treat differently.
// Usage: make_picture_seeds DIRECTORY

#include "tests/support/jpeg_samples.h"
#include "tests/support/picture_samples.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

using namespace ravnalo::samples;

namespace {

bool write(const QDir& directory, const char* name, const QByteArray& bytes) {
    QFile file(directory.filePath(QString::fromLatin1(name)));
    if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "make_picture_seeds: cannot make %s\n", name);
        return false;
    }
    return true;
}

// JPEG in every variant its reader treats differently, and small forms of the files
// its bounds are for.
bool writeJpegSeeds(const QDir& dir) {
    const JpegRecipe base{.width = 24, .height = 16};
    struct Variant {
        const char* name;
        JpegRecipe recipe;
    };
    const Variant variants[] = {
        {"jpeg-444.jpg", {.width = 24, .height = 16, .lumaH = 1, .lumaV = 1}},
        {"jpeg-422.jpg", {.width = 24, .height = 16, .lumaH = 2, .lumaV = 1}},
        {"jpeg-440.jpg", {.width = 24, .height = 16, .lumaH = 1, .lumaV = 2}},
        {"jpeg-411.jpg", {.width = 24, .height = 16, .lumaH = 4, .lumaV = 1}},
        {"jpeg-rgb.jpg", {.width = 24, .height = 16, .colours = JpegColours::Rgb}},
        {"jpeg-cmyk.jpg", {.width = 24, .height = 16, .colours = JpegColours::Cmyk}},
        {"jpeg-cmyk-plain.jpg", {.width = 24, .height = 16, .colours = JpegColours::PlainCmyk}},
        {"jpeg-ycck.jpg", {.width = 24, .height = 16, .colours = JpegColours::Ycck}},
        {"jpeg-arithmetic.jpg", {.width = 24, .height = 16, .arithmetic = true}},
        {"jpeg-arithmetic-progressive.jpg",
         {.width = 24, .height = 16, .progressive = true, .arithmetic = true}},
        {"jpeg-scan-per-component.jpg", {.width = 24, .height = 16, .scanPerComponent = true}},
        {"jpeg-scan-per-coefficient.jpg",
         {.width = 8, .height = 8, .colours = JpegColours::Grey, .scanPerCoefficient = true}},
        {"jpeg-restarts.jpg", {.width = 24, .height = 16, .restartRows = 1}},
        {"jpeg-progressive-cmyk.jpg",
         {.width = 24, .height = 16, .colours = JpegColours::Cmyk, .progressive = true}},
        {"jpeg-wide-progressive.jpg", {.width = 700, .height = 2, .progressive = true}},
    };
    for (const Variant& v : variants) {
        if (!write(dir, v.name, jpegFile(v.recipe))) {
            return false;
        }
    }
    const QByteArray plain = jpegFile(base);
    const QByteArray progressive = jpegFile({.width = 24, .height = 16, .progressive = true});
    const QByteArray littleEndianExif(
        "Exif\0\0II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0\x05\0\0\0\0\0\0\0", 32);
    return write(dir, "jpeg-exif-little-endian.jpg", withSegment(plain, 0xE1, littleEndianExif)) &&
           write(dir, "jpeg-exif-8-progressive.jpg", withExifOrientation(progressive, 8)) &&
           write(dir, "jpeg-icc.jpg", withIccProfile(plain, QByteArray(200, 'p'))) &&
           write(dir, "jpeg-comments.jpg", withSegment(plain, 0xFE, "ab", 2000)) &&
           write(dir, "jpeg-app1-flood.jpg", withSegment(plain, 0xE1, "x", 2000)) &&
           write(dir, "jpeg-repeated-scans.jpg", progressiveJpegWithScans(64, 64, 300)) &&
           write(dir, "jpeg-progressive-claiming.jpg", claimingSize(progressive, 30000, 30000)) &&
           write(dir, "jpeg-truncated.jpg", truncated(jpegFile({.width = 64, .height = 48}))) &&
           write(dir, "jpeg-progressive-truncated.jpg",
                 truncated(jpegFile({.width = 64, .height = 48, .progressive = true})));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_picture_seeds DIRECTORY\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir dir(QString::fromLocal8Bit(argv[1]));

    const QImage rgb = pattern(24, 16);
    const QImage alpha = pattern(16, 16, QImage::Format_ARGB32);
    const QImage grey = rgb.convertToFormat(QImage::Format_Grayscale8);
    const QImage mono = rgb.convertToFormat(QImage::Format_Mono);
    const QImage indexed = rgb.convertToFormat(QImage::Format_Indexed8);
    const QImage deep = alpha.convertToFormat(QImage::Format_RGBA64);
    // Wider and taller than the area, so that the corner is cut out.
    const QImage wide = pattern(700, 2);
    const QImage tall = pattern(2, 500);

    const bool written =
        write(dir, "rgb.png", encoded(rgb, "png")) &&
        write(dir, "alpha.png", encoded(alpha, "png")) &&
        write(dir, "grey.png", encoded(grey, "png")) &&
        write(dir, "indexed.png", encoded(indexed, "png")) &&
        write(dir, "deep.png", encoded(deep, "png")) &&
        write(dir, "wide.png", encoded(wide, "png")) &&
        write(dir, "tall.png", encoded(tall, "png")) &&
        write(dir, "baseline.jpg", encoded(rgb, "jpeg", 75)) &&
        write(dir, "progressive.jpg", encoded(rgb, "jpeg", 75, -1, true)) &&
        write(dir, "grey.jpg", encoded(grey, "jpeg", 50)) &&
        write(dir, "wide.jpg", encoded(wide, "jpeg", 30)) &&
        write(dir, "rotated.jpg", withExifOrientation(encoded(rgb, "jpeg", 50), 6)) &&
        write(dir, "rgb.bmp", encoded(rgb, "bmp")) &&
        write(dir, "indexed.bmp", encoded(indexed, "bmp")) &&
        write(dir, "alpha.bmp", encoded(alpha, "bmp")) && write(dir, "still.gif", gif(rgb)) &&
        write(dir, "animated.gif", gif(rgb, 4)) && write(dir, "plain.tif", encoded(rgb, "tiff")) &&
        write(dir, "lzw.tif", encoded(rgb, "tiff", -1, 1)) &&
        write(dir, "grey.tif", encoded(grey, "tiff")) &&
        write(dir, "mono.tif", encoded(mono, "tiff")) &&
        write(dir, "alpha.tif", encoded(alpha, "tiff", -1, 1)) &&
        write(dir, "lossy.webp", encoded(rgb, "webp", 50)) &&
        write(dir, "lossless.webp", encoded(alpha, "webp", 100)) &&
        write(dir, "raw.pbm", encoded(mono, "pbm")) &&
        write(dir, "raw.pgm", encoded(grey, "pgm")) && write(dir, "raw.ppm", encoded(rgb, "ppm")) &&
        write(dir, "plain.pbm", plainNetpbm(rgb, '1')) &&
        write(dir, "plain.pgm", plainNetpbm(rgb, '2')) &&
        write(dir, "plain.ppm", plainNetpbm(rgb, '3')) &&
        write(dir, "icon.ico", encoded(alpha, "ico")) && writeJpegSeeds(dir);
    return written ? 0 : 1;
}

// Writes fuzz_picture's seed corpus: a small picture of every format the program
// reads, in the variants its decoders treat differently, and small files that cost a
// decoder far more than their size, from which the fuzzer can reach others of the kind.
// Usage: make_picture_seeds DIRECTORY

#include "tests/support/picture_samples.h"
#include "tests/support/sample_file.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

using namespace ravnalo::samples;

namespace {

bool write(const QDir& directory, const char* name, const QByteArray& bytes) {
    if (bytes.isEmpty() || writtenFile(directory, QString::fromLatin1(name), bytes).isEmpty()) {
        std::fprintf(stderr, "make_picture_seeds: cannot make %s\n", name);
        return false;
    }
    return true;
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
        write(dir, "icon.ico", encoded(alpha, "ico")) &&
        write(dir, "comments.jpg", jpegWithComments(100000)) &&
        write(dir, "scans.jpg", progressiveJpegWithScans(2560, 2560, 5000)) &&
        write(dir, "one-strip.tif", deflateTiffInOneStrip(16000, 16000));
    return written ? 0 : 1;
}

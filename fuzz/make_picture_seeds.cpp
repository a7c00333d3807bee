// Writes fuzz_picture's seed corpus: a small picture of every format the program
// reads, in the variants its decoders treat differently.
// Usage: make_picture_seeds DIRECTORY

#include "tests/support/gif_samples.h"
#include "tests/support/picture_samples.h"
#include "tests/support/webp_samples.h"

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

// Every kind the WebP reader tells apart: lossy or lossless, alpha, EXIF, the first
// frame of an animation covering, inside, replacing or beside the corner, a header
// claiming the largest picture, and chunks to walk past.
bool writeWebpSeeds(const QDir& dir) {
    using Frame = WebpRecipe::Frame;
    const struct {
        const char* name;
        WebpRecipe recipe;
    } seeds[] = {
        {"lossy_alpha.webp", {.width = 20, .height = 12, .quality = 40, .alpha = true}},
        {"lossless_rgb.webp", {.width = 20, .height = 12, .quality = 100}},
        {"exif.webp", {.width = 12, .height = 20, .quality = 30, .orientation = 6}},
        {"animation.webp", {.width = 20, .height = 12, .quality = 30, .frame = Frame::Whole}},
        {"animation_inset.webp",
         {.width = 40, .height = 30, .quality = 100, .alpha = true, .frame = Frame::Inset}},
        {"animation_in_place.webp",
         {.width = 40, .height = 30, .quality = 30, .alpha = true, .frame = Frame::InsetInPlace}},
        {"animation_beside.webp",
         {.width = 700, .height = 2, .quality = 30, .frame = Frame::Beside}},
        {"wide.webp", {.width = 700, .height = 3, .quality = 30}},
    };
    for (const auto& seed : seeds) {
        if (!write(dir, seed.name, webpFile(seed.recipe))) {
            return false;
        }
    }
    return write(dir, "claims_largest.webp", webpClaiming(16383, 16383)) &&
           write(dir, "empty_chunks.webp", webpWithEmptyChunks(20));
}

// Every kind the GIF reader tells apart: table sizes, indices past the table, no table,
// local tables, transparency, interlacing, frames inside, past or off the screen, a
// screen of 0, a full table kept, animations and a file cut short.
bool writeGifSeeds(const QDir& dir) {
    const struct {
        const char* name;
        GifRecipe recipe;
    } seeds[] = {
        {"four_colours.gif", {.width = 20, .height = 10, .tableSize = 4, .indices = 4}},
        {"past_table.gif", {.width = 20, .height = 10, .tableSize = 8, .indices = 20}},
        {"no_table.gif", {.width = 20, .height = 10, .tableSize = 4, .globalTable = false}},
        {"local_table.gif", {.width = 20, .height = 10, .tableSize = 16, .localTable = true}},
        {"transparent.gif", {.width = 20, .height = 10, .tableSize = 16, .transparent = 3}},
        {"interlaced.gif", {.width = 20, .height = 19, .interlaced = true, .tableSize = 16}},
        {"interlaced_transparent.gif",
         {.width = 20, .height = 19, .interlaced = true, .tableSize = 16, .transparent = 1}},
        {"inset.gif",
         {.width = 30,
          .height = 20,
          .frameLeft = 3,
          .frameTop = 2,
          .frameWidth = 20,
          .frameHeight = 10,
          .tableSize = 16}},
        {"past_screen.gif",
         {.width = 20,
          .height = 10,
          .frameLeft = 15,
          .frameTop = 5,
          .frameWidth = 20,
          .frameHeight = 10,
          .tableSize = 16}},
        {"zero_screen.gif",
         {.width = 0,
          .height = 0,
          .frameLeft = 2,
          .frameTop = 1,
          .frameWidth = 9,
          .frameHeight = 7}},
        {"full_table.gif", {.width = 200, .height = 100, .deferredClear = true}},
        {"frames.gif", {.width = 20, .height = 10, .tableSize = 16, .frames = 5}},
        {"wide.gif", {.width = 700, .height = 2, .tableSize = 16}},
    };
    for (const auto& seed : seeds) {
        if (!write(dir, seed.name, gifFile(seed.recipe))) {
            return false;
        }
    }
    const GifRecipe cut{.width = 40, .height = 30, .interlaced = true, .tableSize = 16};
    return write(dir, "cut_interlaced.gif", gifFile(cut).left(gifFile(cut).size() * 2 / 3));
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
        write(dir, "icon.ico", encoded(alpha, "ico"));
    return written && writeWebpSeeds(dir) && writeGifSeeds(dir) ? 0 : 1;
}

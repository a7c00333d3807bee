// Writes fuzz_picture's seed corpus: a small picture of every format the program
// reads, in the variants its decoders treat differently, and small files that cost a
// decoder far more than their size, from which the fuzzer can reach others of the kind.
// Usage: make_picture_seeds DIRECTORY

#include "tests/support/bmp_samples.h"
#include "tests/support/gif_samples.h"
#include "tests/support/jpeg_samples.h"
#include "tests/support/picture_samples.h"
#include "tests/support/png_samples.h"
#include "tests/support/sample_file.h"
#include "tests/support/tiff_samples.h"
#include "tests/support/webp_samples.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

using namespace ravnalo::samples;

namespace {

// Turns both ways of failing into one false: a generator that returned no bytes and a file that
// could not be written. The empty check comes first, so a failed generator never leaves an empty
// seed behind. The message names the seed, and callers add none of their own, so this line is the
// only clue to which one stopped the run. Names are read as Latin-1.
bool write(const QDir& directory, const char* name, const QByteArray& bytes) {
    if (bytes.isEmpty() || writtenFile(directory, QString::fromLatin1(name), bytes).isEmpty()) {
        std::fprintf(stderr, "make_picture_seeds: cannot make %s\n", name);
        return false;
    }
    return true;
}

// Every variant the readers of ours take apart, small, so that the fuzzer mutates
// their branches from the start.
bool writeReaderVariants(const QDir& dir) {
    // Pairs a file name with the recipe its bytes are generated from. Fields a row leaves out keep
    // the defaults of PngRecipe, so a change to those defaults changes many of these seeds at
    // once.
    struct Png {
        const char* name;
        PngRecipe recipe;
    };
    // Colour types are those of the PNG format: 0 grey, 2 RGB, 3 palette, 4 grey with alpha, 6
    // RGBA. Two-bit indices can name four palette entries, and palette2-short.png gives only
    // three. The interlaced sizes are not multiples of 8, so the 8 x 8 Adam7 cells are cut at the
    // right and bottom: 17 columns leave a last cell of one column, and 6 rows leave the only row
    // of cells two short.
    const Png pngs[] = {
        {"rgb8.png", {.colourType = 2, .bitDepth = 8}},
        {"rgba8.png", {.colourType = 6, .bitDepth = 8}},
        {"grey8.png", {.colourType = 0, .bitDepth = 8}},
        {"grey-alpha8.png", {.colourType = 4, .bitDepth = 8}},
        {"rgb16.png", {.colourType = 2, .bitDepth = 16}},
        {"rgba16.png", {.colourType = 6, .bitDepth = 16}},
        {"grey16.png", {.colourType = 0, .bitDepth = 16}},
        {"grey-alpha16.png", {.colourType = 4, .bitDepth = 16}},
        {"grey1.png", {.colourType = 0, .bitDepth = 1}},
        {"grey4-trns.png", {.colourType = 0, .bitDepth = 4, .transparency = true}},
        {"palette8.png", {.colourType = 3, .bitDepth = 8}},
        {"palette8-trns.png", {.colourType = 3, .bitDepth = 8, .transparency = true}},
        {"palette2-short.png", {.colourType = 3, .bitDepth = 2, .paletteSize = 3}},
        {"rgb8-trns.png", {.colourType = 2, .bitDepth = 8, .transparency = true}},
        {"gamma.png", {.colourType = 2, .bitDepth = 8, .gamma = 0.45455}},
        {"adam7-rgb8.png",
         {.width = 21, .height = 13, .colourType = 2, .bitDepth = 8, .adam7 = true}},
        {"adam7-grey16.png",
         {.width = 9, .height = 11, .colourType = 0, .bitDepth = 16, .adam7 = true}},
        {"adam7-palette4.png",
         {.width = 17,
          .height = 6,
          .colourType = 3,
          .bitDepth = 4,
          .adam7 = true,
          .paletteSize = 16}},
    };
    // Stops at the first seed that fails. Those already written stay in the directory, so a failed
    // run leaves a partial corpus.
    for (const Png& png : pngs) {
        if (!write(dir, png.name, pngFile(png.recipe))) {
            return false;
        }
    }
    // The same pairing for BMP; height direction, masks and header size are left to the defaults
    // of BmpRecipe unless a row sets them.
    struct Bmp {
        const char* name;
        BmpRecipe recipe;
    };
    // bmp4-short.bmp has 5 colours where four bits can name 16, so the indices 5 to 15 have no
    // entry. The 565 masks give red the top 5 bits, green the middle 6 and blue the low 5 of a
    // 16-bit pixel. A header of 124 bytes is the V5 one, which has a field for the alpha mask.
    const Bmp bmps[] = {
        {"bmp1.bmp", {.bitCount = 1}},
        {"bmp4-short.bmp", {.bitCount = 4, .coloursUsed = 5}},
        {"bmp8-top-down.bmp", {.bitCount = 8, .topDown = true}},
        {"bmp16.bmp", {.bitCount = 16}},
        {"bmp16-565.bmp",
         {.bitCount = 16, .redMask = 0xF800, .greenMask = 0x07E0, .blueMask = 0x1F}},
        {"bmp24-top-down.bmp", {.bitCount = 24, .topDown = true}},
        {"bmp32.bmp", {.bitCount = 32}},
        {"bmp32-alpha-v5.bmp",
         {.bitCount = 32,
          .headerSize = 124,
          .redMask = 0xFF0000,
          .greenMask = 0xFF00,
          .blueMask = 0xFF,
          .alphaMask = 0xFF000000}},
    };
    for (const Bmp& bmp : bmps) {
        if (!write(dir, bmp.name, bmpFile(bmp.recipe))) {
            return false;
        }
    }
    // Qt's RLE decode, a jump past the end; rows cut inside; a header claiming 2 GB of
    // 1-bit rows.
    const BmpRecipe eight{.width = 37, .height = 10, .bitCount = 8};
    // The last of the three is a header alone: 131072 pixels of one bit are 16384 bytes a row, and
    // 131072 such rows make 2^31 bytes that the file does not hold.
    if (!write(dir, "bmp-rle8-jump.bmp", rleBmpWithJumpPastTheEnd(30, 20)) ||
        !write(dir, "bmp8-cut-in-a-row.bmp",
               bmpFile(eight).left(bmpHeader(eight).size() + 3 * bmpRowBytes(eight) + 20)) ||
        !write(dir, "bmp1-claiming-131072.bmp",
               bmpHeader({.width = 131072, .height = 131072, .bitCount = 1}))) {
        return false;
    }
    // The kind is the digit after the P of the Netpbm signature, held as a character and not as a
    // number.
    struct Pnm {
        const char* name;
        PnmRecipe recipe;
    };
    // Thirteen one-bit pixels fill a row of 2 bytes with 3 bits of padding. A maximum above 255
    // makes each sample two bytes long, and 1000, unlike 65535, does not use the whole range of
    // those two bytes, so samples have to be scaled.
    const Pnm pnms[] = {
        {"p4.pbm", {.width = 13, .height = 5, .kind = '4'}},  {"p5.pgm", {.kind = '5'}},
        {"p5-16bit.pgm", {.kind = '5', .maxValue = 65535}},   {"p6.ppm", {.kind = '6'}},
        {"p6-max-1000.ppm", {.kind = '6', .maxValue = 1000}},
    };
    for (const Pnm& pnm : pnms) {
        if (!write(dir, pnm.name, pnmFile(pnm.recipe))) {
            return false;
        }
    }
    return true;
}

// TIFF in the layouts our reader takes apart: photometrics, depths, planes, tiles,
// compressions and orientations, 40 x 30 so that tiles and strips repeat.
bool writeTiffs(const QDir& dir) {
    // Width and height are set in the loop below for every row, so a size written into this table
    // would have no effect.
    struct Seed {
        const char* name;
        TiffRecipe recipe;
    };
    // With tiles of 16, a picture of 40 x 30 takes 3 across and 2 down; the last column of tiles
    // holds 8 columns of picture and the bottom ones 14 rows, the rest being padding. Strips of 3
    // rows come out even at 10, while strips of 4 rows give 8, the last with 2 rows, once for each
    // separate plane. Compression numbers are TIFF's own: 4 is Group 4 fax, 5 LZW, 7 JPEG, 8
    // Deflate, 32773 PackBits and 50000 Zstandard.
    const Seed seeds[] = {
        {"rgb8_lzw.tif", {.compression = 5, .predictor = 2}},
        {"rgb8_rows.tif", {.rowsPerStrip = 3}},
        {"rgba8_tiles.tif", {.samplesPerPixel = 4, .extraSample = 2, .tileSize = 16}},
        {"rgb8_apart.tif", {.planesApart = true, .rowsPerStrip = 4}},
        {"rgba8_tiles_apart.tif",
         {.samplesPerPixel = 4, .extraSample = 1, .planesApart = true, .tileSize = 16}},
        {"white1_g4.tif",
         {.photometric = 0, .bitsPerSample = 1, .samplesPerPixel = 1, .compression = 4}},
        {"black1_tiles.tif",
         {.photometric = 1, .bitsPerSample = 1, .samplesPerPixel = 1, .tileSize = 16}},
        {"black4.tif", {.photometric = 1, .bitsPerSample = 4, .samplesPerPixel = 1}},
        {"black16.tif",
         {.photometric = 1, .bitsPerSample = 16, .samplesPerPixel = 1, .bigEndian = true}},
        {"palette4.tif", {.photometric = 3, .bitsPerSample = 4, .samplesPerPixel = 1}},
        {"palette8_deflate.tif",
         {.photometric = 3, .bitsPerSample = 8, .samplesPerPixel = 1, .compression = 8}},
        {"rgb16.tif", {.bitsPerSample = 16, .compression = 32773}},
        {"rgba16.tif", {.bitsPerSample = 16, .samplesPerPixel = 4, .extraSample = 1}},
        {"cmyk8.tif", {.photometric = 5, .samplesPerPixel = 4}},
        {"ycbcr8.tif", {.photometric = 6}},
        {"ycbcr8_jpeg.tif", {.photometric = 6, .compression = 7, .jpegFromRgb = true}},
        {"rgb8_turned.tif", {.tileSize = 16, .orientation = 6}},
        {"rgb8_mirrored.tif", {.orientation = 4}},
        {"rgb8_zstd.tif", {.compression = 50000}},
    };
    for (const Seed& seed : seeds) {
        // A copy, because the table is const and the size still has to be filled in.
        TiffRecipe recipe = seed.recipe;
        recipe.width = 40;
        recipe.height = 30;
        if (!write(dir, seed.name, tiffFile(recipe))) {
            return false;
        }
    }
    // A strip of zeros that claims far more rows than the corner, at Deflate's ratio;
    // BigTIFF; rows shorter than their layout; sample tags at their 16-bit limits; and
    // white fax-coded rows of one bit each, far past the bound on decoding.
    return write(dir, "deflate_zeros.tif", deflatedZerosTiff(2000, 2000)) &&
           write(dir, "big_tiff.tif", bigTiffFile({.width = 40, .height = 30, .compression = 8})) &&
           write(dir, "big_tiff_tiles.tif",
                 bigTiffFile({.width = 40, .height = 30, .tileSize = 16, .bigEndian = true})) &&
           write(dir, "rgb16_one_sample.tif", rgb16ClaimingOneSampleTiff(45, 31)) &&
           write(dir, "rgb16_one_sample_wide.tif", rgb16ClaimingOneSampleTiff(100000, 2, true)) &&
           write(dir, "bits_and_samples.tif", tiffOfBitsAndSamples(65535, 65535)) &&
           write(dir, "g4_white_100000.tif", whiteGroup4Tiff(100000, 100000)) &&
           write(dir, "g4_white_4000.tif", whiteGroup4Tiff(4000, 3000));
}

// Every kind the WebP reader tells apart: lossy or lossless, alpha, EXIF, the first
// frame of an animation covering, inside, replacing or beside the corner, a header
// claiming the largest picture, and chunks to walk past.
bool writeWebpSeeds(const QDir& dir) {
    using Frame = WebpRecipe::Frame;
    // The struct has no name, as only this table uses it, which is why the loop below takes its
    // rows by auto.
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
    // The animated rows go through the same generator as the still ones; the frame field alone
    // decides where the first frame lies.
    for (const auto& seed : seeds) {
        if (!write(dir, seed.name, webpFile(seed.recipe))) {
            return false;
        }
    }
    // 16383 is the largest side a lossy WebP header can state in its 14 bits. The last seed is a
    // real picture of 16000 x 16000 in one colour: 256 million pixels, about 1 GB once decoded at
    // 4 bytes each, from a file that needs to store hardly more than the colour.
    return write(dir, "claims_largest.webp", webpClaiming(16383, 16383)) &&
           write(dir, "empty_chunks.webp", webpWithEmptyChunks(20)) &&
           write(dir, "one_colour_34_bytes.webp", losslessWebpOfOneColour(8, 8, 0xFFC8285A)) &&
           write(dir, "one_colour_16000.webp", losslessWebpOfOneColour(16000, 16000, 0xFF102030));
}

// Every kind the GIF reader tells apart: table sizes, indices past the table, no table,
// local tables, transparency, interlacing, frames inside, past or off the screen, a
// screen of 0, a full table kept, animations and a file cut short.
bool writeGifSeeds(const QDir& dir) {
    // An interlaced GIF stores rows in four passes, and 19 rows give them 3, 2, 5 and 9 rows, so
    // no two passes are equally long. The frame of past_screen.gif covers columns 15 to 34 and
    // rows 5 to 14 of a 20 x 10 screen, which leaves only its top left 5 x 5 pixels on it. That of
    // zero_screen.gif reaches to 11 x 8 although the screen claims no size at all.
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
    // As with the other tables, the first failure ends the function, and the seeds after it are
    // not tried.
    for (const auto& seed : seeds) {
        if (!write(dir, seed.name, gifFile(seed.recipe))) {
            return false;
        }
    }
    // Interlacing decides what the cut costs: the data ends with the fourth pass, which holds
    // every odd row, 15 of the 30. What is lost therefore lies between rows that did arrive, and
    // is not simply the bottom of the picture.
    const GifRecipe cut{.width = 40, .height = 30, .interlaced = true, .tableSize = 16};
    // The recipe is encoded twice, once for the bytes and once for their count, so two thirds is
    // exact only because the same recipe gives the same file. Multiplying before dividing keeps
    // the rounding to less than one byte.
    return write(dir, "cut_interlaced.gif", gifFile(cut).left(gifFile(cut).size() * 2 / 3)) &&
           write(dir, "one_colour_runs.gif", gifOfOneColour(3000, 2000));
}

// A JPEG with byte at of its start of frame replaced: its precision (4), or its kind (1).
QByteArray withFrameByte(QByteArray jpeg, int at, char value) {
    // FF C0 is the marker of a baseline frame. The first match is taken, so the pair must not
    // occur in a segment before the frame. Offsets count from the FF: 1 is the kind, 2 and 3 the
    // segment length, 4 the precision.
    const qsizetype frame = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    // A progressive JPEG has a different marker, FF C2, so nothing is found and the file comes
    // back unchanged; pass only baseline files here.
    if (frame >= 0) {
        jpeg[frame + at] = value;
    }
    return jpeg;
}

// JPEG in every variant its reader treats differently, and small forms of the files
// its bounds are for.
bool writeJpegSeeds(const QDir& dir) {
    // The picture that the edited seeds below start from, without any of the options that the
    // table varies.
    const JpegRecipe base{.width = 24, .height = 16};
    struct Variant {
        const char* name;
        JpegRecipe recipe;
    };
    // Sampling factors set the size of the coded unit, 8 pixels times the largest factor each way.
    // At 24 x 16, 4:4:4 has 3 x 2 whole units, 4:2:2 has units 16 wide and so ends in half a one,
    // and 4:1:1 has units 32 wide that the picture never fills.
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
    // Each variant is encoded from its recipe; the seeds that need bytes changed afterwards follow
    // the loop.
    for (const Variant& v : variants) {
        if (!write(dir, v.name, jpegFile(v.recipe))) {
            return false;
        }
    }
    // Encoded once and shared. The helpers below return altered copies, so each seed starts from
    // the same untouched bytes.
    const QByteArray plain = jpegFile(base);
    const QByteArray progressive = jpegFile({.width = 24, .height = 16, .progressive = true});
    // The length is passed because the bytes contain zeros; without it QByteArray would stop at
    // the first one, right after Exif.
    const QByteArray littleEndianExif(
        "Exif\0\0II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0\x05\0\0\0\0\0\0\0", 32);
    // Segment kinds are JPEG marker bytes: E1 is APP1, where EXIF lives, and FE a comment. The
    // 12-bit and lossless seeds change only the frame header, so the scan data still is that of an
    // 8-bit baseline picture and contradicts it. Likewise the claiming seed states 900 million
    // pixels over the data of 24 x 16.
    return write(dir, "jpeg-exif-little-endian.jpg", withSegment(plain, 0xE1, littleEndianExif)) &&
           write(dir, "jpeg-exif-8-progressive.jpg", withExifOrientation(progressive, 8)) &&
           write(dir, "jpeg-icc.jpg", withIccProfile(plain, QByteArray(200, 'p'))) &&
           write(dir, "jpeg-comments.jpg", withSegment(plain, 0xFE, "ab", 2000)) &&
           write(dir, "jpeg-app1-flood.jpg", withSegment(plain, 0xE1, "x", 2000)) &&
           write(dir, "jpeg-repeated-scans.jpg", progressiveJpegWithScans(64, 64, 300)) &&
           write(dir, "jpeg-progressive-claiming.jpg", claimingSize(progressive, 30000, 30000)) &&
           write(dir, "jpeg-truncated.jpg", truncated(jpegFile({.width = 64, .height = 48}))) &&
           write(dir, "jpeg-12-bit.jpg", withFrameByte(plain, 4, 12)) &&
           write(dir, "jpeg-lossless.jpg", withFrameByte(plain, 1, '\xC3')) &&
           write(dir, "jpeg-progressive-truncated.jpg",
                 truncated(jpegFile({.width = 64, .height = 48, .progressive = true})));
}

} // namespace

// Exits with 0 when every seed was written, 1 when one could not be made, and 2 when the arguments
// are wrong.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_picture_seeds DIRECTORY\n");
        return 2;
    }
    // Has to come before the application object, which picks its platform plugin when constructed.
    // With offscreen no display is needed, so this runs on a build machine too; a value already in
    // the environment is replaced.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The directory is not created here. A relative path is taken from the working directory.
    const QDir dir(QString::fromLocal8Bit(argv[1]));

    // Most of the plain seeds come from this one picture, converted to other formats, so that they
    // differ in encoding more than in content.
    const QImage rgb = pattern(24, 16);
    const QImage alpha = pattern(16, 16, QImage::Format_ARGB32);
    const QImage grey = rgb.convertToFormat(QImage::Format_Grayscale8);
    const QImage mono = rgb.convertToFormat(QImage::Format_Mono);
    const QImage indexed = rgb.convertToFormat(QImage::Format_Indexed8);
    // Sixteen bits a channel, from the picture with alpha, so that the PNG written from it is a
    // 16-bit one.
    const QImage deep = alpha.convertToFormat(QImage::Format_RGBA64);
    // Wider and taller than the area, so that the corner is cut out.
    const QImage wide = pattern(700, 2);
    // Two columns by 500 rows, the counterpart of the wide one: it exceeds the area in height
    // only.
    const QImage tall = pattern(2, 500);

    // One chain, so the first failure skips the rest. The costly seeds stand at its end:
    // one-strip.tif spans 256 million pixels in a single strip and zeros.png 48 million, while
    // scans.jpg repeats its scans 5000 times over 2560 x 2560.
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
        write(dir, "one-strip.tif", deflateTiffInOneStrip(16000, 16000)) &&
        write(dir, "zeros.png", pngOfZeros(8000, 6000, 2, 8));
    // Each group runs only if those before it succeeded, so at most one seed is reported as failed
    // in a run.
    return written && writeReaderVariants(dir) && writeTiffs(dir) && writeWebpSeeds(dir) &&
                   writeGifSeeds(dir) && writeJpegSeeds(dir)
               ? 0
               : 1;
}

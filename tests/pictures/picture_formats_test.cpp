// Every format and variant that a reader of ours reads, small and larger than the area:
// the corner must hold exactly the pixels of Qt's own whole decode, cut to the corner
// and laid over the background as the area shows it. The whole picture reduced to fit
// must keep its aspect and be the area average of Qt's whole decode, or come close to it
// where libjpeg and libwebp reduce it themselves.

#include "pictures/picture_loader.h"
#include "tests/support/bmp_samples.h"
#include "tests/support/expected_view.h"
#include "tests/support/gif_samples.h"
#include "tests/support/jpeg_samples.h"
#include "tests/support/picture_samples.h"
#include "tests/support/png_samples.h"
#include "tests/support/qt_decode.h"
#include "tests/support/tiff_samples.h"
#include "tests/support/webp_samples.h"

#include <QColorSpace>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ravnalo::testing {
namespace {

// A background no decoder would make up, so that transparency shows.
const QColor kBackground(10, 200, 30);

// One picture to test. The name becomes part of a GoogleTest name, so it must be unique within its
// suite and hold just letters, digits and underscores. The bytes are made when the test runs, not
// when the cases are listed, so a list of hundreds of cases costs no more than its recipes.
struct FormatCase {
    std::string name;
    std::function<QByteArray()> make;
};

// GoogleTest finds this by argument lookup and prints the name where it would otherwise dump the
// bytes of the struct.
void PrintTo(const FormatCase& c, std::ostream* out) {
    *out << c.name;
}

// Puts Qt's decode through the same step as the picture under test, which arrives with the
// background already behind it. Without it, transparent pixels would differ even when both decodes
// agree.
QImage shownOverBackground(const QImage& image) {
    return samples::shownOver(image, kBackground);
}

using samples::firstDifference;
using samples::qtWhole;

// Bytes written to a file of their own and read as the area would read them.
class PictureFiles : public ::testing::Test {
protected:
    // Writes the bytes out and reads them back through the real entry point. Opening with
    // WriteOnly empties the file first, so a test may call this several times and a shorter sample
    // leaves no tail of a longer one.
    LoadedPicture load(const QByteArray& bytes, PictureFit fit) {
        EXPECT_FALSE(bytes.isEmpty()) << "the sample was not made";
        // The name has no suffix, so it gives the reader no hint of the format: the contents have
        // to tell.
        QFile file(dir_.filePath("picture"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        return readVisiblePicture(file.fileName(), kBackground, fit);
    }

    // GoogleTest makes a new fixture for each test, so each has a directory of its own, which goes
    // with the fixture.
    QTemporaryDir dir_;
};

class PictureFormats : public PictureFiles, public ::testing::WithParamInterface<FormatCase> {};

// Takes the expected picture from Qt rather than from stored files: Qt decodes the whole sample,
// and its top left corner over the background must equal what the reader gives, pixel for pixel. A
// sample that Qt cannot read fails here, so cases in this suite must be ones Qt opens.
TEST_P(PictureFormats, CornerHoldsQtsPixels) {
    const QByteArray bytes = GetParam().make();
    const QImage whole = qtWhole(bytes);
    ASSERT_FALSE(whole.isNull()) << "Qt cannot read the sample";
    // The corner is clipped to the picture first, because QImage::copy pads what lies outside with
    // blank pixels. A 37 x 23 picture must come back as 37 x 23, not as the full area.
    const QImage want =
        shownOverBackground(whole.copy(QRect(0, 0, kVisibleWidth, kVisibleHeight) & whole.rect()));

    const LoadedPicture loaded = load(bytes, PictureFit::Corner);
    ASSERT_TRUE(loaded.error.isEmpty()) << loaded.error.toStdString();
    EXPECT_EQ(loaded.image.format(), QImage::Format_RGB32);
    EXPECT_EQ(firstDifference(loaded.image, want), "same");
    // The size reported is that of the whole picture, even though the image holds just its corner.
    EXPECT_EQ(loaded.fullSize, whole.size());
    EXPECT_EQ(loaded.reduction, 1.0);
}

// Has two branches. A picture within the area must come back unreduced and exact. A larger one
// must touch the area on at least one side, report the reduction that brings it there, and lie
// close to the area average computed from Qt's decode.
TEST_P(PictureFormats, WholeFitsTheAreaAndIsTheAreaAverageOfQtsDecode) {
    const QByteArray bytes = GetParam().make();
    const QImage whole = qtWhole(bytes);
    ASSERT_FALSE(whole.isNull()) << "Qt cannot read the sample";
    const LoadedPicture loaded = load(bytes, PictureFit::Whole);
    ASSERT_TRUE(loaded.error.isEmpty()) << loaded.error.toStdString();
    EXPECT_EQ(loaded.fullSize, whole.size());

    const QImage shown = shownOverBackground(whole);
    if (whole.width() <= kVisibleWidth && whole.height() <= kVisibleHeight) {
        EXPECT_EQ(loaded.reduction, 1.0);
        EXPECT_EQ(firstDifference(loaded.image, shown), "same");
        return;
    }
    // The side that overshoots more decides. With an area of 638 x 478, a picture of 700 x 500
    // gives 700 / 638 = 1.097 and 500 / 478 = 1.046, so 1.097 holds: the width fills the area and
    // the height comes to about 456.
    const double reduction =
        std::max(double(whole.width()) / kVisibleWidth, double(whole.height()) / kVisibleHeight);
    EXPECT_NEAR(loaded.reduction, reduction, 1e-9);
    // The view starts at the picture's origin. The comparison below averages over this same view,
    // so a wrong origin or factor has to be caught here, not there.
    EXPECT_EQ(loaded.view, (PictureView{0, 0, loaded.reduction}));
    EXPECT_TRUE(loaded.image.width() == kVisibleWidth || loaded.image.height() == kVisibleHeight);
    // libjpeg's and libwebp's own reductions come close to the exact average, ours is it.
    const QImage want = samples::expectedView(shown, loaded.view, kAreaSize);
    ASSERT_EQ(loaded.image.size(), want.size());
    // The bound is on the mean over the picture, so single pixels at sharp edges may differ by
    // more. Pictures that must be averaged exactly have tests of their own under WholePicture.
    EXPECT_LT(samples::differenceOf(loaded.image, want).mean, 4.0) << "mean difference per channel";
}

// A case at each size: one within the area, one larger, and odd sizes around its edge.
template <typename Recipe, typename Make>
void addSizes(std::vector<FormatCase>& cases, const std::string& name, Recipe recipe, Make make,
              std::initializer_list<QSize> sizes) {
    // The recipe is a copy belonging to this call, so its size can be overwritten on each turn.
    // The lambda captures it by value and so keeps the size of its own turn, as in png_rgb8_37x23.
    for (const QSize size : sizes) {
        recipe.width = size.width();
        recipe.height = size.height();
        cases.push_back(
            {name + "_" + std::to_string(size.width()) + "x" + std::to_string(size.height()),
             [recipe, make] { return make(recipe); }});
    }
}

// Named recipes, each made at its own sizes.
template <typename Recipe> struct SizedVariant {
    // An initializer_list does not own its elements, so a SizedVariant is good for the call it is
    // passed to and must not be stored. addVariants keeps to this: addSizes copies the sizes into
    // recipes before it returns.
    const char* name;
    Recipe recipe;
    std::initializer_list<QSize> sizes;
};

// The recipe type cannot be deduced from nested braces, so callers name it, as in
// addVariants<GifRecipe>. The type of make is deduced.
template <typename Recipe, typename Make>
void addVariants(std::vector<FormatCase>& cases,
                 std::initializer_list<SizedVariant<Recipe>> variants, Make make) {
    for (const SizedVariant<Recipe>& v : variants) {
        addSizes(cases, v.name, v.recipe, make, v.sizes);
    }
}

// Covers the PNG colour types (0 grey, 2 RGB, 3 palette, 4 grey with alpha, 6 RGBA) at their
// depths, then transparency, short palettes and gamma, and last interlacing. The 25 plain variants
// at two sizes and the four interlaced ones at five make 70 cases.
std::vector<FormatCase> pngCases() {
    using samples::PngRecipe;
    const auto make = [](const PngRecipe& r) { return samples::pngFile(r); };
    // The first size lies within the area and has an odd width, so low depths end inside a byte:
    // 37 pixels of 1 bit take five bytes and leave three bits over. The second is larger than the
    // area both ways, so the corner cuts it.
    const std::initializer_list<QSize> sizes = {QSize(37, 23), QSize(700, 500)};
    std::vector<FormatCase> cases;
    struct Variant {
        const char* name;
        PngRecipe recipe;
    };
    // A palette must not have more entries than the depth can index, hence 16, 4 and 2 entries for
    // 4, 2 and 1 bits. The variant with 100 entries at 8 bits has a table shorter than the depth
    // allows.
    const Variant variants[] = {
        {"png_rgb8", {.colourType = 2, .bitDepth = 8}},
        {"png_rgba8", {.colourType = 6, .bitDepth = 8}},
        {"png_grey8", {.colourType = 0, .bitDepth = 8}},
        {"png_grey_alpha8", {.colourType = 4, .bitDepth = 8}},
        {"png_rgb16", {.colourType = 2, .bitDepth = 16}},
        {"png_rgba16", {.colourType = 6, .bitDepth = 16}},
        {"png_grey16", {.colourType = 0, .bitDepth = 16}},
        {"png_grey_alpha16", {.colourType = 4, .bitDepth = 16}},
        {"png_grey1", {.colourType = 0, .bitDepth = 1}},
        {"png_grey2", {.colourType = 0, .bitDepth = 2}},
        {"png_grey4", {.colourType = 0, .bitDepth = 4}},
        {"png_palette8", {.colourType = 3, .bitDepth = 8}},
        {"png_palette4", {.colourType = 3, .bitDepth = 4, .paletteSize = 16}},
        {"png_palette2", {.colourType = 3, .bitDepth = 2, .paletteSize = 4}},
        {"png_palette1", {.colourType = 3, .bitDepth = 1, .paletteSize = 2}},
        {"png_palette8_trns", {.colourType = 3, .bitDepth = 8, .transparency = true}},
        {"png_palette8_short", {.colourType = 3, .bitDepth = 8, .paletteSize = 100}},
        {"png_grey8_trns", {.colourType = 0, .bitDepth = 8, .transparency = true}},
        {"png_grey4_trns", {.colourType = 0, .bitDepth = 4, .transparency = true}},
        {"png_grey16_trns", {.colourType = 0, .bitDepth = 16, .transparency = true}},
        {"png_rgb8_trns", {.colourType = 2, .bitDepth = 8, .transparency = true}},
        {"png_rgb8_gamma_045", {.colourType = 2, .bitDepth = 8, .gamma = 0.45455}},
        {"png_rgb8_gamma_1", {.colourType = 2, .bitDepth = 8, .gamma = 1.0}},
        {"png_rgba16_gamma_1", {.colourType = 6, .bitDepth = 16, .gamma = 1.0}},
        {"png_palette8_gamma_22", {.colourType = 3, .bitDepth = 8, .gamma = 2.2}},
    };
    for (const Variant& v : variants) {
        addSizes(cases, v.name, v.recipe, make, sizes);
    }
    // Small sizes leave some of the seven Adam7 passes empty: 1 x 1 has a pixel in the first
    // alone, and 5 x 3 has none in the third, which starts at row 4. A reader that expects a row
    // from each pass would lose its place there. The size 645 x 490 reaches just 7 and 12 pixels
    // past the area.
    const std::initializer_list<QSize> interlacedSizes = {QSize(1, 1), QSize(5, 3), QSize(37, 23),
                                                          QSize(645, 490), QSize(700, 1000)};
    const Variant interlaced[] = {
        {"png_adam7_rgb8", {.colourType = 2, .bitDepth = 8, .adam7 = true}},
        {"png_adam7_rgba8", {.colourType = 6, .bitDepth = 8, .adam7 = true}},
        {"png_adam7_grey16", {.colourType = 0, .bitDepth = 16, .adam7 = true}},
        {"png_adam7_palette4",
         {.colourType = 3, .bitDepth = 4, .adam7 = true, .transparency = true, .paletteSize = 16}},
    };
    for (const Variant& v : interlaced) {
        addSizes(cases, v.name, v.recipe, make, interlacedSizes);
    }
    return cases;
}

// The list is built while GoogleTest registers the tests, and the last argument turns each case's
// name into the suffix of its test. A repeated name would stop the whole program before a test has
// run.
INSTANTIATE_TEST_SUITE_P(Png, PictureFormats, ::testing::ValuesIn(pngCases()),
                         [](const auto& info) { return info.param.name; });

// Makes each of the 12 layouts at two sizes and in both row orders, 48 cases in all. Row order
// matters to the corner: in a bottom-up file the rows shown first are stored last.
std::vector<FormatCase> bmpCases() {
    using samples::BmpRecipe;
    const auto make = [](const BmpRecipe& r) { return samples::bmpFile(r); };
    const std::initializer_list<QSize> sizes = {QSize(37, 23), QSize(700, 500)};
    struct Variant {
        const char* name;
        BmpRecipe recipe;
    };
    // Masks say which bits hold a channel. The layout 565 gives green six bits and the others
    // five, and bmp32_bitfields gives each channel ten, so samples must be scaled to 8 bits rather
    // than copied. The short tables hold 5 and 100 colours where the depths allow 16 and 256,
    // which moves the start of the rows.
    const Variant variants[] = {
        {"bmp1", {.bitCount = 1}},
        {"bmp4", {.bitCount = 4}},
        {"bmp4_short_table", {.bitCount = 4, .coloursUsed = 5}},
        {"bmp8", {.bitCount = 8}},
        {"bmp8_short_table", {.bitCount = 8, .coloursUsed = 100}},
        {"bmp16", {.bitCount = 16}},
        {"bmp16_565", {.bitCount = 16, .redMask = 0xF800, .greenMask = 0x07E0, .blueMask = 0x001F}},
        {"bmp16_4444_alpha",
         {.bitCount = 16,
          .headerSize = 108,
          .redMask = 0x0F00,
          .greenMask = 0x00F0,
          .blueMask = 0x000F,
          .alphaMask = 0xF000}},
        {"bmp24", {.bitCount = 24}},
        {"bmp32", {.bitCount = 32}},
        {"bmp32_bitfields",
         {.bitCount = 32, .redMask = 0x3FF00000, .greenMask = 0x000FFC00, .blueMask = 0x000003FF}},
        {"bmp32_alpha_v5",
         {.bitCount = 32,
          .headerSize = 124,
          .redMask = 0x00FF0000,
          .greenMask = 0x0000FF00,
          .blueMask = 0x000000FF,
          .alphaMask = 0xFF000000}},
    };
    std::vector<FormatCase> cases;
    for (const Variant& v : variants) {
        addSizes(cases, v.name, v.recipe, make, sizes);
        // The variants are const, so the top-down twin is made from a copy, and the suffix keeps
        // its test name apart from the first.
        BmpRecipe topDown = v.recipe;
        topDown.topDown = true;
        addSizes(cases, std::string(v.name) + "_top_down", topDown, make, sizes);
    }
    return cases;
}

// Covers the raw kinds: 4 for bitmaps, 5 for grey and 6 for colour. A maximum above 255 makes
// samples two bytes wide, and one such as 100 or 1000 must be stretched, so that a sample equal to
// the maximum shows as 255.
std::vector<FormatCase> pnmCases() {
    using samples::PnmRecipe;
    const auto make = [](const PnmRecipe& r) { return samples::pnmFile(r); };
    const std::initializer_list<QSize> sizes = {QSize(37, 23), QSize(700, 500)};
    struct Variant {
        const char* name;
        PnmRecipe recipe;
    };
    const Variant variants[] = {
        {"pbm_raw", {.kind = '4'}},
        {"pgm_raw", {.kind = '5'}},
        {"pgm_raw_max_100", {.kind = '5', .maxValue = 100}},
        {"pgm_raw_16bit", {.kind = '5', .maxValue = 65535}},
        {"pgm_raw_max_1000", {.kind = '5', .maxValue = 1000}},
        {"ppm_raw", {.kind = '6'}},
        {"ppm_raw_max_100", {.kind = '6', .maxValue = 100}},
        {"ppm_raw_16bit", {.kind = '6', .maxValue = 65535}},
        {"ppm_raw_max_1000", {.kind = '6', .maxValue = 1000}},
    };
    std::vector<FormatCase> cases;
    for (const Variant& v : variants) {
        addSizes(cases, v.name, v.recipe, make, sizes);
    }
    return cases;
}

// The whole picture's area averaging, where its result is known exactly.
class WholePicture : public PictureFiles {};

// At a reduction of exactly 2 each shown pixel covers four whole stored ones, so the average can
// be worked out here in integers and compared exactly, without expectedView.
TEST_F(WholePicture, HalvedIsTheRoundedMeanOfEachTwoByTwo) {
    // Twice the area of 638 x 478 is 1276 x 956. PNG is lossless, so the pixels read are the
    // pixels drawn.
    const QImage stored = samples::pattern(2 * kVisibleWidth, 2 * kVisibleHeight);
    const LoadedPicture loaded = load(samples::encoded(stored, "png"), PictureFit::Whole);
    ASSERT_EQ(loaded.image.size(), QSize(kVisibleWidth, kVisibleHeight));
    EXPECT_EQ(loaded.reduction, 2.0);
    EXPECT_EQ(loaded.fullSize, stored.size());
    for (int y = 0; y < kVisibleHeight; ++y) {
        for (int x = 0; x < kVisibleWidth; ++x) {
            int sum[3] = {};
            for (const QPoint d : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)}) {
                const QRgb c = stored.pixel(2 * x + d.x(), 2 * y + d.y());
                sum[0] += qRed(c);
                sum[1] += qGreen(c);
                sum[2] += qBlue(c);
            }
            // Adding 2 before dividing by 4 rounds to the nearest, halves upwards: samples 10, 10,
            // 11 and 11 add up to 42, and 44 / 4 gives 11, while a sum of 41 gives 10.
            const QRgb want = qRgb((sum[0] + 2) / 4, (sum[1] + 2) / 4, (sum[2] + 2) / 4);
            ASSERT_EQ(loaded.image.pixel(x, y), want) << "at " << x << ", " << y;
        }
    }
}

// The average of equal pixels is that same colour, so weights that do not add up to one would show
// as a shifted value. None of these sizes divides evenly into the area, so pixels at the edge of a
// shown one count in part: 5003 rows go into 478, about 10.47 to each.
TEST_F(WholePicture, OneColourStaysThatColourAtAnyFactor) {
    for (const QSize size : {QSize(1999, 301), QSize(641, 479), QSize(97, 5003)}) {
        QImage stored(size, QImage::Format_RGB32);
        stored.fill(qRgb(201, 7, 99));
        const LoadedPicture loaded = load(samples::encoded(stored, "bmp"), PictureFit::Whole);
        ASSERT_FALSE(loaded.image.isNull()) << loaded.error.toStdString();
        const QSize target = size.scaled(kVisibleWidth, kVisibleHeight, Qt::KeepAspectRatio);
        // QSize::scaled cuts the shorter side to a whole number: 641 x 479 gives a height of 476
        // from 476.76. A reader that rounds to the nearest gets 477, so one pixel of difference is
        // allowed.
        EXPECT_LE(std::abs(loaded.image.width() - target.width()), 1);
        EXPECT_LE(std::abs(loaded.image.height() - target.height()), 1);
        for (int y = 0; y < loaded.image.height(); ++y) {
            for (int x = 0; x < loaded.image.width(); ++x) {
                ASSERT_EQ(loaded.image.pixel(x, y), qRgb(201, 7, 99))
                    << size.width() << "x" << size.height() << " at " << x << ", " << y;
            }
        }
    }
}

// A quarter turn in the file: the scaled picture is upright, its size turned.
TEST_F(WholePicture, TurnedPictureIsScaledUpright) {
    // The black square marks one stored corner on white, so the place where it turns up shows
    // which way the picture was turned. Orientation 6 asks for a quarter turn clockwise, which
    // carries the top left to the top right.
    QImage stored(1200, 900, QImage::Format_RGB32);
    stored.fill(Qt::white);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            stored.setPixel(x, y, qRgb(0, 0, 0)); // the stored top-left: upright top-right
        }
    }
    const QByteArray jpeg = samples::withExifOrientation(samples::encoded(stored, "jpeg", 95), 6);
    const LoadedPicture loaded = load(jpeg, PictureFit::Whole);
    ASSERT_FALSE(loaded.image.isNull()) << loaded.error.toStdString();
    EXPECT_EQ(loaded.fullSize, QSize(900, 1200));
    // Upright, the picture is 900 x 1200. The height decides, 1200 / 478 = 2.51, and the width
    // becomes 900 / 2.51 = 358.5, rounded to 359. Fitting the stored 1200 x 900 instead would give
    // another size.
    EXPECT_EQ(loaded.image.size(), QSize(359, 478));
    EXPECT_NEAR(loaded.reduction, 1200.0 / 478, 1e-9);
    // The square shrinks to about 40 pixels, so a point 5 pixels in from the corner is well inside
    // it. The limits of 40 and 215 leave room for what JPEG changes in black and white.
    EXPECT_LT(qGray(loaded.image.pixel(loaded.image.width() - 5, 5)), 40);
    EXPECT_GT(qGray(loaded.image.pixel(5, 5)), 215);
}

// Files that lie or are cut short, in the formats our readers take: refused in either
// fit with the message, after reading no more than they hold.
QByteArray withByte(QByteArray bytes, qsizetype at, char value) {
    // The array is taken by value, so the caller's sample stays as it was and one sample can serve
    // for several damaged ones.
    bytes[at] = value;
    return bytes;
}

// Starts from a valid 4 x 4 file with 48 bytes of pixels and overwrites just the size in its
// header, so the claim is the one thing wrong with it.
QByteArray bmpClaiming(qint32 width, qint32 height) {
    QByteArray bytes = samples::bmpFile({.width = 4, .height = 4, .bitCount = 24});
    // Width and height are 32-bit little-endian numbers at offsets 18 and 22. Going through
    // quint32 keeps the shifts on unsigned values for negative sizes too: INT32_MIN is written as
    // 00 00 00 80.
    for (int i = 0; i < 4; ++i) {
        bytes[18 + i] = char((quint32(width) >> (8 * i)) & 0xFF);
        bytes[22 + i] = char((quint32(height) >> (8 * i)) & 0xFF);
    }
    return bytes;
}

// Most rows differ from a good file in one respect. The BMP cut at 300 bytes stops inside its
// colour table, which with 256 entries of four bytes after 54 bytes of headers would end at 1078.
// The PPM of 40000 x 2 needs 240000 bytes and holds 120000, one of its two rows.
const FormatCase kDamaged[] = {
    {"png_claiming_1000000_by_1000000", [] { return samples::pngClaiming(1000000, 1000000); }},
    {"png_adam7_claiming_100000_by_100000",
     [] { return samples::pngClaiming(100000, 100000, true); }},
    {"png_cut_inside_the_corner",
     [] {
         // A picture of 300 x 300 lies wholly within the area, so a cut after a third of the file
         // loses rows that the corner needs.
         const QByteArray png = samples::pngFile({.width = 300, .height = 300, .colourType = 2});
         return png.left(png.size() / 3);
     }},
    {"png_bad_checksum_in_its_data",
     [] {
         const QByteArray png = samples::pngFile({.width = 64, .height = 64, .colourType = 2});
         // This finds the type field of the first data chunk, whose data begins four bytes on, so
         // data + 20 is 16 bytes into the compressed stream. An exclusive or with a value other
         // than zero is sure to change the byte, and the stored checksum no longer matches.
         const qsizetype data = png.indexOf("IDAT");
         return withByte(png, data + 20, char(png[data + 20] ^ 0x5A));
     }},
    {"bmp_claiming_2147483647_by_2147483647", [] { return bmpClaiming(0x7FFFFFFF, 0x7FFFFFFF); }},
    {"bmp_claiming_100000_by_100000", [] { return bmpClaiming(100000, 100000); }},
    {"bmp_of_no_width", [] { return bmpClaiming(0, 10); }},
    {"bmp_of_height_int_min", [] { return bmpClaiming(10, INT32_MIN); }},
    {"bmp_256_colours_past_its_end",
     [] { return samples::bmpFile({.width = 4, .height = 4, .bitCount = 8}).left(300); }},
    {"ppm_claiming_32767_by_32767",
     [] { return QByteArray("P6\n32767 32767\n255\n") + QByteArray(99, 'x'); }},
    {"ppm_wider_than_the_data",
     [] { return QByteArray("P6\n40000 2\n255\n") + QByteArray(120000, 'x'); }},
    {"pgm_of_maximum_0", [] { return QByteArray("P5\n2 2\n0\n") + QByteArray(4, 'x'); }},
    {"pgm_cut_inside_the_corner",
     [] { return samples::pnmFile({.width = 50, .height = 50, .kind = '5'}).left(800); }},
    {"pbm_with_endless_comment",
     [] {
         // The comment runs for 2 MB, then ends properly and is followed by a complete 8 x 8
         // bitmap, one byte a row. The length of the comment is therefore what the file is refused
         // for.
         return QByteArray("P4\n#") + QByteArray(2 << 20, 'c') + "\n8 8\n" + QByteArray(8, 'x');
     }},
};

class DamagedPicture : public PictureFiles, public ::testing::WithParamInterface<FormatCase> {};

// Both fits must refuse the file, since they need not read it the same way. The reason itself is
// left open, so a reader may word it as it likes, but it must not be empty.
TEST_P(DamagedPicture, IsRefusedWithTheMessage) {
    const QByteArray bytes = GetParam().make();
    for (const PictureFit fit : {PictureFit::Corner, PictureFit::Whole}) {
        const LoadedPicture loaded = load(bytes, fit);
        EXPECT_TRUE(loaded.image.isNull());
        const QStringList lines = loaded.error.split('\n');
        // The message is the fixed line, the path and the reason. Counting lines works because the
        // temporary path holds no line break.
        ASSERT_EQ(lines.size(), 3) << loaded.error.toStdString();
        EXPECT_EQ(lines[0], QString::fromUtf8("Datoteku nije moguće učitati kao sliku:"));
        EXPECT_FALSE(lines[2].isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedPicture, ::testing::ValuesIn(kDamaged),
                         [](const auto& info) { return info.param.name; });

// Valid JPEG of kinds libjpeg is not built for are called unsupported, not damaged: 12-bit
// samples, and lossless coding (its own start of frame).
TEST_F(PictureFiles, JpegOfKindsLibjpegDoesNotDecodeIsUnsupported) {
    const QByteArray jpeg = samples::jpegFile({.width = 40, .height = 30});
    // The length is given with the bytes so that the search is for exactly the marker of a
    // baseline frame. If it were missing the index would be -1, and the changes below would land
    // on unrelated bytes, hence the check.
    const qsizetype frame = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    ASSERT_GE(frame, 0);
    // After the two marker bytes come two of length and then the sample precision, so frame + 4
    // holds the 8 that becomes 12. Changing the second marker byte to C3 declares a lossless
    // frame. The coded data stays as it was, so the header alone has to decide the answer.
    const QByteArray kinds[] = {withByte(jpeg, frame + 4, 12), withByte(jpeg, frame + 1, '\xC3')};
    for (const QByteArray& bytes : kinds) {
        for (const PictureFit fit : {PictureFit::Corner, PictureFit::Whole}) {
            const LoadedPicture loaded = load(bytes, fit);
            EXPECT_TRUE(loaded.image.isNull());
            EXPECT_TRUE(
                loaded.error.endsWith(QString::fromUtf8("Ovaj oblik JPEG slike nije podržan.")))
                << loaded.error.toStdString();
        }
    }
}

// BigTIFF, which Qt's reader does not know, opens as the same picture in classic TIFF.
TEST_F(PictureFiles, BigTiffShowsWhatItsClassicTwinShows) {
    // Three layouts that place their data differently: compressed strips, tiles with alpha, and
    // separate planes in big-endian order. The last is small enough to be shown whole in both
    // fits.
    const samples::TiffRecipe recipes[] = {
        {.width = 700, .height = 500, .compression = 8},
        {.width = 700, .height = 500, .samplesPerPixel = 4, .extraSample = 2, .tileSize = 32},
        {.width = 37, .height = 23, .planesApart = true, .bigEndian = true},
    };
    for (const samples::TiffRecipe& recipe : recipes) {
        for (const PictureFit fit : {PictureFit::Corner, PictureFit::Whole}) {
            // Qt cannot supply the expected picture here, so the classic file read by the same
            // reader stands in for it. The Tiff cases of PictureFormats in turn hold classic files
            // against Qt.
            const LoadedPicture classic = load(samples::tiffFile(recipe), fit);
            ASSERT_TRUE(classic.error.isEmpty()) << classic.error.toStdString();
            const LoadedPicture big = load(samples::bigTiffFile(recipe), fit);
            ASSERT_TRUE(big.error.isEmpty()) << big.error.toStdString();
            EXPECT_EQ(firstDifference(big.image, classic.image), "same");
            EXPECT_EQ(big.fullSize, classic.fullSize);
        }
    }
}

// Cut short, a bottom-up BMP shows the rows it holds, the rest black, as Qt shows it.
TEST_F(PictureFiles, BmpCutInHalfShowsItsBottomRows) {
    const QByteArray bmp = samples::bmpFile({.width = 40, .height = 40, .bitCount = 24});
    const qsizetype rowBytes = 120;
    // Keeps the 54 bytes of headers, 20 full rows of 40 x 3 = 120 bytes and 7 bytes of the next
    // row.
    const QByteArray cut = bmp.left(54 + 20 * rowBytes + 7);
    const LoadedPicture loaded = load(cut, PictureFit::Corner);
    ASSERT_TRUE(loaded.error.isEmpty()) << loaded.error.toStdString();
    const QImage whole = qtWhole(bmp);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            // File rows 0 to 19 are shown rows 39 to 20, so the picture starts at y = 20. Row 19
            // has two whole pixels in its 7 bytes and is still expected black: a 24-bit row that
            // is not complete shows nothing.
            const QRgb want = y >= 20 ? whole.pixel(x, y) : qRgb(0, 0, 0);
            ASSERT_EQ(loaded.image.pixel(x, y), want) << "at " << x << ", " << y;
        }
    }
}

// A BMP cut inside a row shows of that row what Qt's reader shows: rows of 1 and 8 bits
// as far as the file holds them (the rest the palette's first colour), rows of other
// depths nothing, even when only their padding is missing. Rows before the cut show as
// written, rows after it as pixels never set (the first colour, or black).
TEST_F(PictureFiles, BmpCutInsideARowShowsOfItWhatQtsReaderShows) {
    struct Cut {
        int width;
        int bitCount;
        int cutAt; // bytes of file row 3 that the file holds
        PictureFit fit;
    };
    // The numbers sit around the end of the pixels and the end of the row. At 37 pixels of 24 bits
    // a row is 111 bytes padded to 112, so a cut at 111 loses padding alone, yet the row shows
    // nothing. At 8 bits, 38 bytes hold the full 37 pixels and the row shows. At 1400 pixels of 1
    // bit, 120 bytes hold 960 pixels, more than the area is wide.
    const Cut cuts[] = {
        {37, 1, 3, PictureFit::Whole},      {37, 1, 6, PictureFit::Corner},
        {37, 4, 7, PictureFit::Corner},     {37, 8, 20, PictureFit::Whole},
        {37, 8, 38, PictureFit::Corner},    {37, 16, 40, PictureFit::Corner},
        {37, 24, 111, PictureFit::Whole},   {37, 32, 100, PictureFit::Corner},
        {1400, 8, 300, PictureFit::Corner}, {1400, 24, 2000, PictureFit::Corner},
        {1400, 1, 120, PictureFit::Corner},
    };
    for (const Cut& cut : cuts) {
        const samples::BmpRecipe recipe{.width = cut.width, .height = 10, .bitCount = cut.bitCount};
        const QByteArray bmp = samples::bmpFile(recipe);
        // The header's size includes the colour table, so this is where the first file row starts
        // at each depth.
        const qint64 rowsAt = samples::bmpHeader(recipe).size();
        const QImage whole = shownOverBackground(qtWhole(bmp));
        const LoadedPicture loaded =
            load(bmp.left(rowsAt + 3 * samples::bmpRowBytes(recipe) + cut.cutAt), cut.fit);
        ASSERT_TRUE(loaded.error.isEmpty()) << loaded.error.toStdString();
        // For these depths a pixel counts as held when its last bit lies before the cut. With 8
        // bits cut at 20, the pixel at x = 19 needs 20 x 8 = 160 bits and has them, while x = 20
        // needs 168 and shows the unset colour.
        const bool asFar = cut.bitCount == 1 || cut.bitCount == 8;
        const QRgb unset = cut.bitCount <= 8 ? samples::bmpPaletteColour(0) : qRgb(0, 0, 0);
        // Pixels can be compared one to one in both fits, because the pictures read with Whole are
        // 37 x 10 and so are not reduced. The wide ones are read with Corner.
        for (int y = 0; y < loaded.image.height(); ++y) {
            for (int x = 0; x < loaded.image.width(); ++x) {
                // Bottom-up: file row 3 is stored row 6.
                const bool held =
                    y > 6 || (y == 6 && asFar && (x + 1) * cut.bitCount <= 8 * cut.cutAt);
                ASSERT_EQ(loaded.image.pixel(x, y), held ? whole.pixel(x, y) : unset)
                    << cut.width << " x " << cut.bitCount << " bits cut at " << cut.cutAt << ": at "
                    << x << ", " << y;
            }
        }
    }
}

// Qt decodes RLE BMP. The rows a jump past the end skips start, in every reading, from
// the first colour of the palette, never from what the memory held before.
TEST_F(PictureFiles, RleBmpRowsSkippedByAJumpShowThePalettesFirstColour) {
    const int width = 100;
    const int height = 60;
    const QByteArray bmp = samples::rleBmpWithJumpPastTheEnd(width, height);
    for (const PictureFit fit : {PictureFit::Corner, PictureFit::Whole}) {
        {
            // Freed memory of the size the decode takes, for it to be given again.
            std::vector<std::vector<char>> junk(8, std::vector<char>(width * height, '\xA5'));
        }
        // The blocks above are already released here, so a decode that left rows unset would be
        // likely to show their filling instead of the palette's colour.
        const LoadedPicture loaded = load(bmp, fit);
        ASSERT_TRUE(loaded.error.isEmpty()) << loaded.error.toStdString();
        ASSERT_EQ(loaded.image.size(), QSize(width, height));
        for (int y = 0; y < height; ++y) {
            // The bottom row is drawn in entry 5 and the top row in entry 9. The 58 rows between
            // them are the ones skipped, and must show entry 0.
            const int entry = y == height - 1 ? 5 : y == 0 ? 9 : 0;
            for (int x = 0; x < width; ++x) {
                ASSERT_EQ(loaded.image.pixel(x, y), samples::bmpPaletteColour(entry))
                    << "at " << x << ", " << y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Bmp, PictureFormats, ::testing::ValuesIn(bmpCases()),
                         [](const auto& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(Pnm, PictureFormats, ::testing::ValuesIn(pnmCases()),
                         [](const auto& info) { return info.param.name; });

// Varies one trait at a time around the recipe's defaults, which tiff_rgb8 uses as they are:
// photometric kind, depth, alpha, planes, byte order, compression, strips and tiles. A second list
// then turns six layouts through the eight orientations.
std::vector<FormatCase> tiffCases() {
    using samples::TiffRecipe;
    const auto make = [](const TiffRecipe& r) { return samples::tiffFile(r); };
    const std::initializer_list<QSize> sizes = {QSize(37, 23), QSize(700, 500)};
    struct Variant {
        const char* name;
        TiffRecipe recipe;
    };
    // Photometric 0 min-is-white, 1 min-is-black, 2 RGB, 3 palette, 5 CMYK, 6 YCbCr;
    // extra sample 0 unspecified, 1 associated alpha, 2 unassociated; compression
    // 1 none, 3 and 4 CCITT, 5 LZW, 7 JPEG, 8 Deflate, 32773 PackBits, 34925 LZMA, 50000 ZSTD.
    // Tile sizes are ones Qt's reader takes with this libtiff: it refuses tiles larger
    // than the picture, and uncompressed tiles of other than whole kilobytes where it
    // reads through libtiff's RGBA interface (ours reads both).
    const Variant variants[] = {
        {"tiff_white1", {.photometric = 0, .bitsPerSample = 1, .samplesPerPixel = 1}},
        {"tiff_black1", {.photometric = 1, .bitsPerSample = 1, .samplesPerPixel = 1}},
        {"tiff_black2", {.photometric = 1, .bitsPerSample = 2, .samplesPerPixel = 1}},
        {"tiff_white4", {.photometric = 0, .bitsPerSample = 4, .samplesPerPixel = 1}},
        {"tiff_black8", {.photometric = 1, .bitsPerSample = 8, .samplesPerPixel = 1}},
        {"tiff_white8", {.photometric = 0, .bitsPerSample = 8, .samplesPerPixel = 1}},
        {"tiff_black16", {.photometric = 1, .bitsPerSample = 16, .samplesPerPixel = 1}},
        {"tiff_white16", {.photometric = 0, .bitsPerSample = 16, .samplesPerPixel = 1}},
        {"tiff_black8_alpha",
         {.photometric = 1, .bitsPerSample = 8, .samplesPerPixel = 2, .extraSample = 2}},
        {"tiff_black16_alpha",
         {.photometric = 1, .bitsPerSample = 16, .samplesPerPixel = 2, .extraSample = 2}},
        {"tiff_palette1", {.photometric = 3, .bitsPerSample = 1, .samplesPerPixel = 1}},
        {"tiff_palette2", {.photometric = 3, .bitsPerSample = 2, .samplesPerPixel = 1}},
        {"tiff_palette4", {.photometric = 3, .bitsPerSample = 4, .samplesPerPixel = 1}},
        {"tiff_palette8", {.photometric = 3, .bitsPerSample = 8, .samplesPerPixel = 1}},
        {"tiff_rgb8", {}},
        {"tiff_rgba8_associated", {.samplesPerPixel = 4, .extraSample = 1}},
        {"tiff_rgba8_unassociated", {.samplesPerPixel = 4, .extraSample = 2}},
        {"tiff_rgba8_unspecified", {.samplesPerPixel = 4, .extraSample = 0}},
        {"tiff_rgb16", {.bitsPerSample = 16}},
        {"tiff_rgba16_associated", {.bitsPerSample = 16, .samplesPerPixel = 4, .extraSample = 1}},
        {"tiff_rgba16_unassociated", {.bitsPerSample = 16, .samplesPerPixel = 4, .extraSample = 2}},
        {"tiff_rgb8_apart", {.planesApart = true}},
        {"tiff_rgba8_apart", {.samplesPerPixel = 4, .extraSample = 2, .planesApart = true}},
        {"tiff_black8_alpha_apart",
         {.photometric = 1, .samplesPerPixel = 2, .extraSample = 1, .planesApart = true}},
        {"tiff_cmyk8", {.photometric = 5, .samplesPerPixel = 4}},
        {"tiff_cmyk8_apart", {.photometric = 5, .samplesPerPixel = 4, .planesApart = true}},
        {"tiff_ycbcr8", {.photometric = 6}},
        {"tiff_rgb8_big_endian", {.bigEndian = true}},
        {"tiff_rgb16_big_endian", {.bitsPerSample = 16, .bigEndian = true}},
        {"tiff_black16_big_endian",
         {.photometric = 1, .bitsPerSample = 16, .samplesPerPixel = 1, .bigEndian = true}},
        {"tiff_rgb8_lzw", {.compression = 5}},
        {"tiff_rgb8_lzw_predictor", {.compression = 5, .predictor = 2}},
        {"tiff_rgb16_deflate_predictor", {.bitsPerSample = 16, .compression = 8, .predictor = 2}},
        {"tiff_rgb8_packbits", {.compression = 32773}},
        {"tiff_rgb8_lzma", {.compression = 34925}},
        {"tiff_rgb8_zstd", {.compression = 50000}},
        {"tiff_rgb8_jpeg", {.compression = 7}},
        {"tiff_ycbcr8_jpeg", {.photometric = 6, .compression = 7, .jpegFromRgb = true}},
        {"tiff_white1_g3",
         {.photometric = 0, .bitsPerSample = 1, .samplesPerPixel = 1, .compression = 3}},
        {"tiff_white1_g4",
         {.photometric = 0, .bitsPerSample = 1, .samplesPerPixel = 1, .compression = 4}},
        {"tiff_rgb8_one_row_strips", {.rowsPerStrip = 1}},
        {"tiff_rgb8_deflate_one_strip", {.rowsPerStrip = 100000, .compression = 8}},
        {"tiff_rgb8_lzw_7_row_strips", {.rowsPerStrip = 7, .compression = 5}},
        {"tiff_rgb8_tiles", {.tileSize = 32}},
        {"tiff_rgb8_tiles_lzw", {.tileSize = 32, .compression = 5}},
        {"tiff_rgb8_tiles_jpeg", {.tileSize = 32, .compression = 7}},
        {"tiff_rgba8_tiles_apart",
         {.samplesPerPixel = 4, .extraSample = 2, .planesApart = true, .tileSize = 32}},
        {"tiff_rgb16_tiles", {.bitsPerSample = 16, .tileSize = 32}},
        {"tiff_black1_tiles",
         {.photometric = 1, .bitsPerSample = 1, .samplesPerPixel = 1, .tileSize = 16}},
        {"tiff_black8_tiles", {.photometric = 1, .samplesPerPixel = 1, .tileSize = 16}},
        {"tiff_palette4_tiles",
         {.photometric = 3, .bitsPerSample = 4, .samplesPerPixel = 1, .tileSize = 64}},
    };
    std::vector<FormatCase> cases;
    // Tiles seldom end where the picture does: 37 x 23 with tiles of 16 leaves 5 columns and 7
    // rows for the last ones, whose remainder is padding that must not be shown.
    for (const Variant& v : variants) {
        addSizes(cases, v.name, v.recipe, make, sizes);
    }
    // Every orientation, over strips, tiles, planes apart and the raw layouts.
    const Variant turned[] = {
        {"tiff_rgb8", {.compression = 5}},
        {"tiff_rgba8_tiles", {.samplesPerPixel = 4, .extraSample = 2, .tileSize = 16}},
        {"tiff_rgb8_apart", {.planesApart = true, .rowsPerStrip = 5}},
        {"tiff_white1", {.photometric = 0, .bitsPerSample = 1, .samplesPerPixel = 1}},
        {"tiff_rgb16_tiles", {.bitsPerSample = 16, .tileSize = 16}},
        {"tiff_palette8", {.photometric = 3, .bitsPerSample = 8, .samplesPerPixel = 1}},
    };
    for (const Variant& v : turned) {
        // Orientations 5 to 8 swap the sides, so 700 x 500 is shown as 500 x 700, and the shown
        // corner may come from any of the four stored corners. Both shapes are listed so that the
        // stored and the shown width each exceed the area in some case. Six layouts, eight
        // orientations and three sizes make 144 cases.
        for (int orientation = 1; orientation <= 8; ++orientation) {
            TiffRecipe recipe = v.recipe;
            recipe.orientation = orientation;
            addSizes(cases, std::string(v.name) + "_orientation" + std::to_string(orientation),
                     recipe, make, {QSize(37, 23), QSize(700, 500), QSize(500, 700)});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Tiff, PictureFormats, ::testing::ValuesIn(tiffCases()),
                         [](const auto& info) { return info.param.name; });

// Crosses lossy and lossless coding with alpha, a turn in EXIF and animation frames that fill the
// canvas or cover part of it. As in the other suites, Qt's decode settles what the uncovered part
// shows.
std::vector<FormatCase> webpCases() {
    using samples::WebpRecipe;
    using Frame = WebpRecipe::Frame;
    const auto make = [](const WebpRecipe& r) { return samples::webpFile(r); };
    std::vector<FormatCase> cases;
    const std::initializer_list<QSize> sizes = {QSize(37, 23), QSize(645, 490), QSize(700, 500)};
    const std::initializer_list<QSize> large = {QSize(700, 500)};
    // Over four times the area: libwebp scales as it decodes.
    const std::initializer_list<QSize> scaled = {QSize(37, 23), QSize(2700, 2000)};
    // The scaled variants are 2700 x 2000, which the whole fit reduces by 2700 / 638 = 4.23. The
    // corner test runs on them too, and there they must still match Qt exactly, with no scaling.
    addVariants<WebpRecipe>(
        cases,
        {
            {"webp_lossy", {.quality = 50}, sizes},
            {"webp_lossy_scaled", {.quality = 80, .map = true}, scaled},
            {"webp_lossy_alpha_scaled", {.quality = 80, .alpha = true, .map = true}, scaled},
            {"webp_lossless_alpha_scaled", {.quality = 100, .alpha = true}, scaled},
            {"webp_animation_inset_scaled",
             {.quality = 70, .alpha = true, .frame = Frame::Inset, .map = true},
             scaled},
            {"webp_lossy_fine", {.quality = 95}, sizes},
            {"webp_lossy_alpha", {.quality = 60, .alpha = true}, sizes},
            {"webp_lossless", {.quality = 100}, sizes},
            {"webp_lossless_alpha", {.quality = 100, .alpha = true}, sizes},
            {"webp_exif_turned", {.quality = 50, .orientation = 6}, sizes},
            {"webp_animation", {.quality = 50, .frame = Frame::Whole}, sizes},
            {"webp_animation_alpha", {.quality = 60, .alpha = true, .frame = Frame::Whole}, sizes},
            {"webp_animation_inset", {.quality = 50, .alpha = true, .frame = Frame::Inset}, sizes},
            {"webp_animation_inset_lossless",
             {.quality = 100, .alpha = true, .frame = Frame::Inset},
             sizes},
            {"webp_animation_in_place",
             {.quality = 100, .alpha = true, .frame = Frame::InsetInPlace},
             sizes},
            {"webp_animation_beside",
             {.quality = 50, .alpha = true, .frame = Frame::Beside},
             large},
        },
        make);
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Webp, PictureFormats, ::testing::ValuesIn(webpCases()),
                         [](const auto& info) { return info.param.name; });

// Most of the variants set tableSize and indices apart, so that pixels can ask for colours the
// table lacks, or there is no global table at all. What such pixels show is not written down here:
// it is taken from Qt's decode.
std::vector<FormatCase> gifCases() {
    using samples::GifRecipe;
    const auto make = [](const GifRecipe& r) { return samples::gifFile(r); };
    std::vector<FormatCase> cases;
    const std::initializer_list<QSize> sizes = {QSize(37, 23), QSize(645, 490), QSize(700, 500)};
    // Interlaced rows come in four passes, starting at rows 0, 4, 2 and 1. A height of 1 has a row
    // in the first pass alone, a height of 2 skips the middle two, and heights of 3 and 4 skip the
    // second. At 9 rows each pass has at least one.
    const std::initializer_list<QSize> tiny = {QSize(1, 1),     QSize(3, 2), QSize(4, 4),
                                               QSize(5, 3),     QSize(7, 9), QSize(37, 23),
                                               QSize(700, 1000)};
    addVariants<GifRecipe>(
        cases,
        {
            {"gif", {}, sizes},
            {"gif_four_colours", {.tableSize = 4, .indices = 4}, sizes},
            {"gif_two_colours", {.tableSize = 2, .indices = 2}, {QSize(37, 23), QSize(700, 500)}},
            {"gif_indices_past_table", {.tableSize = 16, .indices = 40}, sizes},
            {"gif_no_table", {.tableSize = 8, .indices = 12, .globalTable = false}, sizes},
            {"gif_local_table", {.tableSize = 64, .indices = 64, .localTable = true}, sizes},
            {"gif_local_table_only",
             {.tableSize = 32, .indices = 40, .localTable = true, .globalTable = false},
             sizes},
            {"gif_transparent", {.tableSize = 16, .indices = 16, .transparent = 5}, sizes},
            {"gif_transparent_past_table",
             {.tableSize = 8, .indices = 16, .transparent = 8},
             sizes},
            {"gif_deferred_clear", {.deferredClear = true}, sizes},
            {"gif_interlaced", {.interlaced = true}, tiny},
            {"gif_interlaced_transparent", {.interlaced = true, .transparent = 2}, tiny},
            {"gif_animation", {.tableSize = 64, .indices = 64, .frames = 3}, sizes},
        },
        make);
    // Frames that leave part of the screen to what Qt fills it with, or reach past it.
    const auto framed = [&](const char* name, QSize screen, QRect frame, GifRecipe recipe) {
        // Screen and frame are set apart, so a frame can lie inside the screen, reach past it or
        // miss it. The name is used as given, without a size, so it must differ from the names
        // already listed.
        recipe.width = screen.width();
        recipe.height = screen.height();
        recipe.frameLeft = frame.x();
        recipe.frameTop = frame.y();
        recipe.frameWidth = frame.width();
        recipe.frameHeight = frame.height();
        cases.push_back({name, [recipe] { return samples::gifFile(recipe); }});
    };
    // The frame ends at column 613 and row 407, which leaves 87 columns on the right and 93 rows
    // at the bottom uncovered, besides the 13 and 7 before it.
    framed("gif_inset_background", {700, 500}, {13, 7, 600, 400}, {.background = 9});
    framed("gif_inset_transparent", {700, 500}, {13, 7, 600, 400}, {.transparent = 4});
    framed("gif_inset_interlaced", {90, 60}, {3, 5, 50, 41}, {.interlaced = true});
    framed("gif_inset_no_table", {90, 60}, {3, 5, 50, 41},
           {.tableSize = 4, .indices = 4, .globalTable = false});
    // The frame would reach 350 x 240 on a screen of 300 x 200, so just its first 50 columns and
    // 50 rows can be shown. The decoder still has to read through the rest to keep its place in
    // the interlaced rows.
    framed("gif_frame_past_screen", {300, 200}, {250, 150, 100, 90}, {.interlaced = true});
    // The whole frame is on the screen, but the area of 638 x 478 reaches just 38 columns and 28
    // rows into it.
    framed("gif_frame_past_corner", {1000, 700}, {600, 450, 300, 200}, {});
    // The screen is 60 wide and the frame starts at column 70, so no pixel of it falls on the
    // screen.
    framed("gif_frame_off_screen", {60, 40}, {70, 10, 20, 20}, {});
    // A screen of 0 x 0 gives no usable size, so the size expected is the one that Qt's decode
    // has.
    framed("gif_zero_screen", {0, 0}, {4, 6, 30, 20}, {});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Gif, PictureFormats, ::testing::ValuesIn(gifCases()),
                         [](const auto& info) { return info.param.name; });

// Files cut short or damaged: opened exactly when Qt's reader opens them, with its pixels.
class DamagedFiles : public PictureFormats {};

// This has a suite of its own because the tests of PictureFormats demand that Qt can read the
// sample, while a damaged file may be refused.
TEST_P(DamagedFiles, OpenExactlyWhenQtsReaderDoesWithItsPixels) {
    const QByteArray bytes = GetParam().make();
    const QImage whole = qtWhole(bytes);
    const LoadedPicture loaded = load(bytes, PictureFit::Corner);
    // Where Qt refuses, the reader must refuse as well, with a message of some kind. Where Qt
    // opens the file, the pixels must match, including those that the missing data left unset.
    if (whole.isNull()) {
        EXPECT_FALSE(loaded.error.isEmpty()) << "Qt's reader refuses it";
        return;
    }
    ASSERT_TRUE(loaded.error.isEmpty()) << loaded.error.toStdString();
    const QImage want =
        shownOverBackground(whole.copy(QRect(0, 0, kVisibleWidth, kVisibleHeight) & whole.rect()));
    EXPECT_EQ(firstDifference(loaded.image, want), "same");
}

std::vector<FormatCase> damagedGifCases() {
    using samples::GifRecipe;
    std::vector<FormatCase> cases;
    const struct {
        const char* name;
        GifRecipe recipe;
    } variants[] = {
        {"gif", {.width = 700, .height = 500}},
        {"gif_small", {.width = 37, .height = 23}},
        {"gif_interlaced", {.width = 700, .height = 500, .interlaced = true}},
        {"gif_interlaced_small", {.width = 60, .height = 45, .interlaced = true}},
        {"gif_interlaced_transparent",
         {.width = 300, .height = 200, .interlaced = true, .transparent = 7}},
    };
    for (const auto& v : variants) {
        // The lambdas run after this function has returned, when the table of variants is gone, so
        // they capture a copy of the recipe and not a reference to the entry.
        const GifRecipe recipe = v.recipe;
        for (const int percent : {1, 10, 33, 50, 75, 99}) {
            cases.push_back(
                {std::string(v.name) + "_cut_at_" + std::to_string(percent), [recipe, percent] {
                     const QByteArray bytes = samples::gifFile(recipe);
                     // The share is taken in whole bytes, from the file as made in the test, so
                     // the cut moves with the sample if the recipe changes.
                     return bytes.left(bytes.size() * percent / 100);
                 }});
        }
        // A byte of the data replaced: the decoder meets codes it has no entry for.
        for (const int percent : {20, 60, 95}) {
            cases.push_back(
                {std::string(v.name) + "_garbled_at_" + std::to_string(percent), [recipe, percent] {
                     QByteArray bytes = samples::gifFile(recipe);
                     // At 95 percent the second byte still lies inside the file, as long as that
                     // is longer than 20 bytes: of 1000 bytes, 950 and 951 are replaced.
                     const qsizetype at = bytes.size() * percent / 100;
                     bytes[at] = static_cast<char>(0xFF);
                     bytes[at + 1] = static_cast<char>(0xFF);
                     return bytes;
                 }});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Gif, DamagedFiles, ::testing::ValuesIn(damagedGifCases()),
                         [](const auto& info) { return info.param.name; });

// Runs through sampling, colour models, progressive and arithmetic coding, scans and restarts. It
// then adds turns, sizes large enough for reduced decodes, a colour profile and truncated files.
std::vector<FormatCase> jpegCases() {
    using samples::JpegColours;
    using samples::JpegRecipe;
    const auto make = [](const JpegRecipe& r) { return samples::jpegFile(r); };
    std::vector<FormatCase> cases;
    struct Variant {
        const char* name;
        JpegRecipe recipe;
    };
    // Sizes whose corner ends inside an MCU, and ones where it ends on an MCU's edge
    // from either side (702 - 638 = 64, 510 - 478 = 32, 702 - 478 = 224, 670 - 638 = 32).
    const std::initializer_list<QSize> sizes = {QSize(37, 23), QSize(701, 509), QSize(702, 510)};
    // An MCU is the smallest unit that holds samples of each component: for colour it is 8 x lumaH
    // by 8 x lumaV pixels, so 8 x 8 for jpeg_444 and 32 x 16 for jpeg_410. The same cut through
    // the picture can therefore fall on an MCU's edge in one variant and inside it in another.
    const Variant variants[] = {
        {"jpeg_420", {}},
        {"jpeg_444", {.lumaH = 1, .lumaV = 1}},
        {"jpeg_422", {.lumaH = 2, .lumaV = 1}},
        {"jpeg_440", {.lumaH = 1, .lumaV = 2}},
        {"jpeg_411", {.lumaH = 4, .lumaV = 1}},
        {"jpeg_410", {.lumaH = 4, .lumaV = 2}},
        {"jpeg_grey", {.colours = JpegColours::Grey, .lumaH = 1, .lumaV = 1}},
        {"jpeg_grey_sampled", {.colours = JpegColours::Grey}},
        {"jpeg_rgb", {.colours = JpegColours::Rgb, .lumaH = 1, .lumaV = 1}},
        {"jpeg_cmyk", {.colours = JpegColours::Cmyk, .lumaH = 1, .lumaV = 1}},
        {"jpeg_cmyk_plain", {.colours = JpegColours::PlainCmyk, .lumaH = 1, .lumaV = 1}},
        {"jpeg_ycck", {.colours = JpegColours::Ycck}},
        {"jpeg_progressive", {.progressive = true}},
        {"jpeg_progressive_grey", {.colours = JpegColours::Grey, .progressive = true}},
        {"jpeg_progressive_cmyk", {.colours = JpegColours::Cmyk, .progressive = true}},
        {"jpeg_arithmetic", {.arithmetic = true}},
        {"jpeg_arithmetic_progressive", {.progressive = true, .arithmetic = true}},
        {"jpeg_scan_per_component", {.scanPerComponent = true}},
        {"jpeg_restarts", {.restartRows = 1}},
        {"jpeg_quality_100", {.lumaH = 1, .lumaV = 1, .quality = 100}},
        {"jpeg_quality_20", {.quality = 20}},
        {"jpeg_scan_per_coefficient", {.scanPerCoefficient = true}},
        {"jpeg_scan_per_coefficient_grey",
         {.colours = JpegColours::Grey, .scanPerCoefficient = true}},
    };
    for (const Variant& v : variants) {
        addSizes(cases, v.name, v.recipe, make, sizes);
        // Turned half round (rows skipped, columns cropped on the right) and a quarter
        // (the bottom rows, the left columns), so that libjpeg skips and crops each.
        for (const int orientation : {3, 6}) {
            // For a half turn the corner is the stored bottom right: at 702 x 670 it starts at
            // column 64 and row 192, both multiples of 16, and at 701 x 669 at column 63 and row
            // 191. For a quarter turn it takes 478 stored columns and the last 638 rows, so it
            // starts at row 32 or 31.
            for (const QSize size : {QSize(701, 669), QSize(702, 670)}) {
                JpegRecipe recipe = v.recipe;
                recipe.width = size.width();
                recipe.height = size.height();
                cases.push_back({std::string(v.name) + "_exif_" + std::to_string(orientation) +
                                     "_" + std::to_string(size.width()) + "x" +
                                     std::to_string(size.height()),
                                 [recipe, orientation] {
                                     return samples::withExifOrientation(samples::jpegFile(recipe),
                                                                         orientation);
                                 }});
            }
        }
    }
    // Every orientation, on pictures wider and taller than the area and on small ones.
    const std::initializer_list<QSize> turnedSizes = {QSize(37, 23), QSize(701, 669),
                                                      QSize(702, 670), QSize(702, 510)};
    for (int orientation = 1; orientation <= 8; ++orientation) {
        const std::string name = "jpeg_exif_" + std::to_string(orientation);
        // A progressive file spreads each block over several scans, so no row is final until the
        // last one is read, while a baseline file can give its rows as it goes. Both have to end
        // in the same corner, for each of the eight turns.
        for (const bool progressive : {false, true}) {
            for (const QSize size : turnedSizes) {
                JpegRecipe recipe{.width = size.width(), .height = size.height()};
                recipe.progressive = progressive;
                cases.push_back({name + (progressive ? "_progressive_" : "_") +
                                     std::to_string(size.width()) + "x" +
                                     std::to_string(size.height()),
                                 [recipe, orientation] {
                                     return samples::withExifOrientation(samples::jpegFile(recipe),
                                                                         orientation);
                                 }});
            }
        }
    }
    // Large enough for libjpeg's reduced decodes in the whole picture: 1/2, 1/4 and 1/8;
    // a map's areas, since a reduced decode and an area average differ on fine patterns.
    const std::initializer_list<QSize> largeSizes = {QSize(1300, 980), QSize(2700, 1100),
                                                     QSize(5200, 3900)};
    // The sizes call for reductions of about 2.05, 4.23 and 8.16, each just over a power of two,
    // so a decode at 1/2, 1/4 or 1/8 is still larger than the result and leaves a little averaging
    // to do.
    const Variant large[] = {
        {"jpeg_large_420", {.tile = 40}},
        {"jpeg_large_grey", {.colours = JpegColours::Grey, .tile = 40}},
        {"jpeg_large_cmyk", {.colours = JpegColours::Cmyk, .lumaH = 1, .lumaV = 1, .tile = 40}},
        {"jpeg_large_progressive", {.progressive = true, .tile = 40}},
    };
    for (const Variant& v : large) {
        addSizes(cases, v.name, v.recipe, make, largeSizes);
    }
    for (const int orientation : {5, 6}) {
        // Turned, the picture is 1700 x 3000, and the height decides: 3000 / 478 = 6.28. Taking
        // the stored sides instead would give 3000 / 638 = 4.70 and a picture too tall for the
        // area.
        const JpegRecipe recipe{.width = 3000, .height = 1700, .tile = 40};
        cases.push_back({"jpeg_large_exif_" + std::to_string(orientation) + "_3000x1700",
                         [recipe, orientation] {
                             return samples::withExifOrientation(samples::jpegFile(recipe),
                                                                 orientation);
                         }});
    }
    // Qt attaches a colour profile to the picture but changes no pixel for it, and the
    // area draws the pixels as they are.
    cases.push_back({"jpeg_icc_profile", [] {
                         // ProPhoto RGB is much wider than the screen's usual range, so a reader
                         // that did apply the profile would change the pixels and fail the
                         // comparison.
                         return samples::withIccProfile(
                             samples::jpegFile({.width = 701, .height = 509}),
                             QColorSpace(QColorSpace::ProPhotoRgb).iccProfile());
                     }});
    // Cut short: what libjpeg recovers, grey for the rest.
    for (const bool progressive : {false, true}) {
        // The size is larger than the area, and the loss is at the end of the file. In the
        // baseline case that is the bottom of the picture, in the progressive one the later
        // refinements of blocks.
        JpegRecipe recipe{.width = 701, .height = 509};
        recipe.progressive = progressive;
        cases.push_back({progressive ? "jpeg_progressive_truncated" : "jpeg_truncated",
                         [recipe] { return samples::truncated(samples::jpegFile(recipe)); }});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Jpeg, PictureFormats, ::testing::ValuesIn(jpegCases()),
                         [](const auto& info) { return info.param.name; });

// EXIF data built entry by entry, to read the orientation out of it as Qt does.
struct ExifEntry {
    // The defaults make a valid orientation entry that asks for a quarter turn, so {} in a case
    // below is a good entry, and a field that is named there is what differs from it.
    quint16 tag = 0x0112;
    quint16 type = 3; // SHORT
    quint32 count = 1;
    quint32 value = 6;
};

// Gives the low bytes of the value in the order asked for: 0x0112 in two bytes is 12 01 when
// little and 01 12 when big.
QByteArray exifNumber(quint32 value, int bytes, bool little) {
    QByteArray out;
    for (int i = 0; i < bytes; ++i) {
        const int shift = little ? 8 * i : 8 * (bytes - 1 - i);
        out += char((value >> shift) & 0xFF);
    }
    return out;
}

// "Exif\0\0", a TIFF header and the directories one after the other; firstOffset, when
// not 0, replaces the offset of the first directory.
QByteArray exifData(const std::vector<std::vector<ExifEntry>>& directories, bool little = false,
                    quint32 firstOffset = 0) {
    QByteArray tiff = little ? QByteArray("II") : QByteArray("MM");
    tiff += exifNumber(0x2A, 2, little);
    // Offsets count from the start of this header, which is 2 + 2 + 4 = 8 bytes long, so 8 is the
    // directory right behind it. The cases also pass 4, which points back into the header, and
    // 4000, past the end of the data.
    tiff += exifNumber(firstOffset != 0 ? firstOffset : 8, 4, little);
    for (std::size_t d = 0; d < directories.size(); ++d) {
        tiff += exifNumber(quint32(directories[d].size()), 2, little);
        for (const ExifEntry& e : directories[d]) {
            tiff += exifNumber(e.tag, 2, little) + exifNumber(e.type, 2, little) +
                    exifNumber(e.count, 4, little);
            // The value field is four bytes wide whatever the type, and a SHORT sits at its start.
            // In big-endian order 6 is therefore 00 06 00 00 and not 00 00 00 06, which would read
            // as 0.
            tiff += e.type == 3 ? exifNumber(e.value, 2, little) + QByteArray(2, '\0')
                                : exifNumber(e.value, 4, little);
        }
        const bool last = d + 1 == directories.size();
        // A directory ends with the offset of the next, or 0 for the last. The next one starts
        // right after these four bytes: with one entry the first directory ends at 8 + 2 + 12 =
        // 22, so the second is at 26.
        tiff += exifNumber(last ? 0 : quint32(tiff.size() + 4), 4, little);
    }
    // The prefix is added last because the offsets above do not count it. Its length is given
    // because the two zero bytes would otherwise end the string early.
    return QByteArray("Exif\0\0", 6) + tiff;
}

// The sides differ, so a turn by orientations 5 to 8 shows in the size, as 24 x 40. The others
// leave the size alone and show in the pixels.
QByteArray exifJpeg(const QByteArray& app1) {
    return samples::withSegment(samples::jpegFile({.width = 40, .height = 24}), 0xE1, app1);
}

std::vector<FormatCase> jpegExifCases() {
    // This entry and the next carry nothing the reader wants. They have to be stepped over by
    // their full 12 bytes to reach the orientation.
    const ExifEntry width{.tag = 0x0100, .type = 4, .value = 40};
    const ExifEntry software{.tag = 0x0131, .type = 2, .count = 4, .value = 0x51742000};
    // Data made from one directory ends with the entry's four-byte value field and the four-byte
    // offset of the next. Chopping 6 bytes thus leaves the two that a SHORT uses, and chopping 8
    // takes them away as well.
    const auto one = [](const std::vector<ExifEntry>& entries, bool little = false) {
        return exifData({entries}, little);
    };
    // The lambdas capture by copy, since they run when the entries and helpers above are gone. No
    // case states the orientation it expects: that is what Qt makes of the same bytes.
    std::vector<FormatCase> cases = {
        {"exif_big_endian", [=] { return exifJpeg(one({{}})); }},
        {"exif_little_endian", [=] { return exifJpeg(one({{.value = 8}}, true)); }},
        {"exif_after_other_entries",
         [=] {
             // The tags are out of ascending order, 0x0131 before 0x0112, so a reader that stopped
             // at the first higher tag would miss the orientation.
             return exifJpeg(one({width, software, {.value = 5}}));
         }},
        {"exif_in_the_second_directory",
         [=] {
             // The first directory has no orientation, so the chain has to be followed to the
             // second.
             return exifJpeg(exifData({{width}, {{.value = 7}}}));
         }},
        {"exif_in_the_tenth_directory",
         [=] {
             // This case and the next differ by one directory in the chain. Orientation 3 is a
             // half turn that leaves the size at 40 x 24, so it is the pixels that tell whether it
             // was applied.
             std::vector<std::vector<ExifEntry>> directories(9, {width});
             directories.push_back({{.value = 3}});
             return exifJpeg(exifData(directories));
         }},
        {"exif_in_the_eleventh_directory",
         [=] {
             std::vector<std::vector<ExifEntry>> directories(10, {width});
             directories.push_back({{.value = 3}});
             return exifJpeg(exifData(directories));
         }},
        {"exif_first_of_two_orientations",
         [=] {
             // The second entry is the default, 6, which would turn the picture to 24 x 40. The
             // first, 2, mirrors it and keeps its size, so the two cannot be confused.
             return exifJpeg(one({{.value = 2}, {}}));
         }},
        {"exif_orientation_as_long", [=] { return exifJpeg(one({{.type = 4}})); }},
        {"exif_orientation_count_2", [=] { return exifJpeg(one({{.count = 2}})); }},
        {"exif_orientation_0", [=] { return exifJpeg(one({{.value = 0}})); }},
        {"exif_orientation_9", [=] { return exifJpeg(one({{.value = 9}})); }},
        {"exif_directory_behind_the_header", [=] { return exifJpeg(exifData({{{}}}, false, 4)); }},
        {"exif_directory_past_the_end", [=] { return exifJpeg(exifData({{{}}}, false, 4000)); }},
        {"exif_entry_without_its_last_bytes",
         [=] { return exifJpeg(one({{.value = 8}}).chopped(6)); }},
        {"exif_entry_without_its_value", [=] { return exifJpeg(one({{.value = 8}}).chopped(8)); }},
        {"exif_without_its_header", [=] { return exifJpeg(one({{}}).mid(6)); }},
        {"exif_byte_order_unknown",
         [=] { return exifJpeg(one({{}}).replace(6, 2, QByteArray("MI"))); }},
        // Qt reads the APP1 segments as one: an XMP segment first hides the EXIF one,
        // and EXIF data split over two segments counts.
        {"exif_behind_xmp",
         [=] {
             const QByteArray exif = exifJpeg(one({{}}));
             return samples::withSegment(exif, 0xE1, "http://ns.adobe.com/xap/1.0/\0<x/>");
         }},
        {"exif_split_over_two_segments",
         [=] {
             // The first 20 bytes hold the prefix, the header, the entry count and four bytes of
             // the width entry, so neither part can be read for the orientation without the other.
             // The tail is put in before the head, so that the head ends up in front of it.
             const QByteArray data = one({width, {.value = 8}});
             const QByteArray second = samples::withSegment(
                 samples::jpegFile({.width = 40, .height = 24}), 0xE1, data.mid(20));
             return samples::withSegment(second, 0xE1, data.left(20));
         }},
        // Only the segments before the first scan count.
        {"exif_between_scans",
         [=] {
             QByteArray jpeg = samples::jpegFile({.width = 40, .height = 24, .progressive = true});
             // The search resumes behind the first scan marker to find the second. Coded data
             // cannot give a false match, since a byte FF inside it is followed by a zero byte.
             const qsizetype secondScan = jpeg.indexOf("\xFF\xDA", jpeg.indexOf("\xFF\xDA") + 2);
             const QByteArray data = one({{}});
             QByteArray segment("\xFF\xE1", 2);
             // A segment's length is big-endian whatever order the EXIF data uses, and counts its
             // own two bytes: 32 bytes of data are written as 34, or 00 22.
             segment += char((data.size() + 2) >> 8);
             segment += char((data.size() + 2) & 0xFF);
             return jpeg.insert(secondScan, segment + data);
         }},
        {"exif_before_thousands_of_segments",
         [=] {
             // The orientation goes in after the flood, so that it stands ahead of the 20000
             // segments, and must still count although the reader meets so many more of the same
             // kind.
             const QByteArray flood = samples::withSegment(
                 samples::jpegFile({.width = 40, .height = 24}), 0xE1, "x", 20000);
             return samples::withSegment(flood, 0xE1, one({{.value = 5}}));
         }},
    };
    return cases;
}

INSTANTIATE_TEST_SUITE_P(JpegExif, PictureFormats, ::testing::ValuesIn(jpegExifCases()),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace ravnalo::testing

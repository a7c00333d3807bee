// Every format and variant that a reader of ours reads, small and larger than the area:
// the corner must hold exactly the pixels of Qt's own whole decode, cut to the corner
// and laid over the background as the area shows it. The whole picture scaled to fit
// must keep its aspect and come close to Qt's smooth scale of the whole decode.

#include "forms/picture_loader.h"
#include "tests/support/gif_samples.h"
#include "tests/support/picture_samples.h"
#include "tests/support/png_samples.h"
#include "tests/support/webp_samples.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ravnalo::testing {
namespace {

// A background no decoder would make up, so that transparency shows.
const QColor kBackground(10, 200, 30);

// One sample picture. The name becomes part of the test's name, and make builds the bytes only
// when a test calls it, so listing the cases does not encode them all.
struct FormatCase {
    std::string name;
    std::function<QByteArray()> make;
};

// GoogleTest finds this through the namespace of FormatCase, so it has to stay beside the struct;
// without it a failure would print the struct's raw bytes.
void PrintTo(const FormatCase& c, std::ostream* out) {
    *out << c.name;
}

QImage shownOverBackground(const QImage& image) {
    // Nothing can show through here, so only the format is changed. It has to be RGB32 on both
    // paths, because firstDifference compares formats as well.
    if (!image.hasAlphaChannel()) {
        return image.convertToFormat(QImage::Format_RGB32);
    }
    QImage shown(image.size(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the background must be laid down before the picture
    // is drawn over it.
    shown.fill(kBackground);
    QPainter painter(&shown);
    painter.drawImage(0, 0, image);
    return shown;
}

// Qt's whole decode, upright, with no allocation limit.
QImage qtWhole(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Applies the orientation kept in the file. With orientation 6 the sides change places, so a
    // picture stored as 37 x 23 comes out as 23 x 37.
    reader.setAutoTransform(true);
    // The limit is one setting for the whole process. It is put back right after the read, so that
    // the loader under test runs with the usual limit and not with none.
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(0);
    // Reads once, so an animation is represented by the first image that Qt hands out. A failed
    // read gives a null image, which the callers check for.
    const QImage whole = reader.read();
    QImageReader::setAllocationLimit(limit);
    return whole;
}

// "same" when the pixels are; QImage's own == also compares the colour space, which a
// gAMA chunk sets and which nothing on screen uses.
std::string firstDifference(const QImage& got, const QImage& want) {
    // Checked first because the loop below takes its bounds from got and would read outside a
    // smaller want.
    if (got.size() != want.size() || got.format() != want.format()) {
        return "size " + std::to_string(got.width()) + "x" + std::to_string(got.height()) +
               " format " + std::to_string(got.format()) + ", want " +
               std::to_string(want.width()) + "x" + std::to_string(want.height()) + " format " +
               std::to_string(want.format());
    }
    for (int y = 0; y < got.height(); ++y) {
        for (int x = 0; x < got.width(); ++x) {
            // Stops at the first pixel that differs, going row by row from the top, which tells
            // where a decoder began to go wrong.
            if (got.pixel(x, y) != want.pixel(x, y)) {
                // Two int values of at most 11 characters, two of 8 hex digits and the words
                // between come to 52, so 96 is ample.
                char text[96];
                std::snprintf(text, sizeof text, "at %d, %d: %08x, want %08x", x, y,
                              got.pixel(x, y), want.pixel(x, y));
                return text;
            }
        }
    }
    return "same";
}

class PictureFormats : public ::testing::TestWithParam<FormatCase> {
protected:
    // Goes through a real file because the loader takes a path. The file name has no suffix, so
    // the format can be told only from the content. The file is closed before the load, so that no
    // bytes are still waiting in its buffer.
    LoadedPicture load(const QByteArray& bytes, PictureFit fit) {
        EXPECT_FALSE(bytes.isEmpty()) << "the sample was not made";
        QFile file(dir_.filePath("picture"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        return readVisiblePicture(file.fileName(), kBackground, fit);
    }

    // GoogleTest builds a fixture for each test, so each has its own directory and the fixed file
    // name cannot clash. The directory is removed with the fixture.
    QTemporaryDir dir_;
};

TEST_P(PictureFormats, CornerHoldsQtsPixels) {
    const QByteArray bytes = GetParam().make();
    const QImage whole = qtWhole(bytes);
    // Qt's decode is the yardstick, so a sample it cannot read is a fault of the sample and must
    // stop the test before the loader is judged.
    ASSERT_FALSE(whole.isNull()) << "Qt cannot read the sample";
    // The rectangle is cut to the picture first, since copy() would otherwise pad a small one up
    // to the size of the area: a 37 x 23 picture has to stay 37 x 23.
    const QImage want =
        shownOverBackground(whole.copy(QRect(0, 0, kVisibleWidth, kVisibleHeight) & whole.rect()));

    const LoadedPicture loaded = load(bytes, PictureFit::Corner);
    ASSERT_TRUE(loaded.error.isEmpty()) << loaded.error.toStdString();
    EXPECT_EQ(loaded.image.format(), QImage::Format_RGB32);
    EXPECT_EQ(firstDifference(loaded.image, want), "same");
    // The size of the whole picture, even when the image holds only its corner.
    EXPECT_EQ(loaded.fullSize, whole.size());
    EXPECT_EQ(loaded.reduction, 1.0);
}

TEST_P(PictureFormats, WholeFitsTheAreaAndIsCloseToQtsSmoothScale) {
    const QByteArray bytes = GetParam().make();
    const QImage whole = qtWhole(bytes);
    ASSERT_FALSE(whole.isNull()) << "Qt cannot read the sample";
    const LoadedPicture loaded = load(bytes, PictureFit::Whole);
    ASSERT_TRUE(loaded.error.isEmpty()) << loaded.error.toStdString();
    EXPECT_EQ(loaded.fullSize, whole.size());

    const QImage shown = shownOverBackground(whole);
    // A picture that fits is never enlarged, so its pixels must match exactly and the looser
    // comparison below is not needed.
    if (whole.width() <= kVisibleWidth && whole.height() <= kVisibleHeight) {
        EXPECT_EQ(loaded.reduction, 1.0);
        EXPECT_EQ(firstDifference(loaded.image, shown), "same");
        return;
    }
    // The tighter side decides. For an area of 638 x 478, a 700 x 500 picture gives 700 / 638 =
    // 1.097 and 500 / 478 = 1.046, so the width sets the reduction to 1.097.
    const double reduction =
        std::max(double(whole.width()) / kVisibleWidth, double(whole.height()) / kVisibleHeight);
    EXPECT_NEAR(loaded.reduction, reduction, 1e-9);
    const QSize target = whole.size().scaled(kVisibleWidth, kVisibleHeight, Qt::KeepAspectRatio);
    // Leaves room for rounding. In the same example the height is 500 / 1.097 = 455.7; QSize cuts
    // it to 455, while a loader that rounds gets 456.
    EXPECT_LE(std::abs(loaded.image.width() - target.width()), 1);
    EXPECT_LE(std::abs(loaded.image.height() - target.height()), 1);
    // The tolerance above would also pass an image one pixel short both ways, so one side has to
    // fill the area exactly.
    EXPECT_TRUE(loaded.image.width() == kVisibleWidth || loaded.image.height() == kVisibleHeight);

    // Scaled to the size the loader chose, ignoring the aspect, so that a side one pixel off still
    // leaves the two images comparable pixel by pixel. The background is already in, as it is in
    // the loader's image.
    const QImage smooth =
        shown.scaled(loaded.image.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    double difference = 0;
    for (int y = 0; y < smooth.height(); ++y) {
        for (int x = 0; x < smooth.width(); ++x) {
            const QRgb a = loaded.image.pixel(x, y);
            const QRgb b = smooth.pixel(x, y);
            difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                          std::abs(qBlue(a) - qBlue(b));
        }
    }
    // The average over three channels of every pixel, on the scale of 0 to 255. Single pixels
    // along sharp edges may differ by much more, as two ways of smoothing do not agree there.
    const double mean = difference / (3.0 * smooth.width() * smooth.height());
    EXPECT_LT(mean, 4.0) << "mean difference per channel";
}

// A case at each size: one within the area, one larger, and odd sizes around its edge.
template <typename Recipe, typename Make>
void addSizes(std::vector<FormatCase>& cases, const std::string& name, Recipe recipe, Make make,
              std::initializer_list<QSize> sizes) {
    for (const QSize size : sizes) {
        // The recipe is this function's own copy, and each round overwrites the size left by the
        // round before.
        recipe.width = size.width();
        recipe.height = size.height();
        // The lambda copies the recipe as it is now, so each case keeps its own size. The name
        // gets the size added, as in png_rgb8_37x23, which keeps the cases of one recipe apart.
        cases.push_back(
            {name + "_" + std::to_string(size.width()) + "x" + std::to_string(size.height()),
             [recipe, make] { return make(recipe); }});
    }
}

// Named recipes, each made at its own sizes.
template <typename Recipe> struct SizedVariant {
    const char* name;
    Recipe recipe;
    // An initializer_list does not own its elements, so a SizedVariant is meant to be used up
    // within the call it is written in. addVariants does so; the cases it adds hold no reference
    // to the list.
    std::initializer_list<QSize> sizes;
};

// The recipe type cannot be deduced from a nested braced list, so callers name it, as in
// addVariants<WebpRecipe>; the type of make is deduced.
template <typename Recipe, typename Make>
void addVariants(std::vector<FormatCase>& cases,
                 std::initializer_list<SizedVariant<Recipe>> variants, Make make) {
    for (const SizedVariant<Recipe>& v : variants) {
        addSizes(cases, v.name, v.recipe, make, v.sizes);
    }
}

std::vector<FormatCase> pngCases() {
    using samples::PngRecipe;
    const auto make = [](const PngRecipe& r) { return samples::pngFile(r); };
    // At a width of 37 the rows of the low bit depths end inside a byte: with 1 bit a pixel, 37 =
    // 4 * 8 + 5, so the fifth byte is only partly used.
    const std::initializer_list<QSize> sizes = {QSize(37, 23), QSize(700, 500)};
    std::vector<FormatCase> cases;
    struct Variant {
        const char* name;
        PngRecipe recipe;
    };
    // Fields left out keep the recipe's defaults. Where paletteSize is given with a low depth it
    // is all that the depth can address: 16 for 4 bits, 4 for 2 and 2 for 1. png_palette8_short
    // stays below the 256 of its depth.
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
    // The small sizes leave some of the seven Adam7 passes without pixels. A 1 x 1 picture has
    // only the first; 5 x 3 lacks the third, which starts at row 4. An empty pass takes no data in
    // the file, so a reader that expects some loses its place.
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

// Every case runs through both TEST_P tests above, once for the corner and once for the whole
// picture.
INSTANTIATE_TEST_SUITE_P(Png, PictureFormats, ::testing::ValuesIn(pngCases()),
                         [](const auto& info) { return info.param.name; });

std::vector<FormatCase> webpCases() {
    using samples::WebpRecipe;
    using Frame = WebpRecipe::Frame;
    const auto make = [](const WebpRecipe& r) { return samples::webpFile(r); };
    std::vector<FormatCase> cases;
    const std::initializer_list<QSize> sizes = {QSize(37, 23), QSize(645, 490), QSize(700, 500)};
    const std::initializer_list<QSize> large = {QSize(700, 500)};
    // Over four times the area: libwebp scales as it decodes.
    const std::initializer_list<QSize> scaled = {QSize(37, 23), QSize(2700, 2000)};
    // GoogleTest refuses two tests of one name. Several recipes come twice, at plain sizes and at
    // scaled ones, and both lists contain 37 x 23, so the _scaled ending is what keeps the names
    // apart.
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

std::vector<FormatCase> gifCases() {
    using samples::GifRecipe;
    const auto make = [](const GifRecipe& r) { return samples::gifFile(r); };
    std::vector<FormatCase> cases;
    const std::initializer_list<QSize> sizes = {QSize(37, 23), QSize(645, 490), QSize(700, 500)};
    // Interlaced rows come in four passes, starting at rows 0, 4, 2 and 1. A height of 1 fills
    // only the first, heights of 2 to 4 leave the second empty, and 9 is the first here with rows
    // in all four.
    const std::initializer_list<QSize> tiny = {QSize(1, 1),     QSize(3, 2), QSize(4, 4),
                                               QSize(5, 3),     QSize(7, 9), QSize(37, 23),
                                               QSize(700, 1000)};
    // Some recipes use more indices than their table has colours, such as 40 with a table of 16,
    // or have no table at all. What such pixels look like is settled by Qt's decode, so the loader
    // has to follow it there too.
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
        // Here the screen and the frame have separate sizes. The recipe is a copy, so the one
        // passed in may set colours or interlacing and leave the geometry to these lines.
        recipe.width = screen.width();
        recipe.height = screen.height();
        recipe.frameLeft = frame.x();
        recipe.frameTop = frame.y();
        recipe.frameWidth = frame.width();
        recipe.frameHeight = frame.height();
        // No size is added to the name, so each call has to bring a name of its own.
        cases.push_back({name, [recipe] { return samples::gifFile(recipe); }});
    };
    // The frame ends at x = 613 and y = 407, which leaves a strip of bare screen on all four
    // sides.
    framed("gif_inset_background", {700, 500}, {13, 7, 600, 400}, {.background = 9});
    framed("gif_inset_transparent", {700, 500}, {13, 7, 600, 400}, {.transparent = 4});
    framed("gif_inset_interlaced", {90, 60}, {3, 5, 50, 41}, {.interlaced = true});
    framed("gif_inset_no_table", {90, 60}, {3, 5, 50, 41},
           {.tableSize = 4, .indices = 4, .globalTable = false});
    // The frame would reach x = 350 and y = 240, so its last 50 columns and 40 rows fall outside
    // the screen. They still come in the data and have to be decoded and dropped.
    framed("gif_frame_past_screen", {300, 200}, {250, 150, 100, 90}, {.interlaced = true});
    // The frame lies inside the screen but reaches past the part that is shown: in an area of 638
    // x 478 only its first 38 columns and 28 rows appear.
    framed("gif_frame_past_corner", {1000, 700}, {600, 450, 300, 200}, {});
    // The frame starts at x = 70 on a screen 60 wide, so none of its pixels land on it.
    framed("gif_frame_off_screen", {60, 40}, {70, 10, 20, 20}, {});
    // The screen gives no size here, which leaves the frame as the only one in the file.
    framed("gif_zero_screen", {0, 0}, {4, 6, 30, 20}, {});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Gif, PictureFormats, ::testing::ValuesIn(gifCases()),
                         [](const auto& info) { return info.param.name; });

// Files cut short or damaged: opened exactly when Qt's reader opens them, with its pixels.
class DamagedFiles : public PictureFormats {};

TEST_P(DamagedFiles, OpenExactlyWhenQtsReaderDoesWithItsPixels) {
    const QByteArray bytes = GetParam().make();
    const QImage whole = qtWhole(bytes);
    const LoadedPicture loaded = load(bytes, PictureFit::Corner);
    // Both outcomes count. Where Qt gives up, the loader must report an error; where Qt still
    // returns an image from the damaged data, the loader must return the same one.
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
        // Copied because the lambdas run long after this function and its table are gone; they
        // capture this copy by value.
        const GifRecipe recipe = v.recipe;
        for (const int percent : {1, 10, 33, 50, 75, 99}) {
            cases.push_back(
                {std::string(v.name) + "_cut_at_" + std::to_string(percent), [recipe, percent] {
                     const QByteArray bytes = samples::gifFile(recipe);
                     // Rounds down, so there is always something missing, even at 99 percent.
                     return bytes.left(bytes.size() * percent / 100);
                 }});
        }
        // A byte of the data replaced: the decoder meets codes it has no entry for.
        for (const int percent : {20, 60, 95}) {
            cases.push_back(
                {std::string(v.name) + "_garbled_at_" + std::to_string(percent), [recipe, percent] {
                     QByteArray bytes = samples::gifFile(recipe);
                     // The two bytes from here on are replaced. At 95 percent the second one is
                     // still inside any file longer than 20 bytes.
                     const qsizetype at = bytes.size() * percent / 100;
                     bytes[at] = static_cast<char>(0xFF);
                     bytes[at + 1] = static_cast<char>(0xFF);
                     return bytes;
                 }});
        }
    }
    return cases;
}

// The prefix Gif serves twice without a clash because the fixture is part of the name.
// DamagedFiles being a class of its own also keeps these cases out of the tests of PictureFormats,
// which demand that Qt can read the sample.
INSTANTIATE_TEST_SUITE_P(Gif, DamagedFiles, ::testing::ValuesIn(damagedGifCases()),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace ravnalo::testing

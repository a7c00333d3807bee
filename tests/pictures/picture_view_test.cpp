// Views of a picture at any offset and scale, in every format and variant whose reading
// a view changes: each must show what the view's definition gives from Qt's own whole
// decode (view_geometry.h): the part at natural size and enlarged exactly, reduced as the
// exact area average (close to it where libjpeg and libwebp reduce on their own), and
// the view clamped to the picture.

#include "pictures/picture_loader.h"
#include "pictures/view_geometry.h"
#include "tests/support/bmp_samples.h"
#include "tests/support/expected_view.h"
#include "tests/support/gif_samples.h"
#include "tests/support/jpeg_samples.h"
#include "tests/support/picture_samples.h"
#include "tests/support/png_samples.h"
#include "tests/support/qt_decode.h"
#include "tests/support/tiff_samples.h"
#include "tests/support/webp_samples.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>

namespace ravnalo::testing {
namespace {

const QColor kBackground(10, 200, 30);

struct Sample {
    const char* name;
    std::function<QByteArray()> make;
};

// Larger than the area on both sides, so that every view has room to move.
constexpr int kWidth = 1500;
constexpr int kHeight = 1100;

QByteArray turned(const QByteArray& jpeg, int orientation) {
    return samples::withExifOrientation(jpeg, orientation);
}

const Sample kSamples[] = {
    {"png_rgb8", [] { return samples::pngFile({.width = kWidth, .height = kHeight}); }},
    {"png_rgba16",
     [] {
         return samples::pngFile(
             {.width = kWidth, .height = kHeight, .colourType = 6, .bitDepth = 16});
     }},
    {"png_palette4_trns",
     [] {
         return samples::pngFile({.width = kWidth,
                                  .height = kHeight,
                                  .colourType = 3,
                                  .bitDepth = 4,
                                  .transparency = true,
                                  .paletteSize = 16});
     }},
    {"png_adam7",
     [] { return samples::pngFile({.width = kWidth, .height = kHeight, .adam7 = true}); }},
    {"jpeg_420", [] { return samples::jpegFile({.width = kWidth, .height = kHeight}); }},
    {"jpeg_cmyk",
     [] {
         return samples::jpegFile({.width = kWidth,
                                   .height = kHeight,
                                   .colours = samples::JpegColours::Cmyk,
                                   .lumaH = 1,
                                   .lumaV = 1});
     }},
    // Tall, so that a view near the top is read from a frame cut to its rows.
    {"jpeg_progressive",
     [] { return samples::jpegFile({.width = kWidth, .height = 2600, .progressive = true}); }},
    {"jpeg_scan_per_component",
     [] { return samples::jpegFile({.width = kWidth, .height = 2600, .scanPerComponent = true}); }},
    {"jpeg_exif_6",
     [] { return turned(samples::jpegFile({.width = kWidth, .height = kHeight}), 6); }},
    {"jpeg_exif_3",
     [] { return turned(samples::jpegFile({.width = kWidth, .height = kHeight}), 3); }},
    // Mirrored and turned: the upright right-hand part lies in the stored top rows.
    {"jpeg_exif_7_progressive",
     [] {
         return turned(samples::jpegFile({.width = 2000, .height = kHeight, .progressive = true}),
                       7);
     }},
    {"jpeg_map_tiles",
     [] { return samples::jpegFile({.width = kWidth, .height = kHeight, .tile = 40}); }},
    {"bmp24", [] { return samples::bmpFile({.width = kWidth, .height = kHeight}); }},
    {"bmp4_top_down",
     [] {
         return samples::bmpFile(
             {.width = kWidth, .height = kHeight, .bitCount = 4, .topDown = true});
     }},
    {"pgm16",
     [] {
         return samples::pnmFile(
             {.width = kWidth, .height = kHeight, .kind = '5', .maxValue = 65535});
     }},
    {"pbm", [] { return samples::pnmFile({.width = kWidth, .height = kHeight, .kind = '4'}); }},
    {"tiff_strips_lzw",
     [] { return samples::tiffFile({.width = kWidth, .height = kHeight, .compression = 5}); }},
    {"tiff_tiles_rgba",
     [] {
         return samples::tiffFile({.width = kWidth,
                                   .height = kHeight,
                                   .samplesPerPixel = 4,
                                   .extraSample = 2,
                                   .tileSize = 64});
     }},
    {"tiff_planes_apart_orientation_8",
     [] {
         return samples::tiffFile(
             {.width = kWidth, .height = kHeight, .planesApart = true, .orientation = 8});
     }},
    {"webp_lossy",
     [] { return samples::webpFile({.width = kWidth, .height = kHeight, .map = true}); }},
    {"webp_lossless_alpha",
     [] {
         return samples::webpFile(
             {.width = kWidth, .height = kHeight, .quality = 100, .alpha = true});
     }},
    // With alpha: Qt leaves the canvas around a frame as its memory held it otherwise.
    {"webp_animated_inset",
     [] {
         return samples::webpFile({.width = kWidth,
                                   .height = kHeight,
                                   .alpha = true,
                                   .frame = samples::WebpRecipe::Frame::Inset,
                                   .map = true});
     }},
    {"gif", [] { return samples::gifFile({.width = kWidth, .height = kHeight}); }},
    {"gif_interlaced_inset",
     [] {
         return samples::gifFile({.width = kWidth,
                                  .height = kHeight,
                                  .frameLeft = 300,
                                  .frameTop = 200,
                                  .frameWidth = 900,
                                  .frameHeight = 700,
                                  .interlaced = true});
     }},
    // Left to Qt's reader, which is given the part as its clip.
    {"plain_ppm", [] { return samples::plainNetpbm(samples::pattern(900, 700), '3'); }},
};

void PrintTo(const Sample& sample, std::ostream* out) {
    *out << sample.name;
}

struct ViewCase {
    const char* name;
    PictureView view; // 0 for the scale: the whole picture's view
};

void PrintTo(const ViewCase& view, std::ostream* out) {
    *out << view.name;
}

// Offsets past the picture's end are clamped to it.
constexpr int kFar = 1000000;

const ViewCase kViews[] = {
    // Its last row the last of an MCU row of 16 (322 + 477 = 799), where libjpeg's colour
    // upsampling reaches into the rows below.
    {"natural_in_the_middle", {431, 322, 1}},
    {"natural_at_the_bottom_right", {kFar, kFar, 1}},
    {"reduced_2_5_at_an_offset", {133, 71, 2.5}},
    {"reduced_1_7_at_the_bottom_right", {kFar, kFar, 1.7}},
    {"reduced_9_3_at_an_offset", {211, 97, 9.3}},
    {"whole", {0, 0, 0}},
    {"enlarged_4_in_the_middle", {700, 500, 0.25}},
    {"enlarged_8_at_the_bottom_right", {kFar, kFar, 0.125}},
    {"enlarged_1_3_at_an_offset", {50, 40, 0.77}},
};

// The view as the picture can show it, by the definition: the scale between 8 x
// enlarged and the whole picture's, the offset keeping the area full where the picture
// is large enough, with its last pixel wholly in view.
PictureView clamped(PictureView view, QSize picture) {
    const double whole = std::max(
        {1.0, double(picture.width()) / kVisibleWidth, double(picture.height()) / kVisibleHeight});
    view.scale = view.scale == 0 ? whole : std::clamp(view.scale, 0.125, whole);
    const auto offset = [&](int at, int length, int most) {
        return std::clamp(at, 0, std::max(0, int(std::ceil(length - most * view.scale - 1e-9))));
    };
    view.left = offset(view.left, picture.width(), kVisibleWidth);
    view.top = offset(view.top, picture.height(), kVisibleHeight);
    return view;
}

// Each sample made, written and decoded by Qt once for all its views.
struct Made {
    QString path;
    QImage shown; // Qt's whole decode over the background
};

class PictureViews : public ::testing::TestWithParam<std::tuple<Sample, ViewCase>> {
protected:
    static const Made& made(const Sample& sample) {
        static QTemporaryDir dir;
        static std::map<std::string, Made> kept;
        const auto found = kept.find(sample.name);
        if (found != kept.end()) {
            return found->second;
        }
        const QByteArray bytes = sample.make();
        Made m{dir.filePath(QString::fromLatin1(sample.name)), {}};
        QFile file(m.path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
        const QImage whole = samples::qtWhole(bytes);
        if (!whole.isNull()) {
            m.shown = samples::shownOver(whole, kBackground);
        }
        return kept.emplace(sample.name, m).first->second;
    }
};

TEST_P(PictureViews, ShowWhatTheViewOfQtsDecodeIs) {
    const auto& [sample, viewCase] = GetParam();
    const Made& m = made(sample);
    ASSERT_FALSE(m.shown.isNull()) << "Qt cannot read the sample";
    const PictureView asked = viewCase.view.scale == 0 ? wholeView(m.shown.size()) : viewCase.view;
    const LoadedPicture loaded = readPictureView(QFile::encodeName(m.path), kBackground, asked);
    ASSERT_TRUE(loaded.error.isEmpty()) << loaded.error.toStdString();
    EXPECT_EQ(loaded.fullSize, m.shown.size());
    const PictureView want = clamped(asked, m.shown.size());
    EXPECT_EQ(loaded.view.left, want.left);
    EXPECT_EQ(loaded.view.top, want.top);
    EXPECT_DOUBLE_EQ(loaded.view.scale, want.scale);
    EXPECT_EQ(loaded.reduction, loaded.view.scale);

    const QImage expected = samples::expectedView(m.shown, want, kAreaSize);
    ASSERT_EQ(loaded.image.size(), expected.size());
    if (want.scale <= 1) {
        EXPECT_EQ(samples::firstDifference(loaded.image, expected), "same");
    } else if (want.scale < 4) {
        // Our own averaging, to the rounding of its last bit.
        EXPECT_LE(samples::differenceOf(loaded.image, expected).largest, 1);
    } else {
        EXPECT_LT(samples::differenceOf(loaded.image, expected).mean, 4.0)
            << "mean difference per channel";
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, PictureViews,
                         ::testing::Combine(::testing::ValuesIn(kSamples),
                                            ::testing::ValuesIn(kViews)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

// The view geometry itself, where its answer is known by hand.
TEST(ViewGeometry, ClampsScaleAndOffsetAndCountsTheAreaPixelsShown) {
    const QSize map(9000, 7000);
    struct Case {
        PictureView asked;
        PictureView shown;
        QSize pixels;
    };
    const double whole = 7000.0 / 478;
    const Case cases[] = {
        {{4200, 3100, 1}, {4200, 3100, 1}, {638, 478}},
        // The last pixel wholly in view, the area full.
        {{kFar, kFar, 1}, {9000 - 638, 7000 - 478, 1}, {638, 478}},
        {{-5, -5, 1}, {0, 0, 1}, {638, 478}},
        // No scale past the whole picture's; none a number counts as 1.
        {{100, 100, 50}, {0, 0, whole}, {615, 478}},
        {{10, 20, std::nan("")}, {10, 20, 1}, {638, 478}},
        {{10, 20, -3}, {10, 20, 1}, {638, 478}},
        // 8 x at most; 638 area pixels show 79.75 picture pixels, the last only in part.
        {{kFar, kFar, 0.01}, {9000 - 79, 7000 - 59, 0.125}, {632, 472}},
        // Reduced 2.7 x up to the end: the last area pixel covers 2.1 picture pixels.
        {{kFar, 0, 2.7}, {7278, 0, 2.7}, {638, 478}},
        {{7000, 0, 2.7}, {7000, 0, 2.7}, {638, 478}},
    };
    for (const Case& c : cases) {
        const PictureView view = clampedView(c.asked, map);
        EXPECT_EQ(view.left, c.shown.left) << c.asked.left << ", " << c.asked.scale;
        EXPECT_EQ(view.top, c.shown.top) << c.asked.top << ", " << c.asked.scale;
        EXPECT_DOUBLE_EQ(view.scale, c.shown.scale);
        EXPECT_EQ(shownSize(view, map), c.pixels) << c.asked.scale;
    }
    // The whole of a map taller than the area's aspect: every row shown, and the last
    // column of area pixels covering the picture's last 0.6 of a cell.
    EXPECT_EQ(wholeView(map), (PictureView{0, 0, whole}));
    EXPECT_EQ(shownSize(wholeView(map), map), QSize(615, 478));
    EXPECT_EQ(wholeView(QSize(600, 400)), (PictureView{0, 0, 1}));
    EXPECT_EQ(shownSize(wholeView(QSize(600, 400)), QSize(600, 400)), QSize(600, 400));
}

// Binary Netpbm wider or taller than Qt's reader takes opens like any other, within the
// bound on decoding: its last columns at natural size, and the whole of it.
TEST(WidePnm, OpensAnyPartAndTheWhole) {
    const int width = 40000;
    const int height = 3;
    QByteArray bytes =
        "P6\n" + QByteArray::number(width) + " " + QByteArray::number(height) + "\n255\n";
    const auto colour = [](int x, int y) { return qRgb(x % 251, (y * 7 + x / 1000) % 256, 90); };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const QRgb c = colour(x, y);
            bytes += char(qRed(c));
            bytes += char(qGreen(c));
            bytes += char(qBlue(c));
        }
    }
    QTemporaryDir dir;
    QFile file(dir.filePath("wide.ppm"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();
    const LoadedPicture end =
        readPictureView(QFile::encodeName(file.fileName()), kBackground, {kFar, 0, 1});
    ASSERT_TRUE(end.error.isEmpty()) << end.error.toStdString();
    EXPECT_EQ(end.fullSize, QSize(width, height));
    ASSERT_EQ(end.image.size(), QSize(kVisibleWidth, height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < kVisibleWidth; ++x) {
            ASSERT_EQ(end.image.pixel(x, y), colour(width - kVisibleWidth + x, y))
                << x << ", " << y;
        }
    }
    const LoadedPicture whole = readVisiblePicture(file.fileName(), kBackground, PictureFit::Whole);
    ASSERT_TRUE(whole.error.isEmpty()) << whole.error.toStdString();
    EXPECT_EQ(whole.image.size(), QSize(kVisibleWidth, 1));
}

} // namespace
} // namespace ravnalo::testing

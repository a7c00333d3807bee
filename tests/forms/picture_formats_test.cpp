// Every format and variant that a reader of ours reads, small and larger than the area:
// the corner must hold exactly the pixels of Qt's own whole decode, cut to the corner
// and laid over the background as the area shows it. The whole picture scaled to fit
// must keep its aspect and come close to Qt's smooth scale of the whole decode.

#include "forms/picture_loader.h"
#include "tests/support/jpeg_samples.h"
#include "tests/support/picture_samples.h"
#include "tests/support/png_samples.h"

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

struct FormatCase {
    std::string name;
    std::function<QByteArray()> make;
};

void PrintTo(const FormatCase& c, std::ostream* out) {
    *out << c.name;
}

QImage shownOverBackground(const QImage& image) {
    if (!image.hasAlphaChannel()) {
        return image.convertToFormat(QImage::Format_RGB32);
    }
    QImage shown(image.size(), QImage::Format_RGB32);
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
    reader.setAutoTransform(true);
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(0);
    const QImage whole = reader.read();
    QImageReader::setAllocationLimit(limit);
    return whole;
}

// "same" when the pixels are; QImage's own == also compares the colour space, which a
// gAMA chunk sets and which nothing on screen uses.
std::string firstDifference(const QImage& got, const QImage& want) {
    if (got.size() != want.size() || got.format() != want.format()) {
        return "size " + std::to_string(got.width()) + "x" + std::to_string(got.height()) +
               " format " + std::to_string(got.format()) + ", want " +
               std::to_string(want.width()) + "x" + std::to_string(want.height()) + " format " +
               std::to_string(want.format());
    }
    for (int y = 0; y < got.height(); ++y) {
        for (int x = 0; x < got.width(); ++x) {
            if (got.pixel(x, y) != want.pixel(x, y)) {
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
    LoadedPicture load(const QByteArray& bytes, PictureFit fit) {
        EXPECT_FALSE(bytes.isEmpty()) << "the sample was not made";
        QFile file(dir_.filePath("picture"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        return readVisiblePicture(file.fileName(), kBackground, fit);
    }

    QTemporaryDir dir_;
};

TEST_P(PictureFormats, CornerHoldsQtsPixels) {
    const QByteArray bytes = GetParam().make();
    const QImage whole = qtWhole(bytes);
    ASSERT_FALSE(whole.isNull()) << "Qt cannot read the sample";
    const QImage want =
        shownOverBackground(whole.copy(QRect(0, 0, kVisibleWidth, kVisibleHeight) & whole.rect()));

    const LoadedPicture loaded = load(bytes, PictureFit::Corner);
    ASSERT_TRUE(loaded.error.isEmpty()) << loaded.error.toStdString();
    EXPECT_EQ(loaded.image.format(), QImage::Format_RGB32);
    EXPECT_EQ(firstDifference(loaded.image, want), "same");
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
    if (whole.width() <= kVisibleWidth && whole.height() <= kVisibleHeight) {
        EXPECT_EQ(loaded.reduction, 1.0);
        EXPECT_EQ(firstDifference(loaded.image, shown), "same");
        return;
    }
    const double reduction =
        std::max(double(whole.width()) / kVisibleWidth, double(whole.height()) / kVisibleHeight);
    EXPECT_NEAR(loaded.reduction, reduction, 1e-9);
    const QSize target = whole.size().scaled(kVisibleWidth, kVisibleHeight, Qt::KeepAspectRatio);
    EXPECT_LE(std::abs(loaded.image.width() - target.width()), 1);
    EXPECT_LE(std::abs(loaded.image.height() - target.height()), 1);
    EXPECT_TRUE(loaded.image.width() == kVisibleWidth || loaded.image.height() == kVisibleHeight);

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
    const double mean = difference / (3.0 * smooth.width() * smooth.height());
    EXPECT_LT(mean, 4.0) << "mean difference per channel";
}

// A case at each size: one within the area, one larger, and odd sizes around its edge.
template <typename Recipe, typename Make>
void addSizes(std::vector<FormatCase>& cases, const std::string& name, Recipe recipe, Make make,
              std::initializer_list<QSize> sizes) {
    for (const QSize size : sizes) {
        recipe.width = size.width();
        recipe.height = size.height();
        cases.push_back(
            {name + "_" + std::to_string(size.width()) + "x" + std::to_string(size.height()),
             [recipe, make] { return make(recipe); }});
    }
}

std::vector<FormatCase> pngCases() {
    using samples::PngRecipe;
    const auto make = [](const PngRecipe& r) { return samples::pngFile(r); };
    const std::initializer_list<QSize> sizes = {QSize(37, 23), QSize(700, 500)};
    std::vector<FormatCase> cases;
    struct Variant {
        const char* name;
        PngRecipe recipe;
    };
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

INSTANTIATE_TEST_SUITE_P(Png, PictureFormats, ::testing::ValuesIn(pngCases()),
                         [](const auto& info) { return info.param.name; });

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
    };
    for (const Variant& v : variants) {
        addSizes(cases, v.name, v.recipe, make, sizes);
    }
    // Every orientation, on pictures wider and taller than the area and on small ones.
    const std::initializer_list<QSize> turnedSizes = {QSize(37, 23), QSize(701, 669),
                                                      QSize(702, 670), QSize(702, 510)};
    for (int orientation = 1; orientation <= 8; ++orientation) {
        const std::string name = "jpeg_exif_" + std::to_string(orientation);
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
        const JpegRecipe recipe{.width = 3000, .height = 1700, .tile = 40};
        cases.push_back({"jpeg_large_exif_" + std::to_string(orientation) + "_3000x1700",
                         [recipe, orientation] {
                             return samples::withExifOrientation(samples::jpegFile(recipe),
                                                                 orientation);
                         }});
    }
    // Cut short: what libjpeg recovers, grey for the rest.
    for (const bool progressive : {false, true}) {
        JpegRecipe recipe{.width = 701, .height = 509};
        recipe.progressive = progressive;
        cases.push_back({progressive ? "jpeg_progressive_truncated" : "jpeg_truncated",
                         [recipe] { return samples::truncated(samples::jpegFile(recipe)); }});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Jpeg, PictureFormats, ::testing::ValuesIn(jpegCases()),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace ravnalo::testing

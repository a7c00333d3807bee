// Every format and variant that a reader of ours reads, small and larger than the area:
// the corner must hold exactly the pixels of Qt's own whole decode, cut to the corner
// and laid over the background as the area shows it. The whole picture scaled to fit
// must keep its aspect and come close to Qt's smooth scale of the whole decode.

#include "forms/picture_loader.h"
#include "tests/support/jpeg_samples.h"
#include "tests/support/picture_samples.h"
#include "tests/support/png_samples.h"

#include <QBuffer>
#include <QColorSpace>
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
        {"jpeg_scan_per_coefficient", {.scanPerCoefficient = true}},
        {"jpeg_scan_per_coefficient_grey",
         {.colours = JpegColours::Grey, .scanPerCoefficient = true}},
    };
    for (const Variant& v : variants) {
        addSizes(cases, v.name, v.recipe, make, sizes);
        // Turned half round (rows skipped, columns cropped on the right) and a quarter
        // (the bottom rows, the left columns), so that libjpeg skips and crops each.
        for (const int orientation : {3, 6}) {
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
    // Qt attaches a colour profile to the picture but changes no pixel for it, and the
    // area draws the pixels as they are.
    cases.push_back({"jpeg_icc_profile", [] {
                         return samples::withIccProfile(
                             samples::jpegFile({.width = 701, .height = 509}),
                             QColorSpace(QColorSpace::ProPhotoRgb).iccProfile());
                     }});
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

// EXIF data built entry by entry, to read the orientation out of it as Qt does.
struct ExifEntry {
    quint16 tag = 0x0112;
    quint16 type = 3; // SHORT
    quint32 count = 1;
    quint32 value = 6;
};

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
    tiff += exifNumber(firstOffset != 0 ? firstOffset : 8, 4, little);
    for (std::size_t d = 0; d < directories.size(); ++d) {
        tiff += exifNumber(quint32(directories[d].size()), 2, little);
        for (const ExifEntry& e : directories[d]) {
            tiff += exifNumber(e.tag, 2, little) + exifNumber(e.type, 2, little) +
                    exifNumber(e.count, 4, little);
            tiff += e.type == 3 ? exifNumber(e.value, 2, little) + QByteArray(2, '\0')
                                : exifNumber(e.value, 4, little);
        }
        const bool last = d + 1 == directories.size();
        tiff += exifNumber(last ? 0 : quint32(tiff.size() + 4), 4, little);
    }
    return QByteArray("Exif\0\0", 6) + tiff;
}

QByteArray exifJpeg(const QByteArray& app1) {
    return samples::withSegment(samples::jpegFile({.width = 40, .height = 24}), 0xE1, app1);
}

std::vector<FormatCase> jpegExifCases() {
    const ExifEntry width{.tag = 0x0100, .type = 4, .value = 40};
    const ExifEntry software{.tag = 0x0131, .type = 2, .count = 4, .value = 0x51742000};
    const auto one = [](const std::vector<ExifEntry>& entries, bool little = false) {
        return exifData({entries}, little);
    };
    std::vector<FormatCase> cases = {
        {"exif_big_endian", [=] { return exifJpeg(one({{}})); }},
        {"exif_little_endian", [=] { return exifJpeg(one({{.value = 8}}, true)); }},
        {"exif_after_other_entries",
         [=] {
             return exifJpeg(one({width, software, {.value = 5}}));
         }},
        {"exif_in_the_second_directory",
         [=] {
             return exifJpeg(exifData({{width}, {{.value = 7}}}));
         }},
        {"exif_in_the_tenth_directory",
         [=] {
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
             const QByteArray data = one({width, {.value = 8}});
             const QByteArray second = samples::withSegment(
                 samples::jpegFile({.width = 40, .height = 24}), 0xE1, data.mid(20));
             return samples::withSegment(second, 0xE1, data.left(20));
         }},
        // Only the segments before the first scan count.
        {"exif_between_scans",
         [=] {
             QByteArray jpeg = samples::jpegFile({.width = 40, .height = 24, .progressive = true});
             const qsizetype secondScan = jpeg.indexOf("\xFF\xDA", jpeg.indexOf("\xFF\xDA") + 2);
             const QByteArray data = one({{}});
             QByteArray segment("\xFF\xE1", 2);
             segment += char((data.size() + 2) >> 8);
             segment += char((data.size() + 2) & 0xFF);
             return jpeg.insert(secondScan, segment + data);
         }},
        {"exif_before_thousands_of_segments",
         [=] {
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

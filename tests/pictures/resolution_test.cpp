// The scan's resolution, where the file holds one: PNG's pHYs, TIFF's resolution tags,
// JPEG's JFIF density or else its EXIF resolution, as dots per inch; none where the file
// holds none, gives no unit of length, or pixels that are not square.

#include "pictures/picture_loader.h"
#include "tests/support/bmp_samples.h"
#include "tests/support/jpeg_samples.h"
#include "tests/support/picture_samples.h"
#include "tests/support/png_samples.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace ravnalo::testing {
namespace {

struct Resolution {
    const char* name;
    std::function<QByteArray()> make;
    std::optional<double> dotsPerInch;
};

void PrintTo(const Resolution& r, std::ostream* out) {
    *out << r.name;
}

// A picture larger than the area, whose pixels are across and down to a metre.
QByteArray written(const char* format, int across, int down) {
    QImage image = samples::pattern(700, 500);
    image.setDotsPerMeterX(across);
    image.setDotsPerMeterY(down);
    return samples::encoded(image, format);
}

// jpeg's JFIF header with its density unit (0 none, 1 inch, 2 cm) and densities.
QByteArray withDensity(QByteArray jpeg, int unit, int across, int down) {
    const qsizetype jfif = jpeg.indexOf("JFIF");
    jpeg[jfif + 7] = char(unit);
    jpeg[jfif + 8] = char(across >> 8);
    jpeg[jfif + 9] = char(across & 0xFF);
    jpeg[jfif + 10] = char(down >> 8);
    jpeg[jfif + 11] = char(down & 0xFF);
    return jpeg;
}

// EXIF data of one directory holding an X and a Y resolution of numerator / 1, big-endian.
QByteArray exifResolution(quint32 across, quint32 down, quint16 unit) {
    const auto number = [](quint32 value, int bytes) {
        QByteArray out;
        for (int i = bytes - 1; i >= 0; --i) {
            out += char((value >> (8 * i)) & 0xFF);
        }
        return out;
    };
    const quint32 values = 8 + 2 + 3 * 12 + 4; // after the directory
    QByteArray tiff = QByteArray("MM") + number(0x2A, 2) + number(8, 4) + number(3, 2);
    tiff += number(0x011A, 2) + number(5, 2) + number(1, 4) + number(values, 4);
    tiff += number(0x011B, 2) + number(5, 2) + number(1, 4) + number(values + 8, 4);
    tiff += number(0x0128, 2) + number(3, 2) + number(1, 4) + number(unit, 2) + number(0, 2);
    tiff += number(0, 4);
    tiff += number(across, 4) + number(1, 4) + number(down, 4) + number(1, 4);
    return QByteArray("Exif\0\0", 6) + tiff;
}

QByteArray plainJpeg() {
    return samples::jpegFile({.width = 700, .height = 500});
}

const Resolution kResolutions[] = {
    {"png_300_dpi", [] { return written("png", 11811, 11811); }, 300.0},
    {"png_not_square", [] { return written("png", 11811, 5906); }, std::nullopt},
    {"png_without_phys", [] { return samples::pngFile({.width = 700, .height = 500}); },
     std::nullopt},
    {"tiff_300_dpi", [] { return written("tiff", 11811, 11811); }, 300.0},
    {"jpeg_jfif_400_dpi", [] { return withDensity(plainJpeg(), 1, 400, 400); }, 400.0},
    {"jpeg_jfif_118_dots_a_cm", [] { return withDensity(plainJpeg(), 2, 118, 118); }, 299.72},
    {"jpeg_jfif_aspect_only", [] { return withDensity(plainJpeg(), 0, 1, 1); }, std::nullopt},
    {"jpeg_exif_600_dpi",
     [] {
         return samples::withSegment(withDensity(plainJpeg(), 0, 1, 1), 0xE1,
                                     exifResolution(600, 600, 2));
     },
     600.0},
    {"jpeg_exif_in_no_unit",
     [] {
         return samples::withSegment(withDensity(plainJpeg(), 0, 1, 1), 0xE1,
                                     exifResolution(600, 600, 1));
     },
     std::nullopt},
    {"jpeg_jfif_before_exif",
     [] {
         return samples::withSegment(withDensity(plainJpeg(), 1, 200, 200), 0xE1,
                                     exifResolution(600, 600, 2));
     },
     200.0},
    {"bmp_holds_none", [] { return samples::bmpFile({.width = 700, .height = 500}); },
     std::nullopt},
};

class FileResolution : public ::testing::TestWithParam<Resolution> {};

TEST_P(FileResolution, IsReadInDotsPerInchWhereTheFileHoldsOne) {
    const QByteArray bytes = GetParam().make();
    QTemporaryDir dir;
    QFile file(dir.filePath("scan"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();
    // In any view: the corner, and a part reduced.
    for (const PictureView view : {PictureView{0, 0, 1}, PictureView{30, 10, 1.5}}) {
        const LoadedPicture loaded =
            readPictureView(QFile::encodeName(file.fileName()), Qt::white, view);
        ASSERT_TRUE(loaded.error.isEmpty()) << loaded.error.toStdString();
        ASSERT_EQ(loaded.dotsPerInch.has_value(), GetParam().dotsPerInch.has_value());
        if (GetParam().dotsPerInch) {
            EXPECT_NEAR(*loaded.dotsPerInch, *GetParam().dotsPerInch, 0.01);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, FileResolution, ::testing::ValuesIn(kResolutions),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace ravnalo::testing

// JPEG files made to cost the reader time or memory: floods of markers, thousands of
// scans, headers claiming far more than the file holds, gigabytes of zeros. Each opens
// as it would without its flood, or is refused with the reason for it, and reads no
// further than its bound lets it. (How long each takes and how much memory it adds is
// measured in the README's reliability section, not asserted here.)

#include "pictures/picture_loader.h"
#include "tests/support/jpeg_samples.h"
#include "tests/support/picture_samples.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace ravnalo::testing {
namespace {

constexpr qint64 kGigabyte = qint64(1) << 30;

// A file's bytes, and how long the file is made beyond them with zeros (sparse, so
// that the disk holds none of them).
struct JpegFile {
    QByteArray bytes;
    qint64 zeroFilledTo = 0;
};

struct Bounded {
    const char* name;
    std::function<JpegFile()> make;
    PictureFit fit = PictureFit::Corner;
    // The reason it is refused for, or none when it opens.
    std::optional<QString> reason;
    // When it opens: a file that must show the same picture.
    std::function<QByteArray()> sameAs;
};

void PrintTo(const Bounded& c, std::ostream* out) {
    *out << c.name;
}

QByteArray small() {
    return samples::jpegFile({.width = 64, .height = 48});
}

QByteArray withoutEnd(const QByteArray& jpeg) {
    return jpeg.chopped(2);
}

const QString kTooLarge = QStringLiteral("Slika je prevelika za učitavanje.");
const QString kFlood =
    QStringLiteral("JPEG datoteka sadrži daleko više podataka nego što slika te veličine može "
                   "imati.");
const QString kScanWork = QStringLiteral("JPEG slika ima previše prolaza za svoju veličinu.");

const Bounded kCases[] = {
    {"comments_100000", [] { return JpegFile{samples::withSegment(small(), 0xFE, "ab", 100000)}; },
     PictureFit::Corner, std::nullopt, small},
    {"app1_segments_100000",
     [] { return JpegFile{samples::withSegment(small(), 0xE1, "xmp", 100000)}; },
     PictureFit::Corner, std::nullopt, small},
    {"icc_segments_100000",
     [] { return JpegFile{samples::withSegment(small(), 0xE2, "ICC_PROFILE", 100000)}; },
     PictureFit::Whole, std::nullopt, small},
    {"progressive_with_5000_scans",
     [] { return JpegFile{samples::progressiveJpegWithScans(2048, 2048, 5000)}; },
     PictureFit::Corner,
     kScanWork,
     {}},
    {"progressive_with_5000_scans_whole",
     [] { return JpegFile{samples::progressiveJpegWithScans(2048, 2048, 5000)}; },
     PictureFit::Whole,
     kScanWork,
     {}},
    // A valid progression, only too fine: every coefficient of four components in
    // scans of its own.
    {"progressive_with_1012_valid_scans",
     [] {
         return JpegFile{samples::jpegFile({.width = 64,
                                            .height = 48,
                                            .colours = samples::JpegColours::Cmyk,
                                            .scanPerCoefficient = true})};
     },
     PictureFit::Corner,
     QStringLiteral("JPEG slika ima više od 1000 prolaza."),
     {}},
    // libjpeg would hold every coefficient: 65000 x 65000 needs 12 GB.
    {"progressive_claiming_65000_by_65000",
     [] {
         return JpegFile{samples::claimingSize(
             samples::jpegFile({.width = 64, .height = 48, .progressive = true}), 65000, 65000)};
     },
     PictureFit::Corner,
     kTooLarge,
     {}},
    {"scan_per_component_claiming_40000_by_40000",
     [] {
         return JpegFile{samples::claimingSize(
             samples::jpegFile({.width = 64, .height = 48, .scanPerComponent = true}), 40000,
             40000)};
     },
     PictureFit::Corner,
     kTooLarge,
     {}},
    {"start_of_image_then_a_gigabyte_of_zeros",
     [] {
         return JpegFile{QByteArray("\xFF\xD8", 2), kGigabyte};
     },
     PictureFit::Corner,
     kFlood,
     {}},
    {"picture_then_a_gigabyte_of_zeros",
     [] {
         return JpegFile{small(), kGigabyte};
     },
     PictureFit::Corner, std::nullopt, small},
    {"picture_then_a_gigabyte_of_zeros_whole",
     [] {
         return JpegFile{small(), kGigabyte};
     },
     PictureFit::Whole, std::nullopt, small},
    {"progressive_then_a_gigabyte_of_zeros",
     [] {
         return JpegFile{samples::jpegFile({.width = 64, .height = 48, .progressive = true}),
                         kGigabyte};
     },
     PictureFit::Corner, std::nullopt,
     [] { return samples::jpegFile({.width = 64, .height = 48, .progressive = true}); }},
    // Zeros are valid coded data, about 24 bytes a block: a turned corner would need
    // all of them.
    {"claiming_30000_by_30000_over_a_gigabyte_of_zeros_turned",
     [] {
         return JpegFile{
             withoutEnd(samples::withExifOrientation(samples::jpegClaiming(30000, 30000), 6)),
             kGigabyte};
     },
     PictureFit::Corner,
     kTooLarge,
     {}},
    {"claiming_30000_by_30000_over_a_gigabyte_of_zeros",
     [] {
         return JpegFile{withoutEnd(samples::jpegClaiming(30000, 30000)), kGigabyte};
     },
     PictureFit::Corner,
     std::nullopt,
     {}},
    {"claiming_65000_by_65000_whole",
     [] { return JpegFile{samples::jpegClaiming(65000, 65000)}; },
     PictureFit::Whole,
     QStringLiteral("Slika je prevelika da bi se prikazala cijela."),
     {}},
};

class JpegLimits : public ::testing::TestWithParam<Bounded> {
protected:
    QString write(const JpegFile& made, const char* name) {
        QFile file(dir_.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(made.bytes), made.bytes.size());
        if (made.zeroFilledTo > 0) {
            EXPECT_TRUE(file.resize(made.zeroFilledTo));
        }
        return file.fileName();
    }

    QTemporaryDir dir_;
};

TEST_P(JpegLimits, OpensOrIsRefusedWithItsReason) {
    const Bounded& c = GetParam();
    const JpegFile made = c.make();
    ASSERT_FALSE(made.bytes.isEmpty()) << "the sample was not made";
    const QString path = write(made, "hostile.jpg");
    const LoadedPicture loaded = readVisiblePicture(path, Qt::white, c.fit);
    if (c.reason) {
        EXPECT_TRUE(loaded.image.isNull());
        EXPECT_EQ(
            loaded.error,
            QStringLiteral("Datoteku nije moguće učitati kao sliku:\n%1\n%2").arg(path, *c.reason));
        return;
    }
    ASSERT_TRUE(loaded.error.isEmpty()) << loaded.error.toStdString();
    EXPECT_FALSE(loaded.image.isNull());
    if (c.sameAs) {
        const LoadedPicture plain =
            readVisiblePicture(write({c.sameAs()}, "plain.jpg"), Qt::white, c.fit);
        EXPECT_EQ(loaded.image, plain.image);
        EXPECT_EQ(loaded.fullSize, plain.fullSize);
    }
}

INSTANTIATE_TEST_SUITE_P(Jpeg, JpegLimits, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace ravnalo::testing

// The one bound on what a reading decodes: a scan of 40000 x 30000 in 8-bit RGB is within
// it in every format, and a row more is past it, refused as too large to show whole
// before anything is decoded. The files hold no rows, so what is within the bound is
// refused for its missing data, or shown as the decoder fills it in.

#include "pictures/picture_limits.h"
#include "pictures/picture_loader.h"
#include "tests/support/bmp_samples.h"
#include "tests/support/picture_samples.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace ravnalo::testing {
namespace {

struct Claim {
    const char* name;
    std::function<QByteArray(int width, int height)> make;
};

void PrintTo(const Claim& claim, std::ostream* out) {
    *out << claim.name;
}

const Claim kClaims[] = {
    {"png_rgb8", [](int w, int h) { return samples::pngClaiming(quint32(w), quint32(h)); }},
    {"bmp24",
     [](int w, int h) { return samples::bmpHeader({.width = w, .height = h, .bitCount = 24}); }},
    {"tiff_grey8", [](int w, int h) { return samples::tiffClaiming(quint32(w), quint32(h)); }},
    {"jpeg", [](int w, int h) { return samples::jpegClaiming(quint16(w), quint16(h)); }},
};

class DecodeBound : public ::testing::Test {
protected:
    LoadedPicture wholeOf(const QByteArray& bytes) {
        QFile file(dir_.filePath("picture"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        return readVisiblePicture(file.fileName(), Qt::white, PictureFit::Whole);
    }

    QTemporaryDir dir_;
};

// Rows of more bytes a pixel meet the bound on bytes first: 8-bit RGBA in 3.6 GB of rows.
TEST_F(DecodeBound, RowsOfFourBytesAPixelMeetTheBoundOnBytes) {
    const auto rgba = [](int height) {
        return samples::pngClaiming(40000, quint32(height), false, 6);
    };
    EXPECT_FALSE(wholeOf(rgba(22500)).error.endsWith(pictures::tooLargeForWholeReason()));
    EXPECT_TRUE(wholeOf(rgba(22501)).error.endsWith(pictures::tooLargeForWholeReason()));
}

class DecodeBoundOf : public DecodeBound, public ::testing::WithParamInterface<Claim> {};

TEST_P(DecodeBoundOf, AdmitsA40000By30000ScanAndNoRowMore) {
    const QString tooLarge = pictures::tooLargeForWholeReason();
    const LoadedPicture scan = wholeOf(GetParam().make(40000, 30000));
    EXPECT_FALSE(scan.error.endsWith(tooLarge)) << scan.error.toStdString();
    for (const QSize past : {QSize(40000, 30001), QSize(30001, 40000)}) {
        const LoadedPicture larger = wholeOf(GetParam().make(past.width(), past.height()));
        EXPECT_TRUE(larger.image.isNull());
        EXPECT_TRUE(larger.error.endsWith(tooLarge)) << larger.error.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, DecodeBoundOf, ::testing::ValuesIn(kClaims),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace ravnalo::testing

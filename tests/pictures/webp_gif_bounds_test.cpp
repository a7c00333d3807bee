// WebP and GIF files whose claims or tails would make a reader take too much: each
// opens or is refused with a reason at once, reading no more than the format says the
// file holds (a small picture with a gigabyte tail opens as the picture alone).

#include "pictures/picture_limits.h"
#include "pictures/picture_loader.h"
#include "tests/support/gif_samples.h"
#include "tests/support/webp_samples.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace ravnalo::testing {
namespace {

constexpr qint64 kGigabyte = qint64(1) << 30;

// Bytes this process has read through the system so far (its rchar), page cache
// included.
qint64 bytesReadSoFar() {
    std::ifstream io("/proc/self/io");
    std::string key;
    qint64 value = -1;
    while (io >> key >> value) {
        if (key == "rchar:") {
            return value;
        }
    }
    return -1;
}

// What a step reads from files, less this count's own look at /proc; -1 without it.
template <typename Step> qint64 bytesReadBy(Step step) {
    const qint64 start = bytesReadSoFar();
    const qint64 own = bytesReadSoFar() - start;
    const qint64 before = bytesReadSoFar();
    step();
    return start < 0 ? -1 : bytesReadSoFar() - before - own;
}

class WebpGifBounds : public ::testing::Test {
protected:
    // bytes in a file, followed by tail bytes of zeros that take no disk (a sparse file).
    QString written(const QByteArray& bytes, qint64 tail = 0) {
        QFile file(dir_.filePath(QStringLiteral("picture")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(bytes), bytes.size());
        if (tail > 0) {
            EXPECT_TRUE(file.resize(bytes.size() + tail));
        }
        file.close();
        return file.fileName();
    }

    static QImage qtCorner(const QByteArray& bytes) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        const QImage whole = reader.read().convertToFormat(QImage::Format_RGB32);
        return whole.copy(QRect(0, 0, kVisibleWidth, kVisibleHeight) & whole.rect());
    }

    static void expectShows(const LoadedPicture& loaded, const QImage& want) {
        ASSERT_TRUE(loaded.error.isEmpty()) << loaded.error.toStdString();
        EXPECT_EQ(loaded.image.size(), want.size());
        EXPECT_EQ(loaded.image.pixel(0, 0), want.pixel(0, 0));
        EXPECT_EQ(loaded.image.pixel(want.width() - 1, want.height() - 1),
                  want.pixel(want.width() - 1, want.height() - 1));
    }

    static void expectRefused(const LoadedPicture& loaded, const QString& reason) {
        EXPECT_TRUE(loaded.image.isNull());
        EXPECT_TRUE(loaded.error.endsWith(reason)) << loaded.error.toStdString();
    }

    QTemporaryDir dir_;
};

TEST_F(WebpGifBounds, WebpWithAGigabyteTailOpensAsItsPictureInBothFits) {
    const QByteArray webp = samples::webpFile({.width = 60, .height = 40, .quality = 60});
    const QString path = written(webp, kGigabyte);
    expectShows(readVisiblePicture(path), qtCorner(webp));
    EXPECT_TRUE(readVisiblePicture(path, Qt::white, PictureFit::Whole).error.isEmpty());
}

TEST_F(WebpGifBounds, WebpWhoseRiffHeaderClaimsFourGigabytesReadsOnlyItsImage) {
    QByteArray webp = samples::webpFile({.width = 60, .height = 40, .quality = 100});
    const QImage want = qtCorner(webp);
    webp[4] = webp[5] = webp[6] = static_cast<char>(0xFF);
    const QString path = written(webp, 3 * kGigabyte);
    LoadedPicture loaded;
    const qint64 read = bytesReadBy([&] { loaded = readVisiblePicture(path); });
    expectShows(loaded, want);
    ASSERT_GE(read, 0) << "no /proc/self/io";
    // Its bytes, and its headers looked at again; nothing of the tail.
    EXPECT_LE(read, webp.size() + 256) << "of a file of " << webp.size() << " bytes";
}

TEST_F(WebpGifBounds, LosslessWebpClaimingTheLargestSizeIsRefused) {
    // Its data is missing: the corner finds the file ends; the whole picture would need
    // libwebp's whole ARGB copy of 16383 x 16383, over the bound.
    const QString path = written(samples::webpClaiming(16383, 16383));
    expectRefused(readVisiblePicture(path), pictures::damagedReason());
    expectRefused(readVisiblePicture(path, Qt::white, PictureFit::Whole),
                  pictures::tooLargeReason());
}

// A lossless file of one colour codes its pixels in no bits: 34 bytes at any size, fewer
// than libwebp's header of features, from which it still reads what it needs.
TEST_F(WebpGifBounds, WebpShorterThanItsFeatureHeaderOpens) {
    const QRgb colour = qRgb(200, 40, 90);
    const QByteArray small = samples::losslessWebpOfOneColour(8, 8, colour);
    ASSERT_EQ(small.size(), 34);
    for (const PictureFit fit : {PictureFit::Corner, PictureFit::Whole}) {
        const LoadedPicture loaded = readVisiblePicture(written(small), Qt::white, fit);
        ASSERT_TRUE(loaded.error.isEmpty()) << loaded.error.toStdString();
        EXPECT_EQ(loaded.image.size(), QSize(8, 8));
        EXPECT_EQ(loaded.image.pixel(7, 7), colour);
    }
    const QByteArray large = samples::losslessWebpOfOneColour(16000, 16000, colour);
    ASSERT_LT(large.size(), 40);
    const LoadedPicture corner = readVisiblePicture(written(large));
    ASSERT_TRUE(corner.error.isEmpty()) << corner.error.toStdString();
    EXPECT_EQ(corner.fullSize, QSize(16000, 16000));
    EXPECT_EQ(corner.image.pixel(kVisibleWidth - 1, kVisibleHeight - 1), colour);
}

TEST_F(WebpGifBounds, WebpChunksBeforeTheImageAreWalkedOnlySoFar) {
    EXPECT_TRUE(readVisiblePicture(written(samples::webpWithEmptyChunks(20))).error.isEmpty());
    expectRefused(readVisiblePicture(written(samples::webpWithEmptyChunks(5000))),
                  pictures::damagedReason());
}

TEST_F(WebpGifBounds, WebpCutShortShowsItsCornerWhenItsRowsAreIn) {
    // Qt's reader refuses any WebP cut short; the corner needs only the first rows'
    // bytes, so a large picture shows its corner, and the whole picture is refused.
    const QByteArray webp = samples::webpFile({.width = 2700, .height = 2000, .quality = 80});
    const QString path = written(webp.left(webp.size() * 3 / 5));
    expectShows(readVisiblePicture(path), qtCorner(webp));
    expectRefused(readVisiblePicture(path, Qt::white, PictureFit::Whole),
                  pictures::damagedReason());
    expectRefused(readVisiblePicture(written(webp.left(webp.size() / 20))),
                  pictures::damagedReason());
}

TEST_F(WebpGifBounds, GifWithAGigabyteTailOpensAsItsFirstFrame) {
    const QByteArray gif = samples::gifFile({.width = 50, .height = 30, .frames = 3});
    expectShows(readVisiblePicture(written(gif, kGigabyte)), qtCorner(gif));
}

// A full table's longest run, coded again and again: each code's pixels are taken from
// the last decode of it, and every pixel of the picture must still be there.
TEST_F(WebpGifBounds, GifOfLongRunsOfOneColourHasEveryPixel) {
    // Runs grow to the full table after 8.4 million pixels, then repeat.
    const QString path = written(samples::gifOfOneColour(4000, 3000));
    const QRgb colour = qRgb(0x20, 0x60, 0xA0);
    for (const PictureFit fit : {PictureFit::Corner, PictureFit::Whole}) {
        const LoadedPicture loaded = readVisiblePicture(path, Qt::white, fit);
        ASSERT_TRUE(loaded.error.isEmpty()) << loaded.error.toStdString();
        for (int y = 0; y < loaded.image.height(); ++y) {
            for (int x = 0; x < loaded.image.width(); ++x) {
                ASSERT_EQ(loaded.image.pixel(x, y), colour) << "at " << x << ", " << y;
            }
        }
    }
}

TEST_F(WebpGifBounds, GifClaimingTheLargestScreenShowsItsCornerAndIsTooLargeWhole) {
    const samples::GifRecipe claim{
        .width = 65535, .height = 65535, .frameWidth = 40, .frameHeight = 30, .tableSize = 16};
    const QString path = written(samples::gifFile(claim));
    const LoadedPicture corner = readVisiblePicture(path);
    ASSERT_TRUE(corner.error.isEmpty()) << corner.error.toStdString();
    EXPECT_EQ(corner.image.size(), QSize(kVisibleWidth, kVisibleHeight));
    EXPECT_EQ(corner.fullSize, QSize(65535, 65535));
    expectRefused(readVisiblePicture(path, Qt::white, PictureFit::Whole),
                  pictures::tooLargeForWholeReason());
}

TEST_F(WebpGifBounds, GifClaimingAMapsSizeOpensWholeFromItsFewRows) {
    const samples::GifRecipe claim{.width = 8000,
                                   .height = 6000,
                                   .frameWidth = 40,
                                   .frameHeight = 30,
                                   .tableSize = 16,
                                   .transparent = 2};
    const LoadedPicture whole =
        readVisiblePicture(written(samples::gifFile(claim)), Qt::white, PictureFit::Whole);
    ASSERT_TRUE(whole.error.isEmpty()) << whole.error.toStdString();
    EXPECT_EQ(whole.fullSize, QSize(8000, 6000));
    // Nearly all of it is the transparent canvas, over the background.
    EXPECT_EQ(whole.image.pixel(whole.image.width() - 1, whole.image.height() - 1),
              QColor(Qt::white).rgb());
}

} // namespace
} // namespace ravnalo::testing

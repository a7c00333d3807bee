// TIFF files whose directory claims far more than a corner needs or than the file
// holds: the corner of a huge strip is read only as far as its rows, and a claim that
// no buffer could hold is refused before anything is allocated for it.

#include "pictures/picture_loader.h"
#include "tests/support/tiff_samples.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace ravnalo::testing {
namespace {

using samples::TiffEntry;

constexpr std::uint16_t kShort = 3;
constexpr std::uint16_t kLong = 4;

class TiffBounds : public ::testing::Test {
protected:
    LoadedPicture load(const QByteArray& bytes, PictureFit fit = PictureFit::Corner) {
        EXPECT_FALSE(bytes.isEmpty()) << "the sample was not made";
        QFile file(dir_.filePath("picture.tif"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        return readVisiblePicture(file.fileName(), Qt::white, fit);
    }

    static void expectRefused(const LoadedPicture& loaded, const char* reason) {
        EXPECT_TRUE(loaded.image.isNull());
        EXPECT_TRUE(loaded.error.startsWith("Datoteku nije moguće učitati kao sliku:"))
            << loaded.error.toStdString();
        if (reason != nullptr) {
            EXPECT_TRUE(loaded.error.endsWith(QString::fromUtf8(reason)))
                << loaded.error.toStdString();
        }
    }

    QTemporaryDir dir_;
};

// An RGB directory of one strip at offset, byteCount bytes, with these tags added.
std::vector<TiffEntry> rgbDirectory(std::uint32_t width, std::uint32_t height,
                                    std::vector<TiffEntry> layout) {
    std::vector<TiffEntry> entries = {
        {256, kLong, {width}},    {257, kLong, {height}},
        {258, kShort, {8, 8, 8}}, {259, kShort, {1}}, // no compression
        {262, kShort, {2}},                           // RGB
        {277, kShort, {3}},
    };
    entries.insert(entries.end(), layout.begin(), layout.end());
    std::sort(entries.begin(), entries.end(),
              [](const TiffEntry& a, const TiffEntry& b) { return a.tag < b.tag; });
    return entries;
}

TEST_F(TiffBounds, OneDeflateStripOfSixteenThousandSquareShowsItsCorner) {
    // 747 KB that decode to 768 MB: only the corner's rows are decoded.
    const QByteArray bytes = samples::deflatedZerosTiff(16000, 16000);
    ASSERT_LT(bytes.size(), 1 << 20);
    const LoadedPicture loaded = load(bytes);
    ASSERT_TRUE(loaded.error.isEmpty()) << loaded.error.toStdString();
    EXPECT_EQ(loaded.fullSize, QSize(16000, 16000));
    ASSERT_EQ(loaded.image.size(), QSize(kVisibleWidth, kVisibleHeight));
    EXPECT_EQ(loaded.image.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(loaded.image.pixel(kVisibleWidth - 1, kVisibleHeight - 1), qRgb(0, 0, 0));
}

TEST_F(TiffBounds, TileThatNoBufferHoldsIsRefusedAsTooLarge) {
    const auto entries = rgbDirectory(100000, 100000,
                                      {{322, kLong, {65536}}, // tile width
                                       {323, kLong, {65536}}, // tile length
                                       {324, kLong, {0}},     // tile offsets
                                       {325, kLong, {16}}});  // tile byte counts
    expectRefused(load(samples::handMadeTiff(entries)), "Slika je prevelika za učitavanje.");
}

TEST_F(TiffBounds, RowThatNoBufferHoldsIsRefusedAsTooLarge) {
    const auto entries = rgbDirectory(0x7FFFFFFF, 2,
                                      {{273, kLong, {8}},    // strip offsets
                                       {278, kLong, {1}},    // rows per strip
                                       {279, kLong, {16}}}); // strip byte counts
    expectRefused(load(samples::handMadeTiff(entries)), "Slika je prevelika za učitavanje.");
}

TEST_F(TiffBounds, FloatingPointLayoutLeftToQtIsRefusedPastTheBoundForOneOpening) {
    // Qt would decode 16 bytes a pixel, 4 GB, under a limit that counts 4 bytes a pixel.
    auto entries = rgbDirectory(16000, 16000,
                                {{273, kLong, {8}},
                                 {278, kLong, {16000}},
                                 {279, kLong, {16}},
                                 {339, kShort, {3, 3, 3}}}); // floating point samples
    for (TiffEntry& entry : entries) {
        if (entry.tag == 258) {
            entry.values = {32, 32, 32};
        }
    }
    expectRefused(load(samples::handMadeTiff(entries)), "Slika je prevelika za učitavanje.");
}

TEST_F(TiffBounds, StripClaimingGigabytesOfASmallFileIsRefused) {
    auto entries = rgbDirectory(
        40000, 40000, {{273, kLong, {0}}, {278, kLong, {40000}}, {279, kLong, {0xFFFFFF00u}}});
    for (TiffEntry& entry : entries) {
        if (entry.tag == 259) {
            entry.values = {8}; // Deflate
        }
        if (entry.tag == 273) {
            entry.values = {samples::tailOffset(entries)};
        }
    }
    expectRefused(load(samples::handMadeTiff(entries, QByteArray(64, '\x78'))), nullptr);
}

TEST_F(TiffBounds, MillionsOfStripsBeyondTheFileAreRefused) {
    // One row a strip, and the offsets' own table beyond the end of the file.
    const std::uint32_t rows = 10'000'000;
    auto entries = rgbDirectory(100, rows, {{278, kLong, {1}}});
    entries.push_back({273, kLong, {0}});
    entries.push_back({279, kLong, {0}});
    std::sort(entries.begin(), entries.end(),
              [](const TiffEntry& a, const TiffEntry& b) { return a.tag < b.tag; });
    QByteArray bytes = samples::handMadeTiff(entries);
    // Point both tables far past the end: count rows, at 1 GB.
    for (const std::uint16_t tag : {273, 279}) {
        for (qsizetype at = 10; at + 12 <= bytes.size(); at += 12) {
            if (std::uint8_t(bytes[at]) == (tag & 0xFF) &&
                std::uint8_t(bytes[at + 1]) == tag >> 8) {
                const std::uint32_t values[] = {rows, 0x40000000u};
                for (int i = 0; i < 8; ++i) {
                    bytes[at + 4 + i] = char((values[i / 4] >> (8 * (i % 4))) & 0xFF);
                }
                break;
            }
        }
    }
    expectRefused(load(bytes), nullptr);
}

// The rows a conversion reads must be the rows the tags give: 16-bit RGB claiming one
// sample a pixel has rows a third as long as the conversion of 16-bit RGB reads, small
// or in the whole of a wide picture.
TEST_F(TiffBounds, RowsShorterThanTheirLayoutAreRefusedInBothFits) {
    const QByteArray files[] = {samples::rgb16ClaimingOneSampleTiff(45, 31),
                                samples::rgb16ClaimingOneSampleTiff(100000, 2, true),
                                samples::rgb16ClaimingOneSampleTiff(1000000, 1, true)};
    for (const QByteArray& bytes : files) {
        for (const PictureFit fit : {PictureFit::Corner, PictureFit::Whole}) {
            expectRefused(load(bytes, fit), "Slika je oštećena ili nepotpuna.");
        }
    }
}

// Sizes and counts of samples near the ends of their 16-bit tags: refused, with no
// arithmetic on them overflowing (which the sanitizers would stop at).
TEST_F(TiffBounds, SampleTagsNearTheirLimitsAreRefused) {
    const std::pair<std::uint16_t, std::uint16_t> tags[] = {{65535, 65535}, {65535, 1}, {1, 65535},
                                                            {16, 65535},    {0, 3},     {8, 0}};
    for (const auto& [bits, samples] : tags) {
        for (const PictureFit fit : {PictureFit::Corner, PictureFit::Whole}) {
            expectRefused(load(samples::tiffOfBitsAndSamples(bits, samples), fit), nullptr);
        }
    }
}

TEST_F(TiffBounds, TruncatedCompressedFileIsRefusedAsQtRefusesIt) {
    const QByteArray whole = samples::tiffFile({.width = 700, .height = 500, .compression = 5});
    ASSERT_FALSE(whole.isEmpty());
    expectRefused(load(whole.left(whole.size() / 2)), nullptr);
}

} // namespace
} // namespace ravnalo::testing

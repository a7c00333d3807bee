// A PNG part inflated from the index's nearest state shows exactly what a reading from
// the first row shows, for every colour type, bit depth and transparency; an interlaced
// or damaged file has no index.

#include "files/read_only_file.h"
#include "pictures/readers/png_rows.h"
#include "pictures/view_reader.h"
#include "tests/pictures/opened_samples.h"
#include "tests/support/png_samples.h"


#include <gtest/gtest.h>

namespace ravnalo::testing {
namespace {

using pictures::PngIndex;
using pictures::ViewRequest;

// Checks that a picture index changes only where a PNG reading starts, not what it shows. The
// first test builds an index per recipe and reads the same rectangles with and without it through
// part(), comparing the images pixel by pixel; the second expects a null index for files that
// cannot have one.
class PngIndexing : public OpenedSamples {
protected:
    PngIndexing() : OpenedSamples(QStringLiteral("png")) {}
    // Reads place at scale 1, so one image pixel is one file pixel. The index is borrowed for the
    // call, and a null one makes the reading begin at the first row. The check is an EXPECT
    // because gtest's ASSERT macros cannot be used in a function returning a value; callers must
    // test the image themselves.
    static QImage part(const files::ReadOnlyFile& file, QRect place, const PngIndex* index) {
        ViewRequest request{{place.left(), place.top(), 1}, false, place.size()};
        request.prepared.png = index;
        const LoadedPicture loaded =
            pictures::readOpenedView(file, QStringLiteral("karta"), request, Qt::white, nullptr);
        EXPECT_TRUE(loaded.error.isEmpty()) << loaded.error.toStdString();
        return loaded.image;
    }
};

TEST_F(PngIndexing, APartFromTheNearestStateIsThePartFromTheFirstRow) {
    // Takes in each of PNG's five colour types, with depths from 1 to 16 bits.
    const samples::PngRecipe recipes[] = {
        {.width = 700, .height = 900, .colourType = 2, .bitDepth = 8, .smallBlocks = true},
        {.width = 700, .height = 900, .colourType = 6, .bitDepth = 8, .smallBlocks = true},
        {.width = 500,
         .height = 700,
         .colourType = 2,
         .bitDepth = 16,
         .transparency = true,
         .smallBlocks = true},
        {.width = 900, .height = 900, .colourType = 0, .bitDepth = 1, .smallBlocks = true},
        {.width = 900,
         .height = 900,
         .colourType = 0,
         .bitDepth = 4,
         .transparency = true,
         .smallBlocks = true},
        {.width = 800,
         .height = 800,
         .colourType = 3,
         .bitDepth = 8,
         .transparency = true,
         .paletteSize = 100,
         .smallBlocks = true},
        {.width = 700, .height = 700, .colourType = 4, .bitDepth = 16, .smallBlocks = true},
    };
    for (const samples::PngRecipe& recipe : recipes) {
        SCOPED_TRACE(::testing::Message() << recipe.colourType << " " << recipe.bitDepth);
        const files::ReadOnlyFile file = opened(samples::pngFile(recipe));
        // The 0 lifts the size bound that otherwise leaves small pictures without an index.
        const std::shared_ptr<const PngIndex> index = PngIndex::build(file, nullptr, 0);
        ASSERT_NE(index, nullptr);
        EXPECT_GT(index->points(), 2u) << index->points();
        EXPECT_LE(index->bytes(), PngIndex::kMostBytes);
        const int w = recipe.width;
        const int h = recipe.height;
        // For 700 x 900 these are the top corner, the last 333 x 211 pixels from (367, 689), a
        // single row at 450, and the last column through all 900 rows. Starting at x = 101 falls
        // inside a byte at 1 bit a pixel: 101 = 12 * 8 + 5.
        for (const QRect place : {QRect(0, 0, 200, 100), QRect(w - 333, h - 211, 333, 211),
                                  QRect(101, h / 2, 97, 1), QRect(w - 1, 0, 1, h)}) {
            const QImage fromIndex = part(file, place, index.get());
            // Two null images compare equal, so without this two failed readings would pass the
            // comparison.
            ASSERT_FALSE(fromIndex.isNull());
            EXPECT_EQ(fromIndex, part(file, place, nullptr)) << place.x() << ", " << place.y();
        }
        // The bottom part's first row: for a height of 900 the state before row 689 must lie past
        // row 300.
        const pictures::PngIndexPoint* deep = index->nearestBefore(h - 211);
        ASSERT_NE(deep, nullptr);
        EXPECT_GT(deep->row, h / 3) << "the part at the bottom resumes near it";
    }
}

TEST_F(PngIndexing, NoIndexOfAnInterlacedADamagedOrAnotherFile) {
    // With the size bound at 0, only the interlacing can account for the null result.
    EXPECT_EQ(
        PngIndex::build(opened(samples::pngFile({.width = 600, .height = 600, .adam7 = true})),
                        nullptr, 0),
        nullptr);
    QByteArray damaged = samples::pngFile({.width = 600, .height = 600});
    // XOR with a nonzero mask changes the byte whatever it held, and the file keeps its length and
    // its signature.
    damaged[damaged.size() / 2] = char(damaged[damaged.size() / 2] ^ 0x5A);
    EXPECT_EQ(PngIndex::build(opened(damaged), nullptr, 0), nullptr);
    EXPECT_EQ(PngIndex::build(opened(QByteArray("GIF89a nothing more")), nullptr, 0), nullptr);
    // Small pictures are read from their first row: no index is kept for them.
    EXPECT_EQ(PngIndex::build(opened(samples::pngFile({.width = 600, .height = 600})), nullptr),
              nullptr);
}

} // namespace
} // namespace ravnalo::testing

// A GIF part decoded from the index's nearest LZW state shows exactly what a decode from
// the frame's first pixel shows, for frames inside the screen, codes past the table, a
// full table kept, transparency and reduced views; an interlaced, a damaged or a small
// frame, and another file, get no index or the states before the damage.

#include "files/read_only_file.h"
#include "pictures/readers/gif_index.h"
#include "pictures/view_reader.h"
#include "tests/pictures/opened_samples.h"
#include "tests/support/gif_samples.h"


#include <gtest/gtest.h>

namespace ravnalo::testing {
namespace {

using pictures::GifIndex;
using pictures::ViewRequest;

class GifIndexing : public OpenedSamples {
protected:
    GifIndexing() : OpenedSamples(QStringLiteral("gif")) {}
    static LoadedPicture view(const files::ReadOnlyFile& file, const PictureView& view, QSize area,
                              const GifIndex* index) {
        ViewRequest request{view, false, area};
        request.prepared.gif = index;
        return pictures::readOpenedView(file, QStringLiteral("karta"), request, Qt::white, nullptr);
    }
};

TEST_F(GifIndexing, APartFromTheNearestStateIsThePartFromTheFirstPixel) {
    const samples::GifRecipe recipes[] = {
        {.width = 700, .height = 900},
        {.width = 640, .height = 800, .tableSize = 16, .indices = 40, .transparent = 5},
        {.width = 600,
         .height = 900,
         .frameLeft = 37,
         .frameTop = 51,
         .frameWidth = 500,
         .frameHeight = 800},
        {.width = 700, .height = 700, .deferredClear = true},
    };
    for (const samples::GifRecipe& recipe : recipes) {
        SCOPED_TRACE(::testing::Message() << recipe.width << " x " << recipe.height);
        const files::ReadOnlyFile file = opened(samples::gifFile(recipe));
        const std::shared_ptr<const GifIndex> index = GifIndex::build(file, nullptr, 0);
        ASSERT_NE(index, nullptr);
        EXPECT_GT(index->points(), 4u);
        EXPECT_LE(index->bytes(), GifIndex::kMostBytes);
        const int w = recipe.width;
        const int h = recipe.height;
        const struct {
            PictureView view;
            QSize area;
        } cases[] = {
            {{0, 0, 1}, {200, 100}},
            {{w - 233, h - 211, 1}, {233, 211}},
            {{101, h / 2, 1}, {97, 1}},
            {{w - 1, 0, 1}, {1, h}},
            {{w / 3, h / 2, 0.25}, {160, 120}},
            {{0, h / 3, 3}, {100, 90}},
        };
        for (const auto& c : cases) {
            const LoadedPicture fromIndex = view(file, c.view, c.area, index.get());
            ASSERT_TRUE(fromIndex.error.isEmpty()) << fromIndex.error.toStdString();
            EXPECT_EQ(fromIndex.image, view(file, c.view, c.area, nullptr).image)
                << c.view.left << ", " << c.view.top << " at " << c.view.scale;
        }
        // Parts that start on a state's own row, whose first pixels came before it.
        for (int row = h / 4; row < h; row += h / 5) {
            const int at = index->nearestBefore(row)->state.y;
            EXPECT_EQ(view(file, {0, at, 1}, {w, 3}, index.get()).image,
                      view(file, {0, at, 1}, {w, 3}, nullptr).image)
                << at;
        }
        const pictures::GifIndexPoint* deep = index->nearestBefore(h - 211);
        ASSERT_NE(deep, nullptr);
        EXPECT_GT(deep->state.y, h / 3) << "the part at the bottom resumes near it";
    }
}

TEST_F(GifIndexing, NoIndexOfAnInterlacedASmallOrAnotherFileAndNoneAfterDamage) {
    EXPECT_EQ(
        GifIndex::build(opened(samples::gifFile({.width = 600, .height = 600, .interlaced = true})),
                        nullptr, 0),
        nullptr);
    EXPECT_EQ(GifIndex::build(opened(QByteArray("\x89PNG\r\n\x1a\n nothing more")), nullptr, 0),
              nullptr);
    // Small frames are decoded from their first pixel: no index is kept for them.
    EXPECT_EQ(GifIndex::build(opened(samples::gifFile({.width = 600, .height = 600})), nullptr),
              nullptr);
    // A frame damaged half-way: the states before the damage, and parts after it show
    // what a decode from the first pixel shows (the damage refused alike).
    QByteArray damaged = samples::gifFile({.width = 600, .height = 800});
    for (int i = damaged.size() / 2; i < damaged.size() / 2 + 64; ++i) {
        damaged[i] = char(0xFF);
    }
    const files::ReadOnlyFile file = opened(damaged);
    const std::shared_ptr<const GifIndex> index = GifIndex::build(file, nullptr, 0);
    ASSERT_NE(index, nullptr);
    EXPECT_LT(index->nearestBefore(799)->state.y, 600);
    for (const PictureView place : {PictureView{0, 300, 1}, PictureView{0, 700, 1}}) {
        const LoadedPicture fromIndex = view(file, place, {300, 100}, index.get());
        const LoadedPicture fromStart = view(file, place, {300, 100}, nullptr);
        EXPECT_EQ(fromIndex.error, fromStart.error) << place.top;
        EXPECT_EQ(fromIndex.image, fromStart.image) << place.top;
    }
}

} // namespace
} // namespace ravnalo::testing

// The views a user moves between: the whole picture, natural size anywhere, zoom steps
// about the pointer and pans, always on the picture.

#include "core/views/view_steps.h"

#include <gtest/gtest.h>

#include <ostream>

namespace ravnalo {

void PrintTo(const PictureView& view, std::ostream* out) {
    *out << "(" << view.left << ", " << view.top << ") at " << view.scale << " in "
         << view.area.width << " x " << view.area.height;
}

namespace {

constexpr PictureSize kScan{9000, 7000};
constexpr PictureSize kSmall{300, 200};

TEST(ViewStepsTest, StepsKeepWholeRatiosAtEverySecondStep) {
    EXPECT_EQ(stepScale(0), 1.0);
    EXPECT_EQ(stepScale(2), 2.0);
    EXPECT_EQ(stepScale(-2), 0.5);
    EXPECT_EQ(stepScale(-6), 0.125);
    EXPECT_NEAR(stepScale(1), 1.41421356, 1e-8);
    EXPECT_NEAR(stepScale(-1), 0.70710678, 1e-8);
    for (int step = -6; step <= 12; ++step) {
        EXPECT_EQ(nearestStep(stepScale(step)), step);
    }
}

TEST(ViewStepsTest, TheWholeViewFitsTheAreaAndNeverEnlarges) {
    EXPECT_NEAR(wholeView(kScan, {}).scale, 7000.0 / 478, 1e-12);
    EXPECT_EQ(wholeView(kSmall, {}).scale, 1.0);
    EXPECT_TRUE(showsWhole(wholeView(kScan, {}), kScan));
    EXPECT_FALSE(showsWhole(PictureView{0, 0, 1}, kScan));
    EXPECT_TRUE(showsWhole(PictureView{0, 0, 1}, kSmall));
}

struct KeepCase {
    PictureView asked;
    PictureSize picture;
    PictureView kept;
};

void PrintTo(const KeepCase& c, std::ostream* out) {
    PrintTo(c.asked, out);
}

class KeptOnPictureTest : public ::testing::TestWithParam<KeepCase> {};

TEST_P(KeptOnPictureTest, MovesAndScalesAsLittleAsItTakes) {
    EXPECT_EQ(keptOnPicture(GetParam().asked, GetParam().picture), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeptOnPictureTest,
    ::testing::Values(
        KeepCase{{4200, 3100, 1}, kScan, {4200, 3100, 1}}, KeepCase{{-50, -7, 1}, kScan, {0, 0, 1}},
        KeepCase{{8900, 6900, 1}, kScan, {9000 - 638, 7000 - 478, 1}},  // off the far end
        KeepCase{{8900, 6900, 2}, kScan, {9000 - 1276, 7000 - 956, 2}}, // reduced by 2
        KeepCase{{100, 100, 100}, kScan, {0, 0, 7000.0 / 478}},         // past the whole
        KeepCase{{100, 100, 0.01}, kScan, {100, 100, 0.125}},           // past 8 times
        KeepCase{{100, 100, 1}, kSmall, {0, 0, 1}},                     // smaller than the area
        // enlarged 4 times: 119.5 rows of 200 in sight, the last one whole from row 81
        KeepCase{{100, 100, 0.25}, kSmall, {100, 81, 0.25}},
        // a part of a pixel short: the last pixel may still come wholly into view
        KeepCase{{8900, 6900, stepScale(1)}, kScan, {8098, 6325, stepScale(1)}},
        // a larger area shows more of the picture, and fits it at a smaller reduction
        KeepCase{{8900, 6900, 1, {1200, 900}}, kScan, {7800, 6100, 1, {1200, 900}}},
        KeepCase{{0, 0, 100, {1200, 900}}, kScan, {0, 0, 7000.0 / 900, {1200, 900}}}));

TEST(ViewStepsTest, TheClampTakesAKeptViewAsItIs) {
    for (const KeepCase& c :
         {KeepCase{{8900, 6900, 1.5}, kScan, {}}, KeepCase{{3, 9, 0.7}, kSmall, {}},
          KeepCase{{-4, 7000, 5.5, {700, 500}}, kScan, {}}}) {
        const PictureView kept = keptOnPicture(c.asked, c.picture);
        EXPECT_EQ(keptOnPicture(kept, c.picture), kept);
    }
}

TEST(ViewStepsTest, AreaAndPicturePositionsNamePixelCentres) {
    EXPECT_EQ(toPicture(PictureView{4200, 3100, 1}, WalkPoint{300, 200}),
              (PicturePoint{4500, 3300}));
    // reduced by 2, area pixel 0 covers picture pixels 10 and 11
    EXPECT_EQ(toPicture(PictureView{10, 20, 2}, WalkPoint{0, 0}), (PicturePoint{10.5, 20.5}));
    // enlarged 4 times, picture pixel 10 lies under area pixels 0 to 3
    EXPECT_EQ(toPicture(PictureView{10, 20, 0.25}, PicturePoint{1.5, -0.5}),
              (PicturePoint{10, 19.5}));
    const PictureView view{4200, 3100, 0.7};
    const PicturePoint back = toArea(view, toPicture(view, PicturePoint{13.25, -4}));
    EXPECT_NEAR(back.x, 13.25, 1e-9);
    EXPECT_NEAR(back.y, -4, 1e-9);
}

TEST(ViewStepsTest, ZoomKeepsThePointUnderThePointer) {
    const PictureView natural{4200, 3100, 1};
    // the pointer where four pixels meet, as the wheel reports it
    const PicturePoint pointer{299.5, 199.5};
    const PictureView in = zoomedBy(natural, kScan, pointer, -2); // two steps in: 2 times
    EXPECT_EQ(in.scale, 0.5);
    EXPECT_EQ(toPicture(in, pointer), toPicture(natural, pointer));
    const PictureView out = zoomedBy(natural, kScan, pointer, 2); // two steps out: reduced 2
    EXPECT_EQ(out.scale, 2.0);
    EXPECT_EQ(toPicture(out, pointer), toPicture(natural, pointer));
    // back in steps to 1 : 1 exactly, at the same place
    EXPECT_EQ(zoomedBy(out, kScan, pointer, -2), natural);
}

TEST(ViewStepsTest, ZoomStopsAtTheWholePictureAndAtEightTimes) {
    const PictureView whole = wholeView(kScan, {});
    EXPECT_EQ(zoomedBy(whole, kScan, {10, 10}, 1), whole);
    // one step in from the whole view's 14.64 is the step below it, 11.31
    EXPECT_NEAR(zoomedBy(whole, kScan, {10, 10}, -1).scale, stepScale(7), 1e-12);
    EXPECT_EQ(zoomedBy(PictureView{0, 0, 0.125}, kScan, {10, 10}, -1).scale, 0.125);
    EXPECT_EQ(zoomedBy(PictureView{100, 100, 4}, kScan, {10, 10}, 20), whole);
}

TEST(ViewStepsTest, PansFollowTheDragAndStopAtTheEdges) {
    EXPECT_EQ(pannedBy(PictureView{4200, 3100, 1}, kScan, 100, -50), (PictureView{4100, 3150, 1}));
    EXPECT_EQ(pannedBy(PictureView{100, 3100, 2}, kScan, 100, 0), (PictureView{0, 3100, 2}));
    EXPECT_EQ(pannedBy(PictureView{4200, 3100, 0.25}, kScan, 8, 0),
              (PictureView{4198, 3100, 0.25}));
}

TEST(ViewStepsTest, AClickOnTheWholeViewOpensThatPlaceAtNaturalSize) {
    const PictureView whole = wholeView(kScan, {});
    const PictureView natural = naturalAt(whole, kScan, {319, 239});
    EXPECT_EQ(natural.scale, 1.0);
    // the picture point under the click stays under it
    EXPECT_NEAR(toPicture(natural, WalkPoint{319, 239}).x, toPicture(whole, WalkPoint{319, 239}).x,
                0.5);
    EXPECT_NEAR(toPicture(natural, WalkPoint{319, 239}).y, toPicture(whole, WalkPoint{319, 239}).y,
                0.5);
    // the corner pixel covers picture pixels 0 to 14: the one under its centre opens there
    EXPECT_EQ(naturalAt(whole, kScan, {0, 0}), (PictureView{7, 7, 1}));
    // at the far corner the view stops at the picture's right edge (the whole view's last
    // column lies past it)
    EXPECT_EQ(naturalAt(whole, kScan, {637, 477}), (PictureView{9000 - 638, 6515, 1}));
}

} // namespace
} // namespace ravnalo

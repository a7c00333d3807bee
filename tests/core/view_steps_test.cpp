// The views a user moves between: the whole picture, natural size anywhere, zoom steps
// about the pointer and pans, always on the picture.

#include "core/views/view_steps.h"

#include <gtest/gtest.h>

#include <ostream>

namespace ravnalo {

void PrintTo(const PictureView& view, std::ostream* out) {
    *out << "(" << view.left << ", " << view.top << ") at " << view.scale;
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
    EXPECT_NEAR(wholeView(kScan).scale, 7000.0 / 478, 1e-12);
    EXPECT_EQ(wholeView(kSmall).scale, 1.0);
    EXPECT_TRUE(showsWhole(wholeView(kScan), kScan));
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
        KeepCase{{100, 100, 0.25}, kSmall, {100, 80, 0.25}}));          // enlarged 4 times

TEST(ViewStepsTest, ZoomKeepsThePointUnderThePointer) {
    const PictureView natural{4200, 3100, 1};
    const PicturePoint pointer{300, 200};
    const PictureView in = zoomedBy(natural, kScan, pointer, -2); // two steps in: 2 times
    EXPECT_EQ(in.scale, 0.5);
    EXPECT_EQ(in.left + 300 * in.scale, 4200 + 300.0);
    EXPECT_EQ(in.top + 200 * in.scale, 3100 + 200.0);
    const PictureView out = zoomedBy(natural, kScan, pointer, 2); // two steps out: reduced 2
    EXPECT_EQ(out.scale, 2.0);
    EXPECT_EQ(out.left + 300 * out.scale, 4500.0);
    // back in steps to 1 : 1 exactly, at the same place
    EXPECT_EQ(zoomedBy(out, kScan, pointer, -2), natural);
}

TEST(ViewStepsTest, ZoomStopsAtTheWholePictureAndAtEightTimes) {
    const PictureView whole = wholeView(kScan);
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
    const PictureView whole = wholeView(kScan);
    const PictureView natural = naturalAt(whole, kScan, {319, 239});
    EXPECT_EQ(natural.scale, 1.0);
    // the picture point under the click stays under it
    EXPECT_NEAR(natural.left + 319, 319 * whole.scale, 0.5);
    EXPECT_NEAR(natural.top + 239, 239 * whole.scale, 0.5);
    // at a corner the view stops at the picture's edge
    EXPECT_EQ(naturalAt(whole, kScan, {0, 0}), (PictureView{0, 0, 1}));
}

} // namespace
} // namespace ravnalo

// The view and the scale: area pixels in the picture's own pixels and on the ground.

#include "core/views/map_scale.h"
#include "core/walk/distance_readout.h"
#include "core/walk/measurements.h"
#include "core/walk/scale_clicks.h"
#include "tests/support/core_test.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace ravnalo {
namespace {

using testing::CoreTest;

TEST(ToPictureTest, IsTheCentreOfThePicturePixelsTheAreaPixelCovers) {
    EXPECT_EQ(toPicture({4200, 3100, 1}, WalkPoint{0, 0}), (PicturePoint{4200, 3100}));
    EXPECT_EQ(toPicture({4200, 3100, 1}, WalkPoint{637, 477}), (PicturePoint{4837, 3577}));
    // reduced by 2: area pixel 0 covers picture pixels 0 and 1
    EXPECT_EQ(toPicture({0, 0, 2}, WalkPoint{0, 0}), (PicturePoint{0.5, 0.5}));
    // enlarged 4 times: four area pixels share one picture pixel
    EXPECT_EQ(toPicture({100, 0, 0.25}, WalkPoint{3, 0}), (PicturePoint{100.375, -0.375}));
    // a scan wider than 32767 pixels
    EXPECT_EQ(toPicture({39000, 0, 1}, WalkPoint{637, 0}).x, 39637.0);
}

// A ruler walked on a view, in the picture's pixels and on the ground.
struct LengthCase {
    PictureView view;
    MapScale scale;
    int ruler;
    double picturePx;
    const char* ground;
};

void PrintTo(const LengthCase& c, std::ostream* out) {
    *out << "scale " << c.view.scale << ", " << c.scale.metresPerPixel << " m/px, ruler "
         << c.ruler;
}

class GroundLengthTest : public ::testing::TestWithParam<LengthCase> {};

TEST_P(GroundLengthTest, FollowsTheViewNeverThePicturesScale) {
    const LengthCase& c = GetParam();
    const double px = picturePixels(c.view, c.ruler);
    EXPECT_DOUBLE_EQ(px, c.picturePx);
    EXPECT_EQ(groundText(c.scale, groundMetres(c.scale, px), ","), c.ground);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GroundLengthTest,
    ::testing::Values(LengthCase{{0, 0, 1}, {25, true}, 100, 100, "2,500 km"},
                      LengthCase{{0, 0, 2.51}, {25, true}, 100, 251, "6,275 km"},
                      LengthCase{{0, 0, 0.25}, {25, true}, 100, 25, "0,6250 km"},
                      LengthCase{{0, 0, 14.64}, {2.5, false}, 100, 1464, "3660 m"},
                      LengthCase{{0, 0, 1}, {2.5, false}, 3, 3, "7,500 m"},
                      LengthCase{{0, 0, 1}, {1000, true}, 200, 200, "200,0 km"}));

TEST(MapScaleTest, FromTwoClicksAcrossAKnownLength) {
    const auto scale = scaleFromPoints({10, 10}, {310, 410}, {2500, true});
    ASSERT_TRUE(scale.has_value());
    EXPECT_DOUBLE_EQ(scale->metresPerPixel, 5.0); // 500 px for 2.5 km
    EXPECT_TRUE(scale->kilometres);
    EXPECT_FALSE(scaleFromPoints({10, 10}, {10, 10}, {2500, true}).has_value());
}

TEST(MapScaleTest, FromTheMapsScaleAndTheScansResolution) {
    // 1 : 25000 at 300 dpi: a dot is 0.0847 mm of paper, 2.1167 m of ground
    const auto scale = scaleFromMapRatio(25000, 300);
    ASSERT_TRUE(scale.has_value());
    EXPECT_NEAR(scale->metresPerPixel, 2.116667, 1e-6);
    EXPECT_EQ(scaleText(*scale, ","), "1 px slike = 0,002117 km");
    EXPECT_FALSE(scaleFromMapRatio(0, 300).has_value());
}

struct ReadCase {
    const char* text;
    double metres; // 0: refused
    bool kilometres;
};

void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << "[" << c.text << "]";
}

class ReadLengthTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadLengthTest, TakesAUnitOrKilometres) {
    std::string reason;
    const auto length = readGroundLength(GetParam().text, ",", reason);
    if (GetParam().metres == 0) {
        EXPECT_FALSE(length.has_value());
        EXPECT_FALSE(reason.empty());
        return;
    }
    ASSERT_TRUE(length.has_value()) << reason;
    EXPECT_DOUBLE_EQ(length->metres, GetParam().metres);
    EXPECT_EQ(length->kilometres, GetParam().kilometres);
}

INSTANTIATE_TEST_SUITE_P(Table, ReadLengthTest,
                         ::testing::Values(ReadCase{"2,5 km", 2500, true},
                                           ReadCase{"2.5km", 2500, true},
                                           ReadCase{" 800 m ", 800, false},
                                           ReadCase{"800 M", 800, false}, ReadCase{"3", 3000, true},
                                           ReadCase{"", 0, true}, ReadCase{"-2 km", 0, true},
                                           ReadCase{"0 m", 0, true}, ReadCase{"2,5,1 km", 0, true},
                                           ReadCase{"dva km", 0, true}));

TEST(ReadMapRatioTest, TakesTheFormsAMapPrints) {
    std::string reason;
    EXPECT_EQ(readMapRatio("1 : 25000", ",", reason), 25000);
    EXPECT_EQ(readMapRatio("1:25 000", ",", reason), 25000);
    EXPECT_EQ(readMapRatio("25.000", ",", reason), 25000);
    EXPECT_FALSE(readMapRatio("2 : 25000", ",", reason).has_value());
    EXPECT_FALSE(readMapRatio("1 : x", ",", reason).has_value());
    EXPECT_EQ(readResolution("300 dpi", ",", reason), 300);
    EXPECT_EQ(readResolution("72,5", ",", reason), 72.5);
    EXPECT_FALSE(readResolution("0", ",", reason).has_value());
}

using ScaleClicksTest = CoreTest<>;

TEST_F(ScaleClicksTest, TwoClicksSetTheEndsAndCaptureNoWalkPoint) {
    pictureLoaded(state, view, {"karta.tif", 9000, 7000}, PictureView{1000, 0, 2});
    startWalkAt("100", "3", 50, 50);
    armScale(state);
    clickAt(100, 100);
    clickAt(400, 500);
    EXPECT_EQ(state.pointCount, 1) << "the scale's clicks are no walk points";
    EXPECT_EQ(state.scaleClicks, 3);
    ASSERT_TRUE(setScaleFromClicks(state, GroundLength{1000, false}));
    // 500 area px are 1000 picture px on this view: 1 m a picture pixel
    ASSERT_TRUE(state.scale.has_value());
    EXPECT_DOUBLE_EQ(state.scale->metresPerPixel, 1.0);
    EXPECT_EQ(state.scaleClicks, 0);
    clickAt(150, 50); // and the walk goes on
    EXPECT_EQ(state.pointCount, 2);
}

TEST_F(ScaleClicksTest, TheDistanceReadoutGivesTheGroundBesideThePixels) {
    pictureLoaded(state, view, {"karta.tif", 9000, 7000}, PictureView{0, 0, 2});
    setMapScale(state, MapScale{2.5, true});
    view.separator = ",";
    armDistance(state);
    clickAt(10, 10);
    moveTo(13, 14);
    // 5 area px, 10 picture px, 25 m
    EXPECT_EQ(view.shown().distanceText, "udaljenost = 5 (0,02500 km)");
}

TEST_F(ScaleClicksTest, TheScaleBelongsToThePicture) {
    pictureLoaded(state, view, {"karta.tif", 9000, 7000}, {0, 0, 14.64});
    setMapScale(state, MapScale{2.5, true});
    startWalkAt("100", "3", 50, 50);
    clickAt(150, 50);
    pictureLoaded(state, view, {"karta.tif", 9000, 7000}, {4200, 3100, 1});
    EXPECT_EQ(state.scale, (MapScale{2.5, true})) << "another view of the same picture";
    ASSERT_EQ(state.finished.size(), 1u);
    EXPECT_EQ(state.finished[0].scale, (MapScale{2.5, true})) << "the record keeps it";
    pictureLoaded(state, view, {"obala.png", 800, 600}, {0, 0, 1});
    EXPECT_FALSE(state.scale.has_value()) << "a new picture";
}

// The trace tool's clicks take the picture area as the scale's do.
TEST_F(ScaleClicksTest, TheTracesClicksCaptureNoWalkPoint) {
    startWalkAt("100", "3", 50, 50);
    armTrace(state, false);
    clickAt(100, 100);
    EXPECT_EQ(state.traceClicks, 2) << "a drawn line awaits its end";
    clickAt(300, 200);
    EXPECT_EQ(state.traceClicks, 3);
    EXPECT_EQ(state.traceFrom, (WalkPoint{100, 100}));
    EXPECT_EQ(state.traceTo, (WalkPoint{300, 200}));
    EXPECT_EQ(state.pointCount, 1);
    setTrace(state, TracedLine{{{100, 100}, {300, 200}}, false});
    EXPECT_EQ(state.traceClicks, 0);
    armTrace(state, true);
    clickAt(10, 10);
    EXPECT_EQ(state.traceClicks, 3) << "an edge needs one click";
    // the trace lies on its view: another view takes it away
    pictureLoaded(state, view, {"a.png", 900, 700}, {100, 0, 1});
    EXPECT_FALSE(state.trace.has_value());
}

} // namespace
} // namespace ravnalo

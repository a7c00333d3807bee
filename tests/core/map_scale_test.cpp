// The view and the scale: area pixels in the picture's own pixels and on the ground.

#include "core/views/map_scale.h"
#include "core/walk/distance_readout.h"
#include "core/walk/divider_walk.h"
#include "core/walk/measurements.h"
#include "core/walk/scale_clicks.h"
#include "core/walk/walk_status.h"
#include "tests/support/core_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <ostream>
#include <string>

namespace ravnalo {
namespace {

using testing::CoreTest;

// Follows a length from the screen to the ground: an area pixel is mapped through the view to
// picture pixels, and the scale turns those into metres. The scale is tied to picture pixels and
// not to the view, so zooming must not change it. Further tests read lengths, map ratios and
// resolutions from typed text, and the last ones drive the clicks that set a scale or a trace
// while a walk is under way, checking that those clicks never become walk points.
TEST(ToPictureTest, IsTheCentreOfThePicturePixelsTheAreaPixelCovers) {
    // These results follow origin + (area + 0.5) * scale - 0.5. At scale 0.25, area pixel 3 gives
    // 100 + 0.875 - 0.5 = 100.375, and area pixel 0 falls at -0.375, which is still inside picture
    // pixel 0 because that pixel reaches from -0.5 to 0.5.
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
    // In area pixels; the view's scale turns it into picturePx, as 100 * 2.51 = 251.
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
    // The length passes through picture pixels before the metres are applied, so the same ruler
    // covers more ground on a reduced view.
    const double px = picturePixels(c.view, c.ruler);
    EXPECT_DOUBLE_EQ(px, c.picturePx);
    EXPECT_EQ(groundText(c.scale, groundMetres(c.scale, px), ","), c.ground);
}

// The texts carry four significant digits, with trailing zeros kept: 100 area px at 0.25 are 25
// picture px, 625 m, shown as 0,6250 km. The flag in the scale selects the unit, whatever the size
// of the length.
INSTANTIATE_TEST_SUITE_P(
    Table, GroundLengthTest,
    ::testing::Values(LengthCase{{0, 0, 1}, {25, true}, 100, 100, "2,500 km"},
                      LengthCase{{0, 0, 2.51}, {25, true}, 100, 251, "6,275 km"},
                      LengthCase{{0, 0, 0.25}, {25, true}, 100, 25, "0,6250 km"},
                      LengthCase{{0, 0, 14.64}, {2.5, false}, 100, 1464, "3660 m"},
                      LengthCase{{0, 0, 1}, {2.5, false}, 3, 3, "7,500 m"},
                      LengthCase{{0, 0, 1}, {1000, true}, 200, 200, "200,0 km"}));

TEST(MapScaleTest, FromTwoClicksAcrossAKnownLength) {
    std::string reason;
    const auto scale = scaleFromPoints({10, 10}, {310, 410}, {2500, true}, reason);
    ASSERT_TRUE(scale.has_value());
    EXPECT_DOUBLE_EQ(scale->metresPerPixel, 5.0); // 500 px for 2.5 km
    EXPECT_TRUE(scale->kilometres);
    EXPECT_FALSE(scaleFromPoints({10, 10}, {10, 10}, {2500, true}, reason).has_value());
    EXPECT_EQ(reason, "Dvije točke mjerila su ista točka: kliknite dva različita mjesta.");
}

TEST(MapScaleTest, FromTheMapsScaleAndTheScansResolution) {
    // 1 : 25000 at 300 dpi: a dot is 0.0847 mm of paper, 2.1167 m of ground
    std::string reason;
    const auto scale = scaleFromMapRatio(25000, 300, reason);
    ASSERT_TRUE(scale.has_value());
    EXPECT_NEAR(scale->metresPerPixel, 2.116667, 1e-6);
    EXPECT_EQ(scaleText(*scale, ","), "1 px slike = 0,002117 km");
    EXPECT_FALSE(scaleFromMapRatio(0, 300, reason).has_value());
    // What the map draws too fine to trust: 0.2 mm of paper, 2.36 dots at 300 dpi whatever n.
    EXPECT_NEAR(mapDetailPixels(*scale), 0.2 / 25.4 * 300, 1e-9);
    EXPECT_EQ(mapDetailPixels(*scaleFromPoints({0, 0}, {100, 0}, {2500, true}, reason)), 0.0)
        << "a scale bar does not tell the map's 1 : n";
}

// Each entry is refused, with why, where the scale would be no finite positive number;
// an infinite length is no "same point".
TEST(MapScaleTest, RefusesEveryScaleThatIsNoFinitePositiveNumber) {
    std::string reason;
    // 1 : 999 999 999 999 at 10^-300 dpi: the resolution is refused before the scale
    EXPECT_FALSE(readResolution("0," + std::string(299, '0') + "1", ",", reason).has_value());
    EXPECT_NE(reason.find("od 1 do 1 000 000"), std::string::npos) << reason;
    reason.clear();
    EXPECT_FALSE(scaleFromMapRatio(999999999999.0, 1e-300, reason).has_value());
    EXPECT_NE(reason.find("beskonačno"), std::string::npos) << reason;
    // a length past every number of metres
    reason.clear();
    EXPECT_FALSE(readGroundLength("1" + std::string(306, '0') + " km", ",", reason).has_value());
    EXPECT_NE(reason.find("prevelika"), std::string::npos) << reason;
    reason.clear();
    const GroundLength infinite{std::numeric_limits<double>::infinity(), true};
    EXPECT_FALSE(scaleFromPoints({10, 10}, {20, 10}, infinite, reason).has_value());
    EXPECT_EQ(reason.find("ista točka"), std::string::npos) << reason;
    EXPECT_NE(reason.find("konačan pozitivan broj"), std::string::npos) << reason;
}

struct ReadCase {
    const char* text;
    // Zero can serve as the mark for a refusal because a length of zero is itself refused, as the
    // "0 m" row shows.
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
    // A refusal must leave both an empty result and a text that tells the user why. The return
    // keeps the checks below from reading a missing length.
    if (GetParam().metres == 0) {
        EXPECT_FALSE(length.has_value());
        EXPECT_FALSE(reason.empty());
        return;
    }
    ASSERT_TRUE(length.has_value()) << reason;
    EXPECT_DOUBLE_EQ(length->metres, GetParam().metres);
    EXPECT_EQ(length->kilometres, GetParam().kilometres);
}

// The comma and the dot both work as the decimal sign, spaces and the case of the unit do not
// matter, and a bare number means kilometres. A second separator, a sign that makes the length
// negative and words in place of digits are refused.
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
    // In a ratio the dot groups thousands, unlike in a length, where "2.5km" is two and a half.
    EXPECT_EQ(readMapRatio("25.000", ",", reason), 25000);
    // Only a ratio that begins with 1 is accepted.
    EXPECT_FALSE(readMapRatio("2 : 25000", ",", reason).has_value());
    EXPECT_FALSE(readMapRatio("1 : x", ",", reason).has_value());
    EXPECT_EQ(readResolution("300 dpi", ",", reason), 300);
    EXPECT_EQ(readResolution("72,5", ",", reason), 72.5);
    EXPECT_FALSE(readResolution("0", ",", reason).has_value());
}

using ScaleClicksTest = CoreTest<>;

TEST_F(ScaleClicksTest, TwoClicksSetTheEndsAndCaptureNoWalkPoint) {
    pictureLoaded(state, view, {"karta.tif", 9000, 7000}, {0, 0, 1});
    startWalkAt("100", "3", 50, 50);
    viewChanged(state, view, PictureView{1000, 0, 2});
    armScale(state);
    clickAt(100, 100);
    clickAt(400, 500);
    EXPECT_EQ(state.pointCount, 1) << "the scale's clicks are no walk points";
    EXPECT_EQ(state.scaleClicks, 3);
    std::string reason;
    ASSERT_TRUE(setScaleFromClicks(state, GroundLength{1000, false}, reason));
    // 500 area px are 1000 picture px on this view: 1 m a picture pixel
    ASSERT_TRUE(state.scale.has_value());
    EXPECT_DOUBLE_EQ(state.scale->metresPerPixel, 1.0);
    EXPECT_EQ(state.scaleClicks, 0);
    clickAt(150, 50); // and the walk goes on
    EXPECT_EQ(state.pointCount, 2);
}

TEST_F(ScaleClicksTest, TheDistanceReadoutGivesTheGroundBesideThePixels) {
    pictureLoaded(state, view, {"karta.tif", 9000, 7000}, {0, 0, 2});
    setMapScale(state, MapScale{2.5, true});
    view.separator = ",";
    armDistance(state);
    clickAt(10, 10);
    moveTo(13, 14);
    // 5 area px, 10 picture px, 25 m: the readout in the picture's pixels
    EXPECT_EQ(view.shown().distanceText, "udaljenost = 10 (0,02500 km)");
    // and on another view the same two picture pixels give the same
    viewChanged(state, view, PictureView{0, 0, 1});
    moveTo(26, 28);
    EXPECT_EQ(view.shown().distanceText, "udaljenost = 10 (0,02500 km)");
}

TEST_F(ScaleClicksTest, TheScaleBelongsToThePicture) {
    pictureLoaded(state, view, {"karta.tif", 9000, 7000}, {0, 0, 14.64});
    setMapScale(state, MapScale{2.5, true});
    startWalkAt("100", "3", 50, 50);
    clickAt(150, 50);
    pictureLoaded(state, view, {"karta.tif", 9000, 7000}, {4200, 3100, 1});
    EXPECT_EQ(state.scale, (MapScale{2.5, true})) << "another view of the same picture";
    EXPECT_TRUE(state.finished.empty()) << "the walk goes on";
    pictureLoaded(state, view, {"obala.png", 800, 600}, {0, 0, 1});
    EXPECT_FALSE(state.scale.has_value()) << "a new picture";
    ASSERT_EQ(state.finished.size(), 1u);
    EXPECT_EQ(state.finished[0].scale, (MapScale{2.5, true})) << "the record keeps it";
}

// A click of the scale on one view and the next on another: each where it fell on the
// picture. Another picture between them drops the first.
TEST_F(ScaleClicksTest, EachClickIsMappedThroughItsOwnView) {
    pictureLoaded(state, view, {"karta.tif", 9000, 7000}, {0, 0, 4});
    armScale(state);
    clickAt(100, 100); // picture (401.5, 401.5)
    viewChanged(state, view, PictureView{1000, 300, 0.5});
    clickAt(200, 300); // picture (1099.75, 449.75)
    std::string reason;
    EXPECT_DOUBLE_EQ(scaleClickPixels(state), std::hypot(698.25, 48.25));
    ASSERT_TRUE(setScaleFromClicks(state, GroundLength{700.0 * 2, false}, reason));
    EXPECT_NEAR(state.scale->metresPerPixel, 1400 / std::hypot(698.25, 48.25), 1e-12);

    armScale(state);
    clickAt(100, 100);
    pictureLoaded(state, view, {"obala.png", 800, 600}, {0, 0, 1});
    EXPECT_EQ(state.scaleClicks, 0) << "the half-made scale lay on the other picture";
    clickAt(200, 300);
    EXPECT_EQ(state.scaleClicks, 0);
    EXPECT_FALSE(state.scale.has_value());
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
    // the clicks lie on the area as it is: another view drops them, not the trace
    viewChanged(state, view, PictureView{0, 0, 2});
    EXPECT_EQ(state.traceClicks, 0);
    EXPECT_TRUE(state.trace.has_value());
    // the trace lies on the picture: another picture takes it away
    pictureLoaded(state, view, {"a.png", 900, 700}, {100, 0, 1});
    EXPECT_FALSE(state.trace.has_value());
}

// With a scale, the ruler may be typed on the ground; it walks in the pixels of the view
// it begins on, and is shown in both.
TEST_F(ScaleClicksTest, ARulerTypedInKilometresWalksInPixels) {
    pictureLoaded(state, view, {"karta.tif", 9000, 7000}, {0, 0, 2});
    view.separator = ",";
    view.ruler = "5 km";
    expectRefused("Duljina linije u m ili km treba mjerilo slike: zadajte ga tipkom "
                  "Mjerilo\u2026, ili upišite duljinu u pikselima. Upisano je: \u201E5 "
                  "km\u201D.",
                  [this] { startNthPass(state, view); });
    setMapScale(state, MapScale{2.5, true});
    startNthPass(state, view);
    // 5000 m are 2000 picture pixels, 1000 area pixels reduced by 2
    EXPECT_EQ(state.rulerLength(), 1000);
    EXPECT_EQ(rulerOnPicture(state.passes.back()), 2000);
    EXPECT_EQ(state.entryNote, "duljina linije 1000 px (upisano 5 km)");
    EXPECT_EQ(passRulerText(state, ","), "sada 1000 px = 5,000 km");
    view.ruler = "1 m";
    expectRefused("Ta je duljina na ovom prikazu kraća od pola piksela: upišite dulju ili "
                  "povećajte prikaz. Upisano je: \u201E1 m\u201D.",
                  [this] { startNthPass(state, view); });
}

TEST_F(ScaleClicksTest, ATraceIsKeptOnThePictureThroughTheViewItWasTracedOn) {
    pictureLoaded(state, view, {"karta.tif", 9000, 7000}, {100, 200, 2});
    setTraceFromArea(state, TracedLine{{{0, 0}, {10, 5}}, false});
    ASSERT_TRUE(state.trace.has_value());
    EXPECT_EQ(state.trace->points, (std::vector<LinePoint>{{100.5, 200.5}, {120.5, 210.5}}));
}

} // namespace
} // namespace ravnalo

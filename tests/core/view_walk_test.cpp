// A walk that follows the line across pans and zooms: its points and rulers lie on the
// picture, the area shows them through whatever view it shows, and on the view of the
// picture's top-left corner at natural size everything is as the area's pixels give it.

#include "core/walk/distance_readout.h"
#include "core/walk/divider_walk.h"
#include "core/walk/measurements.h"
#include "core/walk/walk_follow.h"
#include "core/walk/walk_history.h"
#include "core/walk/walk_points.h"
#include "tests/support/core_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace ravnalo {
namespace {

using testing::CoreTest;
using testing::kRed;

constexpr MeasuredPicture kScan{"obala.tif", 12000, 9000};

class ViewWalkTest : public CoreTest<> {
protected:
    void SetUp() override { pictureLoaded(state, view, kScan, PictureView{0, 0, 1}); }
    std::vector<PicturePixel> walked() const { return state.passes.back().points; }
};

TEST_F(ViewWalkTest, APanDuringAPassKeepsTheWalkOnThePicture) {
    startWalkAt("100", "3", 100, 100);
    clickAt(300, 100);
    const std::vector<std::string> lines = view.shown().lines;

    viewChanged(state, view, PictureView{150, 40, 1});
    EXPECT_EQ(walked(), (std::vector<PicturePixel>{{100, 100}, {200, 100}}));
    EXPECT_EQ(state.points[0], (WalkPoint{-50, 60}));
    EXPECT_EQ(state.points[1], (WalkPoint{50, 60}));
    EXPECT_EQ(view.shown().lines, lines) << "the list is the same on every view";
    EXPECT_EQ(view.pixelAt(20, 60), kRed) << "the segment where it lies now";
    EXPECT_EQ(view.pixelAt(20, 100), view.basePixel(20, 100));
    EXPECT_TRUE(canUndo(state)) << "undo reaches back past the pan";

    // the walk goes on, one ruler on the picture from its last point
    moveTo(250, 60);
    EXPECT_EQ(state.marker, (PicturePixel{300, 100}));
    EXPECT_EQ(state.markerX, 150);
    click();
    EXPECT_EQ(view.shown().lines.back(), "Tocka 3: (300, 100)");
    EXPECT_EQ(view.shown().coordinateText, "(x, y) = (400, 100)") << "the picture's pixel";

    // and a step taken on the old view is taken back on the new one
    undoStep(state, view);
    undoStep(state, view);
    EXPECT_EQ(walked(), (std::vector<PicturePixel>{{100, 100}}));
    EXPECT_EQ(view.pixelAt(20, 60), view.basePixel(20, 60)) << "its segment gone";
    redoStep(state, view);
    EXPECT_EQ(view.pixelAt(20, 60), kRed);
}

TEST_F(ViewWalkTest, AZoomKeepsThePassRulerOnThePicture) {
    startWalkAt("100", "3", 100, 100);
    viewChanged(state, view, PictureView{0, 0, 2});
    EXPECT_EQ(state.points[0], (WalkPoint{50, 50}));
    // reduced by 2: the ruler of 100 picture pixels is 50 area pixels long
    moveTo(50, 0);
    EXPECT_EQ(state.marker, (PicturePixel{100, 0}));
    EXPECT_EQ(state.markerY, 0);
    click();
    viewChanged(state, view, PictureView{0, 0, 0.5});
    moveTo(400, 0);
    EXPECT_EQ(state.marker, (PicturePixel{200, 0})) << "and 200 area pixels long enlarged";
    EXPECT_EQ(rulerOnPicture(state.passes.back()), 100);
}

TEST_F(ViewWalkTest, APassRulerIsTheOneGivenInThePixelsOfTheViewItBeginsOn) {
    viewChanged(state, view, PictureView{0, 0, 2});
    startWalkAt("60", "3", 100, 100);
    EXPECT_EQ(rulerOnPicture(state.passes.back()), 120);
    viewChanged(state, view, PictureView{0, 0, 1});
    startNextPass(state, view);
    // 120 picture pixels are 120 area pixels here: 40 after S
    EXPECT_EQ(state.passes.back().ruler, 40);
    EXPECT_EQ(rulerOnPicture(state.passes.back()), 40);
    EXPECT_EQ(state.rulerLength(), 40);

    // on the view a pass began on, the ruler is divided as typed, not through the scale:
    // 5 / 2 is the even 2, whatever rounding the scale's root leaves
    viewChanged(state, view, PictureView{0, 0, std::sqrt(2.0)});
    startWalkAt("5", "2", 100, 100);
    startNextPass(state, view);
    EXPECT_EQ(state.rulerLength(), 2);
}

TEST_F(ViewWalkTest, TheMarkerSnapsToTheNearestPicturePixelOnAnEnlargedView) {
    viewChanged(state, view, PictureView{100, 100, 0.25});
    // 40 area pixels enlarged 4 times: 10 picture pixels
    startWalkAt("40", "3", 40, 80);
    EXPECT_EQ(walked(), (std::vector<PicturePixel>{{110, 120}}));
    EXPECT_EQ(view.shown().lines.back(), "Tocka 1: (110, 120)");
    moveTo(200, 80);
    EXPECT_EQ(state.marker, (PicturePixel{120, 120}));
    // shown over the area pixel under that picture pixel's middle
    EXPECT_EQ(state.markerX, 82);
    EXPECT_EQ(state.markerY, 82);
}

TEST_F(ViewWalkTest, TheReadoutsGivePicturePixels) {
    viewChanged(state, view, PictureView{4200, 3100, 1});
    moveTo(0, 0);
    EXPECT_EQ(view.shown().coordinateText, "(x, y) = (4200, 3100)");
    armDistance(state);
    click();
    // reduced by 2, area pixel (100, 50) shows picture pixels 4200 and 4201, 3100 and 3101
    viewChanged(state, view, PictureView{4000, 3000, 2});
    EXPECT_EQ(view.shown().coordinateText, "(x, y) = (4000, 3000)") << "the pixel now under it";
    moveTo(100, 50);
    EXPECT_EQ(view.shown().distanceText, "udaljenost = 0");
    moveTo(250, 50);
    EXPECT_EQ(view.shown().distanceText, "udaljenost = 300");
}

// A segment to a point further than 16 bits reach on the view shown keeps its direction
// over the area.
TEST_F(ViewWalkTest, ASegmentToAFarPointIsDrawnAlongItsLine) {
    pictureLoaded(state, view, MeasuredPicture{"traka.tif", 100000, 3000}, PictureView{0, 0, 4});
    // 15000 area pixels reduced 4 times: 60000 picture pixels
    startWalkAt("15000", "3", 0, 0);
    moveTo(600, 3);
    click();
    ASSERT_EQ(state.pointCount, 2);
    const PicturePixel a = walked()[0];
    const PicturePixel b = walked()[1];
    ASSERT_GT(b.x, 32767);
    viewChanged(state, view, PictureView{0, 0, 1});
    ASSERT_EQ(state.points[1].x, 32767) << "past what the area's pixels reach";
    const double y = a.y + (b.y - a.y) * (600.0 - a.x) / (b.x - a.x);
    EXPECT_EQ(view.pixelAt(600, static_cast<std::int16_t>(std::lround(y))), kRed);
}

TEST_F(ViewWalkTest, TheViewFollowsAPointCapturedWithinARulerOfTheEdge) {
    startWalkAt("100", "3", 300, 200);
    EXPECT_FALSE(viewFollowingWalk(state).has_value()) << "far from every edge";
    clickAt(600, 200);
    clickAt(600, 200);
    ASSERT_EQ(walked().back(), (PicturePixel{500, 200}));
    EXPECT_FALSE(viewFollowingWalk(state).has_value()) << "137 pixels from the right edge";
    clickAt(600, 200);
    // 37 pixels from it: the point comes to the middle across, the rows stay
    EXPECT_EQ(viewFollowingWalk(state), (PictureView{282, 0, 1}));
    // near the picture's own edge the view cannot go further
    viewChanged(state, view, PictureView{12000 - 638, 0, 1});
    startWalkAt("100", "3", 600, 200);
    EXPECT_FALSE(viewFollowingWalk(state).has_value());
}

} // namespace
} // namespace ravnalo

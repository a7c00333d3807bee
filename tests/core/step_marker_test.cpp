// The 3 x 3 square painted over saved pixels and painted back on the next move.

#include "core/walk/dimension_estimate.h"
#include "core/walk/divider_walk.h"
#include "core/walk/measurements.h"
#include "core/walk/step_marker.h"
#include "tests/support/core_test.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstdint>
#include <functional>
#include <vector>

namespace ravnalo {
namespace {

using testing::CoreTest;
using testing::kGreen;
using testing::kPictureHeight;
using testing::kPictureWidth;
using testing::kRed;

using Picture = std::vector<std::int32_t>;

// Pixels lie row by row, so (x, y) is at y * width + x. Without the range check an x of -1 would
// colour the last pixel of the row above, and a y outside would index past the vector.
void setPixel(Picture& picture, int x, int y, std::int32_t colour) {
    if (x >= 0 && x < kPictureWidth && y >= 0 && y < kPictureHeight) {
        picture[static_cast<std::size_t>(y * kPictureWidth + x)] = colour;
    }
}

void setSquare(Picture& picture, int cx, int cy, std::int32_t colour) {
    for (int i = -1; i <= 1; ++i) {
        for (int j = -1; j <= 1; ++j) {
            setPixel(picture, cx + i, cy + j, colour);
        }
    }
}

// Tests build the expected picture from base() plus the squares they foresee and compare it with
// the whole shown picture, so a stray pixel anywhere fails, not just one near the marker.
class MarkerTest : public CoreTest<> {
public:
    // Returns a copy the test may paint on; it has to be fetched again after loadPicture, which
    // changes the base.
    Picture base() const { return view.basePicture(); }
    const Picture& shownPicture() const { return view.shown().picture; }
    void expectPicture(const Picture& expected) const {
        std::size_t differing = 0;
        for (std::size_t k = 0; k < expected.size(); ++k) {
            if (expected[k] != shownPicture()[k]) {
                // Spells out the first five differences and only counts the rest. ADD_FAILURE
                // doesn't stop the test, so the scan goes on to the full count.
                if (differing++ < 5) {
                    ADD_FAILURE() << "pixel (" << k % kPictureWidth << ", " << k / kPictureWidth
                                  << ") shows " << shownPicture()[k] << ", expected "
                                  << expected[k];
                }
            }
        }
        EXPECT_EQ(differing, 0u) << "pixels differing from the expected picture";
    }
};

TEST_F(MarkerTest, FirstMoveAfterStartUpPaintsOnlyTheSquare) {
    EXPECT_EQ(state.backdrop, kNothingSaved);
    startWalkAt("100", "3", 300, 200);
    expectPicture(base());
    moveTo(350, 200);
    // The marker sits one ruler from the last point towards the pointer, however near the pointer
    // is: 300 + 100 = 400, with the pointer at 350.
    ASSERT_EQ(state.markerX, 400);
    Picture expected = base();
    setSquare(expected, 400, 200, kRed);
    expectPicture(expected);
    EXPECT_EQ(view.shown().drawColor, kRed);
}

TEST_F(MarkerTest, SquareMovesWithTheMarkerInTheSwatchColourOfTheMove) {
    startWalkAt("100", "3", 300, 200);
    moveTo(350, 200);
    moveTo(300, 260);
    Picture expected = base();
    setSquare(expected, 300, 300, kRed);
    expectPicture(expected);

    view.swatch = kGreen;
    // The marker stays at (300, 300), since the pointer is still straight below the first point;
    // only the colour changes, read from the swatch at the move.
    moveTo(300, 250);
    setSquare(expected, 300, 300, kGreen);
    expectPicture(expected);
    EXPECT_EQ(view.shown().drawColor, kGreen);
}

TEST_F(MarkerTest, TheNextMoveLeavesTheNewSegmentWhole) {
    startWalkAt("100", "3", 300, 200);
    clickAt(300, 260);
    ASSERT_EQ(state.points[1].y, 300);
    // the block under the square was saved again once the segment was drawn
    EXPECT_EQ(state.backdrop[1][0], kRed);
    // Paints the saved block back around (300, 300). Had it been saved before the segment was
    // drawn, rows 299 and 300 of the line would turn back into bare picture.
    moveTo(360, 300);
    for (int y = 200; y <= 300; ++y) {
        EXPECT_EQ(view.pixelAt(300, static_cast<std::int16_t>(y)), kRed) << "row " << y;
    }
    // Beside the segment the old square is gone, so the row check above can't pass merely because
    // the square was left standing.
    EXPECT_EQ(view.pixelAt(299, 300), view.basePixel(299, 300));
}

struct StripCase {
    double x;
    double y;
};

void PrintTo(const StripCase& c, std::ostream* out) {
    *out << c.x << " " << c.y;
}

class PointerStripTest : public MarkerTest, public ::testing::WithParamInterface<StripCase> {};

TEST_P(PointerStripTest, NothingIsPaintedButTheMarkerStillMoves) {
    startWalkAt("100", "3", 300, 200);
    moveTo(300, 260);
    // Has to be a copy: shownPicture() returns a reference, which would follow later painting.
    const Picture before = shownPicture();

    moveTo(GetParam().x, GetParam().y);
    const int stripX = state.markerX;
    const int stripY = state.markerY;
    // If the marker had stayed put, the block would later be painted back where it came from and
    // the test would show nothing.
    EXPECT_FALSE(stripX == 300 && stripY == 300);
    expectPicture(before);

    // Leaving the strip paints the block saved at (300, 300) where the marker
    // went inside the strip; the old square stays and is sampled as it is.
    moveTo(300, 320);
    ASSERT_EQ(state.markerX, 300);
    ASSERT_EQ(state.markerY, 300);
    Picture expected = before;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // The source is fixed at (299, 299) to (301, 301), the target follows the marker. With
            // the pointer at (1, 250) the marker lies 100 px from (300, 200), near (201, 216), and
            // the block lands there.
            setPixel(expected, stripX - 1 + i, stripY - 1 + j, view.basePixel(299 + i, 299 + j));
        }
    }
    setSquare(expected, 300, 300, kRed);
    expectPicture(expected);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            EXPECT_EQ(state.backdrop[i][j], kRed);
        }
    }
}

// Covers x alone, y alone and both at 1, a fraction below 1, and a y above the picture. A
// coordinate of 2 already counts as outside the strip, as the next test shows.
INSTANTIATE_TEST_SUITE_P(Table, PointerStripTest,
                         ::testing::Values(StripCase{1, 250}, StripCase{250, 1}, StripCase{1, 1},
                                           StripCase{0.4, 300}, StripCase{250, -20}));

TEST_F(MarkerTest, PointerJustOutsideTheStripPaints) {
    startWalkAt("100", "3", 300, 200);
    moveTo(2, 250);
    Picture expected = base();
    setSquare(expected, state.markerX, state.markerY, kRed);
    expectPicture(expected);
    moveTo(250, 2);
    EXPECT_EQ(view.pixelAt(state.markerX, state.markerY), kRed);
}

struct EdgeCase {
    const char* ruler;
    double firstX;
    double firstY;
    double pointerX;
    double pointerY;
};

void PrintTo(const EdgeCase& c, std::ostream* out) {
    *out << "ruler " << c.ruler << " from " << c.firstX << " " << c.firstY << " to " << c.pointerX
         << " " << c.pointerY;
}

class AreaEdgeTest : public MarkerTest, public ::testing::WithParamInterface<EdgeCase> {};

// The ruler is chosen to put the marker on an outermost row or column: from x = 600 a ruler of 37
// reaches 637, so the block spans columns 636 to 638 and the last one has no pixels.
TEST_P(AreaEdgeTest, PixelsOutsideAreSavedAsNoPixelAndNeverPaintedBack) {
    const EdgeCase& row = GetParam();
    startWalkAt(row.ruler, "3", row.firstX, row.firstY);
    moveTo(row.pointerX, row.pointerY);
    const int cx = state.markerX;
    const int cy = state.markerY;
    int outside = 0;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            EXPECT_EQ(state.backdrop[i][j], view.basePixel(cx - 1 + i, cy - 1 + j));
            outside += state.backdrop[i][j] == kNoPixel ? 1 : 0;
        }
    }
    // Guards the table: a marker off the edge would save nine real pixels, and one in a corner
    // would lose five.
    ASSERT_EQ(outside, 3) << "the marker (" << cx << ", " << cy << ") should sit on an edge";

    // Pointer on the first point: the marker comes back onto it, well inside.
    moveTo(row.firstX, row.firstY);
    Picture expected = base();
    setSquare(expected, static_cast<int>(row.firstX), static_cast<int>(row.firstY), kRed);
    expectPicture(expected);
}

INSTANTIATE_TEST_SUITE_P(Table, AreaEdgeTest,
                         ::testing::Values(EdgeCase{"37", 600, 100, 610, 100},
                                           EdgeCase{"100", 100, 300, 50, 300},
                                           EdgeCase{"77", 300, 400, 300, 410},
                                           EdgeCase{"100", 300, 100, 300, 50}));

TEST_F(MarkerTest, NoSquareBeforeTheFirstPointOrWhileIdle) {
    moveTo(100, 100);
    startNthPass(state, view);
    moveTo(200, 200);
    EXPECT_TRUE(view.showsNoMarks());

    clickAt(200, 200);
    moveTo(250, 200);
    finishMeasurement(state, view);
    ASSERT_TRUE(view.showsNoMarks());
    moveTo(200, 260);
    // While idle the marker still follows the pointer, one ruler of 100 below (200, 200), but
    // nothing is painted.
    EXPECT_EQ(state.markerY, 300);
    EXPECT_TRUE(view.showsNoMarks());
}

TEST_F(MarkerTest, NextPassPaintsBackPixelsOfTheClearedPicture) {
    startWalkAt("100", "3", 300, 200);
    clickAt(350, 200); // segment (400, 200) to (300, 200)
    moveTo(350, 200);  // the square saves the block around (300, 200), segment included
    ASSERT_EQ(state.markerX, 300);
    startNextPass(state, view);
    clickAt(100, 100);
    moveTo(150, 100);
    // The next pass walks with a third of the ruler: 100 + 33.3 rounds to 133.
    ASSERT_EQ(state.markerX, 133);
    Picture expected = base();
    setSquare(expected, 133, 100, kRed);
    expectPicture(expected);
}

// Each way the picture under the marker changes leaves the next pass's first move
// painting nothing but its own square: no block of old pixels or old segments.
struct FreshPictureCase {
    const char* name;
    // Runs on a finished walk whose last square had saved a block with part of the segment in it.
    std::function<void(MarkerTest&)> change;
};

void PrintTo(const FreshPictureCase& c, std::ostream* out) {
    *out << c.name;
}

class FreshPictureTest : public MarkerTest,
                         public ::testing::WithParamInterface<FreshPictureCase> {};

TEST_P(FreshPictureTest, LeavesNoStrayBlock) {
    startWalkAt("100", "3", 300, 200);
    clickAt(350, 200); // segment (400, 200) to (300, 200)
    moveTo(350, 200);  // the square saves the block around (300, 200), segment included
    ASSERT_EQ(state.markerX, 300);
    finishMeasurement(state, view);
    // Parts the marker from the block saved at (300, 200), so a block wrongly painted back at the
    // marker would show up at (400, 300).
    moveTo(400, 260); // snaps to (400, 300) while idle
    GetParam().change(*this);
    clickAt(100, 100);
    moveTo(100, 150);
    ASSERT_EQ(state.markerX, 100);

    Picture expected = view.basePicture();
    // The marker's y is read from the state because the ruler depends on the change; x stays 100,
    // as the pointer is straight below the first point.
    setSquare(expected, 100, state.markerY, kRed);
    expectPicture(expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FreshPictureTest,
    ::testing::Values(
        FreshPictureCase{"nth_pass", [](MarkerTest& t) { startNthPass(t.state, t.view); }},
        FreshPictureCase{"next_pass", [](MarkerTest& t) { startNextPass(t.state, t.view); }},
        FreshPictureCase{"new_picture_then_nth_pass", [](MarkerTest& t) {
                             // The view gets its new picture before the state is told of it, so
                             // the new base is in place when the next measurement begins.
                             t.view.loadPicture(0x123456);
                             pictureLoaded(t.state, t.view, {"b.png", 638, 478}, {});
                             startNthPass(t.state, t.view);
                         }}));

TEST_F(MarkerTest, NewPictureDuringAWalkStartsAfreshOnIt) {
    startWalkAt("100", "3", 300, 200);
    clickAt(350, 200);
    moveTo(350, 260); // the square over the old picture
    view.loadPicture(0x123456);
    pictureLoaded(state, view, {"b.png", 638, 478}, {});
    // the walk went among the finished measurements; a new one awaits its first point
    EXPECT_EQ(state.finished.size(), 1u);
    // No startNthPass was called: loading the picture alone has to end the walk and open the next
    // measurement.
    EXPECT_EQ(state.passMode, PassMode::NthPass);
    EXPECT_EQ(state.awaitingFirstPoint, 1);
    expectPicture(view.basePicture());

    clickAt(300, 200);
    moveTo(450, 200); // only the new square, over the new picture
    Picture expected = view.basePicture();
    setSquare(expected, 400, 200, kRed);
    expectPicture(expected);
}

} // namespace
} // namespace ravnalo

// Where the results window opens beside the main window, on the screens students have: the
// main window centred as it centres itself, the panel at the bottom, at scales 1, 1.5 and 2.

#include "forms/window_placement.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

namespace ravnalo {
namespace {

struct ScreenCase {
    const char* name;
    QSize screen;    // in logical pixels: a 1920 x 1080 screen at scale 2 is 960 x 540
    int panel;       // the desktop's panel along the bottom
    bool roomBeside; // whether a window of the least size fits beside the main window
    bool roomBesidePicture;
};

void PrintTo(const ScreenCase& c, std::ostream* out) {
    *out << c.name;
}

// The main window's frame as it stands centred (949 x 522 inside, a title bar of 24 and a
// border of 1), and Picture1 within it.
constexpr QSize kMainInside(949, 522);
constexpr QMargins kFrame(1, 24, 1, 1);
constexpr QRect kPictureInside(154, 32, 640, 480);
const QSize kWanted(640, 900);
const QSize kLeast(300, 260);

class PlacementTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(PlacementTest, OnTheScreenBesideTheWalkAndNeverOverThePictureWhenThereIsRoom) {
    const ScreenCase& c = GetParam();
    const QRect available(QPoint(0, 0), c.screen - QSize(0, c.panel));
    const QSize outer = kMainInside.grownBy(kFrame);
    const QRect main(QPoint((c.screen.width() - outer.width()) / 2,
                            std::max(0, (c.screen.height() - outer.height()) / 2)),
                     outer);
    const QRect picture =
        kPictureInside.translated(main.topLeft() + QPoint(kFrame.left(), kFrame.top()));
    const QRect placed = placeBeside(available, main, picture & available, kWanted, kLeast);

    EXPECT_TRUE(available.contains(placed)) << "off the screen";
    EXPECT_GE(placed.width(), kLeast.width());
    EXPECT_GE(placed.height(), kLeast.height());
    EXPECT_LE(placed.width(), kWanted.width());
    EXPECT_LE(placed.height(), kWanted.height());
    EXPECT_EQ(!placed.intersects(main), c.roomBeside);
    EXPECT_EQ(!placed.intersects(picture), c.roomBesidePicture);
    if (!c.roomBesidePicture) {
        // Over as little of the picture as its least width lets it.
        EXPECT_EQ(placed.width(), kLeast.width());
        EXPECT_EQ(placed.right(), available.right());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, PlacementTest,
    ::testing::Values(ScreenCase{"1920x1080", {1920, 1080}, 40, true, true},
                      ScreenCase{"1920x1080_no_panel", {1920, 1080}, 0, true, true},
                      ScreenCase{"1366x768", {1366, 768}, 40, false, true},
                      ScreenCase{"1280x800", {1280, 800}, 40, false, true},
                      ScreenCase{"1920x1080_at_1_5", {1280, 720}, 27, false, true},
                      ScreenCase{"1920x1080_at_2", {960, 540}, 20, false, false},
                      ScreenCase{"2560x1440", {2560, 1440}, 40, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Where both fit side by side, the main window as it opens centred and the results beside it
// stand apart, centred together, the results as wide as the rest lets them; where they do
// not, there is no pair.
struct PairCase {
    const char* name;
    QSize screen;
    int panel;
    bool pair;
};

void PrintTo(const PairCase& c, std::ostream* out) {
    *out << c.name;
}

class PairTest : public ::testing::TestWithParam<PairCase> {};

TEST_P(PairTest, SideBySideWhereBothFit) {
    const PairCase& c = GetParam();
    const QRect available(QPoint(0, 0), c.screen - QSize(0, c.panel));
    const QSize outer = kMainInside.grownBy(kFrame);
    const QRect main(QPoint((c.screen.width() - outer.width()) / 2,
                            std::max(0, (c.screen.height() - outer.height()) / 2)),
                     outer);
    const auto pair = placePair(available, main, kWanted, kLeast);
    ASSERT_EQ(pair.has_value(), c.pair);
    if (!pair) {
        return;
    }
    const auto& [movedMain, beside] = *pair;
    EXPECT_TRUE(available.contains(movedMain));
    EXPECT_TRUE(available.contains(beside));
    EXPECT_FALSE(movedMain.intersects(beside));
    EXPECT_EQ(movedMain.size(), main.size());
    EXPECT_EQ(movedMain.top(), main.top()) << "moved across, not up or down";
    EXPECT_EQ(beside.left(), movedMain.right() + 9);
    EXPECT_EQ(beside.width(), std::min(kWanted.width(), available.width() - main.width() - 8));
    EXPECT_GE(beside.width(), kLeast.width());
    EXPECT_LE(
        std::abs((movedMain.left() - available.left()) - (available.right() - beside.right())), 1)
        << "centred together";
}

INSTANTIATE_TEST_SUITE_P(Screens, PairTest,
                         ::testing::Values(PairCase{"1366x768", {1366, 768}, 40, true},
                                           PairCase{"1600x1000", {1600, 1000}, 40, true},
                                           PairCase{"1920x1080", {1920, 1080}, 40, true},
                                           PairCase{"1280x800", {1280, 800}, 40, true},
                                           PairCase{"1920x1080_at_1_5", {1280, 720}, 27, true},
                                           PairCase{"1920x1080_at_2", {960, 540}, 20, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A main window dragged to the right of a small screen: the room is left of the picture, over
// the main window's own buttons, not over the picture at the screen's edge.
TEST(PlacementTest, LeftOfThePictureWhenThatIsWhereTheRoomIs) {
    const QRect available(0, 0, 1280, 760);
    const QRect main(QPoint(300, 124), kMainInside.grownBy(kFrame));
    const QRect picture =
        kPictureInside.translated(main.topLeft() + QPoint(kFrame.left(), kFrame.top()));
    const QRect placed = placeBeside(available, main, picture, kWanted, kLeast);
    EXPECT_FALSE(placed.intersects(picture));
    EXPECT_EQ(placed.left(), 0);
    EXPECT_EQ(placed.right(), picture.left() - 9);
}

// Right of the main window first, then below, then left, then above; a place that holds the
// whole wanted size wins over a larger one.
TEST(PlacementTest, PrefersRightThenBelowAndTakesTheWholeWantedSize) {
    const QRect screen(0, 0, 3000, 2000);
    const QRect main(100, 100, 950, 550);
    const QRect right = placeBeside(screen, main, main, {600, 800}, kLeast);
    EXPECT_EQ(right, QRect(1058, 100, 600, 800));
    const QRect rightEdge(2000, 100, 950, 550);
    const QRect below = placeBeside(screen, rightEdge, rightEdge, {600, 800}, kLeast);
    EXPECT_EQ(below.top(), rightEdge.bottom() + 9);
    EXPECT_EQ(below.left(), rightEdge.left());
    // No room at all: within the screen, at its right edge.
    const QRect tiny(0, 0, 200, 150);
    EXPECT_EQ(placeBeside(tiny, QRect(0, 0, 200, 150), QRect(0, 0, 200, 150), kWanted, kLeast),
              tiny);
}

} // namespace
} // namespace ravnalo

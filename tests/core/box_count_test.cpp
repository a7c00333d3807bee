// Box counting over the segments of a polyline, and the box dimension of known shapes.

#include "core/geometry/box_count.h"
#include "core/geometry/known_shapes.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace ravnalo {
namespace {

// A check written as size <= 0 lets NaN through, since every ordered comparison with it is false;
// the rows with NaN cover that.
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// One polyline laid on one grid. The flag after the points tells whether the last point is joined
// to the first: the square outline takes 40 steps back to its first box and gives 40 when closed,
// but 30 steps and 31 boxes when left open.
struct GridCase {
    const char* what;
    TracedLine line;
    // The side of a box in the line's own units. From x = 0.5 to 9.5 a side of 2 meets the
    // boundaries 2, 4, 6 and 8, which makes 5 boxes.
    double size;
    // Only the offset within one box matters: with a side of 2, an x origin of 1 or of -41 puts
    // boundaries at 1, 3, 5, 7 and 9, and both give 6 boxes.
    LinePoint origin;
    // -1 stands for a count that cannot be made, because of the size, the origin or too many
    // boxes; 0 is a true count, that of a line without points.
    double boxes;
};

void PrintTo(const GridCase& c, std::ostream* out) {
    *out << c.what;
}

class BoxesOnGridTest : public ::testing::TestWithParam<GridCase> {};

TEST_P(BoxesOnGridTest, CountsEveryBoxTheSegmentsPassThrough) {
    // Exact comparison is right for these doubles: whole numbers as small as 8000001 are held
    // without rounding.
    EXPECT_EQ(boxesOnGrid(GetParam().line, GetParam().size, GetParam().origin), GetParam().boxes);
}

// A segment through nx + ny box boundaries passes through nx + ny + 1 boxes.
INSTANTIATE_TEST_SUITE_P(
    Table, BoxesOnGridTest,
    ::testing::Values(
        GridCase{"along a row", {{{0.5, 0.5}, {9.5, 0.5}}, false}, 1.0, {0, 0}, 10},
        GridCase{"along a row, backwards", {{{9.5, 0.5}, {0.5, 0.5}}, false}, 1.0, {0, 0}, 10},
        GridCase{"diagonal, 3 + 2 boundaries", {{{0.5, 0.5}, {3.5, 2.7}}, false}, 1.0, {0, 0}, 6},
        GridCase{"steep, up and left", {{{3.2, 9.9}, {0.1, 0.5}}, false}, 1.0, {0, 0}, 13},
        GridCase{"a grid of 2", {{{0.5, 0.5}, {9.5, 0.5}}, false}, 2.0, {0, 0}, 5},
        GridCase{"the grid moved by half a box", {{{0.5, 0.5}, {9.5, 0.5}}, false}, 2.0, {1, 0}, 6},
        GridCase{"moved by a hair less than none",
                 {{{0.5, 0.5}, {9.5, 0.5}}, false},
                 1.0,
                 {-1e-17, -1e-17},
                 10},
        GridCase{"an origin beyond any box", {{{0.5, 0.5}}, false}, 1e-10, {1e308, 0}, -1},
        GridCase{"moved by whole boxes", {{{0.5, 0.5}, {9.5, 0.5}}, false}, 2.0, {-41, 6}, 6},
        GridCase{"a closed square's outline",
                 {{{0.5, 0.5}, {10.5, 0.5}, {10.5, 10.5}, {0.5, 10.5}}, true},
                 1.0,
                 {0, 0},
                 40},
        GridCase{"the same left open",
                 {{{0.5, 0.5}, {10.5, 0.5}, {10.5, 10.5}, {0.5, 10.5}}, false},
                 1.0,
                 {0, 0},
                 31},
        // The fewest points a closed line has: its closing side counts as any other.
        GridCase{
            "a closed triangle", {{{0.5, 0.5}, {5.5, 0.5}, {0.5, 5.5}}, true}, 1.0, {0, 0}, 20},
        GridCase{"the triangle left open",
                 {{{0.5, 0.5}, {5.5, 0.5}, {0.5, 5.5}}, false},
                 1.0,
                 {0, 0},
                 16},
        // (0, 0) (1, 0) (1, 1) (2, 1) in the order the boundaries come, then back by (0, 1)
        GridCase{"boxes in the order the boundaries come",
                 {{{0.5, 0.5}, {2.5, 1.5}, {0.5, 1.5}}, false},
                 1.0,
                 {0, 0},
                 5},
        // from (0, 0) to (1, 1) the row boundary comes first: by (0, 1), then back to it
        GridCase{"a diagonal step by the boundary met first",
                 {{{0.5, 0.9}, {1.5, 1.2}, {0.5, 1.5}}, false},
                 1.0,
                 {0, 0},
                 3},
        GridCase{"a point on a boundary lies in the box after it",
                 {{{4, 0.5}, {5.5, 0.5}}, false},
                 1.0,
                 {0, 0},
                 2},
        GridCase{"a revisited box counts once",
                 {{{0.5, 0.5}, {2.5, 0.5}, {0.6, 0.6}}, false},
                 1.0,
                 {0, 0},
                 3},
        GridCase{"one point", {{{4, 4}}, false}, 1.0, {0, 0}, 1},
        GridCase{"no point", {{}, false}, 1.0, {0, 0}, 0},
        GridCase{"points that are no numbers left out",
                 {{{0.5, 0.5}, {kNan, 3}, {2.5, 0.5}}, false},
                 1.0,
                 {0, 0},
                 3},
        GridCase{"size 0", {{{0.5, 0.5}, {9.5, 0.5}}, false}, 0.0, {0, 0}, -1},
        GridCase{"size NaN", {{{0.5, 0.5}, {9.5, 0.5}}, false}, kNan, {0, 0}, -1},
        GridCase{"negative size", {{{0.5, 0.5}, {9.5, 0.5}}, false}, -2.0, {0, 0}, -1},
        GridCase{"more boxes than may be walked", {{{0, 0}, {600, 0}}, false}, 1e-5, {0, 0}, -1},
        GridCase{"a long row", {{{-4e6, 0.5}, {4e6, 0.5}}, false}, 1.0, {0, 0}, 8000001},
        GridCase{"spread thin over a vast grid",
                 {{{0.5, 0.5}, {10000.5, 9000.7}}, false},
                 1.0,
                 {0, 0},
                 19001},
        GridCase{"there and back over a vast grid",
                 {{{0.5, 0.5}, {10000.5, 9000.7}, {0.5, 0.5}}, false},
                 1.0,
                 {0, 0},
                 19001},
        GridCase{"an origin that is no number", {{{0.5, 0.5}}, false}, 1.0, {kNan, 0}, -1}));

TEST(CountBoxesTest, AveragesOverGridOffsetsSpreadOverTheBox) {
    // A segment of 9.5 boxes spans 10 or 11 of them by its offset: 10.5 on average.
    const TracedLine line{{{0.25, 0.5}, {9.75, 0.5}}, false};
    const std::vector<BoxCountRow> one = countBoxes(line, {1.0, 0.0}, 1);
    ASSERT_EQ(one.size(), 2u);
    EXPECT_EQ(one[0].meanBoxes, boxesOnGrid(line, 1.0, {0, 0})) << "the first grid at (0, 0)";
    EXPECT_EQ(one[1].meanBoxes, 0.0) << "a size that cannot be counted";
    const std::vector<BoxCountRow> many = countBoxes(line, {1.0}, 64);
    EXPECT_EQ(one[0].meanBoxes, 10.0);
    EXPECT_NEAR(many[0].meanBoxes, 10.5, 0.05);
    // the best-placed grid covers it with 10, the least any grid does
    EXPECT_EQ(many[0].minBoxes, 10.0);
    EXPECT_EQ(one[0].minBoxes, one[0].meanBoxes) << "one grid: its count";
    EXPECT_EQ(countBoxes(line, {1.0}, 0)[0].meanBoxes, one[0].meanBoxes) << "at least one grid";
    // The bound on the boxes walked holds for all grids together: past it a size is
    // counted on as many grids as it allows, and one whose one grid passes it is left
    // out, never dropped without a word.
    const TracedLine row{{{0.5, 0.5}, {1e6, 0.5}}, false};
    const std::vector<BoxCountRow> bounded = countBoxes(row, {0.1, 0.2, 0.05, 1.0}, 16);
    EXPECT_EQ(bounded[0].grids, 1);
    EXPECT_EQ(bounded[0].meanBoxes, countBoxes(row, {0.1}, 1)[0].meanBoxes);
    EXPECT_EQ(bounded[1].grids, 3);
    EXPECT_NEAR(bounded[1].meanBoxes, 5e6, 1.0);
    EXPECT_EQ(bounded[2].grids, 0);
    EXPECT_EQ(bounded[2].meanBoxes, 0.0);
    EXPECT_EQ(bounded[3].grids, 16);
    const BoxCountGaps gaps = boxCountGaps(bounded, 16);
    EXPECT_EQ(gaps.leftOut, 1);
    EXPECT_EQ(gaps.fewerGrids, 2);
    EXPECT_EQ(boxDimension(bounded)->passes, 3) << "the size left out is not fitted";
    EXPECT_TRUE(countBoxes(line, {}, 5).empty());
    EXPECT_FALSE(boxDimension(one).has_value()) << "one size counted";
}

// The parameter is an index into the list that knownShapes returns.
class KnownShapeBoxTest : public ::testing::TestWithParam<int> {};

// Box sizes of the shape's own ratio, short of the largest two (a box or two cover the
// shape) and the smallest (its straight segments).
TEST_P(KnownShapeBoxTest, BoxDimensionNearTheTrueOne) {
    // Copied, so that the shape does not depend on how long the returned list lives.
    const KnownShape shape =
        knownShapes({638, 478, 20}, 7, 5)[static_cast<std::size_t>(GetParam())];
    // The rulers run from the largest to the smallest, so this drops two at the front and one at
    // the back; a shape needs more than three for any to be left.
    const std::vector<double> sizes(shape.rulers.begin() + 2, shape.rulers.end() - 1);
    // Averaging over 16 grids for each size evens out the chance of where a single grid falls on
    // the shape.
    const std::optional<RichardsonFit> fit = boxDimension(countBoxes(shape.line, sizes, 16));
    ASSERT_TRUE(fit.has_value());
    EXPECT_NEAR(fit->dimension, shape.dimension, 0.05) << shape.name;
    // Every size must have been counted; a dimension near the true one from fewer sizes would not
    // do.
    EXPECT_EQ(fit->passes, static_cast<int>(sizes.size()));
}

// The end of the range is left out, so the indices are 0 to 3; a further shape is tested only when
// this bound grows.
INSTANTIATE_TEST_SUITE_P(Shapes, KnownShapeBoxTest, ::testing::Range(0, 4));

} // namespace
} // namespace ravnalo

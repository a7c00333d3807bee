// A vector line drawn as a picture: the stretches of it a view shows (cut at the area's
// edge, blocks out of sight left out, points closer than a quarter pixel thinned, the
// thinned copies of a reduced view true to the line), and the drawing of any view, sharp
// when enlarged and at a screen's own pixels.

#include "pictures/line_drawing.h"
#include "pictures/polyline_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <random>

namespace ravnalo::testing {
namespace {

const AreaSize kArea{};

PictureView natural(int left = 0, int top = 0) {
    return PictureView{left, top, 1.0, kArea};
}

std::vector<QPointF> flattened(const std::vector<QPolygonF>& stretches) {
    std::vector<QPointF> points;
    for (const QPolygonF& stretch : stretches) {
        points.insert(points.end(), stretch.begin(), stretch.end());
    }
    return points;
}

struct StretchCase {
    const char* what;
    std::vector<PicturePoint> line;
    bool closed;
    PictureView view;
    std::vector<std::vector<QPointF>> expected;
};

void PrintTo(const StretchCase& c, std::ostream* out) {
    *out << c.what;
}

class Stretches : public ::testing::TestWithParam<StretchCase> {};

TEST_P(Stretches, AreThePartsOfTheLineInSight) {
    const StretchCase& c = GetParam();
    const PolylineView line(c.line, c.closed);
    const std::vector<QPolygonF> stretches = line.onView(c.view);
    ASSERT_EQ(stretches.size(), c.expected.size());
    for (std::size_t s = 0; s < stretches.size(); ++s) {
        ASSERT_EQ(static_cast<std::size_t>(stretches[s].size()), c.expected[s].size()) << s;
        for (std::size_t i = 0; i < c.expected[s].size(); ++i) {
            EXPECT_NEAR(stretches[s][static_cast<qsizetype>(i)].x(), c.expected[s][i].x(), 1e-9);
            EXPECT_NEAR(stretches[s][static_cast<qsizetype>(i)].y(), c.expected[s][i].y(), 1e-9);
        }
    }
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Table, Stretches,
    ::testing::Values(
        StretchCase{"in sight at natural size, through the view's offset",
                    {{110, 220}, {150, 220}, {150, 260}},
                    false,
                    natural(100, 200),
                    {{{10, 20}, {50, 20}, {50, 60}}}},
        StretchCase{"reduced 4 times: area positions of pixel middles",
                    {{1.5, 1.5}, {401.5, 1.5}},
                    false,
                    PictureView{0, 0, 4.0, kArea},
                    {{{0, 0}, {100, 0}}}},
        StretchCase{"a segment out of the area cut two pixels past its edge",
                    {{-100, 50}, {100, 50}, {100, 900}},
                    false,
                    natural(),
                    {{{-2, 50}, {100, 50}, {100, 479}}}},
        StretchCase{"out and in again: two stretches",
                    {{10, 10}, {10, -300}, {20, -300}, {20, 10}},
                    false,
                    natural(),
                    {{{10, 10}, {10, -2}}, {{20, -2}, {20, 10}}}},
        StretchCase{"points within a quarter pixel left out, the last kept",
                    {{10, 10}, {10.1, 10.1}, {10.2, 10}, {10.24, 10.2}, {30, 10}, {30.2, 10.1}},
                    false,
                    natural(),
                    {{{10, 10}, {30, 10}, {30.2, 10.1}}}},
        StretchCase{"a closed line back to its first point",
                    {{10, 10}, {60, 10}, {60, 60}},
                    true,
                    natural(),
                    {{{10, 10}, {60, 10}, {60, 60}, {10, 10}}}},
        StretchCase{"a point that is no number breaks the stretch",
                    {{10, 10}, {60, 10}, {kNaN, 5}, {60, 60}, {10, 60}},
                    false,
                    natural(),
                    {{{10, 10}, {60, 10}}, {{60, 60}, {10, 60}}}},
        StretchCase{"wholly out of sight", {{-500, -500}, {-100, -400}}, false, natural(), {}}));

// A line of many blocks whose middle lies far from the view: the blocks there are left
// out, the line before and after them each a stretch of its own, point for point.
TEST(Stretches, BlocksOutOfSightAreLeftOut) {
    std::vector<PicturePoint> line;
    for (int i = 0; i < 1000; ++i) {
        const bool far = i >= 100 && i < 900;
        line.push_back({far ? 50000.0 + i : 1.0 + 0.5 * i, far ? 50000.0 : 100.0 + (i % 7)});
    }
    const std::vector<QPolygonF> stretches = PolylineView(line, false).onView(natural());
    ASSERT_EQ(stretches.size(), 2u);
    // Points half a pixel apart along x, none thinned; each stretch runs on to where the
    // segment to the far points leaves the area, or comes back from them.
    ASSERT_EQ(stretches[0].size(), 101);
    ASSERT_EQ(stretches[1].size(), 101);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(stretches[0][i], QPointF(1.0 + 0.5 * i, 100.0 + i % 7)) << i;
        EXPECT_EQ(stretches[1][i + 1], QPointF(1.0 + 0.5 * (900 + i), 100.0 + (900 + i) % 7)) << i;
    }
    EXPECT_EQ(stretches[0][100].y(), 479.0);
    EXPECT_EQ(stretches[1][0].x(), 639.0);
}

// A coast ragged at every scale, 60 000 points: on reduced views it is drawn through a
// thinned copy, yet every point of the line in sight lies within half a pixel of what is
// drawn.
TEST(Stretches, AReducedViewDrawsFewPointsTrueToTheLine) {
    std::vector<PicturePoint> line;
    std::mt19937 random(7);
    std::normal_distribution<double> step(0.0, 1.0);
    constexpr int kPoints = 60000;
    for (int i = 0; i < kPoints; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / kPoints;
        double radius = 1.0;
        double amplitude = 0.1;
        double frequency = 3.0;
        for (int octave = 0; octave < 10; ++octave) {
            radius += amplitude * std::sin(frequency * angle + octave);
            amplitude *= 0.6;
            frequency = std::round(frequency * 2.1);
        }
        line.push_back({20000.0 + 15000.0 * radius * std::cos(angle) + step(random),
                        15000.0 + 11000.0 * radius * std::sin(angle) + step(random)});
    }
    const PolylineView view(line, true);
    for (const double scale : {8.0, 32.0, 64.0}) {
        const PictureView shown{0, 0, scale, kArea};
        const std::vector<QPolygonF> stretches = view.onView(shown);
        const std::vector<QPointF> drawn = flattened(stretches);
        EXPECT_LT(drawn.size(), kPoints / 4u) << scale;
        // The drawn segments by the cells of a grid of 2 area pixels they cross.
        std::vector<std::vector<std::pair<QPointF, QPointF>>> cells(320 * 240);
        const auto cellOf = [](QPointF p) {
            return std::clamp(static_cast<int>(std::floor(p.y() / 2)), 0, 239) * 320 +
                   std::clamp(static_cast<int>(std::floor(p.x() / 2)), 0, 319);
        };
        for (const QPolygonF& stretch : stretches) {
            for (qsizetype i = 1; i < stretch.size(); ++i) {
                const QPointF a = stretch[i - 1];
                const QPointF b = stretch[i];
                const int steps = 1 + static_cast<int>(std::hypot(b.x() - a.x(), b.y() - a.y()));
                for (int k = 0; k <= steps; ++k) {
                    const int cell = cellOf(a + (b - a) * (static_cast<double>(k) / steps));
                    if (cells[cell].empty() || cells[cell].back() != std::pair(a, b)) {
                        cells[cell].emplace_back(a, b);
                    }
                }
            }
        }
        double worst = 0.0;
        for (const PicturePoint& p : line) {
            const PicturePoint at = toArea(shown, p);
            if (at.x < 0 || at.y < 0 || at.x > kArea.width - 1 || at.y > kArea.height - 1) {
                continue; // out of sight
            }
            const QPointF q(at.x, at.y);
            double nearest = std::numeric_limits<double>::infinity();
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int cell = cellOf(q + QPointF(2.0 * dx, 2.0 * dy));
                    for (const auto& [a, b] : cells[cell]) {
                        const QPointF ab = b - a;
                        const double length = QPointF::dotProduct(ab, ab);
                        const double t =
                            length > 0
                                ? std::clamp(QPointF::dotProduct(q - a, ab) / length, 0.0, 1.0)
                                : 0.0;
                        const QPointF d = q - (a + t * ab);
                        nearest = std::min(nearest, std::hypot(d.x(), d.y()));
                    }
                }
            }
            worst = std::max(worst, nearest);
        }
        EXPECT_LT(worst, 0.5) << "scale " << scale;
    }
}

// A horizontal line across a picture of 6380 x 4780, at the whole view, enlarged 8 times
// about its middle, and at a screen's pixels of ratio 2.
class Drawing : public ::testing::Test {
protected:
    Drawing() : drawing_({{100.0, 2390.0}, {6200.0, 2390.0}}, false, QSize(6380, 4780)) {}

    // The rows of a column of the image that are not the background.
    static std::vector<int> inked(const QImage& image, int column) {
        std::vector<int> rows;
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixel(column, y) != kBackground.rgb()) {
                rows.push_back(y);
            }
        }
        return rows;
    }
    static inline const QColor kBackground{250, 250, 245};
    LineDrawing drawing_;
};

TEST_F(Drawing, IsSharpAtEveryView) {
    const LoadedPicture whole = drawing_.readWhole(kBackground, nullptr, QSize(638, 478));
    EXPECT_EQ(whole.view, (PictureView{0, 0, 10.0, kArea}));
    EXPECT_EQ(whole.fullSize, QSize(6380, 4780));
    EXPECT_EQ(whole.image.size(), QSize(638, 478));
    // Row 2390 of the picture is area position 238.55 on the whole view.
    EXPECT_EQ(inked(whole.image, 300), (std::vector<int>{238, 239}));
    const std::optional<LoadedPicture> enlarged =
        drawing_.cached(PictureView{3000, 2360, 0.125, kArea}, kBackground);
    ASSERT_TRUE(enlarged.has_value());
    // Area position (2390 + 0.5 - 2360) * 8 - 0.5 = 243.5: a line a pixel or two wide,
    // not the eight a picture's pixel enlarged would take.
    EXPECT_EQ(inked(enlarged->image, 300), (std::vector<int>{243, 244}));
    const LoadedPicture fine =
        drawing_.readFine(PictureView{3000, 2360, 0.0625, AreaSize{1276, 956}}, 2.0, kBackground);
    EXPECT_EQ(fine.image.size(), QSize(1276, 956));
    // The same line at twice the pixels, about the screen's row 488, two pixels wide.
    const std::vector<int> rows = inked(fine.image, 600);
    ASSERT_FALSE(rows.empty());
    EXPECT_GE(rows.front(), 485);
    EXPECT_LE(rows.back(), 490);
    EXPECT_LE(rows.size(), 4u);
}

TEST_F(Drawing, AViewIsClampedToThePictureAndAnEmptyLineDrawsNothing) {
    const std::optional<LoadedPicture> past =
        drawing_.cached(PictureView{99999, -50, 1.0, kArea}, kBackground);
    ASSERT_TRUE(past.has_value());
    EXPECT_EQ(past->view, (PictureView{6380 - 638, 0, 1.0, kArea}));
    const LineDrawing none({}, false, QSize(638, 478));
    const LoadedPicture blank = none.cached(PictureView{0, 0, 1.0, kArea}, kBackground).value();
    EXPECT_TRUE(inked(blank.image, 300).empty());
}

} // namespace
} // namespace ravnalo::testing

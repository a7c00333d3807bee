// The example pictures: each shape's reference walk and box counting give its dimension,
// averaging over starts cuts the Koch curve's corners, and the tracers follow the drawing.

#include "core/record/example_shapes.h"

#include "core/geometry/dark_line_trace.h"
#include "core/geometry/edge_trace.h"
#include "core/geometry/grey_threshold.h"
#include "core/record/reference_report.h"
#include "core/record/reference_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace ravnalo {
namespace {

class ExampleShapeTest : public ::testing::TestWithParam<std::string_view> {};

TEST_P(ExampleShapeTest, ReferenceAndBoxesGiveItsDimension) {
    const std::optional<ExampleShape> example = exampleShape(GetParam());
    ASSERT_TRUE(example.has_value());
    const ReferenceSeries series =
        referenceSeries(example->shape.line, planForShape(example->shape));
    // The dragon's boundary converges slowly with its order; box counting gives the
    // Cesàro–Koch curve's spikes, the dragon and the arrowhead's seven orders a little less.
    const bool slow = GetParam() == "zmaj";
    const bool spiky = slow || GetParam() == "cesaro-koch" || GetParam() == "sierpinski";
    ASSERT_TRUE(series.fromBeginning.has_value());
    EXPECT_NEAR(series.fromBeginning->dimension, example->shape.dimension, slow ? 0.03 : 0.01);
    ASSERT_TRUE(series.boxFit.has_value());
    EXPECT_NEAR(series.boxFit->dimension, example->shape.dimension, spiky ? 0.07 : 0.05);
    ASSERT_TRUE(series.walk.fit.has_value());
    EXPECT_EQ(series.starts, 20);
    if (GetParam() == "koch") {
        // Starts off the vertices cut its corners.
        EXPECT_NEAR(series.walk.fit->dimension, 1.23, 0.02);
    }
}

// The distance from a point to the nearest segment of a line, through buckets of its
// segments, so that a line of 30 000 segments is searched in a moment.
class NearestSegment {
public:
    explicit NearestSegment(const TracedLine& line) : line_(line) {
        const std::size_t n = line.points.size();
        for (std::size_t i = 0; i + 1 < n + (line.closed ? 1 : 0); ++i) {
            const LinePoint a = line.points[i];
            const LinePoint b = line.points[(i + 1) % n];
            for (int y = cell(std::min(a.y, b.y)); y <= cell(std::max(a.y, b.y)); ++y) {
                for (int x = cell(std::min(a.x, b.x)); x <= cell(std::max(a.x, b.x)); ++x) {
                    buckets_[key(x, y)].push_back(i);
                }
            }
        }
    }
    // Within `reach` of the line (reach at most a bucket's size).
    bool near(LinePoint p, double reach) const {
        const std::size_t n = line_.points.size();
        for (int y = cell(p.y) - 1; y <= cell(p.y) + 1; ++y) {
            for (int x = cell(p.x) - 1; x <= cell(p.x) + 1; ++x) {
                const auto found = buckets_.find(key(x, y));
                if (found == buckets_.end()) {
                    continue;
                }
                for (const std::size_t i : found->second) {
                    if (distanceToSegment(p, line_.points[i], line_.points[(i + 1) % n]) <= reach) {
                        return true;
                    }
                }
            }
        }
        return false;
    }

private:
    static constexpr double kCell = 8;
    static int cell(double v) { return static_cast<int>(std::floor(v / kCell)); }
    static long key(int x, int y) { return static_cast<long>(x) * 100000L + y; }
    const TracedLine& line_;
    std::map<long, std::vector<std::size_t>> buckets_;
};

// The drawn picture traced with Otsu's threshold: a line along the exact one, within the
// drawing's width of it everywhere, from end to end.
TEST_P(ExampleShapeTest, TracersFollowTheDrawing) {
    const ExampleShape example = *exampleShape(GetParam());
    const GreyPicture picture = examplePicture(example);
    const int threshold = otsuThreshold(picture);
    const std::vector<LinePoint>& exact = example.shape.line.points;
    const TraceResult traced =
        example.filled ? traceEdgeWithReason(picture, exact.front(), threshold)
                       : traceDarkLineWithReason(picture, exact.front(), exact.back(), threshold);
    ASSERT_TRUE(traced.line.has_value()) << traced.reason;
    EXPECT_EQ(traced.line->closed, example.shape.line.closed);
    const NearestSegment shape(example.shape.line);
    int far = 0;
    for (const LinePoint& p : traced.line->points) {
        far += shape.near(p, 2.5) ? 0 : 1;
    }
    EXPECT_EQ(far, 0) << "of " << traced.line->points.size() << " traced points";
    if (!example.filled) {
        EXPECT_LT(distance(traced.line->points.front(), exact.front()), 3.0);
        EXPECT_LT(distance(traced.line->points.back(), exact.back()), 3.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleShapeTest, ::testing::ValuesIn(exampleIds()),
                         [](const auto& info) {
                             std::string name(info.param);
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST(ExampleShapeTest, TheWalkFromTheBeginningIsSaidToGiveTheTruthOnlyWhereItDoes) {
    const std::optional<ExampleShape> koch = exampleShape("koch");
    ASSERT_TRUE(koch.has_value());
    ReferenceSeries series;
    series.band = {1.0, 1000.0};
    series.starts = 20;
    series.walk.fit = RichardsonFit{3, 1.2433, 0, std::nullopt, std::nullopt, 1};
    const auto sentence = [&](double fromBeginning) {
        series.fromBeginning = RichardsonFit{3, fromBeginning, 0, std::nullopt, std::nullopt, 1};
        const std::vector<std::string> lines = referenceLines(series, koch, ".");
        return lines.back();
    };
    const std::string meets = sentence(koch->shape.dimension + 0.004);
    EXPECT_NE(meets.find("tim se hodom dobiva prava D."), std::string::npos) << meets;
    EXPECT_NE(meets.find("siječe kutove"), std::string::npos) << meets;
    const std::string misses = sentence(koch->shape.dimension - 0.02);
    EXPECT_NE(misses.find("ne dobiva točno prava D"), std::string::npos) << misses;
    EXPECT_EQ(misses.find("siječe kutove"), std::string::npos) << misses;
}

TEST(ExampleShapeTest, UnknownNameIsNoExample) {
    EXPECT_FALSE(exampleShape("trokut").has_value());
    EXPECT_FALSE(exampleShape("").has_value());
}

} // namespace
} // namespace ravnalo

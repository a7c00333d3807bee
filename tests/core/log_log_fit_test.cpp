// The one least-squares line of every log-log plot, and Student's t for its interval.

#include "core/geometry/log_log_fit.h"
#include "core/geometry/student_t.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <vector>

namespace ravnalo {
namespace {

// One row of the table: t is the point with 0.975 of the distribution below it, so 2.5% lies
// beyond it on each side and plus or minus t spans 95%.
struct QuantileCase {
    int degreesOfFreedom;
    double t;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// QuantileCase; otherwise a failing case prints as raw bytes.
void PrintTo(const QuantileCase& c, std::ostream* out) {
    *out << c.degreesOfFreedom << " df";
}

class StudentT975Test : public ::testing::TestWithParam<QuantileCase> {};

TEST_P(StudentT975Test, MatchesTheTables) {
    EXPECT_NEAR(studentT975(GetParam().degreesOfFreedom), GetParam().t, 1e-7);
    // and the distribution gives the probability back
    EXPECT_NEAR(studentTDistribution(GetParam().t, GetParam().degreesOfFreedom), 0.975, 1e-8);
}

// Values to 9 significant digits; 999 and 1001 sit on both sides of the switch from
// bisection to the expansion in 1/df.
INSTANTIATE_TEST_SUITE_P(
    Table, StudentT975Test,
    ::testing::Values(QuantileCase{1, 12.7062047}, QuantileCase{2, 4.30265273},
                      QuantileCase{3, 3.18244631}, QuantileCase{4, 2.77644511},
                      QuantileCase{10, 2.22813885}, QuantileCase{30, 2.04227246},
                      QuantileCase{100, 1.98397152}, QuantileCase{999, 1.96234146},
                      QuantileCase{1001, 1.96233671}, QuantileCase{100000, 1.95998771}));

TEST(StudentT975Test, ExactAtOneAndTwoDegreesAndNormalInTheLimit) {
    // With one degree of freedom the distribution is 1/2 + atan(t) / pi, which inverts to tan(pi *
    // (0.975 - 0.5)).
    EXPECT_NEAR(studentT975(1), std::tan(M_PI * 0.475), 1e-9);
    // With two degrees the inverse is u * sqrt(2 / (1 - u^2)) for u = 2 * 0.975 - 1 = 0.95, about
    // 4.3027.
    EXPECT_NEAR(studentT975(2), 0.95 * std::sqrt(2.0 / (1.0 - 0.95 * 0.95)), 1e-9);
    // the normal quantile plus (z^3 + z) / 4 / df
    EXPECT_NEAR(studentT975(std::numeric_limits<int>::max()), 1.959963984540054 + 1.1047e-9, 1e-12);
    EXPECT_TRUE(std::isnan(studentT975(0)));
    EXPECT_TRUE(std::isnan(studentT975(-3)));
    EXPECT_NEAR(studentTDistribution(0.0, 5), 0.5, 1e-15);
    // The lower tail mirrors the upper one: 1 - 0.975 = 0.025.
    EXPECT_NEAR(studentTDistribution(-12.7062047, 1), 0.025, 1e-8);
}

TEST(LogLogFitTest, ExactLineGivesZeroErrorFromThreePointsOn) {
    // The dimension is the slope with its sign turned: y falls by 3 while x grows by 2, which
    // gives +1.5.
    const auto fit = fitLogLog({{0.0, 5.0}, {1.0, 3.5}, {2.0, 2.0}});
    ASSERT_TRUE(fit.has_value());
    EXPECT_EQ(fit->passes, 3);
    EXPECT_NEAR(fit->dimension, 1.5, 1e-12);
    EXPECT_NEAR(fit->intercept, 5.0, 1e-12);
    EXPECT_NEAR(*fit->standardError, 0.0, 1e-12);
    EXPECT_NEAR(*fit->confidence95, 0.0, 1e-12);
    EXPECT_EQ(fit->rSquared, 1.0);
}

TEST(LogLogFitTest, ErrorAndIntervalOfScatteredPoints) {
    // y = 1 - x with residuals +e, -2e, +e about it: slope and intercept stay, the
    // error is sqrt(6e^2 / 1 / 2)
    const double e = 0.01;
    // The residuals sum to zero, and so do their products with x, so they leave the fitted line
    // alone. Their squares sum to 6e^2, over one degree of freedom and an x spread of 2.
    const auto fit = fitLogLog({{-1.0, 2.0 + e}, {0.0, 1.0 - 2 * e}, {1.0, 0.0 + e}});
    ASSERT_TRUE(fit.has_value());
    EXPECT_NEAR(fit->dimension, 1.0, 1e-12);
    EXPECT_NEAR(fit->intercept, 1.0, 1e-12);
    EXPECT_NEAR(*fit->standardError, std::sqrt(3.0) * e, 1e-12);
    // Three points less two fitted parameters leave one degree of freedom, hence the t of 12.7;
    // the tolerance is wider because that t is rounded.
    EXPECT_NEAR(*fit->confidence95, 12.7062047 * std::sqrt(3.0) * e, 1e-8);
}

TEST(LogLogFitTest, PointsThatAreNoNumbersAreLeftOut) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Either coordinate can rule a point out; (0, 2) and (1, 1) remain, with slope -1.
    const auto fit = fitLogLog({{0.0, 2.0}, {nan, 1.0}, {1.0, -inf}, {1.0, 1.0}});
    ASSERT_TRUE(fit.has_value());
    EXPECT_EQ(fit->passes, 2);
    EXPECT_NEAR(fit->dimension, 1.0, 1e-12);
    EXPECT_FALSE(fitLogLog({}).has_value());
    // Points sharing one x have no spread to take a slope from.
    EXPECT_FALSE(fitLogLog({{1.0, 2.0}, {1.0, 3.0}}).has_value());
    EXPECT_FALSE(fitLogLog({{1.0, 2.0}, {nan, 3.0}}).has_value());
    // Both points are finite, but 1e300 squared is beyond the range of a double.
    EXPECT_FALSE(fitLogLog({{1e300, 2.0}, {-1e300, 3.0}}).has_value()) << "sums overflow";
}

TEST(LogLogFitTest, LocalDimensionsAndTheRange) {
    // Each entry belongs to the point at its index and is measured from the point before: (2.5 -
    // 1) / (3 - 2) = 1.5. The first has no predecessor and the third repeats its x, so both stay
    // empty.
    const std::vector<std::optional<double>> local =
        localDimensions({{3.0, 1.0}, {2.0, 2.5}, {2.0, 3.0}, {1.0, 4.0}});
    ASSERT_EQ(local.size(), 4u);
    EXPECT_FALSE(local[0].has_value());
    EXPECT_NEAR(*local[1], 1.5, 1e-12);
    EXPECT_FALSE(local[2].has_value());
    EXPECT_NEAR(*local[3], 1.0, 1e-12);
    EXPECT_TRUE(localDimensions({}).empty());

    // The range takes in 1 and leaves out 2.
    EXPECT_TRUE(dimensionInRange(1.0));
    EXPECT_TRUE(dimensionInRange(1.9999));
    EXPECT_FALSE(dimensionInRange(2.0));
    EXPECT_FALSE(dimensionInRange(0.9999));
    EXPECT_FALSE(dimensionInRange(std::numeric_limits<double>::quiet_NaN()));
}

} // namespace
} // namespace ravnalo

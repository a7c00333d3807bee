// The record for a lab report: the pass table, the results, the points as CSV.

#include "core/lab_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

namespace ravnalo {
namespace {

// Two passes: 3 points at ruler 90, 7 at ruler 30, S = 3, the second still running.
MeasureState twoPasses() {
    MeasureState state{};
    state.ratioS = 3;
    state.passes = {
        PassRecord{90, {{10, 10}, {100, 10}, {190, 10}}},
        PassRecord{30, {{10, 10}, {40, 10}, {70, 10}, {100, 10}, {130, -5}, {160, -5}, {190, -5}}}};
    state.passMode = PassMode::NextPass;
    state.countN = 3;
    state.pointCount = 7;
    for (std::size_t i = 0; i < 7; ++i) {
        state.points[i] = state.passes[1].points[i];
    }
    return state;
}

TEST(LabRecordTest, CsvHoldsTheTableTheResultsAndEveryPoint) {
    const std::string expected =
        "S;3\n"
        "Prolaz;Ravnalo r (px);Točaka;Segmenata N;Duljina N \u00B7 r (px)\n"
        "1;90;3;2;180\n"
        "2;30;7;6;180\n"
        "d (dvije posljednje iteracije);1\n"
        "D (Richardsonov pravac);1\n"
        "Standardna pogreška D;nije procjenjiva\n"
        "R\u00B2;1\n"
        "Prolaza u pravcu;2\n"
        "\n"
        "Prolaz;Ravnalo r (px);Točka;x;y\n"
        "1;90;1;10;10\n"
        "1;90;2;100;10\n"
        "1;90;3;190;10\n"
        "2;30;1;10;10\n"
        "2;30;2;40;10\n"
        "2;30;3;70;10\n"
        "2;30;4;100;10\n"
        "2;30;5;130;-5\n"
        "2;30;6;160;-5\n"
        "2;30;7;190;-5\n";
    EXPECT_EQ(recordCsv(twoPasses(), ","), expected);
}

// The same with 9 points in the second pass: d and D are fractions.
MeasureState twoPassesOfFractionalDimension() {
    MeasureState state = twoPasses();
    state.passes[1].points.resize(9, WalkPoint{0, 0});
    state.pointCount = 9;
    state.points[7] = state.points[8] = WalkPoint{0, 0};
    return state;
}

TEST(LabRecordTest, TableIsTabSeparatedWithTheLocalesSeparator) {
    const std::string table = recordTable(twoPassesOfFractionalDimension(), ".");
    EXPECT_NE(table.find("2\t30\t9\t8\t240\n"), std::string::npos) << table;
    // P = 8 / 2 = 4 with S = 3
    EXPECT_NE(table.find("d (dvije posljednje iteracije)\t1.26185950714291\n"), std::string::npos)
        << table;
    EXPECT_EQ(table.find(';'), std::string::npos);
}

TEST(LabRecordTest, FractionsTakeTheLocalesSeparatorInTheTableAndTheCsv) {
    const MeasureState state = twoPassesOfFractionalDimension();
    for (const std::string separator : {",", "."}) {
        // P = 8 / 2 = 4 with S = 3; the fit's two passes give the same slope
        const std::string d = "1" + separator + "26185950714291\n";
        for (const bool csv : {false, true}) {
            const std::string text =
                csv ? recordCsv(state, separator) : recordTable(state, separator);
            const std::string field = csv ? ";" : "\t";
            EXPECT_NE(text.find("\nd (dvije posljednje iteracije)" + field + d), std::string::npos)
                << text;
            EXPECT_NE(text.find("\nD (Richardsonov pravac)" + field + d), std::string::npos)
                << text;
        }
    }
}

TEST(LabRecordTest, WithoutAFitTheResultsStayEmpty) {
    MeasureState state{};
    state.ratioS = 3;
    state.passes = {PassRecord{100, {{1, 1}}}};
    const std::string csv = recordCsv(state, ",");
    EXPECT_NE(csv.find("D (Richardsonov pravac);\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("Prolaza u pravcu;0\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("1;100;1;0;0\n"), std::string::npos) << csv;
}

struct RatioCase {
    int earlier;
    int last;
    int ratio;
    std::optional<double> walked;
};

void PrintTo(const RatioCase& c, std::ostream* out) {
    *out << c.earlier << " / " << c.last << " with S " << c.ratio;
}

class WalkedRatioTest : public ::testing::TestWithParam<RatioCase> {};

TEST_P(WalkedRatioTest, WarnsWhenRoundingMovedTheRatioMoreThanOnePercent) {
    MeasureState state{};
    state.ratioS = static_cast<std::int16_t>(GetParam().ratio);
    state.passes = {PassRecord{static_cast<std::int16_t>(GetParam().earlier), {}},
                    PassRecord{static_cast<std::int16_t>(GetParam().last), {}}};
    const std::optional<double> walked = walkedRatioOffS(state);
    ASSERT_EQ(walked.has_value(), GetParam().walked.has_value());
    if (walked) {
        EXPECT_NEAR(*walked, *GetParam().walked, 1e-12);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, WalkedRatioTest,
                         ::testing::Values(RatioCase{90, 30, 3, std::nullopt},
                                           RatioCase{10, 3, 3, 10.0 / 3.0},
                                           RatioCase{100, 33, 3, 100.0 / 33.0},
                                           RatioCase{1000, 333, 3, std::nullopt},
                                           RatioCase{5, 2, 2, 2.5}));

} // namespace
} // namespace ravnalo

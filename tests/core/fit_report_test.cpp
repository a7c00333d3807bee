// The results in words: the two-pass d or what it still needs, the fit with its errors and
// its flag, the warnings on the rulers; who has kept which measurement; Otsu's threshold.

#include "core/geometry/grey_threshold.h"
#include "core/record/fit_report.h"
#include "core/record/saved_records.h"
#include "core/walk/divider_walk.h"
#include "core/walk/measurement_record.h"
#include "core/walk/measurements.h"
#include "tests/support/core_test.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace ravnalo {
namespace {

struct TwoPassCase {
    const char* name;
    std::int16_t pointsN;
    std::int16_t pointsN1;
    std::int16_t ratioS;
    std::size_t passes;
    bool ended;
    const char* text;
};

void PrintTo(const TwoPassCase& c, std::ostream* out) {
    *out << c.name;
}

class TwoPassTextTest : public ::testing::TestWithParam<TwoPassCase> {};

// While the walk is under way a missing pass or segment is what it still needs; after End,
// or for a d that exists but is no dimension of a line, an error with its reason.
TEST_P(TwoPassTextTest, SaysTheValueTheNeedOrTheError) {
    const TwoPassCase& c = GetParam();
    EXPECT_EQ(twoPassText(twoPassResult(c.pointsN, c.pointsN1, c.ratioS, c.passes), c.ended, ","),
              c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TwoPassTextTest,
    ::testing::Values(
        TwoPassCase{"walked", 3, 9, 3, 2, false, "d = 1,26185950714291"},
        TwoPassCase{"nothing_yet", 0, 0, 0, 0, false,
                    "d se još ne može izračunati: pokrenite n-tu iteraciju"},
        TwoPassCase{"first_pass_running", 0, 5, 3, 1, false,
                    "d se još ne može izračunati: potrebna je (n+1)-va iteracija"},
        TwoPassCase{"second_pass_starting", 5, 1, 3, 2, false,
                    "d se još ne može izračunati: obje posljednje iteracije trebaju barem jedan "
                    "segment"},
        TwoPassCase{"end_without_a_pass", 0, 0, 0, 0, true,
                    "d = ERROR: nije pokrenuta nijedna iteracija"},
        TwoPassCase{"end_after_one_pass", 0, 5, 3, 1, true,
                    "d = ERROR: nakon n-te iteracije nije bilo (n+1)-ve"},
        TwoPassCase{"end_last_pass_empty", 5, 0, 3, 2, true,
                    "d = ERROR: jedna od iteracija nema nijedan segment"},
        TwoPassCase{"outside_while_walking", 9, 3, 3, 2, false, "d = ERROR: d nije između 1 i 2"},
        TwoPassCase{"ratio_one", 5, 5, 1, 2, false, "d = ERROR: S nije veći od 1"}));

TEST(FitTextTest, ErrorsIntervalAndTheFlag) {
    RichardsonFit two{2, 0.3657, 1, std::nullopt, std::nullopt, 1};
    EXPECT_EQ(fitText(two, ","),
              "D = 0,3657 (izvan 1 \u2264 D < 2: to nije dimenzija linije), pogreška nije "
              "procjenjiva (pravac kroz dvije točke), R\u00B2 = 1,0000, prolaza: 2");
    RichardsonFit five{5, 1.26186, 3, 0.01234, 0.03927, 0.99871};
    EXPECT_EQ(fitText(five, "."),
              "D = 1.2619 \u00B1 0.0123 (standardna pogreška), 95 % interval \u00B1 0.0393 "
              "(Student t, 3 stupnja slobode), R\u00B2 = 0.9987, prolaza: 5");
    EXPECT_EQ(shortFitText(five, ","), "D = 1,2619 \u00B1 0,0393 (95 %), R\u00B2 = 0,9987");
    EXPECT_EQ(shortFitText(two, "."), "D = 0.3657 (izvan 1 \u2264 D < 2: to nije dimenzija "
                                      "linije), pogreška nije procjenjiva, R\u00B2 = 1.0000");
    RichardsonFit negative{3, -1.4281, 3, 1.5435, 19.6, 0.5};
    EXPECT_TRUE(fitText(negative, ",").starts_with("D = -1,4281 (izvan 1 \u2264 D < 2"));
    RichardsonFit many{23, 1.5, 3, 0.1, 0.2, 0.9};
    EXPECT_NE(fitText(many, ",").find("21 stupanj slobode"), std::string::npos);
    many.passes = 7;
    EXPECT_NE(fitText(many, ",").find("5 stupnjeva slobode"), std::string::npos);
}

TEST(FitTextTest, TheRangeIsJudgedAtTheDigitsShown) {
    // A straight edge's box count gives one within rounding: shown 1,0000, so in range.
    struct Case {
        double dimension;
        const char* shown;
        bool flagged;
    };
    for (const Case c :
         {Case{0.9999999999999996, "D = 1,0000", false}, Case{0.99994, "D = 0,9999", true},
          Case{0.99995, "D = 1,0000", false}, Case{1.99994, "D = 1,9999", false},
          Case{1.99996, "D = 2,0000", true}, Case{1.9999999999, "D = 2,0000", true}}) {
        RichardsonFit fit{3, c.dimension, 0, 0.001, 0.01, 1};
        const std::string text = shortFitText(fit, ",");
        EXPECT_TRUE(text.starts_with(c.shown)) << text;
        EXPECT_EQ(text.find("izvan") != std::string::npos, c.flagged) << text;
        EXPECT_EQ(shownInRange(c.dimension), !c.flagged) << c.dimension;
    }
}

PassRecord pass(int ruler, int segments) {
    PassRecord record{static_cast<std::int16_t>(ruler), {}};
    for (int k = 0; k <= segments; ++k) {
        record.points.push_back({static_cast<std::int16_t>(k), 0});
    }
    return record;
}

TEST(FitWarningsTest, NarrowSpanFewRulersAndFewLargeSteps) {
    // 5 rulers over 64 / 4, the largest with 8 segments: nothing to warn of.
    const std::vector<PassRecord> good = {pass(64, 8), pass(32, 18), pass(16, 40), pass(8, 90),
                                          pass(4, 200)};
    EXPECT_TRUE(fitWarnings(good, {}).empty());
    // Leaving the smallest out: four rulers over a factor of 8.
    const std::vector<std::string> narrow = fitWarnings(good, {true, true, true, true, false});
    ASSERT_EQ(narrow.size(), 2u);
    EXPECT_NE(narrow[0].find("od 8 do 64 px"), std::string::npos);
    EXPECT_NE(narrow[1].find("samo 4 različita ravnala"), std::string::npos);
    // The largest ruler walks 4 steps: its count depends on where the walk starts.
    std::vector<PassRecord> short4 = good;
    short4[0] = pass(64, 4);
    const std::vector<std::string> few = fitWarnings(short4, {});
    ASSERT_EQ(few.size(), 1u);
    EXPECT_NE(few[0].find("ima samo 4 segmenta"), std::string::npos);
    // No fit, no warnings.
    EXPECT_TRUE(fitWarnings({pass(10, 3), pass(10, 4)}, {}).empty());
}

TEST(SavedRecordsTest, AChangeSinceTheLastSaveOrCopyIsUnsaved) {
    testing::CoreSession s;
    MeasureState& state = s.state;
    SavedRecords saved;
    EXPECT_FALSE(hasUnsavedWork(saved, state)) << "nothing walked";
    s.view.ruler = "10";
    startNthPass(s.state, s.view);
    EXPECT_FALSE(hasUnsavedWork(saved, state)) << "a pass without a point";
    s.walkAlong(3, 100);
    EXPECT_TRUE(hasUnsavedWork(saved, state));
    markKept(saved, asFinished(state));
    EXPECT_FALSE(hasUnsavedWork(saved, state)) << "copied as it stands";
    s.walkAlong(4, 100);
    EXPECT_TRUE(hasUnsavedWork(saved, state)) << "a point after the copy";

    // A finished measurement that was never kept.
    markAllKept(saved, state);
    EXPECT_FALSE(hasUnsavedWork(saved, state));
    archiveMeasurement(state);
    EXPECT_FALSE(hasUnsavedWork(saved, state)) << "set aside as it was saved";
    state.finished.back().fitIncluded = {false};
    EXPECT_TRUE(hasUnsavedWork(saved, state));
    markAllKept(saved, state);
    EXPECT_FALSE(hasUnsavedWork(saved, state));
}

TEST(OtsuThresholdTest, PartsDarkFromLight) {
    GreyPicture picture = whitePicture(10, 10);
    EXPECT_EQ(otsuThreshold(picture), 128) << "one level";
    EXPECT_EQ(otsuThreshold(GreyPicture{0, 0, {}}), 128) << "no pixel";
    for (int i = 0; i < 30; ++i) {
        picture.grey[static_cast<std::size_t>(i)] = 40;
    }
    // Two levels: the middle between them.
    EXPECT_EQ(otsuThreshold(picture), 148);
    // Grey levels spread around two peaks part between the peaks.
    for (int i = 0; i < 100; ++i) {
        picture.grey[static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(i < 40 ? 30 + i % 7 : 200 + i % 11);
    }
    const int t = otsuThreshold(picture);
    EXPECT_GT(t, 36);
    EXPECT_LE(t, 200);
}

} // namespace
} // namespace ravnalo

// The status line: the pass, its ruler and points, End's counts and reason, the picture.

#include "core/dimension_estimate.h"
#include "core/divider_walk.h"
#include "core/walk_status.h"
#include "tests/support/core_test.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace ravnalo {
namespace {

using testing::CoreSession;

struct StatusCase {
    const char* name;
    std::function<void(CoreSession&)> walk;
    const char* text;
};

void PrintTo(const StatusCase& c, std::ostream* out) {
    *out << c.name;
}

class WalkStatusTest : public ::testing::TestWithParam<StatusCase> {};

TEST_P(WalkStatusTest, SaysWhereTheWalkStands) {
    CoreSession session;
    GetParam().walk(session);
    EXPECT_EQ(walkStatus(session.state, ","), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WalkStatusTest,
    ::testing::Values(
        StatusCase{"start_up", [](CoreSession&) {}, "Učitajte sliku i pokrenite n-tu iteraciju."},
        StatusCase{"nth_pass_awaiting",
                   [](CoreSession& t) {
                       t.view.ruler = "100";
                       startNthPass(t.state, t.view);
                   },
                   "n-ta iteracija \u00B7 duljina linije 100 px \u00B7 kliknite prvu točku"},
        StatusCase{"nth_pass_walking",
                   [](CoreSession& t) {
                       t.startWalkAt("100", "3", 100, 100);
                       t.clickAt(150, 100);
                   },
                   "n-ta iteracija \u00B7 duljina linije 100 px \u00B7 točaka: 2"},
        StatusCase{"third_pass",
                   [](CoreSession& t) {
                       t.startWalkAt("100", "3", 100, 100);
                       startNextPass(t.state, t.view);
                       startNextPass(t.state, t.view);
                   },
                   "(n+1)-va iteracija, 3. prolaz \u00B7 duljina linije 11 px \u00B7 kliknite "
                   "prvu točku"},
        StatusCase{"end_with_a_result",
                   [](CoreSession& t) {
                       t.state.passes = {PassRecord{60, {}}, PassRecord{20, {}}};
                       t.state.countN = 10;
                       t.state.pointCount = 37;
                       t.state.ratioS = 3;
                       finishMeasurement(t.state, t.view);
                   },
                   "Kraj: N = 9, N1 = 36, S = 3 \u00B7 d = 1,26185950714291"},
        StatusCase{"end_after_an_nth_pass_alone",
                   [](CoreSession& t) {
                       t.startWalkAt("100", "3", 100, 100);
                       t.clickAt(150, 100);
                       finishMeasurement(t.state, t.view);
                   },
                   "Kraj: N = 0, N1 = 1, S = 3 \u00B7 d = ERROR: nakon n-te iteracije nije "
                   "bilo (n+1)-ve"},
        StatusCase{"end_without_a_point",
                   [](CoreSession& t) {
                       t.startWalkAt("100", "3", 100, 100);
                       t.clickAt(150, 100);
                       startNextPass(t.state, t.view);
                       finishMeasurement(t.state, t.view);
                   },
                   "Kraj: N = 1, N1 = 0, S = 3 \u00B7 d = ERROR: jedna od iteracija nema "
                   "nijedan segment"},
        StatusCase{"end_with_s_of_one",
                   [](CoreSession& t) {
                       t.startWalkAt("100", "1", 100, 100);
                       t.clickAt(150, 100);
                       startNextPass(t.state, t.view);
                       t.clickAt(100, 100);
                       t.clickAt(150, 100);
                       finishMeasurement(t.state, t.view);
                   },
                   "Kraj: N = 1, N1 = 1, S = 1 \u00B7 d = ERROR: S nije veći od 1"},
        StatusCase{"end_outside_the_range",
                   [](CoreSession& t) {
                       t.startWalkAt("100", "3", 100, 100);
                       t.clickAt(150, 100);
                       t.clickAt(250, 100);
                       startNextPass(t.state, t.view);
                       t.clickAt(100, 100);
                       t.clickAt(150, 100);
                       finishMeasurement(t.state, t.view);
                   },
                   "Kraj: N = 2, N1 = 1, S = 3 \u00B7 d = ERROR: d nije između 1 i 2"}));

struct PictureCase {
    ShownPicture picture;
    const char* separator;
    const char* text;
};

void PrintTo(const PictureCase& c, std::ostream* out) {
    *out << c.picture.width << " x " << c.picture.height;
}

class PictureStatusTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureStatusTest, SaysHowThePictureIsShown) {
    EXPECT_EQ(pictureStatus(GetParam().picture, GetParam().separator), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PictureStatusTest,
    ::testing::Values(
        PictureCase{{}, ",", ""}, PictureCase{{300, 200, 1.0, false}, ",", "slika 300 \u00D7 200"},
        PictureCase{
            {3000, 2000, 1.0, true}, ",", "prikazan gornji lijevi dio slike 3000 \u00D7 2000"},
        PictureCase{
            {3000, 2000, 4.702194357, false}, ",", "slika 3000 \u00D7 2000, smanjena 4,70 puta"},
        PictureCase{
            {3000, 2000, 4.702194357, false}, ".", "slika 3000 \u00D7 2000, smanjena 4.70 puta"}));

TEST(StatusTextTest, PutsThePictureOnASecondLine) {
    CoreSession session;
    EXPECT_EQ(statusText(session.state, {}, ","), "Učitajte sliku i pokrenite n-tu iteraciju.");
    EXPECT_EQ(statusText(session.state, {300, 200, 1.0, false}, ","),
              "Zadajte duljinu linije i S, pa pokrenite n-tu iteraciju.\nslika 300 \u00D7 200");
    session.startWalkAt("100", "3", 10, 10);
    EXPECT_EQ(statusText(session.state, {300, 200, 1.0, false}, ","),
              "n-ta iteracija \u00B7 duljina linije 100 px \u00B7 točaka: 1\nslika 300 \u00D7 200");
}

} // namespace
} // namespace ravnalo

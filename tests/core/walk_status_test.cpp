// The status line: the pass, its ruler and points, End's counts and reason, the picture.

#include "core/views/map_scale.h"
#include "core/walk/dimension_estimate.h"
#include "core/walk/divider_walk.h"
#include "core/walk/measurements.h"
#include "core/walk/scale_clicks.h"
#include "core/walk/walk_status.h"
#include "tests/support/core_test.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace ravnalo {
namespace {

using testing::CoreSession;

// One row of the table: the steps that bring a fresh session to some stage of the walk, and the
// exact status line expected there.
struct StatusCase {
    const char* name;
    // Takes the session by reference, so the state it leaves is what walkStatus then reads.
    std::function<void(CoreSession&)> walk;
    const char* text;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of StatusCase; without it a failing row would be printed as raw bytes.
void PrintTo(const StatusCase& c, std::ostream* out) {
    *out << c.name;
}

class WalkStatusTest : public ::testing::TestWithParam<StatusCase> {};

// Each row gets its own session, so no row depends on the order of the table.
TEST_P(WalkStatusTest, SaysWhereTheWalkStands) {
    CoreSession session;
    GetParam().walk(session);
    EXPECT_EQ(walkStatus(session.state, ","), GetParam().text);
}

// The End rows also pin which reason wins when several apply. With no pass begun, N, N1 and S are
// all 0, yet the text must say that no iteration was started, not that one has no segments or that
// S is too small.
INSTANTIATE_TEST_SUITE_P(
    Table, WalkStatusTest,
    ::testing::Values(
        StatusCase{"start_up", [](CoreSession&) {}, "Učitajte sliku i pokrenite n-tu iteraciju."},
        StatusCase{"nth_pass_awaiting",
                   [](CoreSession& t) {
                       // The pass is started directly, without a click, so the line still asks for
                       // the first point instead of giving a count.
                       t.view.ruler = "100";
                       startNthPass(t.state, t.view);
                   },
                   "n-ta iteracija \u00B7 duljina linije 100 px \u00B7 kliknite prvu točku"},
        StatusCase{"nth_pass_walking",
                   [](CoreSession& t) {
                       // startWalkAt leaves the pass with its first point set, so one further
                       // click makes two points. That click is only 50 px away with a 100 px
                       // ruler: it gives the direction, not the length of the step.
                       t.startWalkAt("100", "3", 100, 100);
                       t.clickAt(150, 100);
                   },
                   "n-ta iteracija \u00B7 duljina linije 100 px \u00B7 točaka: 2"},
        StatusCase{"third_pass",
                   [](CoreSession& t) {
                       // Each next pass divides the ruler by S: 100 becomes about 33, then 11,
                       // shown in whole pixels.
                       t.startWalkAt("100", "3", 100, 100);
                       startNextPass(t.state, t.view);
                       startNextPass(t.state, t.view);
                   },
                   "(n+1)-va iteracija, 3. prolaz \u00B7 duljina linije 11 px \u00B7 kliknite "
                   "prvu točku"},
        StatusCase{"end_with_a_result",
                   [](CoreSession& t) {
                       // The dimension is log(N1 / N) / log(S): here log(36 / 9) / log(3) = log 4
                       // / log 3 = 1.26185950714291, printed with the decimal comma the test
                       // passes in.
                       t.startWalkAt("60", "3", 20, 100);
                       t.walkAlong(10, 100);
                       startNextPass(t.state, t.view);
                       t.walkAlong(37, 300);
                       finishMeasurement(t.state, t.view);
                   },
                   "Kraj: N = 9, N1 = 36, S = 3 \u00B7 d = 1,26185950714291"},
        StatusCase{"end_after_an_nth_pass_alone",
                   [](CoreSession& t) {
                       // The counts are segments, one fewer than the points. The segments of the
                       // pass in progress stand in N1, so after a lone first pass N is 0 and N1 is
                       // 1.
                       t.startWalkAt("100", "3", 100, 100);
                       t.clickAt(150, 100);
                       finishMeasurement(t.state, t.view);
                   },
                   "Kraj: N = 0, N1 = 1, S = 3 \u00B7 d = ERROR: nakon n-te iteracije nije "
                   "bilo (n+1)-ve"},
        StatusCase{"end_without_a_point",
                   [](CoreSession& t) {
                       // Starting the next pass moves the single segment into N. Ending before a
                       // click leaves N1 at 0, and the logarithm of 0 / 1 has no value.
                       t.startWalkAt("100", "3", 100, 100);
                       t.clickAt(150, 100);
                       startNextPass(t.state, t.view);
                       finishMeasurement(t.state, t.view);
                   },
                   "Kraj: N = 1, N1 = 0, S = 3 \u00B7 d = ERROR: jedna od iteracija nema "
                   "nijedan segment"},
        StatusCase{"end_with_s_of_one",
                   [](CoreSession& t) {
                       // With S = 1 the divisor log(S) is 0, so the line must give a reason in
                       // place of d.
                       t.startWalkAt("100", "1", 100, 100);
                       t.clickAt(150, 100);
                       startNextPass(t.state, t.view);
                       // A new pass begins without points, so it takes two clicks to make its one
                       // segment.
                       t.clickAt(100, 100);
                       t.clickAt(150, 100);
                       finishMeasurement(t.state, t.view);
                   },
                   "Kraj: N = 1, N1 = 1, S = 1 \u00B7 d = ERROR: S nije veći od 1"},
        StatusCase{"end_outside_the_range",
                   [](CoreSession& t) {
                       // Two segments followed by one give log(1 / 2) / log(3), about -0.63, which
                       // can be computed but lies outside 1 to 2.
                       t.startWalkAt("100", "3", 100, 100);
                       t.clickAt(150, 100);
                       t.clickAt(250, 100);
                       startNextPass(t.state, t.view);
                       t.clickAt(100, 100);
                       t.clickAt(150, 100);
                       finishMeasurement(t.state, t.view);
                   },
                   "Kraj: N = 2, N1 = 1, S = 3 \u00B7 d = ERROR: d nije između 1 i 2"},
        StatusCase{"end_before_any_pass",
                   [](CoreSession& t) { finishMeasurement(t.state, t.view); },
                   "Kraj: N = 0, N1 = 0, S = 0 \u00B7 d = ERROR: nije pokrenuta nijedna iteracija"},
        StatusCase{"a_last_step_outside_the_area",
                   [](CoreSession& t) {
                       // The click is (61, -100) from the start, about 117.1 px away. Stretched to
                       // the 128 px ruler, the step rises about 109.3 px, from y = 100 to about
                       // -9. The point still counts and is named as outside.
                       t.startWalkAt("128", "3", 400, 100);
                       t.clickAt(461, 0); // the step lands at y = -9
                   },
                   "n-ta iteracija \u00B7 duljina linije 128 px \u00B7 točaka: 2 \u00B7 točka 2 "
                   "je izvan slike"},
        StatusCase{"several_points_outside",
                   [](CoreSession& t) {
                       // Clicks at the top and bottom edges turn the walk up and down between y =
                       // 100 and y = -200. Of the 8 points, 2, 4, 6 and 8 are outside: the first
                       // three are named and the rest only counted.
                       t.startWalkAt("300", "3", 300, 100);
                       t.clickAt(300, 0);
                       t.clickAt(300, 478);
                       t.clickAt(300, 0);
                       t.clickAt(300, 478);
                       t.clickAt(300, 0);
                       t.clickAt(300, 478);
                       t.clickAt(300, 0); // every other step lands at y = -200
                   },
                   "n-ta iteracija \u00B7 duljina linije 300 px \u00B7 točaka: 8 \u00B7 točke 2, "
                   "4, 6 i još 1 su izvan slike"},
        StatusCase{"two_points_outside",
                   [](CoreSession& t) {
                       // With just two points outside, both are named, joined by "i", and no
                       // remainder is added.
                       t.startWalkAt("300", "3", 300, 100);
                       t.clickAt(300, 0);
                       t.clickAt(300, 478);
                       t.clickAt(300, 0);
                   },
                   "n-ta iteracija \u00B7 duljina linije 300 px \u00B7 točaka: 4 \u00B7 točke 2 "
                   "i 4 su izvan slike"}));

// What the pass made of the entries, while it awaits its first point.
struct NoteCase {
    // Both entries are kept as typed, spaces and separators included, because the note quotes what
    // was entered.
    const char* ruler;
    const char* ratio;
    const char* note;
};

void PrintTo(const NoteCase& c, std::ostream* out) {
    *out << c.ruler << " " << c.ratio;
}

class EntryNoteTest : public ::testing::TestWithParam<NoteCase> {};

TEST_P(EntryNoteTest, SaysWhatRoundingChanged) {
    CoreSession session;
    // The comma is the view's separator, yet the row with " 2.5 " shows that a point and
    // surrounding spaces are accepted too.
    session.view.separator = ",";
    session.view.ruler = GetParam().ruler;
    session.view.ratio = GetParam().ratio;
    // The picture is loaded before the pass begins, so an entry that needs no note still has a
    // second line, the picture's own.
    pictureLoaded(session.state, session.view, {"a.png", 300, 200}, PictureView{});
    startNthPass(session.state, session.view);
    const std::string text = statusText(session.state, ",");
    // If there were no line break, find would return npos, and npos + 1 wraps to 0: the whole text
    // would be compared and the row would fail rather than throw.
    const std::string second = text.substr(text.find('\n') + 1);
    EXPECT_EQ(second, GetParam().note);
    // the picture's line again once the walk has its first point
    session.clickAt(100, 100);
    EXPECT_TRUE(
        statusText(session.state, ",").ends_with("\nprikaz 1 : 1, cijela slika 300 \u00D7 200"));
}

// The entries are cut to whole numbers: 2,5 becomes 2, not 3. The last row needs two notes at
// once, which share the line with a semicolon between them.
INSTANTIATE_TEST_SUITE_P(
    Table, EntryNoteTest,
    ::testing::Values(
        NoteCase{"100", "3", "prikaz 1 : 1, cijela slika 300 \u00D7 200"},
        NoteCase{"100", "2,5", "S = 2 (upisano 2,5: S je cijeli broj)"},
        NoteCase{" 2.5 ", "3", "duljina linije 2 px (upisano 2.5: duljina je cijeli broj piksela)"},
        NoteCase{"-100", "3",
                 "negativna duljina linije: marker stoji nasuprot pokazivaču, hod ide unatrag"},
        NoteCase{"100,4", "-3",
                 "duljina linije 100 px (upisano 100,4: duljina je cijeli broj piksela); negativan "
                 "S: svaka sljedeća iteracija mijenja smjer hoda"}));

struct ViewCase {
    MeasuredPicture picture;
    // The left and top of the visible part in picture pixels, then the scale as picture pixels per
    // view pixel: 2 is a reduction, 0.25 an enlargement of 4.
    PictureView view;
    const char* text;
};

void PrintTo(const ViewCase& c, std::ostream* out) {
    *out << c.picture.width << " x " << c.picture.height << " at " << c.view.scale;
}

class ViewStatusTest : public ::testing::TestWithParam<ViewCase> {};

TEST_P(ViewStatusTest, NamesThePartAndTheScaleOfTheView) {
    // No map scale is given here, so the expected texts end with the picture's size.
    EXPECT_EQ(viewStatus(GetParam().picture, GetParam().view, std::nullopt, ","), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ViewStatusTest,
    ::testing::Values(
        ViewCase{{}, {}, ""},
        ViewCase{{"a", 9000, 7000},
                 {4200, 3100, 1},
                 "prikaz 1 : 1, x 4200\u20134838, y 3100\u20133578 od 9000 \u00D7 7000"},
        ViewCase{{"a", 300, 200}, {0, 0, 1}, "prikaz 1 : 1, cijela slika 300 \u00D7 200"},
        ViewCase{{"a", 9000, 7000},
                 {0, 0, 14.644351464435147},
                 "smanjeno 14,64 \u00D7, cijela slika 9000 \u00D7 7000"},
        ViewCase{{"a", 9000, 7000},
                 {8000, 0, 2},
                 "smanjeno 2 \u00D7, x 8000\u20139000, y 0\u2013956 od 9000 \u00D7 7000"},
        ViewCase{{"a", 300, 200},
                 {100, 50, 0.25},
                 "povećano 4 \u00D7, x 100\u2013260, y 50\u2013170 od 300 \u00D7 200"}));

TEST(ViewStatusTest, AddsThePicturesScale) {
    EXPECT_EQ(viewStatus({"a", 300, 200}, {0, 0, 1}, MapScale{2.5, false}, ","),
              "prikaz 1 : 1, cijela slika 300 \u00D7 200 \u00B7 mjerilo 1 px slike = 2,500 m");
}

TEST(StatusTextTest, AToolWaitingForAClickComesFirst) {
    CoreSession session;
    session.startWalkAt("100", "3", 10, 10);
    // Arming the tool does not end the walk: its status is read afterwards and must follow the
    // prompt unchanged.
    armScale(session.state);
    const std::string walk = walkStatus(session.state, ",");
    EXPECT_EQ(statusText(session.state, ","),
              "Mjerilo: kliknite prvi kraj duljine koju znate (na primjer mjerne skale karte).\n" +
                  walk);
    // While the tool waits, the click goes to it, and the prompt moves on to the second end.
    session.clickAt(100, 100);
    EXPECT_TRUE(
        statusText(session.state, ",").starts_with("Mjerilo: kliknite drugi kraj te duljine.\n"));
    session.clickAt(200, 100);
    EXPECT_EQ(toolStatus(session.state), "") << "both ends in: the length is asked for";
    // Arming another tool replaces the empty status with that tool's own first prompt.
    armTrace(session.state, false);
    EXPECT_EQ(toolStatus(session.state), "Trag linije: kliknite početak nacrtane linije.");
}

TEST(StatusTextTest, PutsThePictureOnASecondLine) {
    CoreSession session;
    EXPECT_EQ(statusText(session.state, ","), "Učitajte sliku i pokrenite n-tu iteraciju.");
    // At scale 2 a view of 638 by 478 px shows exactly 1276 by 956, hence the whole picture.
    // Loading it also changes the first line, which now asks for the ruler and S.
    pictureLoaded(session.state, session.view, {"a.png", 1276, 956}, {0, 0, 2});
    EXPECT_EQ(statusText(session.state, ","),
              "Zadajte duljinu linije i S, pa pokrenite n-tu iteraciju.\nsmanjeno 2 \u00D7, "
              "cijela slika 1276 \u00D7 956");
    // begun on a reduced view: the ruler on the picture beside it
    session.startWalkAt("100", "3", 10, 10);
    // The ruler is measured on the view, so 100 px at scale 2 span 200 px of the picture; the
    // bracket appears because the two differ.
    EXPECT_EQ(statusText(session.state, ","),
              "n-ta iteracija \u00B7 duljina linije 100 px (200 px slike) \u00B7 točaka: 1\n"
              "smanjeno 2 \u00D7, cijela slika 1276 \u00D7 956");
}

} // namespace
} // namespace ravnalo

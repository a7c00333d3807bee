// The record for a lab report: the header of each measurement, the pass table in area
// pixels, picture pixels and the scale's unit, the results with the fit's choices, the
// reference walk, and every point as CSV.

#include "core/record/lab_record.h"
#include "core/walk/dimension_estimate.h"
#include "core/walk/divider_walk.h"
#include "core/walk/measurement_record.h"
#include "core/walk/measurements.h"
#include "core/walk/scale_clicks.h"
#include "tests/support/core_test.h"

#include "core/geometry/known_shapes.h"
#include "core/record/fit_report.h"
#include "core/record/spreadsheet_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace ravnalo {
namespace {

using testing::CoreSession;

// Two passes walked on a picture (when named): 3 points at ruler 90, 7 at ruler 30, S = 3,
// the second still running, its last three above the area.
void walkTwoPasses(CoreSession& s, const MeasuredPicture& picture = {}) {
    if (!picture.fileName.empty()) {
        pictureLoaded(s.state, s.view, picture, PictureView{});
    }
    s.startWalkAt("90", "3", 10, 10);
    s.walkAlong(3, 10);
    startNextPass(s.state, s.view);
    s.walkAlong(4, 10, 10);
    for (const double y : {-20, -50, -80}) {
        s.clickAt(100, y);
    }
    ASSERT_EQ(s.state.passes.back().points.size(), 7u);
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // A newline at the very end adds no extra line, but a blank line in the middle is kept as an
    // empty string.
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> cellsOf(const std::string& line, char field) {
    std::vector<std::string> cells;
    std::string cell;
    for (const char c : line) {
        // Splits at every separator and knows nothing of quotes, so a quoted name holding the
        // separator would fall apart here. Tests of such names search the whole text instead.
        if (c == field) {
            cells.push_back(cell);
            cell.clear();
        } else {
            cell += c;
        }
    }
    // The last cell is pushed even when empty, so a row ending in two separators keeps its
    // trailing columns. "1;90;90;3;2;180;180;da;;" gives 10 cells, as many as its header, and even
    // an empty line gives one.
    cells.push_back(cell);
    return cells;
}

// The cells of the first line that begins with `first`, or none.
std::vector<std::string> rowNamed(const std::string& text, const std::string& first,
                                  char field = ';') {
    // The first match wins, and that matters: "1" and "Prolaz" begin rows both in the pass table
    // and in the point table further down. Since the pass table is written first, these names
    // fetch its rows. With several measurements the earliest one would answer.
    for (const std::string& line : linesOf(text)) {
        const std::vector<std::string> cells = cellsOf(line, field);
        if (!cells.empty() && cells[0] == first) {
            return cells;
        }
    }
    return {};
}

TEST(LabRecordTest, CsvHoldsTheHeaderTheTableTheResultsAndEveryPoint) {
    CoreSession s;
    walkTwoPasses(s, {"obala.png", 640, 480});
    const MeasureState& state = s.state;
    const std::string expected =
        "Mjerenje;1\n"
        "Slika;\"obala.png\"\n"
        "Veličina slike (px);640;480\n"
        "Prikaz: lijevo, gore (px slike);0;0\n"
        "Prikaz: px slike po px polja;1\n"
        "Mjerilo;nije zadano\n"
        "S;3\n"
        "Prolaz;Ravnalo r (px);r na slici (px);Točaka;Segmenata N;Duljina N \u00B7 r (px);"
        "N \u00B7 r na slici (px);U pravcu;Lokalni D;Izvan slike\n"
        "1;90;90;3;2;180;180;da;;\n"
        "2;30;30;7;6;180;180;da;1,0000;5, 6 i 7\n"
        "d (dvije posljednje iteracije);1;\n"
        "Pravac kroz;N\n"
        "D (Richardsonov pravac);1\n"
        "Standardna pogreška D;nije procjenjiva\n"
        "95 % interval D (\u00B1);nije procjenjiva\n"
        "R\u00B2;1\n"
        "Točaka u pravcu;2\n"
        "D u rasponu 1 \u2264 D < 2;da\n"
        "Upozorenje;ravnala u pravcu (od 30 do 90 px) pokrivaju manje od faktora 10: pravac "
        "možda ne pokazuje ravni dio grafa\n"
        "Upozorenje;u pravcu su samo 2 različita ravnala, a za pouzdan nagib potrebno ih je barem "
        "5\n"
        "Upozorenje;najveće ravnalo (90 px) ima samo 2 segmenta, manje od 5: taj broj jako ovisi "
        "o tome gdje hod počinje\n"
        "\n"
        "Prolaz;Ravnalo r (px);r na slici (px);Točka;x na slici;y na slici;Izvan slike\n"
        "1;90;90;1;10;10;\n"
        "1;90;90;2;100;10;\n"
        "1;90;90;3;190;10;\n"
        "2;30;30;1;10;10;\n"
        "2;30;30;2;40;10;\n"
        "2;30;30;3;70;10;\n"
        "2;30;30;4;100;10;\n"
        "2;30;30;5;100;-20;da\n"
        "2;30;30;6;100;-50;da\n"
        "2;30;30;7;100;-80;da\n";
    EXPECT_EQ(recordCsv(state, ","), expected);
}

TEST(LabRecordTest, NothingIsWrittenThatWasNotTaken) {
    // No pass yet (an example just opened): S is the entry's until a pass takes it.
    MeasureState none{};
    none.picture = {"primjer-koch", 638, 478};
    EXPECT_EQ(rowNamed(recordCsv(none, ","), "S"),
              (std::vector<std::string>{"S", "", "zadaje se s prvim prolazom"}));
    // Two passes of as many segments at two rulers: a flat line, D 0 and not "-0".
    MeasureState flat{};
    flat.ratioS = 2;
    flat.passes = {PassRecord{20, {{0, 0}, {20, 0}, {40, 0}}},
                   PassRecord{10, {{0, 0}, {10, 0}, {20, 0}}}};
    const std::string csv = recordCsv(flat, ",");
    EXPECT_EQ(rowNamed(csv, "D (Richardsonov pravac)"),
              (std::vector<std::string>{"D (Richardsonov pravac)", "0"}));
    EXPECT_EQ(rowNamed(csv, "D u rasponu 1 \u2264 D < 2")[1], "ne");
}

// Every measurement since the start, the finished ones first, each with its own picture.
TEST(LabRecordTest, CsvHoldsEveryMeasurementAndTheTableTheCurrentOne) {
    CoreSession s;
    pictureLoaded(s.state, s.view, {"stara.png", 100, 80}, PictureView{});
    s.startWalkAt("50", "2", 1, 1);
    s.walkAlong(2, 1);
    // Another picture sets the walk aside.
    walkTwoPasses(s, {"nova.png", 640, 480});
    const MeasureState& state = s.state;
    ASSERT_EQ(state.finished.size(), 1u);

    const std::string csv = recordCsv(state, ",");
    std::vector<std::string> order;
    for (const std::string& line : linesOf(csv)) {
        if (line.starts_with("Mjerenje;") || line.starts_with("Slika;")) {
            order.push_back(line);
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"Mjerenje;1", "Slika;\"stara.png\"", "Mjerenje;2",
                                               "Slika;\"nova.png\""}));
    EXPECT_NE(csv.find("\n1;50;50;1;1;1;\n"), std::string::npos) << csv;
    // Ended without a second pass: an error with its reason.
    EXPECT_NE(csv.find("d (dvije posljednje iteracije);ERROR;nakon n-te iteracije nije bilo "
                       "(n+1)-ve\n"),
              std::string::npos)
        << csv;

    const std::string table = recordTable(state, ".");
    EXPECT_EQ(rowNamed(table, "Mjerenje", '\t'), (std::vector<std::string>{"Mjerenje", "2"}));
    EXPECT_EQ(table.find("stara.png"), std::string::npos);
    EXPECT_EQ(table.find(';'), std::string::npos);
    EXPECT_NE(table.find("\n2\t30\t30\t7\t6\t180\t180\tda\t1.0000\t5, 6 i 7\n"), std::string::npos)
        << table;
}

// A file name that a spreadsheet would read as a formula, or split, stays one text cell.
TEST(LabRecordTest, FileNamesReachTheSpreadsheetAsText) {
    const struct {
        const char* name;
        const char* field;
    } cases[] = {
        {"obala.png", "\"obala.png\""},
        {"=HYPERLINK(\"x\").png", "\"'=HYPERLINK(\"\"x\"\").png\""},
        {"+1.png", "\"'+1.png\""},
        {"-1.png", "\"'-1.png\""},
        {"@SUM.png", "\"'@SUM.png\""},
        {"\tkarta.png", "\"'\tkarta.png\""},
        {"a;b\nc.png", "\"a;b\nc.png\""},
        {"mid=dle.png", "\"mid=dle.png\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(textField(c.name), c.field) << c.name;
        CoreSession s;
        walkTwoPasses(s, {c.name, 640, 480});
        for (const bool csv : {true, false}) {
            const std::string text = csv ? recordCsv(s.state, ",") : recordTable(s.state, ",");
            EXPECT_NE(text.find(std::string(csv ? "\nSlika;" : "\nSlika\t") + c.field + "\n"),
                      std::string::npos)
                << text;
        }
    }
}

// Views x scales x rulers: the ruler in the area's pixels, the picture's and the unit's.
struct ViewCase {
    // Gives the picture position of the area's corner and then the picture pixels per area pixel,
    // so a scale of 0.25 means an enlarged picture.
    PictureView view;
    std::optional<MapScale> scale;
    int ruler;
    const char* onPicture; // r and N * r (N = 2) on the picture
    const char* walkedOnPicture;
    const char* header; // the unit's column, "" without a scale
    const char* inUnit;
    const char* walkedInUnit;
};

void PrintTo(const ViewCase& c, std::ostream* out) {
    *out << "scale " << c.view.scale << ", ruler " << c.ruler
         << (c.scale ? (c.scale->kilometres ? ", km" : ", m") : "");
}

class RecordViewTest : public ::testing::TestWithParam<ViewCase> {};

TEST_P(RecordViewTest, RulersAndLengthsInPicturePixelsAndTheUnit) {
    const ViewCase& c = GetParam();
    CoreSession s;
    pictureLoaded(s.state, s.view, {"karta.tif", 20000, 15000}, c.view);
    setMapScale(s.state, c.scale);
    s.startWalkAt(std::to_string(c.ruler).c_str(), "3", 10, 10);
    s.walkAlong(3, 10);
    const std::string csv = recordCsv(s.state, ",");
    const std::vector<std::string> header = rowNamed(csv, "Prolaz");
    const std::vector<std::string> row = rowNamed(csv, "1");
    ASSERT_EQ(header.size(), row.size()) << csv;
    const auto cell = [&](const std::string& name) {
        for (std::size_t i = 0; i < header.size(); ++i) {
            if (header[i] == name) {
                return row[i];
            }
        }
        return std::string("(none)");
    };
    EXPECT_EQ(cell("Ravnalo r (px)"), std::to_string(c.ruler));
    EXPECT_EQ(cell("r na slici (px)"), c.onPicture);
    EXPECT_EQ(cell("N \u00B7 r na slici (px)"), c.walkedOnPicture);
    if (*c.header != '\0') {
        EXPECT_EQ(cell(std::string("r (") + c.header + ")"), c.inUnit);
        EXPECT_EQ(cell(std::string("N \u00B7 r (") + c.header + ")"), c.walkedInUnit);
        EXPECT_EQ(rowNamed(csv, "Jedinica").size(), 2u) << "the unit's note";
    } else {
        EXPECT_EQ(header.size(), 10u) << "no unit columns without a scale";
        EXPECT_TRUE(rowNamed(csv, "Jedinica").empty());
    }
}

// Lengths are scaled twice, first to picture pixels and then to the unit. Ruler 30 at 14.64 is
// 439.2 picture px; at 10 m a pixel that is 4392 m, written as 4,392 km, and 8,784 km for two
// steps. The map scale is in metres per picture pixel in either case; its flag only turns the
// output into kilometres.
INSTANTIATE_TEST_SUITE_P(
    Table, RecordViewTest,
    ::testing::Values(
        ViewCase{{0, 0, 1}, std::nullopt, 90, "90", "180", "", "", ""},
        ViewCase{{4200, 3100, 1}, MapScale{2.5, false}, 90, "90", "180", "m", "225", "450"},
        ViewCase{{0, 0, 2}, MapScale{2.5, true}, 90, "180", "360", "km", "0,45", "0,9"},
        ViewCase{{0, 0, 14.64}, MapScale{10, true}, 30, "439,2", "878,4", "km", "4,392", "8,784"},
        ViewCase{{100, 100, 0.25}, MapScale{0.5, false}, 10, "2,5", "5", "m", "1,25", "2,5"},
        ViewCase{{100, 100, 0.25}, std::nullopt, 10, "2,5", "5", "", "", ""}));

// Each point in the picture's pixels, whatever view showed it: off the area is not off the
// picture.
TEST(LabRecordTest, PointsInPicturePixelsAndThoseOffThePicture) {
    CoreSession s;
    // The picture's last 100 rows at scale 2: the area's rows 0 to 99 show them.
    pictureLoaded(s.state, s.view, {"karta.png", 9000, 7000}, {4200, 6800, 2});
    // (100, 100) lies below the picture's last row, (100, -80) off the area, on the picture.
    s.startWalkAt("90", "2", 10, 10);
    for (const WalkPoint p : {WalkPoint{100, 10}, {100, 100}, {100, 10}, {100, -80}}) {
        s.clickAt(p.x, p.y);
    }
    // (10, 99) in the last row.
    startNextPass(s.state, s.view);
    for (const double y : {9, 54, 99}) {
        s.clickAt(10, y);
    }
    const MeasureState& state = s.state;
    ASSERT_EQ(state.passes[0].points.size(), 5u);
    const std::string csv = recordCsv(state, ".");
    EXPECT_NE(csv.find("\n1;90;180;1;4220;6820;\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\n1;90;180;2;4400;6820;\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\n1;90;180;3;4400;7000;da\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\n1;90;180;5;4400;6640;\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\n2;45;90;3;4220;6998;\n"), std::string::npos) << csv;
    const std::vector<std::string> row = rowNamed(csv, "1");
    ASSERT_FALSE(row.empty());
    EXPECT_EQ(row.back(), "3");
    // The clipboard's the same, and the table's list of a pass's points.
    EXPECT_NE(recordTable(state, ".").find("\n1\t90\t180\t3\t4400\t7000\tda\n"), std::string::npos);
    EXPECT_EQ(pointLines(partsOf(state), 0, 3, ","),
              "1: (4220, 6820)\n2: (4400, 6820)\n3: (4400, 7000), izvan slike\ni još 2");
}

TEST(LabRecordTest, FitChoicesExclusionsAndTheirReasons) {
    CoreSession s;
    // D 1.5 through rulers 80 .. 5 but for pass 3 (49 segments), which the user leaves out,
    // and pass 6 with one point.
    s.view.ruler = "80";
    s.view.ratio = "2";
    startNthPass(s.state, s.view);
    for (int k = 0; k < 5; ++k) {
        if (k > 0) {
            startNextPass(s.state, s.view);
        }
        const int segments =
            k == 2 ? 49 : static_cast<int>(std::lround(std::pow(2.0, 1.5 * k) * 2));
        s.walkAlong(segments + 1, 20 + 40 * k);
    }
    startNextPass(s.state, s.view);
    s.clickAt(20, 300);
    includeInFit(s.state, 2, false);
    const MeasureState& state = s.state;
    ASSERT_EQ(state.passes.size(), 6u);
    const std::string csv = recordCsv(state, ",");
    std::vector<std::string> inFit;
    for (int k = 1; k <= 6; ++k) {
        const std::vector<std::string> row = rowNamed(csv, std::to_string(k));
        ASSERT_GE(row.size(), 8u);
        inFit.push_back(row[7]);
    }
    EXPECT_EQ(inFit, (std::vector<std::string>{"da", "da", "ne: isključen", "da", "da",
                                               "ne: nema segmenta"}));
    EXPECT_EQ(rowNamed(csv, "Točaka u pravcu"), (std::vector<std::string>{"Točaka u pravcu", "4"}));
    std::vector<std::string> d = rowNamed(csv, "D (Richardsonov pravac)");
    ASSERT_EQ(d.size(), 2u);
    EXPECT_NEAR(std::stod(d[1].replace(d[1].find(','), 1, ".")), 1.5, 0.01);
    EXPECT_EQ(rowNamed(csv, "95 % interval D (\u00B1)").size(), 2u);
    EXPECT_NE(rowNamed(csv, "95 % interval D (\u00B1)")[1], translated(kNoErrorEstimate));
    // 80 / 5 spans a factor of 16, but there are only four rulers and the largest has two
    // segments
    std::vector<std::string> warnings;
    for (const std::string& line : linesOf(csv)) {
        if (line.starts_with("Upozorenje;")) {
            warnings.push_back(line);
        }
    }
    ASSERT_EQ(warnings.size(), 2u) << csv;
    EXPECT_NE(warnings[0].find("samo 4 različita ravnala"), std::string::npos);
    EXPECT_NE(warnings[1].find("najveće ravnalo (80 px) ima samo 2 segmenta"), std::string::npos);
}

// With a trace: each pass beside the reference walk of its ruler, its remainder, the fit
// through N + f when chosen, and the reference series and the box counts.
TEST(LabRecordTest, ReferenceSeriesBoxCountsAndTheHandPassesBesideThem) {
    CoreSession s;
    // A straight trace a pixel per point, from x = 10 to 310.
    TracedLine line{{}, false};
    for (int x = 10; x <= 310; ++x) {
        line.points.push_back({static_cast<double>(x), 50});
    }
    setTrace(s.state, line);
    // Ruler 20 from the trace's start, stopping a ruler short of its end (f = 20 / 20),
    // and ruler 10 from x = 15 to 305 (f = 5 / 10).
    s.startWalkAt("20", "2", 10, 50);
    s.walkAlong(15, 50);
    startNextPass(s.state, s.view);
    s.walkAlong(30, 50, 15);
    const MeasureState& state = s.state;
    ASSERT_EQ(state.passes.back().points.back(), (PicturePixel{305, 50}));
    const ReferencePlan plan = planForTrace(*state.trace);
    const ReferenceSeries series = referenceSeries(*state.trace, plan);
    const auto comparisons = compareHandPasses(*state.trace, state.passes);
    ASSERT_EQ(comparisons.size(), 2u);
    ASSERT_TRUE(comparisons[0] && comparisons[1]);
    EXPECT_EQ(comparisons[0]->referenceSteps, 15);
    EXPECT_NEAR(comparisons[0]->handRemainder, 1.0, 1e-9);
    EXPECT_EQ(comparisons[1]->referenceSteps, 29);
    EXPECT_NEAR(comparisons[1]->handRemainder, 0.5, 1e-9);

    const RecordReference reference{&series, &comparisons};
    const std::string csv = recordCsv({partsOf(state)}, {reference}, true, ".");
    const std::vector<std::string> header = rowNamed(csv, "Prolaz");
    ASSERT_GE(header.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(header.end() - 3, header.end()),
              (std::vector<std::string>{"Referentni N", "N \u2212 referentni N", "Ostatak f"}));
    const std::vector<std::string> one = rowNamed(csv, "1");
    EXPECT_EQ(std::vector<std::string>(one.end() - 3, one.end()),
              (std::vector<std::string>{"15", "-1", "1.000"}));
    EXPECT_EQ(rowNamed(csv, "Pravac kroz")[1], "N + f (s ostatkom)");
    // N + f: 15 at 20 and 29.5 at 10
    const std::vector<std::string> d = rowNamed(csv, "D (Richardsonov pravac)");
    ASSERT_EQ(d.size(), 2u);
    EXPECT_NEAR(std::stod(d[1]), std::log(29.5 / 15.0) / std::log(2.0), 1e-9);

    EXPECT_EQ(rowNamed(csv, "Trag")[1], "otvoren");
    EXPECT_EQ(rowNamed(csv, "Referentni hod: početaka")[1], "20");
    ASSERT_GE(plan.rulers.size(), 2u);
    const std::vector<std::string> ruler = rowNamed(csv, decimalText(plan.rulers[1], "."));
    ASSERT_EQ(ruler.size(), 5u) << csv;
    EXPECT_NEAR(std::stod(ruler[1]), 300.0 / plan.rulers[1], 1e-6);
    EXPECT_EQ(rowNamed(csv, "Referentni D").size(), 2u);
    const std::vector<std::string> boxD = rowNamed(csv, "D brojanja kutija");
    ASSERT_EQ(boxD.size(), 2u);
    EXPECT_NEAR(std::stod(boxD[1]), 1.0, 0.05);

    // Without the series yet, the record says so.
    const std::string pending = recordCsv({partsOf(state)}, {RecordReference{}}, false, ".");
    EXPECT_EQ(rowNamed(pending, "Referentni hod"),
              (std::vector<std::string>{"Referentni hod", "nije izračunat"}));
    EXPECT_EQ(rowNamed(pending, "Pravac kroz")[1], "N");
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
    CoreSession s;
    s.view.ruler = std::to_string(GetParam().earlier);
    s.view.ratio = std::to_string(GetParam().ratio);
    startNthPass(s.state, s.view);
    startNextPass(s.state, s.view);
    ASSERT_EQ(s.state.passes.back().ruler, GetParam().last);
    const std::optional<double> walked = walkedRatioOffS(partsOf(s.state));
    ASSERT_EQ(walked.has_value(), GetParam().walked.has_value());
    if (walked) {
        EXPECT_NEAR(*walked, *GetParam().walked, 1e-12);
    }
}

// The limit is relative to S. 100 / 33 = 3.0303 is 1.01 % above 3 and just over it, while 1000 /
// 333 = 3.003 is 0.1 % off and passes in silence. Small rulers suffer most: 5 / 2 = 2.5 is 25 %
// above 2.
INSTANTIATE_TEST_SUITE_P(Table, WalkedRatioTest,
                         ::testing::Values(RatioCase{90, 30, 3, std::nullopt},
                                           RatioCase{10, 3, 3, 10.0 / 3.0},
                                           RatioCase{100, 33, 3, 100.0 / 33.0},
                                           RatioCase{1000, 333, 3, std::nullopt},
                                           RatioCase{5, 2, 2, 2.5}));

} // namespace
} // namespace ravnalo

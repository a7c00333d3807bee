// A class's labs pooled into one table: a row per student and walked measurement, one that
// comes twice counted once, the class's mean and spread, the CSV.

#include "core/walk/class_table.h"
#include "core/walk/dimension_estimate.h"
#include "core/walk/divider_walk.h"
#include "core/walk/lab_state.h"
#include "core/walk/measurements.h"
#include "tests/support/core_test.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ravnalo {
namespace {

using testing::CoreSession;

// Builds students' labs by walking simulated passes, pools them with classRows and checks the
// rows, the class summary and the CSV. studentLab() drives a session from loading a picture to the
// finished measurement, and labOf() turns it into contents, with this function supplying an empty
// picture origin. The tests then alter copies of those labs to make repeated, second and traced
// measurements. The reference comes from a callback, so the tests can see whether it was asked and
// choose its numbers.
PictureOrigin none(const MeasuredPicture&) {
    return {};
}

// A student's lab: passes of rulers 90, 30 and 10 along a row, the last with `lastPoints`.
LabContents studentLab(const std::string& name, int lastPoints) {
    CoreSession s;
    pictureLoaded(s.state, s.view, MeasuredPicture{"obala.png", 638, 478, 1}, PictureView{});
    // Ruler 90 with ratio 3 makes the further passes 30 and 10. A pass of n points has n - 1
    // segments, so 5 and 16 points give 4 and 15.
    s.startWalkAt("90", "3", 20, 100);
    s.walkAlong(5, 100);
    startNextPass(s.state, s.view);
    s.walkAlong(16, 200);
    startNextPass(s.state, s.view);
    s.walkAlong(lastPoints, 300);
    finishMeasurement(s.state, s.view);
    LabContents lab = labOf(s.state, s.view, none);
    lab.student = name;
    return lab;
}

TEST(ClassTable, ARowPerStudentAndMeasurementAndARecordTwiceCountsOnce) {
    const LabContents ana = studentLab("Ana", 50);
    const LabContents ivo = studentLab("Ivo", 55);
    LabContents nameless = studentLab("", 58);
    // Ana's lab saved again with a second measurement: the first is the same record.
    LabContents anaLater = ana;
    // The finished list now holds Ana's first record unchanged, while the current one loses its
    // last point (48 segments instead of 49) and so counts as a different measurement.
    anaLater.finished.push_back(ana.current);
    anaLater.current.record.passes.back().points.pop_back();
    int asked = 0;
    // Six measurements go in: one each from four labs and two from ana-2. The repeated record in
    // ana-2 and the whole copy drop out, leaving four rows in the order of the input. The labs are
    // passed by address and must outlive the call.
    const std::vector<ClassRow> rows = classRows({{"ana.ravnalo", &ana},
                                                  {"ivo.ravnalo", &ivo},
                                                  {"ana-2.ravnalo", &anaLater},
                                                  {"x.ravnalo", &nameless},
                                                  {"ana-kopija.ravnalo", &ana}},
                                                 [&asked](const MeasurementParts&) {
                                                     ++asked;
                                                     return ClassReference{};
                                                 });
    // ASSERT, because the checks below index the rows.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].student, "Ana");
    EXPECT_EQ(rows[1].student, "Ivo");
    EXPECT_EQ(rows[2].student, "Ana");
    EXPECT_EQ(rows[2].source, "ana-2.ravnalo");
    EXPECT_EQ(rows[2].measurement, 2);
    EXPECT_EQ(rows[3].student, "bez imena (x.ravnalo)");
    EXPECT_EQ(asked, 0) << "no trace, no reference asked";
    for (const ClassRow& row : rows) {
        EXPECT_EQ(row.passes, 3);
        EXPECT_EQ(row.picture, "obala.png");
        ASSERT_TRUE(row.fit);
        EXPECT_TRUE(row.ended);
    }
    // The fit over 90, 30 and 10 px: 4, 15 and 49 segments for Ana.
    EXPECT_NEAR(rows[0].fit->dimension, 1.0 + std::log(49.0 / 4.0 / 9.0) / std::log(9.0), 0.01);
    EXPECT_EQ(rows[0].twoPass.segmentsN1, 49);

    const ClassSummary summary = classSummary(rows);
    EXPECT_EQ(summary.count, 4);
    double mean = 0;
    for (const ClassRow& row : rows) {
        mean += row.fit->dimension / 4;
    }
    double squares = 0;
    for (const ClassRow& row : rows) {
        squares += (row.fit->dimension - mean) * (row.fit->dimension - mean);
    }
    EXPECT_DOUBLE_EQ(summary.mean, mean);
    // The spread is the sample standard deviation: four rows divide by 3, not 4.
    EXPECT_DOUBLE_EQ(summary.spread, std::sqrt(squares / 3));

    // Fields are parted by semicolons, which leaves the comma free as the decimal separator.
    const std::string csv = classCsv(rows, ",");
    EXPECT_EQ(csv.substr(0, csv.find('\n')),
              "Učenik;Vježba;Mjerenje;Slika;Broj iteracija;d (dvije posljednje);D (Richardson);"
              "95 % interval D (±);Referentni D;D − referentni D;D brojanja kutija;Poznati D");
    // The leading line break ties the match to the start of a row. Texts are quoted and numbers
    // are not.
    EXPECT_NE(csv.find("\n\"Ana\";\"ana.ravnalo\";1;\"obala.png\";3;"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\nMjerenja s D;4\n"), std::string::npos);
    EXPECT_NE(csv.find("\nProsjek D razreda;" + decimalText(mean, ",") + "\n"), std::string::npos);
}

TEST(ClassTable, TheReferenceOfATraceAndTheDifference) {
    LabContents lab = studentLab("Ana", 50);
    // A trace on the record is what makes classRows ask for a reference; without one, the test
    // above expects no call.
    lab.current.record.trace = TracedLine{{{0, 100}, {637, 100}}, false};
    const std::vector<ClassRow> rows =
        classRows({{"ana.ravnalo", &lab}}, [](const MeasurementParts& m) {
            EXPECT_TRUE(m.trace);
            return ClassReference{1.25, 0.02, 1.3, 1.2619};
        });
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_TRUE(rows[0].difference());
    // The sign matters: the student's D minus the reference, here about 1.140 - 1.25 = -0.11.
    EXPECT_DOUBLE_EQ(*rows[0].difference(), rows[0].fit->dimension - 1.25);
    const std::string csv = classCsv(rows, ".");
    // The closing line break fixes these as the row's last four columns: reference, difference,
    // box counting and known D. The 0.02 has no column among them.
    EXPECT_NE(
        csv.find(";1.25;" + decimalText(rows[0].fit->dimension - 1.25, ".") + ";1.3;1.2619\n"),
        std::string::npos)
        << csv;
}

} // namespace
} // namespace ravnalo

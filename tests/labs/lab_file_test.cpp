// The lab file: everything a lab holds comes back from its bytes exactly, and a file that
// is damaged, cut short, foreign or of a newer version is refused with its reason.

#include "labs/file_digest.h"
#include "labs/lab_json.h"
#include "tests/support/temporary_folder.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>

namespace ravnalo::labs {
namespace {

// A lab with every kind of field set, none at its default.
LabContents fullLab() {
    // A field left at its default here would compare equal in the round trip even if the writer
    // dropped it, so a field added to LabContents needs a telling value here as well. The refusal
    // cases below also start from this lab, and some of them lean on its exact contents.
    LabContents lab;
    lab.student = "Ana Đurđević-Šimić";
    lab.created = "2026-12-24T09:30:00Z";
    lab.saved = "2026-12-24T10:45:12Z";
    // Line breaks and double quotes have to be escaped in JSON and restored on reading.
    lab.instructions = "Izmjerite obalu.\n\nZatim još jednom, \"pažljivo\".";
    lab.rulerText = "5 km";
    lab.ratioText = "2,5";
    lab.entrySeparator = ",";
    lab.lineColour = 0x123456;
    lab.labFile = "/home/ana/vježbe/obala.ravnalo";

    LabMeasurement first;
    // The values sit where a narrow type would lose them: 70000 does not fit a 16-bit coordinate,
    // though a ruler is held to 16 bits, and both a coordinate and a ruler are negative. The
    // second pass has no points and must still come back as a pass.
    first.record.passes = {PassRecord{120, {{10, 20}, {130, 20}, {-5, 70000}}, 2.0},
                           PassRecord{-40, {}, 0.125}};
    first.record.picture = MeasuredPicture{"obala ž.png", 12000, 9000, 0};
    first.record.view = PictureView{-300, 4000, 18.80877742946708, AreaSize{900, 600}};
    // In doubles 0.1 + 0.2 is 0.30000000000000004, not 0.3. A writer that kept fewer than 17
    // significant digits would give back a different number, and the comparison for equality would
    // fail.
    first.record.scale = MapScale{0.1 + 0.2, false};
    first.record.twoPass = TwoPassRecord{3, 0, -3};
    first.record.trace = TracedLine{{{0.1, 1e-7}, {12000.5, -3.25}}, true};
    // A default tick stands between an explicit false and an explicit true, so the three must come
    // back in their places.
    first.record.fitIncluded = {false, FitTick{}, true};
    first.origin.kind = PictureOrigin::Kind::File;
    first.origin.file = LabFile{"../slike/obala ž.png", 123456789, std::string(64, 'f')};

    // What this measurement leaves unset must come back unset, although its neighbour in the same
    // list sets it.
    LabMeasurement example;
    example.record.picture = MeasuredPicture{"primjer-koch", 638, 478, 0};
    example.origin.kind = PictureOrigin::Kind::Example;
    example.origin.example = "koch";
    example.record.passes = {PassRecord{199, {{1, 2}, {3, 4}}, 1.0}};

    // The measurement with a picture file stays first: the digest case further down edits
    // finished[0] and expects to find a file there.
    lab.finished = {first, example};
    lab.current.record.picture =
        MeasuredPicture{"hrvatska.geojson (obala; WGS 84)", 638, 478, 0,
                        LineFrame{-12.5, 5e6, 380.25, true, GeoPoint{16.4, 44.1}, 1.0}};
    lab.current.origin.kind = PictureOrigin::Kind::VectorLine;
    lab.current.origin.file = LabFile{"hrvatska.geojson", 77, std::string(64, '0')};
    lab.current.origin.layer = 2;
    lab.current.origin.feature = 17;
    lab.current.origin.part = -1;
    lab.current.origin.degrees = true;
    // The last pass holds a point, which the case of a first point still awaited depends on. The
    // first pass is the one that passEdited changes.
    lab.current.record.passes = {PassRecord{100, {{5, 6}, {105, 6}}, 1.0},
                                 PassRecord{33, {{5, 6}}, 1.0}};
    lab.walk = LabWalk{PassMode::NextPass, false, 3, 2, 0, false, "S = 3 (upisano 2,5)"};
    return lab;
}

TEST(LabFile, EveryFieldComesBackExactly) {
    const LabContents lab = fullLab();
    const QByteArray bytes = labJson(lab, QStringLiteral("Ravnalo 1.0.0"));
    const LabReading read = readLab(bytes);
    ASSERT_TRUE(read.lab) << read.problem.toStdString();
    EXPECT_EQ(*read.lab, lab);
    // The start of the file is enough to recognise a lab, so whatever marks it as one has to be
    // written within the first 64 bytes.
    EXPECT_TRUE(looksLikeLab(bytes.left(64)));

    // Each walk mode and flag, a lab with no measurement and no origin.
    LabContents bare;
    bare.walk = LabWalk{PassMode::NthPass, true, 3, 0, 0, false, {}};
    // The pass stays empty because a walk awaiting its first point is refused when its pass
    // already has points.
    bare.current.record.passes = {PassRecord{100, {}, 1.0}};
    const LabReading back = readLab(labJson(bare, QStringLiteral("Ravnalo")));
    ASSERT_TRUE(back.lab) << back.problem.toStdString();
    EXPECT_EQ(*back.lab, bare);
}

QByteArray edited(const std::function<void(QJsonObject&)>& edit) {
    // The edit is made on the parsed tree and written out again, so the result is still
    // well-formed JSON. A refusal then comes from the check of the edited value and not from
    // broken syntax.
    QJsonObject root =
        QJsonDocument::fromJson(labJson(fullLab(), QStringLiteral("Ravnalo"))).object();
    edit(root);
    return QJsonDocument(root).toJson();
}

// The current measurement's first pass, edited.
QByteArray passEdited(const std::function<void(QJsonObject&)>& edit) {
    return edited([&](QJsonObject& root) {
        // toObject and toArray return copies, so a change to the pass reaches the file only when
        // each level is put back into the one above it: pass into passes, passes into current,
        // current into root.
        QJsonObject current = root["current"].toObject();
        QJsonArray passes = current["passes"].toArray();
        QJsonObject pass = passes[0].toObject();
        edit(pass);
        passes[0] = pass;
        current["passes"] = passes;
        root["current"] = current;
    });
}

// The entries, edited.
QByteArray entriesEdited(const std::function<void(QJsonObject&)>& edit) {
    return edited([&](QJsonObject& root) {
        QJsonObject entries = root["entries"].toObject();
        edit(entries);
        root["entries"] = entries;
    });
}

// The format's description shows a lab as a program writes it: it must open as one.
TEST(LabFile, TheDocumentedExampleOpens) {
    QFile doc(QStringLiteral(RAVNALO_SOURCE_DIR "/docs/lab-file.md"));
    ASSERT_TRUE(doc.open(QIODevice::ReadOnly));
    const QByteArray text = doc.readAll();
    // Only the first json block of the description is tried. The opening fence with its line break
    // is 8 bytes long: found at 100, it puts the example's first byte at 108, and a closing fence
    // at 500 leaves 500 - 100 - 8 = 392 bytes.
    const qsizetype from = text.indexOf("```json\n");
    ASSERT_GE(from, 0);
    // The search starts behind the opening fence, which would otherwise be found again as the
    // closing one.
    const qsizetype to = text.indexOf("```", from + 8);
    ASSERT_GT(to, from);
    const QByteArray example = text.mid(from + 8, to - from - 8);
    EXPECT_TRUE(looksLikeLab(example));
    const LabReading reading = readLab(example);
    ASSERT_TRUE(reading.lab) << reading.problem.toStdString();
    const LabContents& lab = *reading.lab;
    // These values repeat the example in the description, so a change to either has to be made in
    // both.
    EXPECT_EQ(lab.student, "Ana Horvat");
    EXPECT_EQ(lab.entrySeparator, ",");
    ASSERT_EQ(lab.current.record.passes.size(), 1u);
    EXPECT_EQ(lab.current.record.passes[0].points,
              (std::vector<PicturePixel>{{120, 340}, {318, 352}}));
    EXPECT_EQ(lab.current.origin.file.path, "slike/obala.png");
    EXPECT_EQ(lab.walk.passMode, PassMode::NthPass);
}

// One refused file: the name is printed when the case fails, and the reason is matched as a UTF-8
// substring, so the rest of the message may be reworded freely.
struct Hostile {
    const char* name;
    QByteArray bytes;
    const char* says; // a part of the reason
};

TEST(LabFile, HostileFilesAreRefusedWithTheirReason) {
    const QByteArray good = labJson(fullLab(), QStringLiteral("Ravnalo"));
    // The PNG bytes are given with their length, 16, because they contain zeros: built from the
    // literal alone, the array would end after the 8 bytes of the signature.
    const std::vector<Hostile> cases = {
        {"empty", "", "nije datoteka vježbe"},
        {"text", "Ovo je popis za kupnju.\n", "nije datoteka vježbe"},
        {"a PNG", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "nije datoteka vježbe"},
        {"a JSON array", "[1, 2, 3]", "nije datoteka vježbe"},
        {"GeoJSON", R"({"type": "FeatureCollection", "features": []})", "nije datoteka vježbe"},
        {"cut after a third", good.left(good.size() / 3), "nije cijela"},
        {"cut one byte short", good.left(good.size() - 1), "nije cijela"},
        {"a byte changed in the middle",
         QByteArray(good).replace(good.indexOf("\"passes\""), 1, "#"), "oštećena"},
        {"newer version", edited([](QJsonObject& r) { r["version"] = 2; }), "novija inačica"},
        {"no version", edited([](QJsonObject& r) { r.remove("version"); }), "oštećena"},
        {"version as text", edited([](QJsonObject& r) { r["version"] = "1"; }), "oštećena"},
        {"no current measurement", edited([](QJsonObject& r) { r.remove("current"); }), "current"},
        {"a ruler as text", passEdited([](QJsonObject& p) { p["ruler"] = "100"; }), "ruler"},
        {"a ruler past 16 bits", passEdited([](QJsonObject& p) { p["ruler"] = 40000; }), "ruler"},
        {"a ruler with a fraction", passEdited([](QJsonObject& p) { p["ruler"] = 1.5; }), "ruler"},
        {"an odd number of coordinates", passEdited([](QJsonObject& p) {
             // Points are a flat list of x and y in turn, so three numbers leave the second point
             // without its y.
             p["points"] = QJsonArray{1, 2, 3};
         }),
         "points"},
        {"a coordinate past 32 bits", passEdited([](QJsonObject& p) {
             // 5e9 is a whole number that a double holds exactly, so a test for fractions lets it
             // through; it takes a range check against 2147483647 to refuse it.
             p["points"] = QJsonArray{1, 5e9};
         }),
         "points"},
        {"a coordinate as text", passEdited([](QJsonObject& p) {
             p["points"] = QJsonArray{1, "2"};
         }),
         "points"},
        {"a view scale of 0", passEdited([](QJsonObject& p) { p["viewScale"] = 0; }), "viewScale"},
        {"a digest that is no digest", edited([](QJsonObject& r) {
             // As in passEdited, each copy is put back into its parent, here from the file up to
             // the root.
             QJsonArray finished = r["finished"].toArray();
             QJsonObject m = finished[0].toObject();
             QJsonObject picture = m["picture"].toObject();
             QJsonObject file = picture["file"].toObject();
             file["sha256"] = "abc";
             picture["file"] = file;
             m["picture"] = picture;
             finished[0] = m;
             r["finished"] = finished;
         }),
         "sha256"},
        {"a walk mode that is none", edited([](QJsonObject& r) {
             QJsonObject walk = r["walk"].toObject();
             walk["mode"] = "sideways";
             r["walk"] = walk;
         }),
         "mode"},
        {"a first point awaited by a pass with points", edited([](QJsonObject& r) {
             // Each value is valid by itself here; the contradiction is between the walk and the
             // current pass, which already holds the point (5, 6). The reason therefore describes
             // the pass instead of naming a key.
             QJsonObject walk = r["walk"].toObject();
             walk["awaitingFirstPoint"] = true;
             r["walk"] = walk;
         }),
         "iteracija koja traje"},
        {"a colour that is none", edited([](QJsonObject& r) {
             QJsonObject entries = r["entries"].toObject();
             entries["lineColour"] = "red";
             r["entries"] = entries;
         }),
         "lineColour"},
        {"a decimal separator that is none",
         entriesEdited([](QJsonObject& e) { e["decimalSeparator"] = ";"; }),
         "entries.decimalSeparator"},
        {"an empty decimal separator",
         entriesEdited([](QJsonObject& e) { e["decimalSeparator"] = ""; }),
         "entries.decimalSeparator"},
        {"a decimal separator as a number",
         entriesEdited([](QJsonObject& e) { e["decimalSeparator"] = 44; }),
         "entries.decimalSeparator"},
        {"nested a thousand deep", QByteArray(2000, '[') + QByteArray(2000, ']'),
         "nije datoteka vježbe"},
    };
    for (const Hostile& hostile : cases) {
        const LabReading read = readLab(hostile.bytes);
        // EXPECT rather than ASSERT lets the remaining cases run after one fails.
        EXPECT_FALSE(read.lab) << hostile.name;
        // The reason is checked besides the refusal, since a case turned away for some other fault
        // would otherwise pass without testing its own.
        EXPECT_TRUE(read.problem.contains(QString::fromUtf8(hostile.says)))
            << hostile.name << ": " << read.problem.toStdString();
    }
}

TEST(LabFile, DigestIsTheSha256OfTheBytesAndRefusesWhatIsNoFile) {
    testing::TemporaryFolder dir;
    const QString path = dir.filePath(QStringLiteral("abc.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("abc");
    // Closing flushes QFile's buffer; before that the three bytes might not be on disk for
    // digestFile to read.
    file.close();
    QString reason;
    const std::optional<LabFile> digest = digestFile(QFile::encodeName(path), reason);
    ASSERT_TRUE(digest) << reason.toStdString();
    EXPECT_EQ(digest->bytes, 3);
    // The published SHA-256 test value for "abc", so the digest is checked against the standard
    // and not against this program's own output.
    EXPECT_EQ(digest->sha256, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // On Linux a directory can be opened for reading like a file, so a successful open alone does
    // not show that there is a file to digest.
    EXPECT_FALSE(digestFile(QFile::encodeName(dir.path()), reason));
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_FALSE(digestFile("/nowhere/at/all.png", reason));
    // The flag is set before the call, so the outcome does not depend on timing. The path is the
    // one digested successfully above, which leaves the cancel as the cause of the empty result.
    std::atomic<bool> cancel{true};
    EXPECT_FALSE(digestFile(QFile::encodeName(path), reason, {}, &cancel));
    // The same string held the reason of an earlier failure, so finding it empty shows that
    // digestFile clears it. A caller can thus tell a cancel from an error by the empty reason.
    EXPECT_TRUE(reason.isEmpty()) << "a cancel is no failure";
}

} // namespace
} // namespace ravnalo::labs

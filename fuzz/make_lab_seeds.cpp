// Writes fuzz_lab's seed corpus: labs as the program writes them, over a picture file, an
// example and a vector line, finished and running, prepared by a teacher and recovered.
// Usage: make_lab_seeds DIRECTORY

#include "fuzz/seed_file.h"
#include "labs/lab_json.h"

#include <QString>

#include <cstdio>
#include <string>

using namespace ravnalo;

namespace {

PassRecord pass(std::int16_t ruler, int points, int y, double scale = 1.0) {
    PassRecord made{ruler, {}, scale};
    for (int k = 0; k < points; ++k) {
        made.points.push_back(PicturePixel{10 + ruler * k, y + (k % 2) * 3});
    }
    return made;
}

LabMeasurement onFile(const char* name) {
    LabMeasurement m;
    m.record.picture = MeasuredPicture{name, 2000, 1500, 0};
    m.record.view = PictureView{0, 0, 1.0, AreaSize{638, 478}};
    m.origin.kind = PictureOrigin::Kind::File;
    m.origin.file = LabFile{std::string("slike/") + name, 48213, std::string(64, 'c')};
    return m;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_lab_seeds DIRECTORY\n");
        return 2;
    }
    const std::string dir = argv[1];
    bool ok = true;
    const auto seed = [&](const char* name, const LabContents& lab) {
        ok = fuzz::writeSeed(dir, name, labs::labJson(lab, QStringLiteral("Ravnalo"))) && ok;
    };

    // A teacher's lab: the picture, its scale, the entries and instructions, no point.
    LabContents prepared;
    prepared.current = onFile("obala.png");
    prepared.current.record.scale = MapScale{2.5, true};
    prepared.instructions = "Izmjerite obalu ravnalom od 200 px.\n\nZatim S = 3.";
    prepared.rulerText = "200";
    seed("prepared", prepared);

    // A student's walk under way, a pass finished and the next running.
    LabContents running = prepared;
    running.student = "Ana Đurđević-Šimić";
    running.created = "2026-12-24T09:30:00Z";
    running.saved = "2026-12-24T09:41:07Z";
    running.current.record.passes = {pass(200, 8, 300), pass(66, 5, 310)};
    running.walk = LabWalk{PassMode::NextPass, false, 3, 0, 0, false, {}};
    seed("running", running);

    // Finished measurements with a trace and ticks, an example beside, a reduced view, and
    // the walk ended.
    LabContents finished = running;
    LabMeasurement traced = onFile("obala.png");
    traced.record.passes = {pass(90, 12, 200), pass(30, 30, 205), pass(10, 80, 210)};
    traced.record.trace = TracedLine{{{1.5, 2}, {300, 40.25}, {1900.75, 1400}}, false};
    traced.record.fitIncluded = {false, FitTick{}, true};
    traced.record.twoPass = TwoPassRecord{29, 79, 3};
    LabMeasurement example;
    example.record.picture = MeasuredPicture{"primjer-koch", 638, 478, 0};
    example.record.view = PictureView{0, 0, 1.0, AreaSize{638, 478}};
    example.origin.kind = PictureOrigin::Kind::Example;
    example.origin.example = "koch";
    example.record.passes = {pass(199, 4, 300)};
    finished.finished = {traced, example};
    finished.current.record.passes = {pass(50, 6, 100, 2.5), pass(16, 18, 104, 2.5)};
    finished.current.record.view = PictureView{400, 300, 2.5, AreaSize{638, 478}};
    finished.walk = LabWalk{PassMode::Idle, false, 3, 5, 17, true, {}};
    seed("finished", finished);

    // A vector line's picture, recovered: absolute paths and the lab file named.
    LabContents recovered;
    recovered.current.record.picture =
        MeasuredPicture{"hrvatska.geojson (obala; WGS 84)", 638, 478, 0,
                        LineFrame{-20, 10, 125.5, true, {15.9, 44.4}, 80000}};
    recovered.current.record.view = PictureView{0, 0, 1.0, AreaSize{638, 478}};
    recovered.current.origin.kind = PictureOrigin::Kind::VectorLine;
    recovered.current.origin.file =
        LabFile{"/home/ana/karte/hrvatska.geojson", 77, std::string(64, '0')};
    recovered.current.origin.part = -1;
    recovered.current.record.passes = {pass(40, 1, 50)};
    recovered.walk = LabWalk{PassMode::NthPass, false, 3, 0, 0, false, {}};
    recovered.labFile = "/home/ana/vježbe/obala.ravnalo";
    seed("recovered", recovered);
    return ok ? 0 : 1;
}

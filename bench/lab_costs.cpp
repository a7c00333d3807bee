// Benchmark 18: what a lab costs. (a) The recovery file after a step, in a lab of 50
// measurements of 1000 points each: the time on the window's thread (handing the lab to
// the writer), beside the floor of copying the current measurement off that thread, and
// the writer's own time. Also the first step after a lab opens, when every finished
// measurement is shared anew. (b) 30 class labs read and pooled, beside the floor of
// reading their bytes and parsing their JSON. Medians over the rounds, in ms.
// Usage: bench_lab_costs ROUNDS

#include "bench/median.h"
#include "core/walk/measurements.h"
#include "forms/class/class_pool.h"
#include "forms/labs/lab_session.h"
#include "labs/lab_json.h"
#include "tests/support/memory_view.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using namespace ravnalo;
using ravnalo::bench::median;

constexpr int kMeasurements = 50;
constexpr int kPoints = 1000;
constexpr int kSteps = 200;
constexpr int kClassLabs = 30;

double msSince(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Three passes of rulers 90, 30 and 10 along a wavy coast, 1000 points in all.
std::vector<PassRecord> passesOf(int seed) {
    std::vector<PassRecord> passes;
    const int counts[] = {50, 150, kPoints - 200};
    const std::int16_t rulers[] = {90, 30, 10};
    for (int k = 0; k < 3; ++k) {
        PassRecord pass{rulers[k], {}, 1.0};
        for (int i = 0; i < counts[k]; ++i) {
            const double t = static_cast<double>(i) / counts[k];
            pass.points.push_back(PicturePixel{
                static_cast<std::int32_t>(100 + 9000 * t),
                static_cast<std::int32_t>(3000 + 400 * std::sin(t * 40 + seed) + 10 * k)});
        }
        passes.push_back(std::move(pass));
    }
    return passes;
}

FinishedMeasurement measurement(int seed) {
    FinishedMeasurement m;
    m.passes = passesOf(seed);
    m.picture = MeasuredPicture{"obala.png", 10000, 8000, 1};
    m.scale = MapScale{2.5, true};
    m.twoPass = TwoPassRecord{150, 800, 3};
    m.fitIncluded = {true, FitTick{}, true};
    return m;
}

std::vector<LinePoint> coast() {
    std::vector<LinePoint> line;
    for (int i = 0; i < 5000; ++i) {
        const double t = i / 5000.0;
        line.push_back({100 + 9000 * t, 3000 + 400 * std::sin(t * 40) + 30 * std::sin(t * 900)});
    }
    return line;
}

void recovery(int rounds) {
    QTemporaryDir folder;
    testing::MemoryView view;
    std::vector<double> step;
    std::vector<double> first;
    std::vector<double> floor;
    std::vector<double> writer;
    for (int round = 0; round < rounds; ++round) {
        LabSession session(folder.path());
        MeasureState state;
        for (int i = 0; i + 1 < kMeasurements; ++i) {
            state.finished.push_back(measurement(i));
        }
        const FinishedMeasurement current = measurement(kMeasurements);
        state.passes = current.passes;
        state.picture = current.picture;
        state.scale = current.scale;
        state.ratioS = 3;
        state.pointCount = 1;

        QElapsedTimer timer;
        timer.start();
        session.afterStep(state, view, true, true);
        first.push_back(msSince(timer));
        session.waitForRecovery();

        std::vector<double> steps;
        std::vector<double> floors;
        std::vector<double> writes;
        for (int s = 0; s < kSteps; ++s) {
            // One more point of the running pass, as a click adds it.
            state.passes.back().points.push_back(PicturePixel{9100 + s, 3000});
            timer.restart();
            session.afterStep(state, view, true, true);
            steps.push_back(msSince(timer));
            timer.restart();
            session.waitForRecovery();
            writes.push_back(msSince(timer));
            // The least a step can hand over: the current measurement copied.
            timer.restart();
            const FinishedMeasurement copy = asFinished(state);
            floors.push_back(msSince(timer));
            if (copy.passes.empty()) {
                std::abort();
            }
        }
        step.push_back(median(steps));
        floor.push_back(median(floors));
        writer.push_back(median(writes));
        session.dropRecovery();
    }
    std::printf("labcost recovery_step_ms %.4f floor_ms %.4f first_ms %.3f writer_ms %.2f "
                "measurements %d points %d\n",
                median(step), median(floor), median(first), median(writer), kMeasurements, kPoints);
}

void pooling(int rounds) {
    QTemporaryDir folder;
    const std::vector<LinePoint> line = coast();
    QStringList files;
    for (int s = 0; s < kClassLabs; ++s) {
        LabContents lab;
        lab.student = "Učenik " + std::to_string(s + 1);
        lab.saved = "2026-12-24T10:00:00Z";
        for (int k = 0; k < 2; ++k) {
            LabMeasurement m;
            m.record = measurement(s * 2 + k);
            // The class walked one coast, traced the same: its reference is walked once.
            m.record.trace = TracedLine{line, false};
            m.origin.kind = PictureOrigin::Kind::File;
            m.origin.file = LabFile{"obala.png", 123456, std::string(64, 'a')};
            if (k == 0) {
                lab.finished.push_back(std::move(m));
            } else {
                lab.current = std::move(m);
            }
        }
        lab.walk = LabWalk{PassMode::Idle, false, 3, 150, 800, true, {}};
        const QString path = folder.filePath(QStringLiteral("ucenik-%1.ravnalo").arg(s + 1));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(labs::labJson(lab, QStringLiteral("Ravnalo"))) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            std::exit(1);
        }
    }
    std::vector<double> pooled;
    std::vector<double> parsed;
    std::size_t rows = 0;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        const PooledClass pool = poolClass(labFilesIn({folder.path()}));
        pooled.push_back(msSince(timer));
        rows = pool.rows.size();
        if (!pool.problems.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(pool.problems.join('\n')));
            std::exit(1);
        }
        // The floor: every file's bytes read and parsed as JSON, one after another.
        timer.restart();
        for (const QString& name : QDir(folder.path()).entryList({"*.ravnalo"}, QDir::Files)) {
            QFile file(folder.filePath(name));
            if (!file.open(QIODevice::ReadOnly) ||
                QJsonDocument::fromJson(file.readAll()).isNull()) {
                std::abort();
            }
        }
        parsed.push_back(msSince(timer));
    }
    std::printf("labcost class_ms %.1f floor_ms %.1f labs %d rows %zu\n", median(pooled),
                median(parsed), kClassLabs, rows);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 5;
    if (rounds < 1) {
        std::fprintf(stderr, "usage: bench_lab_costs ROUNDS\n");
        return 2;
    }
    recovery(rounds);
    pooling(rounds);
    return 0;
}

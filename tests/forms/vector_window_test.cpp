// Vector lines in the window: a file named on the command line, dropped or chosen opens
// as the measurement's trace drawn to fill the area with its scale; a file of several
// lines asks which; a line in degrees is walked on the ellipsoid; a file that cannot be
// read warns and changes nothing.

#include "app/main_window_start.h"
#include "core/geometry/ellipsoid_walk.h"
#include "forms/real_coast_files.h"
#include "forms/results/reference_runner.h"
#include "forms/vector_choice_dialog.h"
#include "forms/vector_opening.h"
#include "forms/vector_traces.h"
#include "tests/forms/results_test.h"
#include "tests/support/vector_samples.h"
#include "tests/support/window_test.h"
#include "vectors/vector_file.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QListWidget>
#include <QMessageBox>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

namespace ravnalo::testing {
namespace {

class VectorWindow : public WindowTest {
protected:
    QByteArray at(const char* name) const { return QFile::encodeName(dir_.filePath(name)); }
    QByteArray kochInDegrees() {
        std::vector<LinePoint> points;
        for (const GeoPoint& p : samples::kochInDegrees(4, 78000.0, {16.0, 45.0})) {
            points.push_back({p.lon, p.lat});
        }
        samples::writeText(at("koch.geojson").toStdString(), samples::lineGeoJson(points, 0));
        return at("koch.geojson");
    }
    QTemporaryDir dir_;
};

TEST_F(VectorWindow, ALineInDegreesOpensAsTheTraceWithItsScale) {
    ASSERT_TRUE(form_->loadPictureFile(kochInDegrees()));
    const MeasureState& state = form_->state();
    ASSERT_TRUE(state.trace.has_value());
    ASSERT_TRUE(state.scale.has_value());
    EXPECT_EQ(state.trace->points.size(), 257u);
    // The curve spans the area's width but its margins: 78 km in about 614 px.
    const LineBox box = boundingBox(state.trace->points);
    EXPECT_NEAR((box.right - box.left) * state.scale->metresPerPixel, 78000.0, 80.0);
    EXPECT_GT(box.right - box.left, 600.0);
    // The line is drawn into the picture, north up: its first and last points lie low.
    EXPECT_NE(qGray(shownAt(static_cast<int>(box.left + 0.5), static_cast<int>(box.bottom))), 255);
    EXPECT_GT(state.trace->points.front().y, box.top + 100.0);
    // Its reference walk runs on the ellipsoid: the counts of the surface walk itself.
    const std::shared_ptr<const VectorTrace> surface = vectorTraceOf(*state.trace);
    ASSERT_NE(surface, nullptr);
    ReferenceRunner::Job job{std::make_shared<const TracedLine>(*state.trace),
                             ReferencePlan{{40.0, 80.0, 160.0}, {40.0, 80.0}, 5, 4, false},
                             {}};
    const ReferenceRunner::Result result = ReferenceRunner::run(job);
    ASSERT_NE(result.series, nullptr);
    const ReferenceMeasurement expected = measureSurfaceReference(
        surface->surface,
        {40.0 * state.scale->metresPerPixel, 80.0 * state.scale->metresPerPixel,
         160.0 * state.scale->metresPerPixel},
        5);
    for (std::size_t r = 0; r < 3; ++r) {
        EXPECT_EQ(result.series->walk.rulers[r].meanCount, expected.rulers[r].meanCount);
        EXPECT_EQ(result.series->walk.rulers[r].ruler, job.plan->rulers[r]);
    }
    ASSERT_TRUE(result.series->walk.fit.has_value());
    EXPECT_NEAR(result.series->walk.fit->dimension, expected.fit->dimension, 1e-12);
}

TEST_F(VectorWindow, AFileOfSeveralLinesAsksWhichAndAUnitWhenItNamesNone) {
    samples::writeStarPolygon(dir_.filePath("zvijezda").toStdString());
    QFile::remove(dir_.filePath("zvijezda.prj"));
    ModalAnswer choose(
        [](QWidget* dialog) {
            auto* parts = dialog->findChild<QComboBox*>(QStringLiteral("cmbPart"));
            ASSERT_NE(parts, nullptr);
            EXPECT_EQ(parts->count(), 2);
            EXPECT_EQ(parts->currentIndex(), 0); // the outer ring is the longer part
            parts->setCurrentIndex(1);
            auto* degrees = dialog->findChildren<QRadioButton*>().at(1);
            EXPECT_TRUE(degrees->isVisible());
            EXPECT_TRUE(degrees->isChecked()); // every coordinate a longitude and latitude
            static_cast<QDialog*>(dialog)->accept();
        },
        [](QWidget* w) { return w->objectName() == QStringLiteral("dlgVector"); });
    ASSERT_TRUE(form_->loadPictureFile(at("zvijezda.shp")));
    EXPECT_TRUE(choose.answered());
    ASSERT_TRUE(form_->state().trace.has_value());
    EXPECT_EQ(form_->state().trace->points.size(), 6u); // the hole
    EXPECT_TRUE(form_->state().trace->closed);
}

// Holds every vector reading on its worker until it goes (or a bound passes), so that a reading
// outlasts the progress bar's half second however fast or loaded the machine is; then lets the
// readings run and waits for those begun, which read the file as ever (their result is dropped).
class HeldReading {
public:
    HeldReading()
        : before_(replaceVectorReading([gate = gate_](const std::string& path) {
              {
                  std::unique_lock lock(gate->mutex);
                  ++gate->running;
                  // Bounded, so that a bar that never shows fails the test, not hangs it.
                  gate->changed.wait_for(lock, std::chrono::seconds(20),
                                         [&gate] { return gate->open; });
              }
              VectorOpening read = openVectorFile(path);
              const std::lock_guard lock(gate->mutex);
              --gate->running;
              gate->changed.notify_all();
              return read;
          })) {}
    HeldReading(const HeldReading&) = delete;
    HeldReading& operator=(const HeldReading&) = delete;
    ~HeldReading() {
        replaceVectorReading(std::move(before_));
        std::unique_lock lock(gate_->mutex);
        gate_->open = true;
        gate_->changed.notify_all();
        gate_->changed.wait(lock, [this] { return gate_->running == 0; });
    }

private:
    struct Gate {
        std::mutex mutex;
        std::condition_variable changed;
        bool open = false;
        int running = 0;
    };
    std::shared_ptr<Gate> gate_ = std::make_shared<Gate>();
    VectorReading before_;
};

// A reading past half a second shows its progress; Esc stops waiting and changes nothing.
TEST_F(VectorWindow, ALongReadingShowsItsProgressAndEscStopsIt) {
    ASSERT_TRUE(form_->loadPictureFile(kochInDegrees()));
    const TracedLine before = *form_->state().trace;
    // A line that would open: only the stop keeps it out of the window.
    std::vector<LinePoint> points;
    for (int i = 0; i < 1000; ++i) {
        points.push_back({500000.0 + i * 0.7, 5000000.0 + 300.0 * std::sin(i * 1e-2)});
    }
    samples::writeText(at("dugo.geojson").toStdString(), samples::lineGeoJson(points, 3765));
    bool warned = false;
    // Esc once the bar is the active window, as a user's key reaches it: its Esc is a
    // shortcut of that window, and a key sent before merely hides it without a stop.
    ModalAnswer stop([](QWidget* progress) { QTest::keyClick(progress, Qt::Key_Escape); },
                     [&warned](QWidget* modal) {
                         warned = warned || qobject_cast<QMessageBox*>(modal) != nullptr;
                         return modal->objectName() == QStringLiteral("dlgVectorProgress") &&
                                modal->isActiveWindow();
                     });
    {
        const HeldReading held;
        EXPECT_FALSE(form_->loadPictureFile(at("dugo.geojson")));
    }
    EXPECT_TRUE(stop.answered());
    EXPECT_FALSE(warned);
    EXPECT_EQ(*form_->state().trace, before);
    // Unheld, the same file opens: the stop, not the file, kept it out.
    EXPECT_TRUE(form_->loadPictureFile(at("dugo.geojson")));
    EXPECT_EQ(form_->state().trace->points.size(), 1000u);
}

TEST_F(VectorWindow, AFileThatCannotBeReadWarnsAndChangesNothing) {
    ASSERT_TRUE(form_->loadPictureFile(kochInDegrees()));
    const TracedLine before = *form_->state().trace;
    for (const samples::HostileVector& hostile :
         samples::writeHostileVectors(dir_.path().toStdString())) {
        if (hostile.what.find("folder") != std::string::npos) {
            continue; // a folder is no file the dialog or a drop gives
        }
        // The warning box alone: a long reading's progress bar closes by itself.
        auto text = std::make_shared<QString>();
        ModalAnswer warning(
            [text](QWidget* box) {
                *text = static_cast<QMessageBox*>(box)->text();
                box->close();
            },
            [](QWidget* modal) { return qobject_cast<QMessageBox*>(modal) != nullptr; });
        EXPECT_FALSE(
            form_->loadPictureFile(QFile::encodeName(QString::fromStdString(hostile.path))))
            << hostile.what;
        EXPECT_TRUE(warning.answered()) << hostile.what;
        EXPECT_TRUE(text->contains(QStringLiteral("vektorsku liniju"))) << hostile.what;
        ASSERT_TRUE(form_->state().trace.has_value());
        EXPECT_EQ(*form_->state().trace, before) << hostile.what;
    }
}

} // namespace
} // namespace ravnalo::testing

namespace ravnalo::testing {
namespace {

class CoastWindow : public ResultsTest {};

// "Primjeri", a real coast: opened from its menu, walked on the ellipsoid over the rulers
// of its published dimension, which the window names beside its own.
TEST_F(CoastWindow, ARealCoastOpensWithItsPublishedDimension) {
    openResults();
    auto* action =
        results()->findChild<QAction*>(QStringLiteral("actCoast-britanija-zapad-srednja"));
    ASSERT_NE(action, nullptr);
    action->trigger();
    ASSERT_TRUE(form_->state().trace.has_value());
    EXPECT_TRUE(QString::fromStdString(form_->state().picture.fileName).contains("WGS 84"));
    ASSERT_TRUE(waitForResults());
    ASSERT_TRUE(waitUntil(
        [&] {
            return inResults<QLabel>("lblReference")
                ->text()
                .contains(QStringLiteral("objavljeno D = "));
        },
        20000));
    const QString text = inResults<QLabel>("lblReference")->text();
    EXPECT_TRUE(text.contains(QStringLiteral("za ravnala 10–1000 km"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("9 ravnala"))) << text.toStdString();
    // D over 10 to 1000 km on the ellipsoid, as the command line gives it for this file.
    EXPECT_TRUE(text.contains(QStringLiteral("D = 1.2500")) ||
                text.contains(QStringLiteral("D = 1,2500")))
        << text.toStdString();
}

// "Spremi trag…": the trace as GeoJSON, in metres with the scale, north up; it reads back
// as the same line.
TEST_F(CoastWindow, TheTraceIsSavedAsGeoJson) {
    const QString coast = realCoastsFolder() + QStringLiteral("/juzna-afrika-niska.geojson");
    ASSERT_TRUE(form_->loadPictureFile(QFile::encodeName(coast)));
    openResults();
    const QString name = dir_.filePath(QStringLiteral("trag.geojson"));
    saveThrough([&] { clickInResults("cmdSaveTrace"); }, name);
    const VectorOpening saved = openVectorFile(name.toStdString());
    ASSERT_TRUE(saved.file.has_value()) << saved.message;
    const VectorPart& part = saved.file->layers.at(0).features.at(0).parts.at(0);
    const TracedLine& trace = *form_->state().trace;
    ASSERT_EQ(part.points.size(), trace.points.size());
    const double metres = form_->state().scale->metresPerPixel;
    for (std::size_t i = 0; i < trace.points.size(); ++i) {
        EXPECT_NEAR(part.points[i].x, trace.points[i].x * metres, 1e-6);
        EXPECT_NEAR(part.points[i].y, -trace.points[i].y * metres, 1e-6);
    }
}

// The walk's points in the record in the line's own coordinates too: the longitude and
// latitude of a point clicked on the line's start are the file's first point.
TEST_F(CoastWindow, ThePointsAreRecordedInTheLinesCoordinates) {
    std::vector<LinePoint> points;
    for (const GeoPoint& p : samples::kochInDegrees(4, 78000.0, {16.0, 45.0})) {
        points.push_back({p.lon, p.lat});
    }
    samples::writeText(dir_.filePath("koch.geojson").toStdString(),
                       samples::lineGeoJson(points, 0));
    ASSERT_TRUE(form_->loadPictureFile(QFile::encodeName(dir_.filePath("koch.geojson"))));
    const LinePoint start = form_->state().trace->points.front();
    clickControl("Command2");
    clickAt(static_cast<int>(std::lround(start.x)), static_cast<int>(std::lround(start.y)));
    ASSERT_EQ(form_->state().pointCount, 1);
    openResults();
    clickInResults("cmdCopy");
    const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
    const auto header = std::find_if(lines.begin(), lines.end(), [](const QString& l) {
        return l.startsWith("Prolaz\tRavnalo r (px)\tr na slici (px)\tTočka");
    });
    ASSERT_NE(header, lines.end());
    EXPECT_TRUE(header->endsWith(QStringLiteral("\tDužina (°)\tŠirina (°)")))
        << header->toStdString();
    const QStringList cells = (header + 1)->split(QLatin1Char('\t'));
    ASSERT_EQ(cells.size(), 9);
    const auto number = [](QString text) {
        return text.replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    };
    // Within the half pixel a click rounds to, some 60 m here.
    EXPECT_NEAR(number(cells[7]), points.front().x, 0.001);
    EXPECT_NEAR(number(cells[8]), points.front().y, 0.001);
}

} // namespace
} // namespace ravnalo::testing

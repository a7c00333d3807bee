// Vector files through GDAL: the formats, the coordinate systems, a GPS track with
// repeats and gaps, and hostile files refused with their reason.

#include "tests/support/vector_samples.h"
#include "vectors/geojson_text.h"
#include "vectors/vector_file.h"
#include "vectors/vector_line.h"
#include "vectors/vector_reference.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace ravnalo {
namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own under the system's temporary one. The process id and the
// test's name in its path keep tests that run at once in separate processes from overwriting each
// other's files.
class VectorFiles : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("ravnalo-vectors-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
    }
    // Runs after a failed ASSERT too, which only returns from the test's body, so the folder goes
    // either way.
    void TearDown() override { fs::remove_all(folder_); }
    std::string at(const std::string& name) const { return (folder_ / name).string(); }
    fs::path folder_;
};

// Order 6 makes 4096 segments of 100 000 / 729 = 137 m, so the length must come out as 100 000 x
// 4096 / 729 = 561 866 m. The curve's dimension is log 4 / log 3 = 1.262.
TEST_F(VectorFiles, KochInMetresAsGeoJsonGivesItsDimension) {
    const double width = 100000.0;
    // EPSG 3765 is HTRS96 / Croatia TM, a projected system in metres, which is why the layer's
    // kind and system are checked below.
    samples::writeText(at("koch.geojson"),
                       samples::lineGeoJson(samples::kochInMetres(6, width).points, 3765));
    const VectorOpening opened = openVectorFile(at("koch.geojson"));
    ASSERT_TRUE(opened.file.has_value()) << opened.message;
    const VectorLayer& layer = opened.file->layers.at(0);
    EXPECT_EQ(layer.kind, CoordinateKind::metres);
    EXPECT_NE(layer.system.find("HTRS96"), std::string::npos) << layer.system;
    const std::optional<VectorLine> line = vectorLine(*opened.file, longestLine(*opened.file));
    ASSERT_TRUE(line.has_value());
    EXPECT_NEAR(line->length, width * std::pow(4.0 / 3.0, 6), 1e-6 * line->length);
    std::vector<double> rulers;
    // Rulers run from 33 333 m down to 412 m, each a third of the one before; the last still spans
    // three of the curve's segments.
    for (int k = 1; k <= 5; ++k) {
        rulers.push_back(width / std::pow(3.0, k));
    }
    const VectorReference walked = measureVectorLine(*line, rulers, 1);
    ASSERT_TRUE(walked.fit.has_value());
    EXPECT_NEAR(walked.fit->dimension, std::log(4.0) / std::log(3.0), 0.01);
    ASSERT_TRUE(walked.boxFit.has_value());
    EXPECT_NEAR(walked.boxFit->dimension, std::log(4.0) / std::log(3.0), 0.06);
}

TEST_F(VectorFiles, DegreesInGeoJsonAreWalkedOnTheEllipsoid) {
    std::vector<LinePoint> points;
    for (const GeoPoint& p : samples::kochInDegrees(5, 78000.0, {16.0, 45.0})) {
        points.push_back({p.lon, p.lat});
    }
    samples::writeText(at("koch-stupnjevi.geojson"), samples::lineGeoJson(points, 0));
    const VectorOpening opened = openVectorFile(at("koch-stupnjevi.geojson"));
    ASSERT_TRUE(opened.file.has_value()) << opened.message;
    EXPECT_EQ(opened.file->layers.at(0).kind, CoordinateKind::degrees);
    const std::optional<VectorLine> line = vectorLine(*opened.file, longestLine(*opened.file));
    ASSERT_TRUE(line.has_value());
    // Five orders lengthen the base by (4/3)^5 = 4.214, to 328 691 m; the tolerance of 1e-4 allows
    // about 33 m.
    EXPECT_NEAR(line->length, 78000.0 * std::pow(4.0 / 3.0, 5), 1e-4 * line->length);
    // The plane for drawing keeps distances about its middle.
    const LinePoint first = toPlane(*line, points.front());
    const LinePoint last = toPlane(*line, points.back());
    EXPECT_NEAR(std::hypot(last.x - first.x, last.y - first.y), 78000.0, 10.0);
    // 1e-9 of a degree is about a tenth of a millimetre on the ground, so the way into the plane
    // and back must lose next to nothing.
    const LinePoint back = toFile(*line, first);
    EXPECT_NEAR(back.x, points.front().x, 1e-9);
    EXPECT_NEAR(back.y, points.front().y, 1e-9);
}

// One polygon with a hole, written by GDAL's own drivers: the same parts, points and
// reference counts from each.
TEST_F(VectorFiles, OnePolygonInEveryFormatCountsTheSame) {
    const std::vector<std::string> paths = samples::writeStarPolygon(at("zvijezda"));
    std::vector<VectorReference> walks;
    for (const std::string& path : paths) {
        const VectorOpening opened = openVectorFile(path);
        ASSERT_TRUE(opened.file.has_value()) << path << ": " << opened.message;
        const VectorLayer& layer = opened.file->layers.at(0);
        EXPECT_EQ(layer.kind, CoordinateKind::degrees) << path;
        ASSERT_EQ(layer.features.size(), 1u) << path;
        const VectorFeature& feature = layer.features[0];
        EXPECT_EQ(feature.name, "Zvijezda") << path;
        ASSERT_EQ(feature.parts.size(), 2u) << path;
        EXPECT_EQ(feature.parts[0].points.size(), 24u) << path;
        EXPECT_TRUE(feature.parts[0].closed) << path;
        EXPECT_EQ(feature.parts[1].points.size(), 6u) << path;
        const std::optional<VectorLine> line = vectorLine(*opened.file, longestLine(*opened.file));
        ASSERT_TRUE(line.has_value());
        // A failed ASSERT above ends the whole test, so the comparison after the loop finds one
        // walk for each path, in the same order.
        walks.push_back(measureVectorLine(*line, {2000.0, 4000.0, 8000.0}, 5));
        const std::optional<VectorLine> hole = vectorLine(*opened.file, {0, 0, 1, layer.kind});
        ASSERT_TRUE(hole.has_value());
        EXPECT_LT(hole->length, line->length / 5.0);
    }
    // The first format is the yardstick for the others. Ruler counts include the fraction of the
    // last step, so they get a tolerance; box counts must be equal.
    for (std::size_t i = 1; i < walks.size(); ++i) {
        for (std::size_t r = 0; r < 3; ++r) {
            EXPECT_NEAR(walks[i].rulers[r].meanCount, walks[0].rulers[r].meanCount, 1e-6)
                << paths[i] << " ruler " << r;
            EXPECT_EQ(walks[i].boxes[r].meanBoxes, walks[0].boxes[r].meanBoxes) << paths[i];
        }
    }
}

TEST_F(VectorFiles, GpxTrackWithRepeatsAndGapsIsWalked) {
    samples::writeText(at("staza.gpx"), samples::gpxTrack(400));
    const VectorOpening opened = openVectorFile(at("staza.gpx"));
    ASSERT_TRUE(opened.file.has_value()) << opened.message;
    const VectorChoice choice = longestLine(*opened.file);
    const VectorLayer& layer = opened.file->layers.at(static_cast<std::size_t>(choice.layer));
    EXPECT_EQ(layer.name, "tracks");
    const VectorFeature& track = layer.features.at(static_cast<std::size_t>(choice.feature));
    EXPECT_EQ(track.name, "Plaža");
    std::size_t points = 0;
    for (const VectorPart& part : track.parts) {
        points += part.points.size();
        // Repeated points must be gone within a part; the last point of one part and the first of
        // the next are not compared.
        for (std::size_t i = 1; i < part.points.size(); ++i) {
            ASSERT_FALSE(part.points[i] == part.points[i - 1]);
        }
    }
    // The sample is asked for 400 points; the sum runs over the parts because gaps may split the
    // track into several.
    EXPECT_GE(points, 400u);
    EXPECT_LE(points, 420u);
    const std::optional<VectorLine> line = vectorLine(*opened.file, choice);
    ASSERT_TRUE(line.has_value());
    const VectorReference walked = measureVectorLine(*line, suggestedVectorRulers(*line), 4);
    // Without this the loop below would pass on an empty list.
    ASSERT_FALSE(walked.rulers.empty());
    for (const ReferenceRuler& row : walked.rulers) {
        EXPECT_GT(row.meanCount, 0.0);
        EXPECT_TRUE(std::isfinite(row.meanCount));
    }
}

TEST_F(VectorFiles, AFileWithoutSystemIsLeftToTheUser) {
    // A shapefile without its .prj names no system.
    const std::vector<std::string> written = samples::writeStarPolygon(at("bez"));
    // Removed before opening, since the driver takes the system from this side file.
    fs::remove(at("bez.prj"));
    const VectorOpening shapefile = openVectorFile(at("bez.shp"));
    ASSERT_TRUE(shapefile.file.has_value()) << shapefile.message;
    const VectorLayer& layer = shapefile.file->layers.at(0);
    EXPECT_EQ(layer.kind, CoordinateKind::unknown);
    // The guess is only advice: with the kind left unknown no line comes out, and the caller has
    // to name metres or degrees.
    EXPECT_EQ(likelyKind(layer), CoordinateKind::degrees);
    EXPECT_FALSE(vectorLine(*shapefile.file, {0, 0, -1, CoordinateKind::unknown}).has_value());
    const std::optional<VectorLine> asMetres =
        vectorLine(*shapefile.file, {0, 0, -1, CoordinateKind::metres});
    const std::optional<VectorLine> asDegrees =
        vectorLine(*shapefile.file, {0, 0, -1, CoordinateKind::degrees});
    ASSERT_TRUE(asMetres && asDegrees);
    // The same numbers under both readings: an outline of less than 10 units is under 10 m if they
    // count as metres, yet over 100 km on the ellipsoid if they are degrees.
    EXPECT_LT(asMetres->length, 10.0);
    EXPECT_GT(asDegrees->length, 100000.0);
    // The star has one layer, one feature and parts 0 and 1, so these choices go one past the end
    // in feature, part and layer in turn, and must give no line.
    EXPECT_FALSE(vectorLine(*shapefile.file, {0, 1, -1, CoordinateKind::metres}).has_value());
    EXPECT_FALSE(vectorLine(*shapefile.file, {0, 0, 2, CoordinateKind::metres}).has_value());
    EXPECT_FALSE(vectorLine(*shapefile.file, {1, 0, -1, CoordinateKind::metres}).has_value());
}

// The highest resident size the process has reached so far, in kilobytes as Linux reports it. It
// never falls, so the difference printed below is only the rise above the peak of earlier work: a
// file needing less than one before it shows +0 MB.
long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Each is refused with its reason in Croatian; the time and the peak are printed (the
// bound of 3 s and 1 GB is the benchmark's to hold).
TEST_F(VectorFiles, HostileFilesAreRefusedWithTheirReason) {
    for (const samples::HostileVector& hostile : samples::writeHostileVectors(folder_.string())) {
        const auto started = std::chrono::steady_clock::now();
        const long before = peakKilobytes();
        const VectorOpening opened = openVectorFile(hostile.path);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        EXPECT_FALSE(opened.file.has_value()) << hostile.what;
        EXPECT_FALSE(opened.message.empty()) << hostile.what;
        std::printf("%-40s %6.3f s  +%ld MB  %s\n", hostile.what.c_str(), seconds,
                    (peakKilobytes() - before) / 1024, opened.message.c_str());
    }
}

} // namespace
} // namespace ravnalo

namespace ravnalo {
namespace {

// A trace written as GeoJSON reads back point for point, its system left to the reader.
TEST_F(VectorFiles, ATraceWrittenAsGeoJsonReadsBackExactly) {
    // 2/3 needs all its digits to come back the same, 1e6 + 0.25 lies beyond any longitude, and
    // the name's quotes and line break have to be escaped in JSON.
    GeoJsonLine line{{{0.1, 2.0 / 3.0}, {1e6 + 0.25, -7.5}, {3.0, 1e-9}, {0.1, 5.0}},
                     true,
                     "obala \"č\"\n",
                     "px slike"};
    samples::writeText(at("trag.geojson"), geoJsonText(line));
    const VectorOpening opened = openVectorFile(at("trag.geojson"));
    ASSERT_TRUE(opened.file.has_value()) << opened.message;
    // GeoJSON's default system is longitude and latitude, which these numbers are not.
    const VectorLayer& layer = opened.file->layers.at(0);
    EXPECT_EQ(layer.kind, CoordinateKind::unknown);
    EXPECT_EQ(likelyKind(layer), CoordinateKind::metres);
    EXPECT_FALSE(vectorLine(*opened.file, {0, 0, -1, CoordinateKind::degrees}).has_value());
    ASSERT_EQ(layer.features.size(), 1u);
    EXPECT_EQ(layer.features[0].name, line.name);
    const VectorPart& part = layer.features[0].parts.at(0);
    EXPECT_TRUE(part.closed);
    // Compared exactly, without tolerance. The writer repeats the first point to close the line
    // and the reader takes it off again: 4 points go out as 5 and come back as 4.
    EXPECT_EQ(part.points, line.points);
}

} // namespace
} // namespace ravnalo

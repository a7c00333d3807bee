// Benchmark 13: a coast of 1 000 000 vertices read from GeoJSON and walked (12 rulers in
// the ratio sqrt(2) from twice its spacing, 20 starts both ways, box counting beside), in
// degrees on the ellipsoid and in a projected system's metres, on all cores. Floors: GDAL's
// own reading of the file's points, and the walk in the plane of the same line.
// Usage: bench_vector_coast [runs]

#include "bench/vector_island.h"
#include "core/geometry/reference_walk.h"
#include "tests/support/vector_samples.h"
#include "vectors/gdal_session.h"
#include "vectors/vector_file.h"
#include "vectors/vector_line.h"
#include "vectors/vector_reference.h"

#include <gdal.h>
#include <ogr_api.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <thread>
#include <unistd.h>

namespace {

using namespace ravnalo;

constexpr int kPoints = bench::kIslandPoints;
using bench::island;

double median(const std::function<void()>& work, int runs) {
    std::vector<double> seconds;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        seconds.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(seconds.begin(), seconds.end());
    return seconds[seconds.size() / 2];
}

// GDAL alone: the file opened and every point fetched, nothing checked or kept.
void gdalFloor(const std::string& path) {
    startGdal();
    GDALDatasetH dataset = GDALOpenEx(path.c_str(), GDAL_OF_VECTOR, nullptr, nullptr, nullptr);
    OGRLayerH layer = GDALDatasetGetLayer(dataset, 0);
    std::vector<double> xy(2 * (kPoints + 1));
    while (OGRFeatureH feature = OGR_L_GetNextFeature(layer)) {
        OGRGeometryH geometry = OGR_F_GetGeometryRef(feature);
        OGR_G_GetPoints(geometry, xy.data(), 16, xy.data() + 1, 16, nullptr, 0);
        OGR_F_Destroy(feature);
    }
    GDALClose(dataset);
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("ravnalo-bench-vector-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::printf("%u cores\n", std::thread::hardware_concurrency());
    for (const bool degrees : {true, false}) {
        const std::string path =
            (folder / (degrees ? "otok-stupnjevi.geojson" : "otok-metri.geojson")).string();
        samples::writeText(path, samples::lineGeoJson(island(degrees), degrees ? 0 : 27700));
        std::optional<VectorLine> line;
        const double read = median(
            [&] {
                const VectorOpening opened = openVectorFile(path);
                line = vectorLine(*opened.file, longestLine(*opened.file));
            },
            runs);
        const double floorRead = median([&] { gdalFloor(path); }, runs);
        std::vector<double> rulers = suggestedVectorRulers(*line);
        rulers.resize(std::min<std::size_t>(rulers.size(), 12));
        VectorReference measured;
        const double walk = median([&] { measured = measureVectorLine(*line, rulers, 20); }, runs);
        const double floorWalk = median(
            [&] {
                const ReferenceMeasurement plane =
                    measureReference(line->plane.front(), rulers, 20);
                (void)plane;
            },
            runs);
        const char* kind = degrees ? "degrees" : "metres";
        std::printf("vector_read_%s %.3f s (floor, GDAL alone: %.3f s), %zu points, %.0f km\n",
                    kind, read, floorRead, line->points, line->length / 1000.0);
        std::printf(
            "vector_walk_%s %.3f s (floor, the plane's walk on one core: %.3f s), %zu rulers "
            "from %.0f m, D %.4f\n",
            kind, walk, floorWalk, rulers.size(), rulers.front(),
            measured.fit ? measured.fit->dimension : NAN);
        std::printf("vector_read_and_walk_%s %.3f s (target 2 s)\n", kind, read + walk);
    }
    std::filesystem::remove_all(folder);
    return 0;
}

// Writes fuzz_vector's seeds into a folder: the vector files the tests make (a Koch curve
// in metres and in degrees, one polygon as Shapefile, GeoJSON and KML, a GPS track) and
// the small hostile ones, each as its format's tag and its bytes.

#include "fuzz/vector_input.h"
#include "tests/support/vector_samples.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;
using namespace ravnalo;

namespace {

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int seedCount = 0;

void seed(const fs::path& folder, std::string_view end, const std::string& bytes) {
    std::ofstream out(folder / ("seed-" + std::to_string(++seedCount)), std::ios::binary);
    out.put(static_cast<char>(fuzz::vectorTag(end)));
    out << bytes;
}

void seedFile(const fs::path& folder, const fs::path& path) {
    const std::string end = path.extension().string();
    if (end == ".shp") {
        fs::path index = path;
        index.replace_extension(".shx");
        const std::string shx = readAll(index);
        const std::uint32_t length = static_cast<std::uint32_t>(shx.size());
        std::string bytes(reinterpret_cast<const char*>(&length), 4);
        seed(folder, end, bytes + shx + readAll(path));
    } else {
        seed(folder, end, readAll(path));
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        return 2;
    }
    const fs::path folder = argv[1];
    const fs::path scratch = folder / "scratch";
    fs::create_directories(scratch);
    seed(folder, ".geojson", samples::lineGeoJson(samples::kochInMetres(3, 9000.0).points, 3765));
    std::vector<LinePoint> degrees;
    for (const GeoPoint& p : samples::kochInDegrees(3, 9000.0, {16.0, 45.0})) {
        degrees.push_back({p.lon, p.lat});
    }
    seed(folder, ".json", samples::lineGeoJson(degrees, 0));
    seed(folder, ".gpx", samples::gpxTrack(60));
    for (const std::string& path : samples::writeStarPolygon((scratch / "zvijezda").string())) {
        seedFile(folder, path);
    }
    for (const samples::HostileVector& hostile : samples::writeHostileVectors(scratch.string())) {
        if (fs::is_regular_file(hostile.path) && fs::file_size(hostile.path) < (1 << 20)) {
            seedFile(folder, hostile.path);
        }
    }
    fs::remove_all(scratch);
    return 0;
}

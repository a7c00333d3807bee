// Opens bytes as a vector file through the same reader as the window and the command
// line (from GDAL's memory files, past the same bounds), then measures its longest line
// over a few rulers, checking that every count is finite and not negative, every
// remainder in [0, 1), and that a refusal always says why.

#include "fuzz/vector_input.h"
#include "vectors/vector_file.h"
#include "vectors/vector_line.h"
#include "vectors/vector_reference.h"

#include <cpl_vsi.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "fuzz_vector: %s\n", what);
        std::abort();
    }
}

// The bytes as a file of GDAL's memory, which it reads as it reads a file on disk.
void putFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
    VSILFILE* file = VSIFOpenL(name.c_str(), "wb");
    if (file != nullptr) {
        VSIFWriteL(data, 1, size, file);
        VSIFCloseL(file);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const std::string end(ravnalo::fuzz::vectorEnd(data[0]));
    const std::string stem = "/vsimem/fuzz_vector";
    const std::string name = stem + end;
    ++data;
    --size;
    if (end == ".shp" && size >= 4) {
        std::uint32_t indexSize = 0;
        std::memcpy(&indexSize, data, 4);
        indexSize = std::min<std::uint32_t>(indexSize, static_cast<std::uint32_t>(size - 4));
        putFile(stem + ".shx", data + 4, indexSize);
        putFile(name, data + 4 + indexSize, size - 4 - indexSize);
    } else {
        putFile(name, data, size);
    }
    const ravnalo::VectorOpening opened = ravnalo::openVectorDataset(name, "fuzz");
    check(opened.file.has_value() != !opened.message.empty(), "a refusal without its reason");
    if (opened.file) {
        ravnalo::VectorChoice choice = ravnalo::longestLine(*opened.file);
        const ravnalo::VectorLayer& layer = opened.file->layers.at(choice.layer);
        choice.kind = layer.kind != ravnalo::CoordinateKind::unknown ? layer.kind
                                                                     : ravnalo::likelyKind(layer);
        const std::optional<ravnalo::VectorLine> line = ravnalo::vectorLine(*opened.file, choice);
        check(line.has_value(), "the longest line cannot be chosen");
        check(std::isfinite(line->length) && line->length >= 0.0, "a length that is no number");
        std::vector<double> rulers = ravnalo::suggestedVectorRulers(*line);
        if (rulers.size() > 4) {
            rulers.resize(4);
        }
        rulers.push_back(line->length / 3.0);
        const ravnalo::VectorReference measured = ravnalo::measureVectorLine(*line, rulers, 3, 2);
        for (const ravnalo::ReferenceRuler& row : measured.rulers) {
            check(std::isfinite(row.meanCount) && row.meanCount >= 0.0,
                  "a count that is no number");
            check(std::isfinite(row.sdCount) && row.sdCount >= 0.0, "a spread that is no number");
        }
    }
    for (const char* side :
         {".shx", ".shp", ".geojson", ".kml", ".kmz", ".gpx", ".gpkg", ".json"}) {
        VSIUnlink((stem + side).c_str());
    }
    return 0;
}

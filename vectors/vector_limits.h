#pragma once
// The bounds on what reading a vector file may cost. A coast of a million vertices is
// well within each; a file past any of them is refused with its reason before GDAL reads
// more of it.

#include <cstdint>

namespace ravnalo {

// A file on disk, with the files of the same name beside it (a shapefile's .shx and .dbf).
inline constexpr std::int64_t kMaxVectorFileBytes = 256LL << 20;
// The text formats (GeoJSON, KML, GPX) are parsed whole into objects: GeoJSON's take
// about 30 times the text (a coast of a million points in 25 MB peaks at 620 MB, 35 MB
// at 1 GB), so their bound is lower.
inline constexpr std::int64_t kMaxVectorTextBytes = 32LL << 20;
// What a KMZ or zip archive holds, uncompressed, all entries together (its KML is text
// like any other), and its ratio.
inline constexpr std::int64_t kMaxArchiveBytes = kMaxVectorTextBytes;
inline constexpr double kMaxArchiveRatio = 200.0;
// Layers, features and points of the whole file, and points of one part.
inline constexpr int kMaxVectorLayers = 256;
inline constexpr int kMaxVectorFeatures = 200000;
inline constexpr std::int64_t kMaxVectorPoints = 8000000;

} // namespace ravnalo

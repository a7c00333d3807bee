/*
 * Reads the lines and polygons of a vector file through GDAL into layers, features and parts, or
 * gives the reason for refusing it. openVectorFile checks sizes on disk, openVectorDataset looks
 * into a zip before unpacking it, and readDataset walks layers and features, handing each geometry
 * to readGeometry and from there to readPart. One Budget travels through the whole reading, so the
 * point limit covers the file and not a layer. A reason returned for a geometry drops only its
 * feature; a spent budget ends the reading.
 */
#include "vectors/vector_file.h"

#include "core/language/translation.h"

#include "vectors/gdal_session.h"
#include "vectors/vector_limits.h"

#include <cpl_string.h>
#include <cpl_vsi.h>
#include <gdal.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <type_traits>

namespace ravnalo {

namespace {

// The character passes as unsigned because std::tolower is undefined for negative values, which
// the bytes of UTF-8 letters can be.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The size is compared first, or the subtraction would wrap for a text shorter than its ending.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Whole units of 2^20 bytes, rounded down: 33 000 000 bytes show as "31 MB".
std::string megabytes(std::int64_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld MB", static_cast<long long>(bytes >> 20));
    return text;
}

VectorOpening refused(std::string reason) {
    return {std::nullopt, std::move(reason)};
}

// A file's size when it is a regular file; -1 for anything else, -2 when missing.
std::int64_t regularSize(const std::string& path) {
    struct stat info {};
    // Any failure of stat counts as missing, one for lack of permission too. stat follows symbolic
    // links, so a link to a regular file passes as one.
    if (::stat(path.c_str(), &info) != 0) {
        return -2;
    }
    return S_ISREG(info.st_mode) ? static_cast<std::int64_t>(info.st_size) : -1;
}

// KMZ is absent because its size on disk is the packed one; openVectorDataset bounds what it
// unpacks to instead.
bool isTextFormat(const std::string& path) {
    const std::string name = lower(path);
    for (const char* end : {".geojson", ".json", ".geojsonl", ".geojsons", ".kml", ".gpx"}) {
        if (endsWith(name, end)) {
            return true;
        }
    }
    return false;
}

// Goes by the first four bytes, not the name, and reads through GDAL's file layer, so that
// /vsimem/ names work as well. A file shorter than four bytes is no zip.
bool startsAsZip(const std::string& gdalName) {
    VSILFILE* file = VSIFOpenL(gdalName.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    char head[4] = {};
    const std::size_t got = VSIFReadL(head, 1, 4, file);
    VSIFCloseL(file);
    return got == 4 && std::memcmp(head, "PK\3\4", 4) == 0;
}

// A failed look gives 0, which leaves an archive only the fixed allowance of the ratio test in
// openVectorDataset.
std::int64_t gdalFileSize(const std::string& gdalName) {
    VSIStatBufL info{};
    return VSIStatL(gdalName.c_str(), &info) == 0 ? static_cast<std::int64_t>(info.st_size) : 0;
}

struct Archive {
    std::int64_t contents = 0; // what it unpacks to, all its entries together
    std::string document;      // its KML document, the first .kml (doc.kml before others)
};

// An archive as its directory tells it; GDAL reads an entry no further than the size its
// directory gives.
Archive archive(const std::string& gdalName) {
    Archive result;
    // The names come relative to the archive, those in subfolders included. The list is ours to
    // free with CSLDestroy, and is null when the archive cannot be listed; the result then stays
    // empty.
    char** entries = VSIReadDirRecursive(gdalName.c_str());
    int count = 0;
    for (char** entry = entries; entry != nullptr && *entry != nullptr; ++entry) {
        VSIStatBufL info{};
        const std::string name = gdalName + "/" + *entry;
        if (VSIStatL(name.c_str(), &info) == 0 && VSI_ISREG(info.st_mode)) {
            result.contents += static_cast<std::int64_t>(info.st_size);
            const std::string lowered = lower(*entry);
            // The first .kml is taken, and a later doc.kml replaces it: "a.kml", "doc.kml" gives
            // doc.kml. The whole relative name is compared, so "sub/doc.kml" has no such
            // preference.
            if (endsWith(lowered, ".kml") && (result.document.empty() || lowered == "doc.kml")) {
                result.document = name;
            }
        }
        // Past 10000 entries the walk stops and the contents are set one byte over the bound, so
        // the caller's size test refuses the archive without a separate flag.
        if (++count > 10000) {
            result.contents = kMaxArchiveBytes + 1;
            break;
        }
    }
    CSLDestroy(entries);
    return result;
}

struct DatasetCloser {
    void operator()(void* dataset) const { GDALClose(dataset); }
};
struct FeatureCloser {
    void operator()(OGRFeatureH feature) const { OGR_F_Destroy(feature); }
};
// Only for geometries made here, such as clones and straightened curves. Those from
// OGR_F_GetGeometryRef and OGR_G_GetGeometryRef belong to their feature and must not be destroyed.
struct GeometryCloser {
    void operator()(OGRGeometryH geometry) const { OGR_G_DestroyGeometry(geometry); }
};

// What has been spent so far, shared by all layers. A text in `exceeded` means the whole file is
// refused; `notDegrees` concerns the current layer, and readDataset clears it before the next.
struct Budget {
    std::int64_t points = 0;
    std::string exceeded;
    // A coordinate of a layer said to be in degrees lies off the Earth.
    bool notDegrees = false;
};

std::string featureLabel(long long id) {
    return filled(translated("vector_file", "objekt %1"), {std::to_string(id)});
}

// A part's points, consecutive repeats left out; an empty reason when usable.
std::string readPart(OGRGeometryH curve, bool ring, CoordinateKind kind, bool swapAxes,
                     Budget& budget, VectorPart& part) {
    const int count = OGR_G_GetPointCount(curve);
    // An empty curve is no error: the part stays empty and readGeometry leaves it out.
    if (count <= 0) {
        return {};
    }
    // Tested before the points are allocated. The count is the file's own, repeats included: with
    // 7 999 000 points spent, a curve of 2000 would reach 8 001 000 and is refused.
    if (budget.points + count > kMaxVectorPoints) {
        budget.exceeded = filled(translated("vector_file", "datoteka ima više od %1 točaka"),
                                 {std::to_string(kMaxVectorPoints)});
        return budget.exceeded;
    }
    budget.points += count;
    std::vector<LinePoint> points(static_cast<std::size_t>(count));
    // The stride of one LinePoint makes GDAL write x and y straight into the structs; heights are
    // not asked for.
    OGR_G_GetPoints(curve, &points[0].x, sizeof(LinePoint), &points[0].y, sizeof(LinePoint),
                    nullptr, 0);
    // Must come before the checks below, which take y for the latitude.
    if (swapAxes) {
        for (LinePoint& p : points) {
            std::swap(p.x, p.y);
        }
    }
    part.points.reserve(points.size());
    for (const LinePoint& p : points) {
        // NaN has to be caught here, since it would pass the size comparison that follows: every
        // comparison with it is false.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            return translated("vector_file", "koordinate koje nisu brojevi");
        }
        // Far beyond any map in any unit: a length over them would be no number.
        if (std::fabs(p.x) > 1e12 || std::fabs(p.y) > 1e12) {
            return translated("vector_file", "koordinate su prevelike za ijednu kartu");
        }
        // Longitudes may run a full turn beyond 180 (180 + 360 = 540), as in a line continued
        // across the date line. A point outside does not refuse the feature; it only marks the
        // layer, whose system is then doubted as a whole.
        if (kind == CoordinateKind::degrees && (std::fabs(p.y) > 90.0 || std::fabs(p.x) > 540.0)) {
            budget.notDegrees = true;
        }
        if (part.points.empty() || !(part.points.back() == p)) {
            part.points.push_back(p);
        }
    }
    // Points A B C A become A B C with `closed` set, the form in which a closed part never repeats
    // its start.
    if (part.points.size() >= 3 && part.points.front() == part.points.back()) {
        part.points.pop_back();
        part.closed = true;
    } else if (ring) {
        // A ring is closed by its nature, even where the file does not repeat the first point, but
        // needs three points to enclose anything.
        part.closed = part.points.size() >= 3;
    }
    // Three points make a triangle, which cannot cross itself, so the costlier test starts at
    // four.
    if (ring && part.points.size() >= 4) {
        // A ring, as GEOS reads it, is simple when it meets itself only where it closes.
        std::unique_ptr<std::remove_pointer_t<OGRGeometryH>, GeometryCloser> asLine(
            OGR_G_ForceToLineString(OGR_G_Clone(curve)));
        if (asLine && OGR_G_IsSimple(asLine.get()) == FALSE) {
            return translated("vector_file", "obris siječe sam sebe");
        }
    }
    return {};
}

// The lines of a geometry, any nesting of collections, curves made straight.
std::string readGeometry(OGRGeometryH geometry, CoordinateKind kind, bool swapAxes, Budget& budget,
                         VectorFeature& feature, int depth) {
    // A feature may have no geometry at all, which is no error. The depth bounds the recursion:
    // what lies deeper than eight levels adds no lines.
    if (geometry == nullptr || depth > 8) {
        return {};
    }
    // Flattening drops the Z and M variants, so a line with heights meets the same case as one
    // without.
    const OGRwkbGeometryType type = wkbFlatten(OGR_G_GetGeometryType(geometry));
    // Arcs and other curves become chains of short segments, at GDAL's default angle step (0.0).
    // The new geometry is owned here and lives until the recursive call has copied its points.
    if (OGR_GT_IsNonLinear(type)) {
        std::unique_ptr<std::remove_pointer_t<OGRGeometryH>, GeometryCloser> linear(
            OGR_G_GetLinearGeometry(geometry, 0.0, nullptr));
        return readGeometry(linear.get(), kind, swapAxes, budget, feature, depth + 1);
    }
    // Reads one curve and keeps it if at least two distinct consecutive points remain. Parts added
    // before a later one fails stay in the feature, but readDataset then drops the feature whole.
    const auto one = [&](OGRGeometryH curve, bool ring) -> std::string {
        VectorPart part;
        std::string reason = readPart(curve, ring, kind, swapAxes, budget, part);
        if (reason.empty() && part.points.size() >= 2) {
            feature.pointCount += part.points.size();
            feature.parts.push_back(std::move(part));
        }
        return reason;
    };
    switch (type) {
    case wkbLineString:
    case wkbLinearRing:
        // Set only while empty, so a mixed collection is named after its first line or polygon.
        if (feature.geometry.empty()) {
            feature.geometry = translated("vector_file", "linija");
        }
        return one(geometry, type == wkbLinearRing);
    case wkbPolygon:
        if (feature.geometry.empty()) {
            feature.geometry = translated("vector_file", "poligon");
        }
        // The outer ring comes first and the holes after it; each becomes a part of its own.
        for (int i = 0; i < OGR_G_GetGeometryCount(geometry); ++i) {
            std::string reason = one(OGR_G_GetGeometryRef(geometry, i), true);
            if (!reason.empty()) {
                return reason;
            }
        }
        return {};
    case wkbMultiLineString:
    case wkbMultiPolygon:
    case wkbGeometryCollection:
        for (int i = 0; i < OGR_G_GetGeometryCount(geometry); ++i) {
            std::string reason = readGeometry(OGR_G_GetGeometryRef(geometry, i), kind, swapAxes,
                                              budget, feature, depth + 1);
            if (!reason.empty()) {
                return reason;
            }
        }
        // Replaces the name the members have just written: the polygons of a multipolygon leave
        // "poligon", and this makes it "više poligona". A plain collection keeps what its members
        // left.
        if (type == wkbMultiLineString) {
            feature.geometry = translated("vector_file", "više linija");
        } else if (type == wkbMultiPolygon) {
            feature.geometry = translated("vector_file", "više poligona");
        }
        return {};
    default:
        return {}; // points and anything else have no line
    }
}

// Takes the field "name", or without one the first text field. The fallback depends on the field's
// presence in the layer, not its value: a feature whose "name" is null stays nameless.
std::string featureName(OGRFeatureH feature, OGRFeatureDefnH definition) {
    int index = OGR_F_GetFieldIndex(feature, "name");
    if (index < 0) {
        for (int i = 0; i < OGR_FD_GetFieldCount(definition); ++i) {
            if (OGR_Fld_GetType(OGR_FD_GetFieldDefn(definition, i)) == OFTString) {
                index = i;
                break;
            }
        }
    }
    if (index < 0 || !OGR_F_IsFieldSetAndNotNull(feature, index)) {
        return {};
    }
    std::string name = OGR_F_GetFieldAsString(feature, index);
    return name.size() > 200 ? name.substr(0, 200) : name;
}

// Fills in the layer's system, kind and unit. Without a system the kind stays unknown and the unit
// 1; a system neither projected nor geographic keeps its name, but its kind is unknown too.
void readSystem(OGRLayerH layer, VectorLayer& result, bool& swapAxes) {
    swapAxes = false;
    OGRSpatialReferenceH system = OGR_L_GetSpatialRef(layer);
    if (system == nullptr) {
        return;
    }
    const char* name = OSRGetName(system);
    result.system = name != nullptr ? name : "";
    if (OSRIsProjected(system)) {
        result.kind = CoordinateKind::metres;
        const double unit = OSRGetLinearUnits(system, nullptr);
        // A unit that is not finite, not positive or above 1e6 falls back to 1, so later code can
        // multiply and divide by it. For a system in feet it is 0.3048, and 1000 units make 304.8
        // m.
        result.metresPerUnit = std::isfinite(unit) && unit > 0.0 && unit <= 1e6 ? unit : 1.0;
    } else if (OSRIsGeographic(system)) {
        result.kind = CoordinateKind::degrees;
        // Data in latitude first where the layer keeps the system's own order.
        int count = 0;
        // The mapping's first entry is the system's axis, counted from 1, that supplies x; the
        // sign only marks direction, hence std::abs and - 1. For latitude-first WGS 84, mapping
        // 1,2 puts north in x and asks for a swap, while 2,1 puts east there and does not.
        const int* mapping = OSRGetDataAxisToSRSAxisMapping(system, &count);
        if (mapping != nullptr && count >= 1) {
            OGRAxisOrientation orientation = OAO_Other;
            OSRGetAxis(system, nullptr, std::abs(mapping[0]) - 1, &orientation);
            swapAxes = orientation == OAO_North || orientation == OAO_South;
        }
    }
}

// Opens one dataset, with the allowed drivers only, and copies out all that is kept, since GDAL's
// objects die with the dataset on return. The counts of layers, features and points each refuse
// the whole file once passed.
VectorOpening readDataset(const std::string& gdalName, const std::string& shownName) {
    startGdal();
    GdalErrors errors;
    std::unique_ptr<void, DatasetCloser> dataset(
        GDALOpenEx(gdalName.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY,
                   allowedVectorDrivers().data(), nullptr, nullptr));
    if (!dataset) {
        return refused(translated("vector_file",
                                  "to nije vektorska datoteka koju program čita (GeoJSON, "
                                  "Shapefile, KML/KMZ, GPX ili GeoPackage), ili je oštećena"));
    }
    VectorFile file;
    file.path = shownName;
    GDALDriverH driver = GDALGetDatasetDriver(dataset.get());
    file.format = driver != nullptr ? GDALGetDriverShortName(driver) : "";
    const int layerCount = GDALDatasetGetLayerCount(dataset.get());
    if (layerCount > kMaxVectorLayers) {
        return refused(filled(translated("vector_file", "datoteka ima više od %1 slojeva"),
                              {std::to_string(kMaxVectorLayers)}));
    }
    // Declared outside the layer loop, as is the feature count, so that many small layers cannot
    // add up past the limits.
    Budget budget;
    int features = 0;
    for (int l = 0; l < layerCount; ++l) {
        OGRLayerH layer = GDALDatasetGetLayer(dataset.get(), l);
        if (layer == nullptr) {
            continue;
        }
        VectorLayer result;
        result.name = OGR_L_GetName(layer);
        bool swapAxes = false;
        readSystem(layer, result, swapAxes);
        OGRFeatureDefnH definition = OGR_L_GetLayerDefn(layer);
        OGR_L_ResetReading(layer);
        while (true) {
            std::unique_ptr<std::remove_pointer_t<OGRFeatureH>, FeatureCloser> feature(
                OGR_L_GetNextFeature(layer));
            if (!feature) {
                break;
            }
            // Counts each feature read, also those that turn out to have no lines.
            if (++features > kMaxVectorFeatures) {
                return refused(filled(translated("vector_file", "datoteka ima više od %1 objekata"),
                                      {std::to_string(kMaxVectorFeatures)}));
            }
            VectorFeature read;
            read.id = static_cast<long long>(OGR_F_GetFID(feature.get()));
            read.name = featureName(feature.get(), definition);
            const std::string reason = readGeometry(OGR_F_GetGeometryRef(feature.get()),
                                                    result.kind, swapAxes, budget, read, 0);
            // Must precede the test of `reason`: readPart returns the same text for a spent
            // budget, which would otherwise be noted as one dropped feature while the reading went
            // on.
            if (!budget.exceeded.empty()) {
                return refused(budget.exceeded);
            }
            if (!reason.empty()) {
                result.refused.push_back(featureLabel(read.id) + ": " + reason);
            } else if (!read.parts.empty()) {
                // Features with neither a reason nor a line, such as points, are passed over in
                // silence.
                result.features.push_back(std::move(read));
            }
        }
        // A system of degrees over numbers that are none (GeoJSON's default over a
        // projected line, a shapefile's wrong .prj) is no system: the user says.
        if (budget.notDegrees) {
            result.kind = CoordinateKind::unknown;
            result.system += translated("vector_file", " naveden, ali koordinate nisu stupnjevi");
            budget.notDegrees = false;
        }
        // Layers with nothing to show are left out, so an index into `file.layers` may differ from
        // GDAL's layer number.
        if (!result.features.empty() || !result.refused.empty()) {
            file.layers.push_back(std::move(result));
        }
    }
    const bool anyLine = std::any_of(file.layers.begin(), file.layers.end(),
                                     [](const VectorLayer& l) { return !l.features.empty(); });
    // With no line kept anywhere, the first feature's reason says more than a general message, so
    // it becomes the file's.
    if (!anyLine) {
        for (const VectorLayer& layer : file.layers) {
            if (!layer.refused.empty()) {
                return refused(layer.refused.front());
            }
        }
        return refused(translated("vector_file", "u datoteci nema linija ni poligona"));
    }
    return {std::move(file), {}};
}

} // namespace

// Looks at the name alone and does not open the file. A zipped shapefile counts by its double
// ending ".shp.zip"; a plain ".zip" does not.
bool looksLikeVectorFile(const std::string& path) {
    const std::string name = lower(path);
    for (const char* end :
         {".geojson", ".json", ".geojsonl", ".shp", ".kml", ".kmz", ".gpx", ".gpkg", ".shp.zip"}) {
        if (endsWith(name, end)) {
            return true;
        }
    }
    return false;
}

// The archive is measured from its directory before any entry is read as a dataset. Running out of
// memory along the way becomes a refusal like the others.
VectorOpening openVectorDataset(const std::string& gdalName, const std::string& shownName) {
    try {
        startGdal();
        if (startsAsZip(gdalName)) {
            const std::int64_t size = gdalFileSize(gdalName);
            const Archive zip = archive("/vsizip/" + gdalName);
            // Both bounds must hold. The 1e6 bytes give small archives room: one of 100 000 bytes
            // may unpack to 200 * 100 000 + 1 000 000 = 21 000 000, while for larger ones the
            // fixed bound soon decides.
            if (zip.contents > kMaxArchiveBytes ||
                static_cast<double>(zip.contents) >
                    kMaxArchiveRatio * static_cast<double>(size) + 1e6) {
                return refused(
                    filled(translated("vector_file", "arhiva se raspakirava u više od %1 ili "
                                                     "je sažeta više nego stvarni podaci"),
                           {megabytes(kMaxArchiveBytes)}));
            }
            // A zip with a KML document is read through that entry, and the format is renamed
            // because the driver knows only the KML inside. A zip without one, such as a packed
            // shapefile, goes to GDAL under its own name below.
            if (!zip.document.empty()) {
                VectorOpening opened = readDataset(zip.document, shownName);
                if (opened.file) {
                    opened.file->format = "KMZ";
                }
                return opened;
            }
        }
        return readDataset(gdalName, shownName);
    } catch (const std::bad_alloc&) {
        return refused(translated("vector_file", "nema dovoljno memorije za čitanje datoteke"));
    }
}

// Tests only what the file system can tell, before GDAL touches the file: existence, kind, then
// size.
VectorOpening openVectorFile(const std::string& path) {
    const std::int64_t size = regularSize(path);
    // -2 has to be told apart before the general test for negative sizes.
    if (size == -2) {
        return refused(translated("vector_file", "datoteka ne postoji ili se ne može čitati"));
    }
    if (size < 0) {
        return refused(translated("vector_file", "to nije obična datoteka"));
    }
    // The files GDAL reads beside a shapefile count with it.
    std::int64_t together = size;
    const std::string name = lower(path);
    if (endsWith(name, ".shp")) {
        const std::string stem = path.substr(0, path.size() - 4);
        for (const char* side : {".shx", ".dbf", ".SHX", ".DBF"}) {
            // A missing companion gives a negative size, which the maximum turns into nothing
            // added. The stem keeps the path's own letter case; only the test of the ending used
            // the lowered name.
            together += std::max<std::int64_t>(0, regularSize(stem + side));
        }
    }
    if (together > kMaxVectorFileBytes) {
        return refused(filled(translated("vector_file", "datoteka je prevelika (%1, najviše %2)"),
                              {megabytes(together), megabytes(kMaxVectorFileBytes)}));
    }
    // A 40 MB GeoJSON passes the general bound above and is stopped by this lower one.
    if (isTextFormat(path) && size > kMaxVectorTextBytes) {
        return refused(
            filled(translated("vector_file", "datoteka je prevelika (%1, najviše %2 teksta)"),
                   {megabytes(size), megabytes(kMaxVectorTextBytes)}));
    }
    return openVectorDataset(path, path);
}

} // namespace ravnalo

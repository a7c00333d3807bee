/*
 * Makes curves, tracks and polygons of known shape, and files that are broken or claim far more
 * than they hold. kochPiece builds the curve that kochInMetres returns and kochInDegrees lays on
 * the ellipsoid. GeoJSON and GPX texts are put together by hand, while the star polygon goes
 * through GDAL's drivers and its finished KML is then read back and zipped. The oversized
 * shapefiles are written as a few headers followed by a hole. Failures of the plain file writes
 * are thrown as std::runtime_error.
 */
#include "tests/support/vector_samples.h"

#include <GeographicLib/AzimuthalEquidistant.hpp>
#include <GeographicLib/Geodesic.hpp>
#include <cpl_vsi.h>
#include <gdal.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>
#include <sstream>
#include <stdexcept>

namespace ravnalo::samples {

namespace {

// Appends the end of each piece but not its start, so the caller puts the first point in
// beforehand and joints are not doubled. An order n adds 4^n points: order 2 adds 16, which makes
// 17 with the start. The order must not be negative, as the recursion stops at 0.
void kochPiece(LinePoint a, LinePoint b, int order, std::vector<LinePoint>& out) {
    if (order == 0) {
        out.push_back(b);
        return;
    }
    const LinePoint d{(b.x - a.x) / 3.0, (b.y - a.y) / 3.0};
    const LinePoint p1{a.x + d.x, a.y + d.y};
    const LinePoint p3{a.x + 2.0 * d.x, a.y + 2.0 * d.y};
    // The bump turned 60° to the left of the way, northwards for a curve run eastwards.
    const double c = 0.5;
    // c and s are the cosine and sine of 60°. From (0, 0) to (3, 0), d is (1, 0), p1 is (1, 0), p3
    // is (2, 0) and the tip p2 is (1.5, 0.866).
    const double s = std::sqrt(3.0) / 2.0;
    const LinePoint p2{p1.x + c * d.x - s * d.y, p1.y + s * d.x + c * d.y};
    kochPiece(a, p1, order - 1, out);
    kochPiece(p1, p2, order - 1, out);
    kochPiece(p2, p3, order - 1, out);
    kochPiece(p3, b, order - 1, out);
}

// Twelve significant digits: 1/3 becomes 0.333333333333, and 16.5 stays 16.5 without trailing
// zeros.
std::string number(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.12g", value);
    return text;
}

// Does not truncate, so a second call can add bytes at another offset and keep the first ones.
// Callers that need a fresh file remove the old one first. A short write counts as a failure.
void writeBytes(const std::string& path, const void* data, std::size_t size, long long offset) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0644);
    if (fd < 0 || ::pwrite(fd, data, size, offset) != static_cast<ssize_t>(size)) {
        throw std::runtime_error("cannot write " + path);
    }
    ::close(fd);
}

// A shapefile mixes byte orders: the lengths and offsets here are big-endian, the shape type and
// the counts little-endian.
void putBig32(unsigned char* at, std::uint32_t v) {
    at[0] = static_cast<unsigned char>(v >> 24);
    at[1] = static_cast<unsigned char>(v >> 16);
    at[2] = static_cast<unsigned char>(v >> 8);
    at[3] = static_cast<unsigned char>(v);
}

void putLittle32(unsigned char* at, std::uint32_t v) {
    std::memcpy(at, &v, 4);
}

// A shapefile of one polyline record of `points` points, of which only the header and
// the record's header are written: the rest of the file is a hole of zeros up to
// `fileBytes`. The index (.shx) agrees with the main file.
void writeSparsePolyline(const std::string& stem, std::uint32_t points, long long fileBytes) {
    unsigned char header[100] = {};
    putBig32(header, 9994);
    // Shapefile lengths count 16-bit words, hence the halving here and below.
    putBig32(header + 24, static_cast<std::uint32_t>(fileBytes / 2));
    putLittle32(header + 28, 1000);
    putLittle32(header + 32, 3); // polyline
    // Type, bounding box, part count, point count and one part index, then 16 bytes a point,
    // reckoned in 64 bits since 16 times a billion does not fit in 32. Nine million points give
    // 144,000,048 bytes; with the 8 of the record's header and the 100 of the file's that is
    // 144,000,156.
    const long long contentBytes = 4 + 32 + 4 + 4 + 4 + 16LL * points;
    unsigned char record[8 + 48] = {};
    putBig32(record, 1);
    putBig32(record + 4, static_cast<std::uint32_t>(contentBytes / 2));
    putLittle32(record + 8, 3);
    putLittle32(record + 8 + 36, 1);      // parts
    putLittle32(record + 8 + 40, points); // points
    putLittle32(record + 8 + 44, 0);      // the part starts at point 0
    std::remove((stem + ".shp").c_str());
    writeBytes(stem + ".shp", header, sizeof header, 0);
    writeBytes(stem + ".shp", record, sizeof record, 100);
    // Grows the file past the 156 bytes written. The added part reads as zeros, so the points that
    // fall in it are (0, 0).
    if (::truncate((stem + ".shp").c_str(), fileBytes) != 0) {
        throw std::runtime_error("cannot size " + stem);
    }
    unsigned char index[108] = {};
    std::memcpy(index, header, 100);
    // In words again: the index is 108 bytes long, so 54, and the record starts at byte 100 of the
    // main file, so 50.
    putBig32(index + 24, 54);
    putBig32(index + 100, 50);
    putBig32(index + 104, static_cast<std::uint32_t>(contentBytes / 2));
    std::remove((stem + ".shx").c_str());
    writeBytes(stem + ".shx", index, sizeof index, 0);
}

// EPSG:4326 puts latitude first; the traditional order makes x the longitude, as the points here
// have it. The caller destroys the result.
OGRSpatialReferenceH wgs84() {
    OGRSpatialReferenceH system = OSRNewSpatialReference(nullptr);
    OSRImportFromEPSG(system, 4326);
    OSRSetAxisMappingStrategy(system, OAMS_TRADITIONAL_GIS_ORDER);
    return system;
}

// Leaves geometry with the caller, since the feature takes a copy of it; one polygon can therefore
// go through several drivers.
void writeWithDriver(const char* driverName, const std::string& path, OGRGeometryH geometry) {
    GDALAllRegister();
    GDALDriverH driver = GDALGetDriverByName(driverName);
    GDALDatasetH dataset = GDALCreate(driver, path.c_str(), 0, 0, 0, GDT_Unknown, nullptr);
    if (dataset == nullptr) {
        throw std::runtime_error(std::string("cannot create ") + path);
    }
    OGRSpatialReferenceH system = wgs84();
    OGRLayerH layer = GDALDatasetCreateLayer(dataset, "zvijezda", system,
                                             wkbFlatten(OGR_G_GetGeometryType(geometry)), nullptr);
    OGRFieldDefnH field = OGR_Fld_Create("name", OFTString);
    OGR_L_CreateField(layer, field, TRUE);
    OGR_Fld_Destroy(field);
    OGRFeatureH feature = OGR_F_Create(OGR_L_GetLayerDefn(layer));
    OGR_F_SetFieldString(feature, OGR_F_GetFieldIndex(feature, "name"), "Zvijezda");
    OGR_F_SetGeometry(feature, geometry);
    if (OGR_L_CreateFeature(layer, feature) != OGRERR_NONE) {
        throw std::runtime_error("cannot write a feature to " + path);
    }
    OGR_F_Destroy(feature);
    OSRDestroySpatialReference(system);
    // Closing the dataset finishes the file, so it can be read back only after this.
    GDALClose(dataset);
}

// Repeats the first point at the end, as a closed ring needs it; points must therefore not be
// empty. The ring belongs to the caller until it is handed to a polygon.
OGRGeometryH ring(const std::vector<LinePoint>& points) {
    OGRGeometryH r = OGR_G_CreateGeometry(wkbLinearRing);
    for (const LinePoint& p : points) {
        OGR_G_AddPoint_2D(r, p.x, p.y);
    }
    OGR_G_AddPoint_2D(r, points.front().x, points.front().y);
    return r;
}

} // namespace

TracedLine kochInMetres(int order, double width) {
    TracedLine line;
    line.points.push_back({0.0, 0.0});
    kochPiece({0.0, 0.0}, {width, 0.0}, order, line.points);
    return line;
}

std::vector<GeoPoint> kochInDegrees(int order, double width, GeoPoint centre) {
    const GeographicLib::AzimuthalEquidistant aeqd(GeographicLib::Geodesic::WGS84());
    std::vector<GeoPoint> result;
    // The curve's middle (half its width, a sixth of it high) at the centre.
    for (const LinePoint& p : kochInMetres(order, width).points) {
        double lat = 0.0;
        double lon = 0.0;
        // For a width of 3000 the curve's start goes to 1500 m west and 500 m south of the centre.
        // Reverse gives latitude first, while the result takes longitude first.
        aeqd.Reverse(centre.lat, centre.lon, p.x - width / 2.0, p.y - width / 6.0, lat, lon);
        result.push_back({lon, lat});
    }
    return result;
}

std::string lineGeoJson(const std::vector<LinePoint>& points, int epsg) {
    std::ostringstream out;
    out << "{\"type\":\"FeatureCollection\",";
    // With 0 the crs member is left out, and the coordinates count as longitude and latitude.
    if (epsg != 0) {
        out << "\"crs\":{\"type\":\"name\",\"properties\":{\"name\":\"urn:ogc:def:crs:EPSG::"
            << epsg << "\"}},";
    }
    out << "\"features\":[{\"type\":\"Feature\",\"properties\":{\"name\":\"Koch\"},"
           "\"geometry\":{\"type\":\"LineString\",\"coordinates\":[";
    for (std::size_t i = 0; i < points.size(); ++i) {
        out << (i ? "," : "") << "[" << number(points[i].x) << "," << number(points[i].y) << "]";
    }
    out << "]}}]}\n";
    return out.str();
}

void writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

std::vector<std::string> writeStarPolygon(const std::string& stem) {
    std::vector<LinePoint> outer;
    std::vector<LinePoint> hole;
    for (int k = 0; k < 24; ++k) {
        const double angle = std::numbers::pi * k / 12.0;
        // Radii alternate between 0.5 and 0.2 in steps of 15°, so 24 corners make 12 tips, the
        // first at (16.5, 45). The factor 0.7 on latitude is about the cosine of 45°, which keeps
        // the star nearly round on the ground.
        const double r = k % 2 == 0 ? 0.5 : 0.2;
        outer.push_back({16.0 + r * std::cos(angle), 45.0 + 0.7 * r * std::sin(angle)});
    }
    for (int k = 0; k < 6; ++k) {
        // The minus sign runs the hole clockwise, against the outer ring. It reaches 0.05 from the
        // centre at most, well within the star's inner corners.
        const double angle = -std::numbers::pi * k / 3.0;
        hole.push_back({16.0 + 0.05 * std::cos(angle), 45.0 + 0.04 * std::sin(angle)});
    }
    OGRGeometryH polygon = OGR_G_CreateGeometry(wkbPolygon);
    // Adding directly passes each ring to the polygon, so destroying the polygon frees them too.
    OGR_G_AddGeometryDirectly(polygon, ring(outer));
    OGR_G_AddGeometryDirectly(polygon, ring(hole));
    std::vector<std::string> paths;
    for (const auto& [driver, end] : {std::pair{"ESRI Shapefile", ".shp"},
                                      {"GeoJSON", ".geojson"},
                                      {"KML", ".kml"},
                                      {"GPKG", ".gpkg"}}) {
        const std::string path = stem + end;
        std::remove(path.c_str());
        writeWithDriver(driver, path, polygon);
        paths.push_back(path);
    }
    OGR_G_DestroyGeometry(polygon);
    // The KML packed as a KMZ, as Google Earth writes it.
    std::ifstream kml(stem + ".kml", std::ios::binary);
    const std::string document((std::istreambuf_iterator<char>(kml)),
                               std::istreambuf_iterator<char>());
    // An archive left from an earlier run must go first, so that the new one holds just this
    // document. Closing the handle completes the zip.
    std::remove((stem + ".kmz").c_str());
    VSILFILE* kmz = VSIFOpenL(("/vsizip/" + stem + ".kmz/doc.kml").c_str(), "wb");
    VSIFWriteL(document.data(), 1, document.size(), kmz);
    VSIFCloseL(kmz);
    paths.push_back(stem + ".kmz");
    return paths;
}

std::string gpxTrack(int points) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"ravnalo\" "
           "xmlns=\"http://www.topografix.com/GPX/1/1\">\n<trk><name>Plaža</name><trkseg>\n";
    for (int i = 0; i < points; ++i) {
        const double lon = 15.9 + 0.001 * i;
        const double lat = 45.0 + 0.002 * std::sin(i / 10.0);
        // With 100 points, i = 0, 5, ... 95 are written twice, giving 120 good fixes; i = 0, 37
        // and 74 each add two without a usable position, one lacking both attributes and one with
        // an empty and a non-numeric value.
        const int copies = i % 5 == 0 ? 2 : 1;
        for (int c = 0; c < copies; ++c) {
            out << "<trkpt lat=\"" << number(lat) << "\" lon=\"" << number(lon) << "\"/>\n";
        }
        if (i % 37 == 0) {
            out << "<trkpt><ele>3</ele></trkpt>\n<trkpt lat=\"\" lon=\"x\"/>\n";
        }
    }
    out << "</trkseg></trk>\n</gpx>\n";
    return out.str();
}

std::vector<HostileVector> writeHostileVectors(const std::string& folder) {
    std::vector<HostileVector> files;
    // Records the file and returns its path, but writes nothing: the contents come from the code
    // around each call.
    const auto add = [&](const std::string& what, const std::string& name) {
        files.push_back({what, folder + "/" + name});
        return folder + "/" + name;
    };
    writeText(add("text named .geojson", "tekst.geojson"), "nije vektor\n");
    writeText(add("empty", "prazno.geojson"), "");
    writeText(add("truncated GeoJSON", "prekinuto.geojson"),
              "{\"type\":\"FeatureCollection\",\"features\":[{\"type\":\"Feature\",\"geometry\":"
              "{\"type\":\"LineString\",\"coordinates\":[[0,0],[1,");
    writeText(add("points only", "tocke.geojson"),
              "{\"type\":\"FeatureCollection\",\"features\":[{\"type\":\"Feature\",\"properties\":"
              "{},\"geometry\":{\"type\":\"Point\",\"coordinates\":[1,2]}}]}");
    // NaN and Infinity are not JSON numbers, and 1e999 is too large for a double.
    writeText(add("NaN and infinite coordinates", "nan.geojson"),
              "{\"type\":\"FeatureCollection\",\"features\":[{\"type\":\"Feature\",\"properties\":"
              "{},\"geometry\":{\"type\":\"LineString\",\"coordinates\":[[0,0],[NaN,1],[1e999,2],"
              "[3,-Infinity]]}}]}");
    // The edges (0,0)-(1,1) and (1,0)-(0,1) cross at (0.5, 0.5).
    writeText(add("self-intersecting ring", "leptir.geojson"),
              "{\"type\":\"FeatureCollection\",\"features\":[{\"type\":\"Feature\",\"properties\":"
              "{},\"geometry\":{\"type\":\"Polygon\",\"coordinates\":[[[0,0],[1,1],[1,0],[0,1],"
              "[0,0]]]}}]}");
    {
        // Text past the bound on text formats: spaces after a valid start.
        const std::string path = add("GeoJSON past the text bound", "veliko.geojson");
        std::remove(path.c_str());
        const std::string head = "{\"type\":\"FeatureCollection\",\"features\":[";
        writeBytes(path, head.data(), head.size(), 0);
        // Grows the file to 104,857,600 bytes; what follows the head is a hole that takes hardly
        // any disk space.
        if (::truncate(path.c_str(), 100LL << 20) != 0) {
            throw std::runtime_error("cannot size " + path);
        }
    }
    // A billion points would need 16 GB, yet the file ends at 4096 bytes.
    writeSparsePolyline(folder + "/milijarda", 1000000000u, 4096);
    add("a billion points claimed in 4 KB", "milijarda.shp");
    // Here the size matches the claimed count exactly, so the headers are consistent and the sheer
    // number of equal points is the burden.
    writeSparsePolyline(folder + "/mnogo", 9000000u, 100 + 8 + 48 + 16LL * 9000000);
    add("nine million points of zeros", "mnogo.shp");
    {
        // A KMZ whose document unpacks to 200 MB of spaces, and one of 40 MB compressed to
        // a few hundred kilobytes (a ratio no real file has).
        for (const auto& [name, megabytes] : {std::pair{"bomba.kmz", 200}, {"omjer.kmz", 40}}) {
            const std::string path =
                add(std::string("KMZ bomb of ") + std::to_string(megabytes) + " MB", name);
            std::remove(path.c_str());
            const std::string inside = "/vsizip/" + path + "/doc.kml";
            VSILFILE* file = VSIFOpenL(inside.c_str(), "wb");
            const std::string head =
                "<?xml version=\"1.0\"?><kml xmlns=\"http://www.opengis.net/kml/2.2\"><Document>";
            VSIFWriteL(head.data(), 1, head.size(), file);
            // One block of 1 MiB is written again and again, so the unpacked document is never
            // whole in memory.
            const std::string spaces(1 << 20, ' ');
            for (int i = 0; i < megabytes; ++i) {
                VSIFWriteL(spaces.data(), 1, spaces.size(), file);
            }
            VSIFCloseL(file);
        }
    }
    add("a folder named .geojson", "mapa.geojson");
    ::mkdir((folder + "/mapa.geojson").c_str(), 0755);
    // Nothing is written for this entry, so the folder must not already hold a file of that name.
    add("a missing file", "nema.gpx");
    return files;
}

} // namespace ravnalo::samples

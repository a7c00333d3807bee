/*
 * Turns one traced line into GeoJSON text, a collection of one LineString feature with its name
 * and units, whose null crs names no coordinate system for the numbers.
 */
#include "vectors/geojson_text.h"

#include "core/numbers/json_text.h"

#include <charconv>
#include <cmath>

namespace ravnalo {

namespace {

// The shortest text that reads back as the same double; a non-finite number has none.
std::string number(double value) {
    char text[32];
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, std::isfinite(value) ? value : 0.0);
    return error == std::errc() ? std::string(text, end) : "0";
}

} // namespace

std::string geoJsonText(const GeoJsonLine& line) {
    std::string out = "{\"type\":\"FeatureCollection\",\"crs\":null,\"features\":[{\"type\":"
                      "\"Feature\",\"properties\":{\"name\":" +
                      jsonQuoted(line.name) + ",\"jedinice\":" + jsonQuoted(line.units) +
                      "},\"geometry\":{\"type\":\"LineString\",\"coordinates\":[";
    std::vector<LinePoint> points;
    for (const LinePoint& p : line.points) {
        // Dropped before the line is closed, so the point repeated at the end is a finite one.
        if (std::isfinite(p.x) && std::isfinite(p.y)) {
            points.push_back(p);
        }
    }
    // A LineString has no closed flag, so the first point is repeated at the end; two points or
    // fewer enclose nothing and stay as they are.
    if (line.closed && points.size() > 2) {
        points.push_back(points.front());
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        out += (i ? ",[" : "[") + number(points[i].x) + "," + number(points[i].y) + "]";
    }
    return out + "]}}]}\n";
}

} // namespace ravnalo

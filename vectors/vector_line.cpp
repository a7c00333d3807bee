/*
 * Turns a chosen feature, or one of its parts, into a line in plane metres with its length, and
 * carries points between that plane and the file's coordinates. longestLine proposes a choice;
 * vectorLine checks it, settles the kind of coordinates and the centre, and only then projects the
 * points. toPlane and toFile rely on that kind, centre and unit, so they need a line already
 * filled in. Degrees go through an azimuthal equidistant projection on WGS84; other coordinates
 * are only scaled by their unit.
 */
#include "vectors/vector_line.h"

#include "core/language/translation.h"

#include "vectors/parallel_tasks.h"

#include <GeographicLib/AzimuthalEquidistant.hpp>
#include <GeographicLib/Geodesic.hpp>

#include <algorithm>
#include <cmath>

namespace ravnalo {

namespace {

// Degrees are measured on the Earth's surface and leave `unit` unused. Any other kind is measured
// in the plane and brought to metres by the unit.
double partLength(const VectorPart& part, CoordinateKind kind, double unit) {
    if (kind == CoordinateKind::degrees) {
        GeoLine line;
        line.closed = part.closed;
        for (const LinePoint& p : part.points) {
            line.points.push_back({p.x, p.y});
        }
        return surfaceLength(line);
    }
    return lineLength(TracedLine{part.points, part.closed}) * unit;
}

// What the file says wins; the chosen kind counts only for a layer that does not say.
CoordinateKind kindOf(const VectorLayer& layer, CoordinateKind chosen) {
    return layer.kind != CoordinateKind::unknown ? layer.kind : chosen;
}

// One shared instance: vectorLine's threads all call it through toPlane, and a local static is
// initialised once even when they arrive together.
const GeographicLib::AzimuthalEquidistant& projection() {
    static const GeographicLib::AzimuthalEquidistant aeqd(GeographicLib::Geodesic::WGS84());
    return aeqd;
}

} // namespace

// A guess from the numbers: a single point outside 180 by 90 settles on metres, otherwise degrees.
// Small plane coordinates such as (12, 40) thus pass for degrees.
CoordinateKind likelyKind(const VectorLayer& layer) {
    for (const VectorFeature& feature : layer.features) {
        for (const VectorPart& part : feature.parts) {
            for (const LinePoint& p : part.points) {
                if (std::fabs(p.x) > 180.0 || std::fabs(p.y) > 90.0) {
                    return CoordinateKind::metres;
                }
            }
        }
    }
    return CoordinateKind::degrees;
}

// Compares features by the total length of their parts. Starting from -1 lets even a feature of
// zero length be chosen, and among equals the first stays.
VectorChoice longestLine(const VectorFile& file) {
    VectorChoice best;
    double longest = -1.0;
    for (std::size_t l = 0; l < file.layers.size(); ++l) {
        const VectorLayer& layer = file.layers[l];
        const CoordinateKind kind = kindOf(layer, likelyKind(layer));
        for (std::size_t f = 0; f < layer.features.size(); ++f) {
            double length = 0.0;
            for (const VectorPart& part : layer.features[f].parts) {
                length += partLength(part, kind, layer.metresPerUnit);
            }
            if (length > longest) {
                longest = length;
                // Part -1 means the whole feature. The kind handed back is the layer's own, not
                // the guess used for measuring, so it can be unknown; vectorLine gives nothing
                // until the caller sets one.
                best = {static_cast<int>(l), static_cast<int>(f), -1, layer.kind};
            }
        }
    }
    return best;
}

std::optional<VectorLine> vectorLine(const VectorFile& file, const VectorChoice& choice) {
    // Each index is checked before it is used to reach the next level, so a choice left over from
    // another file gives nothing instead of reading out of range.
    if (choice.layer < 0 || choice.layer >= static_cast<int>(file.layers.size())) {
        return std::nullopt;
    }
    const VectorLayer& layer = file.layers[static_cast<std::size_t>(choice.layer)];
    if (choice.feature < 0 || choice.feature >= static_cast<int>(layer.features.size())) {
        return std::nullopt;
    }
    const VectorFeature& feature = layer.features[static_cast<std::size_t>(choice.feature)];
    if (choice.part < -1 || choice.part >= static_cast<int>(feature.parts.size())) {
        return std::nullopt;
    }
    const CoordinateKind kind = kindOf(layer, choice.kind);
    if (kind == CoordinateKind::unknown) {
        return std::nullopt;
    }
    // Numbers taken for degrees must be a longitude and latitude.
    if (kind == CoordinateKind::degrees) {
        for (std::size_t i = 0; i < feature.parts.size(); ++i) {
            if (choice.part < 0 || static_cast<int>(i) == choice.part) {
                for (const LinePoint& p : feature.parts[i].points) {
                    if (std::fabs(p.y) > 90.0 || std::fabs(p.x) > 540.0) {
                        return std::nullopt;
                    }
                }
            }
        }
    }
    VectorLine line;
    line.kind = kind;
    line.name = feature.name.empty() ? filled(translated("vector_line", "%1, objekt %2"),
                                              {layer.name, std::to_string(feature.id)})
                                     : layer.name + ", " + feature.name;
    // Parts are numbered from 1 for the reader, and a feature with a single part gets no number.
    if (choice.part >= 0 && feature.parts.size() > 1) {
        line.name +=
            filled(translated("vector_line", ", dio %1"), {std::to_string(choice.part + 1)});
    }
    line.system = !layer.system.empty()
                      ? layer.system
                      : (kind == CoordinateKind::degrees
                             ? translated("vector_line", "bez sustava, uzeti stupnjevi WGS84")
                             : translated("vector_line", "bez sustava, uzeti metri"));
    line.metresPerUnit = layer.metresPerUnit;
    std::vector<const VectorPart*> parts;
    for (std::size_t i = 0; i < feature.parts.size(); ++i) {
        if (choice.part < 0 || static_cast<int>(i) == choice.part) {
            parts.push_back(&feature.parts[i]);
        }
    }
    if (kind == CoordinateKind::degrees) {
        // The middle of the bounding box, longitudes taken about the first point's so
        // that a line across 180° stays whole.
        const double lon0 = parts.front()->points.front().x;
        double west = 1e300, east = -1e300, south = 1e300, north = -1e300;
        for (const VectorPart* part : parts) {
            for (const LinePoint& p : part->points) {
                // From lon0 = 179, a point at -179 differs by -358, which the remainder turns into
                // 2, so it counts as 181. The box then spans 179 to 181 rather than nearly the
                // whole globe.
                const double lon = lon0 + std::remainder(p.x - lon0, 360.0);
                west = std::min(west, lon);
                east = std::max(east, lon);
                south = std::min(south, p.y);
                north = std::max(north, p.y);
            }
        }
        // The middle may lie past 180 and is brought back into range: 190 becomes -170.
        line.centre = {std::remainder((west + east) / 2.0, 360.0), (south + north) / 2.0};
    }
    for (const VectorPart* part : parts) {
        TracedLine plane;
        plane.closed = part->closed;
        plane.points.resize(part->points.size());
        // The projection takes a geodesic a point: in blocks over the cores.
        constexpr std::size_t kBlock = 16384;
        // The block count rounds up: 40 000 points make 3 blocks, the last from 32 768 to 40 000.
        // Each writes only its own elements of a vector already at full size, so no lock is
        // needed. The line's kind, centre and unit must be set by now, because toPlane reads them.
        runTasks((part->points.size() + kBlock - 1) / kBlock, [&](std::size_t block) {
            const std::size_t end = std::min(part->points.size(), (block + 1) * kBlock);
            for (std::size_t i = block * kBlock; i < end; ++i) {
                plane.points[i] = toPlane(line, part->points[i]);
            }
        });
        line.plane.push_back(std::move(plane));
        // Filled for degrees only, one entry for each entry of `plane` and in the same order;
        // otherwise it stays empty.
        if (kind == CoordinateKind::degrees) {
            GeoLine surface;
            surface.closed = part->closed;
            surface.points.reserve(part->points.size());
            for (const LinePoint& p : part->points) {
                surface.points.push_back({p.x, p.y});
            }
            line.surface.push_back(std::move(surface));
        }
        // Measured from the file's coordinates, not the projected ones, since the projection keeps
        // true distances only from its centre.
        line.length += partLength(*part, kind, layer.metresPerUnit);
        line.points += part->points.size();
    }
    return line;
}

LinePoint toPlane(const VectorLine& line, LinePoint file) {
    if (line.kind != CoordinateKind::degrees) {
        return {file.x * line.metresPerUnit, file.y * line.metresPerUnit};
    }
    double x = 0.0;
    double y = 0.0;
    // The projection takes latitude before longitude, while a point holds longitude in x. The
    // result is in metres from the centre, x east and y north.
    projection().Forward(line.centre.lat, line.centre.lon, file.y, file.x, x, y);
    return {x, y};
}

// The inverse of toPlane for the same line. In degrees the longitude comes back within -180 to
// 180, so a point the file wrote as 190 returns as -170.
LinePoint toFile(const VectorLine& line, LinePoint plane) {
    if (line.kind != CoordinateKind::degrees) {
        return {plane.x / line.metresPerUnit, plane.y / line.metresPerUnit};
    }
    double lat = 0.0;
    double lon = 0.0;
    projection().Reverse(line.centre.lat, line.centre.lon, plane.x, plane.y, lat, lon);
    return {lon, lat};
}

} // namespace ravnalo

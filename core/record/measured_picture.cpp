/*
 * Turns a picture pixel into the line's own coordinates: first to metres on the plane, subtracting
 * y because rows run south, then to degrees or units.
 */
#include "core/record/measured_picture.h"

namespace ravnalo {

LinePoint lineCoordinates(const LineFrame& frame, double x, double y) {
    const double east = frame.left + x * frame.metresPerPixel;
    const double north = frame.top - y * frame.metresPerPixel;
    if (frame.degrees) {
        const GeoPoint p = fromAzimuthalEquidistant(frame.centre, east, north);
        return {p.lon, p.lat};
    }
    return {east / frame.metresPerUnit, north / frame.metresPerUnit};
}

} // namespace ravnalo

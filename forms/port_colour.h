#pragma once
// Colours cross the measurement port as 0x00BBGGRR; Qt keeps them as 0xAARRGGBB.

#include <QColor>
#include <QRgb>

#include <cstdint>

namespace ravnalo {

inline std::int32_t toPortColour(QRgb rgb) {
    return static_cast<std::int32_t>(qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16));
}

inline QRgb fromPortColour(std::int32_t colour) {
    return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

} // namespace ravnalo

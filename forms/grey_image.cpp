/*
 * Converts pictures both ways between Qt's 32-bit pixels and one grey byte per pixel, stored row
 * after row. A grey level survives the trip through imageOf() and greyOf() unchanged.
 */
#include "forms/grey_image.h"

namespace ravnalo {

GreyPicture greyOf(const QImage& image) {
    // Gives every pixel the 32-bit layout that the QRgb cast below relies on.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    GreyPicture picture{rgb.width(), rgb.height(), {}};
    picture.grey.resize(pixelCount(picture));
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            // Widened before multiplying, so large pictures do not overflow int. At width 10,
            // pixel (3, 2) is entry 23.
            picture.grey[static_cast<std::size_t>(y) * static_cast<std::size_t>(rgb.width()) +
                         static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(qGray(row[x]));
        }
    }
    return picture;
}

QImage imageOf(const GreyPicture& picture) {
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    // The loop below reads grey unchecked, so a picture that fails isWhole() comes back plain
    // white.
    if (!isWhole(picture)) {
        image.fill(Qt::white);
        return image;
    }
    for (int y = 0; y < picture.height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < picture.width; ++x) {
            const int grey =
                picture.grey[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                             static_cast<std::size_t>(x)];
            row[x] = qRgb(grey, grey, grey);
        }
    }
    return image;
}

} // namespace ravnalo

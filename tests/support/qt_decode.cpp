/*
 * Decodes a picture with Qt, flattens a picture onto a background, and compares two pictures pixel
 * by pixel. Flattening turns any picture that is not null into Format_RGB32. That matters to the
 * comparison, which reports differing formats before it looks at pixels.
 */
#include "tests/support/qt_decode.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include <cstdio>

namespace ravnalo::samples {

QImage qtWhole(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    // The limit is shared by the whole process, so the old value is put back after the read; 0
    // turns it off.
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(0);
    const QImage whole = reader.read();
    QImageReader::setAllocationLimit(limit);
    return whole;
}

QImage shownOver(QImage image, QColor background) {
    if (image.format() == QImage::Format_Indexed8 && image.colorCount() < 256) {
        QList<QRgb> table = image.colorTable();
        // The added entries are 0, fully transparent, so the image now has an alpha channel and
        // takes the painter path below, where such pixels show the background.
        table.resize(256, 0);
        image.setColorTable(table);
    }
    if (!image.hasAlphaChannel()) {
        return image.convertToFormat(QImage::Format_RGB32);
    }
    QImage shown(image.size(), QImage::Format_RGB32);
    shown.fill(background);
    QPainter painter(&shown);
    painter.drawImage(0, 0, image);
    return shown;
}

std::string firstDifference(const QImage& got, const QImage& want) {
    if (got.size() != want.size() || got.format() != want.format()) {
        return "size " + std::to_string(got.width()) + "x" + std::to_string(got.height()) +
               " format " + std::to_string(got.format()) + ", want " +
               std::to_string(want.width()) + "x" + std::to_string(want.height()) + " format " +
               std::to_string(want.format());
    }
    // Two null images match in size and format and have no pixels to visit, so they count as the
    // same.
    for (int y = 0; y < got.height(); ++y) {
        for (int x = 0; x < got.width(); ++x) {
            if (got.pixel(x, y) != want.pixel(x, y)) {
                char text[96];
                std::snprintf(text, sizeof text, "at %d, %d: %08x, want %08x", x, y,
                              got.pixel(x, y), want.pixel(x, y));
                return text;
            }
        }
    }
    return "same";
}

} // namespace ravnalo::samples

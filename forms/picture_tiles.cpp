#include "forms/picture_tiles.h"

#include "pictures/picture_source.h"

#include <algorithm>

namespace ravnalo {

SourceTiles::SourceTiles(PictureSource& source, QSize upright, ReadControl* control)
    : source_(source), upright_(upright), control_(control) {}

bool SourceTiles::read(int tx, int ty, std::vector<std::uint8_t>& grey) {
    const int left = tx * kTile;
    const int top = ty * kTile;
    const int w = std::min(kTile, upright_.width() - left);
    const int h = std::min(kTile, upright_.height() - top);
    if (tx < 0 || ty < 0 || w <= 0 || h <= 0) {
        return false;
    }
    // A view at natural size of the tile's own area; at the picture's edge the view is kept
    // inside the picture, so its own offset says where its pixels lie.
    const LoadedPicture part =
        source_.read(PictureView{left, top, 1.0, AreaSize{w, h}}, Qt::white, control_);
    if (part.image.isNull() || part.cancelled) {
        return false;
    }
    const QImage rgb = part.image.convertToFormat(QImage::Format_RGB32);
    const int dx = left - part.view.left;
    const int dy = top - part.view.top;
    if (dx < 0 || dy < 0 || dx + w > rgb.width() || dy + h > rgb.height()) {
        return false;
    }
    grey.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(dy + y)) + dx;
        std::uint8_t* out = grey.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        for (int x = 0; x < w; ++x) {
            out[x] = static_cast<std::uint8_t>(qGray(row[x]));
        }
    }
    return true;
}

} // namespace ravnalo

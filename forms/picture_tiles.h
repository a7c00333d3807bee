#pragma once
// A picture file read a tile at a time at its own resolution, in grey, for the tracers: the
// parts a line passes through, whatever view the area shows.

#include "core/geometry/grey_tiles.h"

#include <QColor>
#include <QSize>

#include <memory>

namespace ravnalo {

class PictureSource;
class ReadControl;

class SourceTiles : public GreyTileReader {
public:
    // Tiles of this many pixels a side.
    static constexpr int kTile = 512;

    // source serves the picture (its upright size: upright); control, when given, cancels
    // a reading. Both outlive this.
    SourceTiles(PictureSource& source, QSize upright, ReadControl* control);

    int width() const override { return upright_.width(); }
    int height() const override { return upright_.height(); }
    int tileWidth() const override { return kTile; }
    int tileHeight() const override { return kTile; }
    bool read(int tx, int ty, std::vector<std::uint8_t>& grey) override;

private:
    PictureSource& source_;
    QSize upright_;
    ReadControl* control_;
};

} // namespace ravnalo

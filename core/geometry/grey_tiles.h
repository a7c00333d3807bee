#pragma once
// A picture read a tile at a time, for the tracers: they follow a line wherever it runs on
// the picture, so only the tiles the line passes through are read, and only a bounded
// number of them are kept at once.

#include "core/geometry/grey_picture.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ravnalo {

// Where the tiles come from: a picture file read a part at a time, or a picture in memory.
class GreyTileReader {
public:
    virtual ~GreyTileReader() = default;
    // The whole picture and its tiles; tile (tx, ty) covers [tx * tileWidth, ...) x
    // [ty * tileHeight, ...), cut at the picture's edge.
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual int tileWidth() const = 0;
    virtual int tileHeight() const = 0;
    // The tile's grey levels, row-major at the tile's own (cut) width; false when it cannot
    // be read (a cancel, a failed reading).
    virtual bool read(int tx, int ty, std::vector<std::uint8_t>& grey) = 0;
};

// A picture in memory as tiles of 256 x 256, copied out of it on demand.
class PictureTiles : public GreyTileReader {
public:
    explicit PictureTiles(const GreyPicture& picture) : picture_(picture) {}
    int width() const override { return picture_.width; }
    int height() const override { return picture_.height; }
    int tileWidth() const override { return 256; }
    int tileHeight() const override { return 256; }
    bool read(int tx, int ty, std::vector<std::uint8_t>& grey) override;

private:
    const GreyPicture& picture_;
};

// What a long trace hears from whoever waits for it, and tells it: both may be empty.
struct TraceWatch {
    std::function<bool()> cancelled;
    // How many of the line's pixels have been found so far.
    std::function<void(std::size_t pixels)> progress;
};

// The tiles read so far, at most `budget` bytes of them (the least recently used go
// first, but never the one in use). Pixels off the picture, and any of a tile that
// could not be read, are light (255); failed() then says so.
class GreyTiles {
public:
    GreyTiles(GreyTileReader& reader, std::size_t budget);

    int width() const { return width_; }
    int height() const { return height_; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    std::uint8_t grey(int x, int y) {
        if (x >= left_ && x < right_ && y >= top_ && y < bottom_) {
            return current_[static_cast<std::size_t>(y - top_) * stride_ +
                            static_cast<std::size_t>(x - left_)];
        }
        return slowGrey(x, y);
    }

    // Gives back every tile held: once a line's pixels are found, its grey levels are kept
    // with them, and the tiles are read again should anything ask for them.
    void release();

    bool failed() const { return failed_; }
    std::size_t tilesRead() const { return tilesRead_; }
    // The most bytes of tiles held at once.
    std::size_t peakBytes() const { return peakBytes_; }

private:
    struct Tile {
        int tx;
        int ty;
        std::uint64_t used;
        std::vector<std::uint8_t> grey;
    };

    std::uint8_t slowGrey(int x, int y);
    Tile* fetch(int tx, int ty);

    GreyTileReader& reader_;
    std::size_t budget_;
    int width_;
    int height_;
    int tileWidth_;
    int tileHeight_;
    std::vector<std::unique_ptr<Tile>> tiles_;
    std::uint64_t clock_ = 0;
    std::size_t bytes_ = 0;
    std::size_t peakBytes_ = 0;
    std::size_t tilesRead_ = 0;
    bool failed_ = false;
    // The tile in use: its bounds and pixels.
    int left_ = 0;
    int top_ = 0;
    int right_ = 0;
    int bottom_ = 0;
    std::size_t stride_ = 0;
    const std::uint8_t* current_ = nullptr;
};

} // namespace ravnalo

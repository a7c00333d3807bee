/*
 * Serves single grey levels of a picture read tile by tile, keeping the tiles used last within a
 * budget of bytes. A look-up that needs another tile goes through fetch, which finds it among
 * those held or reads it, and then the tile's bounds and data are noted as the one in use. A
 * failed reading is remembered: tiles already held are still found, but the reader is not asked
 * again.
 */
#include "core/geometry/grey_tiles.h"

#include <algorithm>

namespace ravnalo {

bool PictureTiles::read(int tx, int ty, std::vector<std::uint8_t>& grey) {
    if (!isWhole(picture_)) {
        return false;
    }
    const int left = tx * tileWidth();
    const int top = ty * tileHeight();
    const int w = std::min(tileWidth(), picture_.width - left);
    const int h = std::min(tileHeight(), picture_.height - top);
    // Tiles at the right and bottom edges are cut, not padded: at width 1000 and tile width 256,
    // tile 3 starts at 768 and is 232 wide. Its rows are packed at that width.
    if (tx < 0 || ty < 0 || w <= 0 || h <= 0) {
        return false;
    }
    grey.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        const auto row = picture_.grey.begin() +
                         static_cast<std::ptrdiff_t>(static_cast<std::size_t>(top + y) *
                                                         static_cast<std::size_t>(picture_.width) +
                                                     static_cast<std::size_t>(left));
        std::copy(row, row + w, grey.begin() + static_cast<std::ptrdiff_t>(y) * w);
    }
    return true;
}

GreyTiles::GreyTiles(GreyTileReader& reader, std::size_t budget)
    : reader_(reader), budget_(budget), width_(std::max(reader.width(), 0)),
      height_(std::max(reader.height(), 0)), tileWidth_(std::max(reader.tileWidth(), 1)),
      tileHeight_(std::max(reader.tileHeight(), 1)) {}

std::uint8_t GreyTiles::slowGrey(int x, int y) {
    if (!inside(x, y)) {
        return 255;
    }
    const int tx = x / tileWidth_;
    const int ty = y / tileHeight_;
    const Tile* tile = fetch(tx, ty);
    if (tile == nullptr) {
        return 255;
    }
    // Set only after fetch, which may have dropped the tile in use before. The stride is the cut
    // tile's width, matching how its rows are packed.
    left_ = tx * tileWidth_;
    top_ = ty * tileHeight_;
    right_ = std::min(left_ + tileWidth_, width_);
    bottom_ = std::min(top_ + tileHeight_, height_);
    stride_ = static_cast<std::size_t>(right_ - left_);
    current_ = tile->grey.data();
    return current_[static_cast<std::size_t>(y - top_) * stride_ +
                    static_cast<std::size_t>(x - left_)];
}

// Leaves failed_ as it is, so emptying the store does not start the reading again after a failure.
void GreyTiles::release() {
    tiles_.clear();
    tiles_.shrink_to_fit();
    bytes_ = 0;
    right_ = left_; // nothing in use
    current_ = nullptr;
}

GreyTiles::Tile* GreyTiles::fetch(int tx, int ty) {
    ++clock_;
    for (const std::unique_ptr<Tile>& tile : tiles_) {
        if (tile->tx == tx && tile->ty == ty) {
            tile->used = clock_;
            return tile.get();
        }
    }
    auto tile = std::make_unique<Tile>(Tile{tx, ty, clock_, {}});
    const int w = std::min(tileWidth_, width_ - tx * tileWidth_);
    const int h = std::min(tileHeight_, height_ - ty * tileHeight_);
    const std::size_t size = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    // The size must match exactly, since slowGrey indexes the data by the computed width and
    // height without a further check.
    if (failed_ || !reader_.read(tx, ty, tile->grey) || tile->grey.size() != size) {
        // Once a reading has failed (or been cancelled), the trace is given up: no more.
        failed_ = true;
        right_ = left_; // nothing in use
        return nullptr;
    }
    ++tilesRead_;
    // Room for the new tile: the least recently used go, never the one in use (it is
    // replaced below in any case).
    while (!tiles_.empty() && bytes_ + size > budget_) {
        const auto oldest =
            std::min_element(tiles_.begin(), tiles_.end(),
                             [](const auto& a, const auto& b) { return a->used < b->used; });
        bytes_ -= (*oldest)->grey.size();
        tiles_.erase(oldest);
    }
    // A tile larger than the whole budget empties the store and is still kept, so bytes_ can pass
    // the budget by holding that one tile.
    bytes_ += size;
    peakBytes_ = std::max(peakBytes_, bytes_);
    tiles_.push_back(std::move(tile));
    // The tile lives on the heap behind its own pointer, so it stays in place when tiles_ grows;
    // it is valid until dropped here or by release.
    return tiles_.back().get();
}

} // namespace ravnalo

#pragma once
// An index of LZW states through a GIF's first frame, so that a part deep in the frame is
// decoded from the nearest state above it instead of from the frame's first pixel. A state
// is what the decoder needs to go on (gif_frame_decoder.h): its code table, its run, its
// bits and where its next pixel lands, kept where a data sub-block begins. Frames of
// rows in order only: an interlaced frame's part needs every pass.

#include "files/read_only_file.h"
#include "pictures/readers/gif_frame_decoder.h"

#include <QtGlobal>

#include <cstddef>
#include <memory>
#include <vector>

namespace ravnalo {
class ReadControl;
}

namespace ravnalo::pictures {

struct GifIndexPoint {
    qint64 dataAt = 0; // the file offset of the size byte of the sub-block next read
    GifDecoderState state;
};

class GifIndex {
public:
    // The most an index holds.
    static constexpr std::size_t kMostBytes = std::size_t(32) << 20;
    // A smaller frame decodes from its first pixel faster than an index is worth keeping.
    static constexpr qint64 kLeastPixels = qint64(16) << 20;

    // Built by one decode of the whole frame, keeping nothing of its pixels; nothing when
    // the file is no GIF, its frame is interlaced or smaller than leastPixels, or the
    // build was cancelled. A frame damaged part of the way keeps the states before it.
    static std::shared_ptr<const GifIndex>
    build(const files::ReadOnlyFile& file, ReadControl* control, qint64 leastPixels = kLeastPixels);

    // The last state from which every pixel of row and the rows after it is still to
    // come; nullptr when the frame's first pixel is the only such place.
    const GifIndexPoint* nearestBefore(int row) const;
    std::size_t bytes() const { return bytes_; }
    std::size_t points() const { return points_.size(); }

private:
    std::vector<GifIndexPoint> points_; // rows going down
    int frameLeft_ = 0;
    std::size_t bytes_ = 0;
};

} // namespace ravnalo::pictures

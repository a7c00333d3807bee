#include "pictures/readers/gif_index.h"

#include "pictures/read_control.h"
#include "pictures/readers/gif_header.h"

#include <algorithm>

namespace ravnalo::pictures {

namespace {

// The most a state takes: both tables full and the longest run on the stack.
constexpr std::size_t kMostStateBytes = sizeof(GifDecoderState) + 4 * 4096 * 2;
// Rows between states at least: a part decodes at most these rows above it.
constexpr int kLeastRowsBetween = 32;
// A cancel is looked for every few hundred kilobytes of data.
constexpr int kBlocksBetweenLooks = 1024;

// Nothing is kept of the pixels.
class NoCanvas : public GifCanvas {
public:
    QRgb* row(int) override { return nullptr; }
    int keptLeft() const override { return 0; }
    int keptEnd() const override { return 0; }
    void leave(int) override {}
    void repeat(int, int, int, int) override {}
};

} // namespace

std::shared_ptr<const GifIndex> GifIndex::build(const files::ReadOnlyFile& file,
                                                ReadControl* control, qint64 leastPixels) {
    GifByteReader in(file);
    GifFrameSetup setup;
    uchar codeSize = 0;
    if (!readFirstFrameHeader(in, setup) || !in.next(codeSize)) {
        return nullptr;
    }
    const GifFrame& frame = setup.frame;
    if (frame.interlaced || qint64(frame.width) * frame.height < leastPixels) {
        return nullptr;
    }
    NoCanvas canvas;
    GifFrameDecoder decoder(frame, canvas);
    if (!decoder.start(codeSize)) {
        return nullptr;
    }
    auto index = std::make_shared<GifIndex>();
    index->frameLeft_ = frame.left;
    const int rowsBetween =
        std::max(kLeastRowsBetween,
                 int(qint64(frame.height) * qint64(kMostStateBytes) / qint64(kMostBytes)) + 1);
    int nextRow = frame.top + rowsBetween;
    uchar size = 0;
    int blocks = 0;
    while (true) {
        if (blocks++ % kBlocksBetweenLooks == 0 && control != nullptr && control->cancelled()) {
            return nullptr;
        }
        const qint64 at = in.offset();
        if (decoder.row() >= nextRow && decoder.pass() == 0) {
            GifIndexPoint point{at, decoder.state()};
            if (point.state.ended || index->bytes_ + point.state.bytes() > kMostBytes) {
                break;
            }
            index->bytes_ += point.state.bytes();
            index->points_.push_back(std::move(point));
            nextRow = decoder.row() + rowsBetween;
        }
        if (!in.next(size) || size == 0) {
            break;
        }
        bool damaged = false;
        for (int left = size; left > 0 && !damaged;) {
            const uchar* data = nullptr;
            const int part = in.take(data, left);
            damaged = part == 0 || !decoder.decode(data, part);
            left -= part;
        }
        if (damaged || decoder.row() >= frame.top + frame.height) {
            break;
        }
    }
    if (index->points_.empty()) {
        return nullptr;
    }
    return index;
}

const GifIndexPoint* GifIndex::nearestBefore(int row) const {
    // A state on the row itself holds only when the row's pixels are all still to come.
    const auto past = std::find_if(points_.begin(), points_.end(), [&](const GifIndexPoint& p) {
        return p.state.y > row || (p.state.y == row && p.state.x > frameLeft_);
    });
    return past == points_.begin() ? nullptr : &*(past - 1);
}

} // namespace ravnalo::pictures

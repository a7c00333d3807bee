#include "pictures/readers/webp_layout.h"

#include "files/read_only_file.h"

#include <webp/decode.h>

#include <algorithm>
#include <cstring>

namespace ravnalo::pictures {

quint32 riffNumber(const uchar* bytes, int count) {
    quint32 value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = value << 8 | bytes[i];
    }
    return value;
}

namespace {

// Qt's reader takes the size and whether there is alpha from up to this many bytes of
// the file's start (a whole lossless file may be shorter), and refuses a file that
// does not tell them there.
constexpr qint64 kFeatureBytes = sizeof(WebPBitstreamFeatures);
constexpr qint64 kBitstreamHeadBytes = 64;
constexpr qint64 kRiffHeaderBytes = 12;
constexpr qint64 kFrameHeaderBytes = 16; // of an ANMF chunk, before the frame's own chunks
// Real files hold a handful of chunks before their picture; a file of countless empty
// chunks is not walked to its end.
constexpr int kMaxChunksWalked = 1024;

struct Chunk {
    char tag[4] = {};
    qint64 offset = 0; // of its header
    qint64 size = 0;   // of its payload

    qint64 payload() const { return offset + kWebpChunkHeaderBytes; }
    qint64 end() const { return payload() + size + (size & 1); }
    bool is(const char* name) const { return std::memcmp(tag, name, 4) == 0; }
};

// The chunks from begin to end, their headers read from the file one at a time.
class ChunkWalk {
public:
    ChunkWalk(const files::ReadOnlyFile& file, qint64 begin, qint64 end)
        : file_(file), at_(begin), end_(end) {}

    // The next chunk; false at the end, or when the system refused a read (reason set).
    bool next(Chunk& chunk, QString& reason) {
        uchar header[kWebpChunkHeaderBytes];
        if (at_ + kWebpChunkHeaderBytes > end_ || walked_ == kMaxChunksWalked ||
            file_.readAt(at_, header, kWebpChunkHeaderBytes, reason) != kWebpChunkHeaderBytes) {
            return false;
        }
        std::memcpy(chunk.tag, header, 4);
        chunk.offset = at_;
        chunk.size = riffNumber(header + 4, 4);
        at_ = chunk.end();
        ++walked_;
        return true;
    }

private:
    const files::ReadOnlyFile& file_;
    qint64 at_;
    qint64 end_;
    int walked_ = 0;
};

// The image chunks among those from begin to end.
bool findImage(const files::ReadOnlyFile& file, qint64 begin, qint64 end, WebpImage& image,
               QString& reason) {
    ChunkWalk walk(file, begin, end);
    Chunk chunk;
    qint64 alpha = -1;
    while (walk.next(chunk, reason)) {
        if (chunk.is("ALPH") && alpha < 0) {
            alpha = chunk.offset;
        } else if (chunk.is("VP8 ") || chunk.is("VP8L")) {
            image.alphaChunk = alpha >= 0 && chunk.is("VP8 ");
            image.begin = image.alphaChunk ? alpha : chunk.offset;
            image.bitstream = chunk.offset;
            image.end = std::min(chunk.end(), end);
            return true;
        }
    }
    return false;
}

// The first frame of an animation: its place on the canvas, then its chunks.
bool findFirstFrame(const files::ReadOnlyFile& file, qint64 begin, qint64 end, WebpImage& image,
                    QString& reason) {
    ChunkWalk walk(file, begin, end);
    Chunk chunk;
    while (walk.next(chunk, reason)) {
        if (!chunk.is("ANMF")) {
            continue;
        }
        uchar header[kFrameHeaderBytes];
        if (chunk.size < kFrameHeaderBytes ||
            file.readAt(chunk.payload(), header, kFrameHeaderBytes, reason) != kFrameHeaderBytes) {
            return false;
        }
        image.rect = QRect(int(2 * riffNumber(header, 3)), int(2 * riffNumber(header + 3, 3)),
                           int(1 + riffNumber(header + 6, 3)), int(1 + riffNumber(header + 9, 3)));
        image.animated = true;
        image.blend = (header[15] & 0x02) == 0;
        return findImage(file, chunk.payload() + kFrameHeaderBytes,
                         std::min(chunk.payload() + chunk.size, end), image, reason);
    }
    return false;
}

} // namespace

bool locateWebp(const files::ReadOnlyFile& file, WebpPicture& picture, QString& reason) {
    uchar head[kFeatureBytes];
    WebPBitstreamFeatures features;
    const qint64 headBytes = file.readAt(0, head, kFeatureBytes, reason);
    if (headBytes < kRiffHeaderBytes ||
        WebPGetFeatures(head, std::size_t(headBytes), &features) != VP8_STATUS_OK) {
        return false;
    }
    picture.canvas = QSize(features.width, features.height);
    picture.alpha = features.has_alpha != 0;
    // Never past what the RIFF header says the file holds.
    qint64 end = kWebpChunkHeaderBytes + qint64(riffNumber(head + 4, 4));
    if (file.size() > 0) {
        end = std::min(end, file.size());
    }
    WebpImage& image = picture.image;
    image.rect = QRect(QPoint(0, 0), picture.canvas);
    ChunkWalk walk(file, kRiffHeaderBytes, end);
    Chunk first;
    if (!walk.next(first, reason)) {
        return false;
    }
    bool found = false;
    if (!first.is("VP8X")) {
        found = findImage(file, kRiffHeaderBytes, end, image, reason);
    } else if (features.has_animation != 0) {
        found = findFirstFrame(file, first.end(), end, image, reason);
    } else {
        found = findImage(file, first.end(), end, image, reason);
    }
    if (!found) {
        return false;
    }

    uchar bitstream[kBitstreamHeadBytes];
    const qint64 got = file.readAt(image.bitstream, bitstream, kBitstreamHeadBytes, reason);
    WebPBitstreamFeatures own;
    if (got <= 0 || WebPGetFeatures(bitstream, size_t(got), &own) != VP8_STATUS_OK ||
        QSize(own.width, own.height) != image.rect.size() ||
        !QRect(QPoint(0, 0), picture.canvas).contains(image.rect)) {
        return false;
    }
    picture.lossless = own.format == 2;
    picture.imageAlpha = image.alphaChunk || own.has_alpha != 0;
    return true;
}

} // namespace ravnalo::pictures

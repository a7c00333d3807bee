#pragma once
// What every decode of a WebP image through libwebp needs: the image's bytes read from
// the file as far as a decode needs them, within the bound on what one reading may take;
// libwebp's incremental decoder, deleted with its owner; and the decoder's settings for
// Qt's pixels in an image of ours.

#include "files/read_only_file.h"
#include "pictures/picture_reader.h"
#include "pictures/readers/webp_layout.h"

#include <QImage>
#include <QString>
#include <QtGlobal>

#include <webp/decode.h>

#include <cstdint>

namespace ravnalo::pictures {

// The bytes read first, and the least read on.
inline constexpr qint64 kWebpFirstReadBytes = 64 * 1024;

// What libwebp's decode touches besides the bytes it is given, when rows rows of an
// image are decoded: lossless keeps the whole picture in ARGB (its pages are touched
// as far as the rows go), lossy keeps row caches and, with an alpha chunk, two planes
// of the alpha.
qint64 webpDecodeMemory(const WebpPicture& picture, int rows);

class WebpIncrementalDecoder {
public:
    explicit WebpIncrementalDecoder(WebPIDecoder* decoder) : decoder_(decoder) {}
    WebpIncrementalDecoder(const WebpIncrementalDecoder&) = delete;
    WebpIncrementalDecoder& operator=(const WebpIncrementalDecoder&) = delete;
    ~WebpIncrementalDecoder();
    WebPIDecoder* get() const { return decoder_; }

private:
    WebPIDecoder* decoder_;
};

// The image's bytes, read from the file as far as a decode needs them. They are kept
// for libwebp, so they count against the bound with what the decode itself touches.
// Room for all of them is reserved at once and the system makes its pages only as they
// are read: a growing buffer would hold its old and new copies while it moves.
class WebpImageBytes {
public:
    WebpImageBytes(const files::ReadOnlyFile& file, const WebpImage& image, qint64 working)
        : file_(file), image_(image), working_(working) {}
    WebpImageBytes(const WebpImageBytes&) = delete;
    WebpImageBytes& operator=(const WebpImageBytes&) = delete;
    ~WebpImageBytes();

    // Reads on until at least want bytes are in, or all of them; false with reason
    // when the bound or the system refuses.
    bool readTo(qint64 want, QString& reason);
    // Reads on by a share of what is in: few updates for a large file, and little read
    // past the rows wanted.
    bool readMore(QString& reason);

    qint64 total() const { return image_.end - image_.begin; }
    qint64 size() const { return size_; }
    bool complete() const { return size() == total(); }
    std::uint8_t* data() { return data_; }

private:
    const files::ReadOnlyFile& file_;
    const WebpImage& image_;
    qint64 working_;
    std::uint8_t* data_ = nullptr;
    qint64 reserved_ = 0;
    qint64 size_ = 0;
};

// libwebp's settings for out: Qt's 0xAARRGGBB words, into out's own memory.
WebPDecoderConfig webpDecoderConfig(const WebPDecoderOptions& options, std::uint8_t* out,
                                    int stride, std::size_t size);

// A decode libwebp refused: for the lack of memory, or for damage.
ReadOutcome webpFailure(VP8StatusCode status);

} // namespace ravnalo::pictures

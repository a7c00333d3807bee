/*
 * Estimates the memory a WebP decode touches, holds the image's file bytes in one anonymous
 * mapping, and prepares libwebp's settings and failure results. The byte buffer fills from the
 * front, and its base address stays fixed once mapped, so pointers into it survive later reads.
 * The estimate and the bytes asked for are weighed against the same limit.
 */
#include "pictures/readers/webp_decoding.h"

#include "pictures/picture_limits.h"

#include <algorithm>

#include <sys/mman.h>

namespace ravnalo::pictures {

namespace {

constexpr qint64 kDecodeLimitBytes = qint64(kWholeDecodeLimitMb) << 20;

} // namespace

// For 1000 by 2000 pixels and 100 rows, 132 rows count as touched: 596000 bytes lossless, 328000
// lossy with alpha.
qint64 webpDecodeMemory(const WebpPicture& picture, int rows) {
    const qint64 width = picture.image.rect.width();
    const qint64 touched = std::min(qint64(picture.image.rect.height()), qint64(rows) + 32);
    if (picture.lossless) {
        return width * touched * 4 + width * 17 * 4;
    }
    return width * 64 + (picture.image.alphaChunk ? width * touched * 2 : 0);
}

WebpIncrementalDecoder::~WebpIncrementalDecoder() {
    if (decoder_ != nullptr) {
        WebPIDelete(decoder_);
    }
}

WebpImageBytes::~WebpImageBytes() {
    if (data_ != nullptr) {
        ::munmap(data_, std::size_t(reserved_));
    }
}

bool WebpImageBytes::readTo(qint64 want, QString& reason) {
    want = std::min(want, total());
    if (size_ >= want) {
        return true;
    }
    // Tested before mapping or reading, so a refusal leaves the bytes already in usable.
    if (want + working_ > kDecodeLimitBytes) {
        reason = tooLargeReason();
        return false;
    }
    if (data_ == nullptr) {
        reserved_ = std::max<qint64>(1, std::min(total(), kDecodeLimitBytes));
        void* room = ::mmap(nullptr, std::size_t(reserved_), PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (room == MAP_FAILED) {
            reason = noMemoryReason();
            return false;
        }
        data_ = static_cast<std::uint8_t*>(room);
    }
    const qint64 got = file_.readAt(image_.begin + size_, data_ + size_, want - size_, reason);
    if (got < 0) {
        return false;
    }
    size_ += got;
    return true;
}

// The step is 64 KiB until 256 KiB are in, then a quarter: 1 MiB asks for 256 KiB more. Once
// everything is in, this still returns true, so a loop must check complete().
bool WebpImageBytes::readMore(QString& reason) {
    return readTo(size() + std::max(kWebpFirstReadBytes, size() / 4), reason);
}

WebPDecoderConfig webpDecoderConfig(const WebPDecoderOptions& options, std::uint8_t* out,
                                    int stride, std::size_t size) {
    WebPDecoderConfig config;
    // This resets the whole struct, so it must precede the assignments below.
    WebPInitDecoderConfig(&config);
    config.options = options;
    config.output.colorspace = MODE_BGRA; // Qt's 0xAARRGGBB words, little-endian
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = out;
    config.output.u.RGBA.stride = stride;
    config.output.u.RGBA.size = size;
    return config;
}

ReadOutcome webpFailure(VP8StatusCode status) {
    return ReadOutcome::refused(status == VP8_STATUS_OUT_OF_MEMORY ? noMemoryReason()
                                                                   : damagedReason());
}

} // namespace ravnalo::pictures

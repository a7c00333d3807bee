#include "pictures/readers/webp_rows.h"

#include "pictures/picture_limits.h"
#include "pictures/row_sink.h"
#include "pictures/thread_memory.h"

#include <algorithm>

#include <sys/mman.h>
#include <unistd.h>

namespace ravnalo::pictures {

namespace {

// The rows each feed of bytes is to bring: about a band of the overview's.
constexpr qint64 kRowsAStep = 256;
constexpr qint64 kLeastStepBytes = 1024;

} // namespace

std::unique_ptr<WebpRowStream> WebpRowStream::open(const files::ReadOnlyFile& file) {
    WebpPicture picture;
    QString reason;
    if (!locateWebp(file, picture, reason) || picture.image.animated) {
        return nullptr;
    }
    const QSize size = picture.image.rect.size();
    if (size.isEmpty() || !fitsDecodeBound(size.height(), size.width(), qint64(size.width()) * 4)) {
        return nullptr;
    }
    std::unique_ptr<WebpRowStream> stream(new WebpRowStream(file, picture));
    stream->stride_ = std::size_t(size.width()) * 4;
    stream->mapped_ = stream->stride_ * std::size_t(size.height());
    void* room = ::mmap(nullptr, stream->mapped_, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (room == MAP_FAILED) {
        return nullptr;
    }
    stream->rows_ = static_cast<std::uint8_t*>(room);
    // libwebp keeps the settings' address for as long as it decodes.
    stream->config_ = webpDecoderConfig(WebPDecoderOptions{}, stream->rows_, int(stream->stride_),
                                        stream->mapped_);
    stream->decoder_ =
        std::make_unique<WebpIncrementalDecoder>(WebPIDecode(nullptr, 0, &stream->config_));
    if (stream->decoder_->get() == nullptr) {
        return nullptr;
    }
    return stream;
}

WebpRowStream::WebpRowStream(const files::ReadOnlyFile& file, const WebpPicture& picture)
    : picture_(picture),
      bytes_(file, picture_.image, webpDecodeMemory(picture_, picture_.image.rect.height())) {}

WebpRowStream::~WebpRowStream() {
    decoder_.reset();
    if (rows_ != nullptr) {
        ::munmap(rows_, mapped_);
    }
}

bool WebpRowStream::decodeOn(RowSink& sink) {
    if (!sink.carryOn(bytes_.size(), bytes_.total())) {
        failure_ = ReadOutcome::cancelled();
        return false;
    }
    if (bytes_.complete()) {
        failure_ = ReadOutcome::refused(damagedReason()); // the file ends before the rows
        return false;
    }
    // As many bytes as the rows so far took for a step's rows: a plain stretch of the
    // picture takes few bytes a row, and a step of a fixed size would decode far ahead.
    const qint64 perRow = decoded_ > 0 ? bytes_.size() / decoded_ : kWebpFirstReadBytes;
    const qint64 step = std::clamp(perRow * kRowsAStep, kLeastStepBytes, kWebpFirstReadBytes);
    QString reason;
    if (!bytes_.readTo(bytes_.size() + step, reason)) {
        failure_ = ReadOutcome::refused(reason);
        return false;
    }
    clearUpperVectorHalves();
    const VP8StatusCode status =
        WebPIUpdate(decoder_->get(), bytes_.data(), std::size_t(bytes_.size()));
    if (status == VP8_STATUS_OK) {
        decoded_ = picture_.image.rect.height();
        return true;
    }
    if (status != VP8_STATUS_SUSPENDED) {
        failure_ = webpFailure(status);
        return false;
    }
    int last = 0;
    if (WebPIDecGetRGB(decoder_->get(), &last, nullptr, nullptr, nullptr) != nullptr) {
        decoded_ = std::max(decoded_, last);
    }
    return true;
}

const std::uint8_t* WebpRowStream::row(int y, RowSink& sink) {
    if (y < givenBack_ || y >= picture_.image.rect.height()) {
        failed_ = true;
        failure_ = ReadOutcome::refused(damagedReason());
    }
    while (!failed_ && y >= decoded_) {
        failed_ = !decodeOn(sink);
    }
    return failed_ ? nullptr : rows_ + std::size_t(y) * stride_;
}

void WebpRowStream::giveBackAbove(int y) {
    if (y <= givenBack_) {
        return;
    }
    // Whole pages only: the one the next row starts in stays.
    const auto page = std::size_t(::sysconf(_SC_PAGESIZE));
    const std::size_t to = std::size_t(y) * stride_ / page * page;
    if (to > pagesBack_) {
        ::madvise(rows_ + pagesBack_, to - pagesBack_, MADV_DONTNEED);
        pagesBack_ = to;
    }
    givenBack_ = y;
}

} // namespace ravnalo::pictures

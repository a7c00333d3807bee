#pragma once
// A still WebP decoded once through, from its first row to its last at natural size, its
// rows handed over in order. libwebp resumes a decode nowhere but where it stopped, so
// that the overview's bands, read one after the other, would each decode every row above
// them again (a lossy picture's macroblocks are predicted from the row above). The rows
// are decoded into a mapping whose pages the system makes as libwebp writes them and
// takes back once they are handed over; the bytes are fed in steps of about as many rows
// as a band has, so that no more than that are decoded ahead.

#include "files/read_only_file.h"
#include "pictures/picture_reader.h"
#include "pictures/readers/webp_decoding.h"
#include "pictures/readers/webp_layout.h"

#include <QtGlobal>

#include <cstdint>
#include <memory>

namespace ravnalo::pictures {

class RowSink;

class WebpRowStream {
public:
    // Nothing for a file that is no still WebP, or one past the bound on decoding.
    static std::unique_ptr<WebpRowStream> open(const files::ReadOnlyFile& file);
    WebpRowStream(const WebpRowStream&) = delete;
    WebpRowStream& operator=(const WebpRowStream&) = delete;
    ~WebpRowStream();

    // Row y of the image, 4 bytes a pixel as the reader decodes them, decoding on as far as
    // it (sink hears how far the bytes have come, and tells of a cancel); nullptr when y was
    // given back, or the decode failed or was cancelled: failure() then says so.
    const std::uint8_t* row(int y, RowSink& sink);
    // The rows above y are no longer wanted: their pages go back to the system.
    void giveBackAbove(int y);
    const ReadOutcome& failure() const { return failure_; }

private:
    explicit WebpRowStream(const files::ReadOnlyFile& file, const WebpPicture& picture);
    bool decodeOn(RowSink& sink);

    WebpPicture picture_;
    WebpImageBytes bytes_;
    std::uint8_t* rows_ = nullptr;
    std::size_t mapped_ = 0;
    std::size_t stride_ = 0;
    WebPDecoderConfig config_{};
    std::unique_ptr<WebpIncrementalDecoder> decoder_;
    int decoded_ = 0;           // rows final
    int givenBack_ = 0;         // rows above this are gone
    std::size_t pagesBack_ = 0; // the bytes of rows_ given back to the system
    ReadOutcome failure_ = ReadOutcome::shown();
    bool failed_ = false;
};

} // namespace ravnalo::pictures

#pragma once
// The LZW decoding of one GIF frame and the way its pixels advance over the canvas's
// rows, interlaced passes included, as Qt's own GIF reader does both, damaged streams
// too: a first code past the colours, codes past the table, no clear code, more
// pixels than the frame holds, frames reaching past the canvas.

#include <QRgb>

#include <array>
#include <cstdint>
#include <vector>

namespace ravnalo::pictures {

// Where the decoded pixels go. The decoder asks for a row when it starts on it.
class GifCanvas {
public:
    virtual ~GifCanvas() = default;
    // The kept pixels of canvas row y (columns keptLeft() to keptEnd() - 1, the first at
    // the pointer given), or nullptr.
    virtual QRgb* row(int y) = 0;
    virtual int keptLeft() const = 0;
    virtual int keptEnd() const = 0;
    // The decoder moves on from row y.
    virtual void leave(int y) = 0;
    // An interlaced pass shows row y's columns left to right in the count rows below it
    // too, until later passes bring their own.
    virtual void repeat(int y, int count, int left, int right) = 0;
};

struct GifFrame {
    int screenWidth = 0;
    int screenHeight = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool interlaced = false;
    bool transparent = false;        // a transparent colour index is set
    std::array<QRgb, 256> colours{}; // of each index, as Qt shows it
};

// Everything the decoder needs to go on from where it stood between one byte of data
// and the next: the code table as far as it is filled, the run still on the stack, the
// bits of the bytes before not yet used, and where the next pixel lands.
struct GifDecoderState {
    int pass = 0;
    int x = 0;
    int y = 0;
    bool outside = false;
    int codeSize = 0;
    int codeLimit = 0;
    int nextCode = 0;
    int firstCode = 0;
    int oldCode = 0;
    bool needFirst = true;
    bool ended = false;
    int repeatCode = -1;
    std::uint32_t bits = 0;
    int bitCount = 0;
    std::vector<std::uint16_t> prefix; // the codes up to nextCode
    std::vector<std::uint16_t> suffix;
    std::vector<std::uint16_t> stack; // the repeated run, when repeatCode is one

    std::size_t bytes() const;
};

class GifFrameDecoder {
public:
    GifFrameDecoder(const GifFrame& frame, GifCanvas& canvas);

    // False when the minimum code size is past what GIF allows.
    bool start(int minimumCodeSize);
    // Decodes count bytes of the frame's data; false when the stream is damaged beyond
    // what Qt's reader decodes, at data[failedAt()].
    bool decode(const uchar* data, int count);
    int failedAt() const { return failedAt_; }
    // No pixel still to come can land on a row up to lastRow.
    bool settled(int lastRow) const;

    // Where it stands, to go on from there later (after start() with the same code
    // size) as if it had decoded every byte before.
    GifDecoderState state() const;
    void resume(const GifDecoderState& state);
    // The row and the column the next pixel lands on, and the interlaced pass.
    int row() const { return y_; }
    int column() const { return x_; }
    int pass() const { return pass_; }

private:
    // The pixels on the stack, from its top down, one after the other on the canvas.
    void put(std::size_t depth);
    void nextRow();
    bool decodeCode(int code);

    const GifFrame frame_;
    GifCanvas& canvas_;
    int right_ = 0; // the last column and row of the frame on the canvas
    int bottom_ = 0;
    int pass_ = 0; // 0 for rows in order, 1 to 4 for the interlaced passes
    int x_ = 0;
    int y_ = 0;
    bool outside_ = false; // the pixels now decoded fall outside the canvas
    QRgb* line_ = nullptr;
    int keptLeft_ = 0;
    int keptEnd_ = 0;

    static constexpr int kMaxCodes = 4096;
    int minimumCodeSize_ = 0;
    int codeSize_ = 0;
    int clearCode_ = 0;
    int endCode_ = 0;
    int codeLimit_ = 0; // the table size at which codes grow by a bit
    int nextCode_ = 0;
    int firstCode_ = 0;
    int oldCode_ = 0;
    bool needFirst_ = true;
    bool ended_ = false;  // the end code came: the rest of the data is not decoded
    int repeatCode_ = -1; // the code whose pixels the stack holds, or -1
    std::size_t repeatDepth_ = 0;
    std::uint32_t bits_ = 0;
    int bitCount_ = 0;
    int failedAt_ = -1;
    std::array<std::uint16_t, kMaxCodes> prefix_{};
    std::array<std::uint16_t, kMaxCodes> suffix_{};
    std::array<std::uint16_t, 2 * kMaxCodes + 2> stack_{};
};

} // namespace ravnalo::pictures

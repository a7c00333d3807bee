#include "pictures/readers/gif_frame_decoder.h"

#include <algorithm>

namespace ravnalo::pictures {

GifFrameDecoder::GifFrameDecoder(const GifFrame& frame, GifCanvas& canvas)
    : frame_(frame), canvas_(canvas) {
    right_ = std::max(0, std::min(frame.left + frame.width, frame.screenWidth) - 1);
    bottom_ = std::max(0, std::min(frame.top + frame.height, frame.screenHeight) - 1);
    pass_ = frame.interlaced ? 1 : 0;
    x_ = frame.left;
    y_ = frame.top;
    outside_ = frame.left >= frame.screenWidth || frame.top >= frame.screenHeight;
    keptLeft_ = canvas.keptLeft();
    keptEnd_ = canvas.keptEnd();
    line_ = outside_ ? nullptr : canvas.row(y_);
}

bool GifFrameDecoder::start(int minimumCodeSize) {
    if (minimumCodeSize > 12) {
        return false;
    }
    minimumCodeSize_ = minimumCodeSize;
    codeSize_ = minimumCodeSize + 1;
    clearCode_ = 1 << minimumCodeSize;
    endCode_ = clearCode_ + 1;
    codeLimit_ = 2 * clearCode_;
    nextCode_ = clearCode_ + 2;
    for (int i = 0; i < clearCode_; ++i) {
        prefix_[std::size_t(i)] = 0;
        suffix_[std::size_t(i)] = std::uint16_t(i);
    }
    return true;
}

std::size_t GifDecoderState::bytes() const {
    return sizeof(GifDecoderState) +
           (prefix.capacity() + suffix.capacity() + stack.capacity()) * sizeof(std::uint16_t);
}

GifDecoderState GifFrameDecoder::state() const {
    GifDecoderState state;
    state.pass = pass_;
    state.x = x_;
    state.y = y_;
    state.outside = outside_;
    state.codeSize = codeSize_;
    state.codeLimit = codeLimit_;
    state.nextCode = nextCode_;
    state.firstCode = firstCode_;
    state.oldCode = oldCode_;
    state.needFirst = needFirst_;
    state.ended = ended_;
    state.repeatCode = repeatCode_;
    state.bits = bits_;
    state.bitCount = bitCount_;
    const auto codes = std::size_t(nextCode_);
    state.prefix.assign(prefix_.begin(), prefix_.begin() + codes);
    state.suffix.assign(suffix_.begin(), suffix_.begin() + codes);
    if (repeatCode_ >= 0) {
        state.stack.assign(stack_.begin(), stack_.begin() + std::ptrdiff_t(repeatDepth_));
    }
    return state;
}

void GifFrameDecoder::resume(const GifDecoderState& state) {
    pass_ = state.pass;
    x_ = state.x;
    y_ = state.y;
    outside_ = state.outside;
    codeSize_ = state.codeSize;
    codeLimit_ = state.codeLimit;
    nextCode_ = state.nextCode;
    firstCode_ = state.firstCode;
    oldCode_ = state.oldCode;
    needFirst_ = state.needFirst;
    ended_ = state.ended;
    repeatCode_ = state.repeatCode;
    bits_ = state.bits;
    bitCount_ = state.bitCount;
    std::copy(state.prefix.begin(), state.prefix.end(), prefix_.begin());
    std::copy(state.suffix.begin(), state.suffix.end(), suffix_.begin());
    std::copy(state.stack.begin(), state.stack.end(), stack_.begin());
    repeatDepth_ = state.stack.size();
    line_ = outside_ ? nullptr : canvas_.row(y_);
}

bool GifFrameDecoder::settled(int lastRow) const {
    // Rows in order and the last pass only go down.
    return (pass_ == 0 || pass_ == 4) && y_ > lastRow;
}

void GifFrameDecoder::put(std::size_t depth) {
    // In runs up to the end of the frame's row: the pixels outside the kept columns, past
    // the canvas's right edge too, are counted but not kept.
    const int rowEnd = frame_.left + frame_.width;
    const std::uint16_t* pixel = stack_.data() + depth;
    while (depth > 0) {
        const int count = int(std::min(depth, std::size_t(std::max(1, rowEnd - x_))));
        const int end = x_ + count;
        if (!outside_ && line_ != nullptr) {
            const int from = std::min(std::max(x_, keptLeft_), end);
            const int to = std::max(from, std::min({end, frame_.screenWidth, keptEnd_}));
            pixel -= from - x_;
            for (int column = from; column < to; ++column) {
                line_[column - keptLeft_] = frame_.colours[uchar(*--pixel)];
            }
            pixel -= end - to;
        } else {
            pixel -= count;
        }
        depth -= std::size_t(count);
        x_ = end;
        if (x_ >= frame_.screenWidth) {
            outside_ = true;
        }
        if (x_ >= rowEnd) {
            x_ = frame_.left;
            outside_ = frame_.left >= frame_.screenWidth || y_ >= frame_.screenHeight;
            nextRow();
        }
    }
}

void GifFrameDecoder::nextRow() {
    if (outside_) {
        return;
    }
    const int top = frame_.top;
    const int row = y_;
    // Qt shows each row of an early pass in the rows below it (without transparency),
    // so that a file cut short shows a coarse picture.
    const auto repeat = [&](int rows) {
        const int count = std::min(rows, bottom_ - y_);
        if (!frame_.transparent && count > 0) {
            canvas_.repeat(y_, count, frame_.left, right_);
        }
    };
    switch (pass_) {
    case 0:
        ++y_;
        break;
    case 1:
        repeat(7);
        y_ += 8;
        if (y_ > bottom_) {
            // Frames of fewer than five rows fall through to the later passes as Qt's do.
            pass_ = 2;
            y_ = top + 4;
            if (y_ > bottom_) {
                y_ = top + 2;
                if (y_ > bottom_) {
                    pass_ = 0;
                    y_ = top + 1;
                }
            }
        }
        break;
    case 2:
        repeat(3);
        y_ += 8;
        if (y_ > bottom_) {
            pass_ = 3;
            y_ = top + 2;
            if (y_ > bottom_) {
                y_ = top + 1;
            }
        }
        break;
    case 3:
        repeat(1);
        y_ += 4;
        if (y_ > bottom_) {
            pass_ = 4;
            y_ = top + 1;
        }
        break;
    default:
        y_ += 2;
        break;
    }
    if (y_ >= frame_.screenHeight) {
        outside_ = true;
    }
    canvas_.leave(row);
    line_ = outside_ ? nullptr : canvas_.row(y_);
}

bool GifFrameDecoder::decodeCode(int code) {
    if (code == clearCode_) {
        if (!needFirst_) {
            codeSize_ = minimumCodeSize_ + 1;
            codeLimit_ = 2 * clearCode_;
            nextCode_ = clearCode_ + 2;
        }
        needFirst_ = true;
        repeatCode_ = -1;
        return true;
    }
    if (code == endCode_) {
        ended_ = true;
        return true;
    }
    if (needFirst_) {
        // Any code may come first; Qt shows its low byte as a colour index.
        firstCode_ = oldCode_ = code;
        needFirst_ = false;
        stack_[0] = std::uint16_t(code);
        repeatCode_ = -1;
        put(1);
        return true;
    }
    const int incoming = code;
    std::size_t depth = 0;
    if (code == repeatCode_) {
        // The same code again (a full table's longest run, again and again): its pixels
        // are still on the stack, and an entry's pixels do not change until a clear.
        depth = repeatDepth_;
        firstCode_ = stack_[depth - 1];
    } else {
        repeatCode_ = -1; // the stack is written over from here
        const bool known = code < nextCode_;
        if (!known) {
            stack_[depth++] = std::uint16_t(firstCode_);
            code = oldCode_;
        }
        while (code >= clearCode_ + 2) {
            if (code >= nextCode_) {
                return false;
            }
            const std::size_t at = std::size_t(code);
            stack_[depth++] = suffix_[at];
            if (code == prefix_[at] || depth >= 2 * std::size_t(kMaxCodes)) {
                return false;
            }
            code = prefix_[at];
        }
        firstCode_ = suffix_[std::size_t(code)];
        stack_[depth++] = std::uint16_t(firstCode_);
        // A code past the table stands for the last run and its first pixel, which the
        // next code of that kind may not share.
        repeatCode_ = known ? incoming : -1;
        repeatDepth_ = depth;
    }
    if (nextCode_ < kMaxCodes) {
        prefix_[std::size_t(nextCode_)] = std::uint16_t(oldCode_);
        suffix_[std::size_t(nextCode_)] = std::uint16_t(firstCode_);
        ++nextCode_;
        if (nextCode_ >= codeLimit_ && codeLimit_ < kMaxCodes) {
            codeLimit_ *= 2;
            ++codeSize_;
        }
    }
    oldCode_ = incoming;
    put(depth);
    return true;
}

bool GifFrameDecoder::decode(const uchar* data, int count) {
    for (int i = 0; i < count; ++i) {
        if (ended_) {
            continue; // Qt reads the rest of the data without decoding it
        }
        bits_ |= std::uint32_t(data[i]) << bitCount_;
        bitCount_ += 8;
        while (bitCount_ >= codeSize_ && !ended_) {
            const int code = int(bits_ & ((1u << codeSize_) - 1));
            bitCount_ -= codeSize_;
            bits_ >>= codeSize_;
            if (!decodeCode(code)) {
                failedAt_ = i;
                return false;
            }
        }
    }
    return true;
}

} // namespace ravnalo::pictures

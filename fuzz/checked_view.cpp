/*
 * Plays the program's window for the core and notes what the core asks of it during one operation.
 * Painting and text calls are recorded and passed on to the in-memory base, except the removal of
 * a line from an empty list. beginOperation raises a counter and empties the records, so it has to
 * run before the operation whose effects are to be read. A breach of the contract stops nothing:
 * the first is kept as text until restart. The list counters live on across operations, because
 * the numbering of lines depends on what came before.
 */
#include "fuzz/checked_view.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ravnalo::fuzz {

namespace {

constexpr std::int32_t kBackground = 0xF0F0F0;
constexpr std::int32_t kWindowText = 0x000000;

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// "d = 1" or "d = 1" + separator + digits without a trailing zero: the text
// form of a dimension from 1 up to, not including, 2.
bool isDimensionLine(std::string_view line, std::string_view separator) {
    if (line == "d = ERROR" || line == "d = 1") {
        return true;
    }
    if (!startsWith(line, "d = 1") || separator.empty()) {
        return false;
    }
    // Drops the five characters of "d = 1", so that separator and digits must follow: with a
    // comma, "d = 1,26" leaves "26" and passes, while "d = 1,20" fails on its trailing zero and "d
    // = 1," on having no digits.
    line.remove_prefix(5);
    if (!startsWith(line, separator)) {
        return false;
    }
    line.remove_prefix(separator.size());
    if (line.empty() || line.size() > 14 || line.back() == '0') {
        return false;
    }
    return std::all_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Takes expected off the front of text; on a mismatch text stays whole, so a chain of these stops
// at the first part that does not fit.
bool consume(std::string_view& text, std::string_view expected) {
    if (!startsWith(text, expected)) {
        return false;
    }
    text.remove_prefix(expected.size());
    return true;
}

// Finds where the digits end, then leaves the form to parseIntegerText, which turns down an empty
// run or a lone minus. On failure text is unchanged, though value may already hold a number
// outside least to most.
bool consumeInteger(std::string_view& text, std::int64_t& value, std::int64_t least,
                    std::int64_t most) {
    std::size_t end = text.starts_with('-') ? 1 : 0;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
        ++end;
    }
    if (!parseIntegerText(text.substr(0, end), value) || value < least || value > most) {
        return false;
    }
    text.remove_prefix(end);
    return true;
}

// "Tocka N: (x, y)": N a 16-bit count, x and y a pixel of the picture, which may lie past
// 16 bits; gives N.
bool parsePointLine(std::string_view line, std::int64_t& number) {
    std::int64_t x = 0;
    std::int64_t y = 0;
    constexpr std::int64_t kMost = 2147483647;
    return consume(line, "Tocka ") && consumeInteger(line, number, 1, 32767) &&
           consume(line, ": (") && consumeInteger(line, x, -kMost - 1, kMost) &&
           consume(line, ", ") && consumeInteger(line, y, -kMost - 1, kMost) &&
           consume(line, ")") && line.empty();
}

} // namespace

// Allows one spelling per number: "007", "-0", "+5" and "" are refused. Nine digits keep magnitude
// below 1000000000, so the sum cannot overflow, and value is written on success alone.
bool parseIntegerText(std::string_view text, std::int64_t& value) {
    const bool negative = text.starts_with('-');
    std::string_view digits = text.substr(negative ? 1 : 0);
    if (digits.empty() || digits.size() > 9 || (digits.size() > 1 && digits.front() == '0') ||
        (negative && digits == "0")) {
        return false;
    }
    std::int64_t magnitude = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') {
            return false;
        }
        magnitude = magnitude * 10 + (c - '0');
    }
    value = negative ? -magnitude : magnitude;
    return true;
}

// The stamps and operation_ both start at 0, so a pixel painted before the first beginOperation
// looks already recorded and is left out of painted().
CheckedView::CheckedView()
    : MemoryView(kBackground), paintedIn_(static_cast<std::size_t>(kWidth) * kHeight, 0) {
    MemoryView::setDrawColor(kWindowText);
    separator = ",";
}

// operation_ is not set back: it goes on rising through beginOperation, so stamps left in
// paintedIn_ by the last session do not match the new one and need no clearing.
void CheckedView::restart() {
    MemoryView::restart(kBackground);
    MemoryView::setDrawColor(kWindowText);
    std::string(",").swap(separator);
    // Containers start empty, so that every input allocates what it frees and
    // libFuzzer's leak check stays quiet unless something really leaks.
    std::vector<PaintedPixel>().swap(painted_);
    std::vector<PaintedPixel>().swap(plotted_);
    std::vector<DrawnLine>().swap(lines_);
    pointLines_ = 0;
    resultLines_ = 0;
    std::string().swap(fault_);
    beginOperation();
}

void CheckedView::showPicture(std::uint32_t pattern, std::uint32_t seed) {
    std::uint32_t noise = seed | 1u;
    // A new picture shows without the marks painted on the old one.
    MemoryView::showPicture([&](int x, int y) {
        // The remainder picks a plain colour, a gradient (pixel (1, 2) is 0x030201), noise, or
        // squares of 8 pixels in white and the seed's colour. The shift by 8 keeps the noise
        // within 24 bits, as a colour must be.
        switch (pattern % 4) {
        case 0:
            return static_cast<std::int32_t>(seed & 0xFFFFFF);
        case 1:
            return (x & 0xFF) | ((y & 0xFF) << 8) | (((x + y) & 0xFF) << 16);
        case 2:
            noise = noise * 1664525u + 1013904223u;
            return static_cast<std::int32_t>(noise >> 8);
        default:
            return ((x / 8 + y / 8) % 2 == 0) ? 0xFFFFFF
                                              : static_cast<std::int32_t>(seed & 0xFFFFFF);
        }
    });
}

bool CheckedView::marksAllFromThisOperation() const {
    return std::all_of(marked().begin(), marked().end(),
                       [this](std::size_t i) { return paintedIn_[i] == operation_; });
}

void CheckedView::beginOperation() {
    ++operation_;
    painted_.clear();
    plotted_.clear();
    lines_.clear();
    restored_.clear();
    forgetCalls();
    problems_ = 0;
    listChanged_ = false;
    coordinateChanged_ = false;
    distanceChanged_ = false;
}

void CheckedView::noteFault(const std::string& what) {
    if (fault_.empty()) {
        fault_ = what;
    }
}

void CheckedView::pixelPainted(int x, int y) {
    // Each pixel once an operation, however many lines cross it: the list stays within the
    // area's size when a walk of thousands of segments is drawn again.
    std::uint64_t& stamp = paintedIn_[indexOf(x, y)];
    if (stamp == operation_) {
        return;
    }
    stamp = operation_;
    painted_.push_back(PaintedPixel{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
}

void CheckedView::clearPicture() {
    MemoryView::clearPicture();
}

void CheckedView::restorePicture(std::int16_t x1, std::int16_t y1, std::int16_t x2,
                                 std::int16_t y2) {
    // Corners may come in either order and are clipped to the area. A rectangle wholly off it is
    // recorded with its ends crossed: x from -9 to -5 gives left 0 and right -5.
    const int left = std::max<int>(0, std::min(x1, x2));
    const int right = std::min<int>(kWidth - 1, std::max(x1, x2));
    const int top = std::max<int>(0, std::min(y1, y2));
    const int bottom = std::min<int>(kHeight - 1, std::max(y1, y2));
    restored_.push_back({left, top, right, bottom});
    MemoryView::restorePicture(x1, y1, x2, y2);
}

void CheckedView::setDrawColor(std::int32_t colour) {
    if (colour < 0 || colour > 0xFFFFFF) {
        noteFault("setDrawColor with " + std::to_string(colour) + ", not a 0x00BBGGRR colour");
    }
    MemoryView::setDrawColor(colour);
}

void CheckedView::plot(std::int16_t x, std::int16_t y) {
    if (inside(x, y)) {
        plotted_.push_back(PaintedPixel{x, y});
    }
    MemoryView::plot(x, y);
}

void CheckedView::drawLine(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    // Kept with the ends as asked, unclipped and in their order, because checkUndo looks the line
    // up by both.
    lines_.push_back(DrawnLine{WalkPoint{x1, y1}, WalkPoint{x2, y2}});
    MemoryView::drawLine(x1, y1, x2, y2);
}

void CheckedView::clearList() {
    MemoryView::clearList();
    pointLines_ = 0;
    resultLines_ = 0;
    listChanged_ = true;
}

void CheckedView::addListItem(const std::string& text) {
    listChanged_ = true;
    std::int64_t number = 0;
    if (startsWith(text, "Tocka ")) {
        if (!parsePointLine(text, number)) {
            noteFault("malformed point line \"" + text + "\"");
        } else if (resultLines_ != 0 || number != pointLines_ + 1) {
            noteFault("point line \"" + text + "\" after " + std::to_string(pointLines_) +
                      " point lines and " + std::to_string(resultLines_) + " result lines");
        }
        ++pointLines_;
        if (pointLines_ > kPassPointCapacity) {
            noteFault("more than 32767 point lines");
        }
    } else {
        // A result is three lines in a fixed order on a list without points: the heading, a single
        // space, then the dimension. A fourth line is out of place whatever its text.
        const bool inPlace =
            pointLines_ == 0 && ((resultLines_ == 0 && text == "Fraktalna dimenzija d:") ||
                                 (resultLines_ == 1 && text == " ") ||
                                 (resultLines_ == 2 && isDimensionLine(text, separator)));
        if (!inPlace) {
            noteFault("list line \"" + text + "\" after " + std::to_string(pointLines_) +
                      " point lines and " + std::to_string(resultLines_) + " result lines");
        }
        ++resultLines_;
    }
    MemoryView::addListItem(text);
}

void CheckedView::removeLastListItem() {
    listChanged_ = true;
    if (list().empty()) {
        return;
    }
    // Looks at the last line before the base removes it, as its prefix tells which counter goes
    // down.
    if (startsWith(list().back(), "Tocka ")) {
        --pointLines_;
    } else {
        --resultLines_;
    }
    MemoryView::removeLastListItem();
}

// Counts as changed even when the text is the same, so the flag tells that the core wrote the
// readout during this operation.
void CheckedView::setCoordinateText(const std::string& text) {
    MemoryView::setCoordinateText(text);
    coordinateChanged_ = true;
}

void CheckedView::setDistanceText(const std::string& text) {
    MemoryView::setDistanceText(text);
    distanceChanged_ = true;
}

void CheckedView::reportProblem(const std::string& text) {
    if (text.empty()) {
        noteFault("an empty problem text");
    }
    ++problems_;
    MemoryView::reportProblem(text);
}

} // namespace ravnalo::fuzz

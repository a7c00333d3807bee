/*
 * Keeps a picture and a copy of it that the core paints on, and notes what each operation did.
 * Painted pixels are entered in marked_, so clearing and restoring walk just those and copy the
 * picture back. beginOperation must come before each core call: it empties the records of the
 * previous one and raises the number that paint stamps on pixels. List lines are checked as they
 * arrive against the order a pass or a result allows, and the first breach stays in fault_ until
 * restart.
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
    line.remove_prefix(5);
    if (!startsWith(line, separator)) {
        return false;
    }
    line.remove_prefix(separator.size());
    // At least one and at most 14 digits may follow: with a comma as separator "d = 1,26" passes,
    // while "d = 1," and "d = 1,50" do not.
    if (line.empty() || line.size() > 14 || line.back() == '0') {
        return false;
    }
    return std::all_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Takes expected off the front of text, or leaves text as it was, so calls can be chained with &&
// and stop at the first mismatch.
bool consume(std::string_view& text, std::string_view expected) {
    if (!startsWith(text, expected)) {
        return false;
    }
    text.remove_prefix(expected.size());
    return true;
}

bool consumeInteger(std::string_view& text, std::int64_t& value) {
    std::size_t end = text.starts_with('-') ? 1 : 0;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
        ++end;
    }
    // A lone minus gives no digits and fails here. A number past 16 bits, such as 40000, fails
    // too, after value has been written, so value counts only when the result is true.
    if (!parseIntegerText(text.substr(0, end), value) || value < -32768 || value > 32767) {
        return false;
    }
    text.remove_prefix(end);
    return true;
}

// "Tocka N: (x, y)" with 16-bit numbers; gives N.
bool parsePointLine(std::string_view line, std::int64_t& number) {
    std::int64_t x = 0;
    std::int64_t y = 0;
    return consume(line, "Tocka ") && consumeInteger(line, number) && consume(line, ": (") &&
           consumeInteger(line, x) && consume(line, ", ") && consumeInteger(line, y) &&
           consume(line, ")") && line.empty();
}

} // namespace

bool parseIntegerText(std::string_view text, std::int64_t& value) {
    const bool negative = text.starts_with('-');
    std::string_view digits = text.substr(negative ? 1 : 0);
    // Nine digits at most keep the sum below 1000000000. Leading zeros and a minus zero are
    // refused, so each number has one spelling: 7, but not 07 or -0.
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

CheckedView::CheckedView()
    : picture_(kWidth * kHeight, kBackground), area_(picture_), isMarked_(kWidth * kHeight, 0),
      paintedIn_(kWidth * kHeight, 0) {
    drawColour_ = kWindowText;
}

void CheckedView::restart() {
    clearPicture();
    // The 304964 pixels are filled again only after a picture was shown; otherwise clearPicture
    // has already brought the background back.
    if (pictureShown_) {
        std::fill(picture_.begin(), picture_.end(), kBackground);
        std::fill(area_.begin(), area_.end(), kBackground);
        pictureShown_ = false;
    }
    // Containers start empty, so that every input allocates what it frees and
    // libFuzzer's leak check stays quiet unless something really leaks.
    std::vector<int>().swap(marked_);
    std::vector<PaintedPixel>().swap(painted_);
    std::vector<PaintedPixel>().swap(plotted_);
    std::vector<DrawnLine>().swap(lines_);
    std::vector<std::string>().swap(list_);
    pointLines_ = 0;
    resultLines_ = 0;
    drawColour_ = kWindowText;
    lineColour_ = 0x0000FF;
    std::string("100").swap(ruler_);
    std::string("3").swap(ratio_);
    std::string(",").swap(separator_);
    std::string("(x, y) = (0, 0)").swap(coordinateText_);
    std::string("udaljenost = 0").swap(distanceText_);
    std::string().swap(fault_);
    beginOperation();
}

void CheckedView::showPicture(std::uint32_t pattern, std::uint32_t seed) {
    std::uint32_t noise = seed | 1u;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            std::int32_t colour = 0;
            switch (pattern % 4) {
            case 0:
                colour = static_cast<std::int32_t>(seed & 0xFFFFFF);
                break;
            case 1:
                colour = (x & 0xFF) | ((y & 0xFF) << 8) | (((x + y) & 0xFF) << 16);
                break;
            case 2:
                noise = noise * 1664525u + 1013904223u;
                colour = static_cast<std::int32_t>(noise >> 8);
                break;
            default:
                colour = ((x / 8 + y / 8) % 2 == 0) ? 0xFFFFFF
                                                    : static_cast<std::int32_t>(seed & 0xFFFFFF);
                break;
            }
            picture_[index(x, y)] = colour;
        }
    }
    // A new picture shows without the marks painted on the old one.
    area_ = picture_;
    pictureShown_ = true;
    ++pictureGeneration_;
    std::fill(isMarked_.begin(), isMarked_.end(), 0);
    marked_.clear();
}

bool CheckedView::showsOnlyThePicture() const {
    // A mark painted in the picture's own colour counts as showing the picture, and with no marks
    // the answer is true.
    return std::all_of(marked_.begin(), marked_.end(),
                       [this](int i) { return area_[i] == picture_[i]; });
}

bool CheckedView::marksAllFromThisOperation() const {
    return std::all_of(marked_.begin(), marked_.end(),
                       [this](int i) { return paintedIn_[i] == operation_; });
}

void CheckedView::beginOperation() {
    // Rises without being set back, even by restart, so stamps left in paintedIn_ by earlier
    // operations do not match the current one.
    ++operation_;
    painted_.clear();
    plotted_.clear();
    lines_.clear();
    restored_.clear();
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

void CheckedView::paint(int x, int y) {
    const int i = index(x, y);
    area_[i] = drawColour_;
    // marked_ takes a pixel once however often it is painted, while painted_ below takes every
    // stroke.
    if (isMarked_[i] == 0) {
        isMarked_[i] = 1;
        marked_.push_back(i);
    }
    paintedIn_[i] = operation_;
    painted_.push_back(PaintedPixel{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
}

void CheckedView::clearPicture() {
    ++pictureGeneration_;
    for (int i : marked_) {
        area_[i] = picture_[i];
        isMarked_[i] = 0;
    }
    marked_.clear();
}

void CheckedView::restorePicture(std::int16_t x1, std::int16_t y1, std::int16_t x2,
                                 std::int16_t y2) {
    // The corners may come in either order. An area wholly outside comes out reversed, as left 700
    // and right 637 for columns 700 to 710, so it matches no pixel but is still recorded.
    const int left = std::max<int>(0, std::min(x1, x2));
    const int right = std::min<int>(kWidth - 1, std::max(x1, x2));
    const int top = std::max<int>(0, std::min(y1, y2));
    const int bottom = std::min<int>(kHeight - 1, std::max(y1, y2));
    restored_.push_back({left, top, right, bottom});
    // Pixels without a mark already show the picture, so going through the marks is enough. An
    // index gives its place back by division: 1280 is column 4 of row 2.
    std::erase_if(marked_, [&](int i) {
        const int x = i % kWidth;
        const int y = i / kWidth;
        if (x < left || x > right || y < top || y > bottom) {
            return false;
        }
        area_[i] = picture_[i];
        isMarked_[i] = 0;
        return true;
    });
}

std::int32_t CheckedView::pixelAt(std::int16_t x, std::int16_t y) const {
    return inside(x, y) ? area_[index(x, y)] : kNoPixel;
}

void CheckedView::setDrawColor(std::int32_t colour) {
    if (colour < 0 || colour > 0xFFFFFF) {
        noteFault("setDrawColor with " + std::to_string(colour) + ", not a 0x00BBGGRR colour");
    }
    drawColour_ = colour;
}

void CheckedView::plot(std::int16_t x, std::int16_t y) {
    if (inside(x, y)) {
        paint(x, y);
        plotted_.push_back(PaintedPixel{x, y});
    }
}

void CheckedView::drawLine(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    // Recorded as asked for, even when no pixel of it falls inside.
    lines_.push_back(DrawnLine{WalkPoint{x1, y1}, WalkPoint{x2, y2}});
    // Both endpoints drawn, max(|dx|, |dy|) + 1 pixels; only the part of the
    // segment that crosses the area is walked, so a line to a marker at the
    // 16-bit limit costs no more than one across the area.
    const double dx = static_cast<double>(x2) - x1;
    const double dy = static_cast<double>(y2) - y1;
    const int steps = static_cast<int>(std::max(std::fabs(dx), std::fabs(dy)));
    double t0 = 0.0;
    double t1 = 1.0;
    // Narrows t0..t1 to the part of the line on the inner side of one edge: p below zero means the
    // line is entering there, above zero leaving, and zero that it runs parallel and q alone
    // decides. False means nothing is left.
    const auto clip = [&](double p, double q) {
        if (p == 0.0) {
            return q >= 0.0;
        }
        const double t = q / p;
        if (p < 0.0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        return t0 <= t1;
    };
    if (!(clip(-dx, x1 + 0.5) && clip(dx, kWidth - 0.5 - x1) && clip(-dy, y1 + 0.5) &&
          clip(dy, kHeight - 0.5 - y1))) {
        return;
    }
    // One step is added at both ends against rounding, and inside() below drops the extra ones.
    // From (-100, 10) to (100, 10) t0 is 0.4975 of 200 steps, so the walk starts at step 98 and
    // the first pixel painted is step 100, at x = 0.
    const int first = std::max(0, static_cast<int>(std::floor(t0 * steps)) - 1);
    const int last = std::min(steps, static_cast<int>(std::ceil(t1 * steps)) + 1);
    for (int k = first; k <= last; ++k) {
        const double t = steps == 0 ? 0.0 : static_cast<double>(k) / steps;
        const long x = std::lround(x1 + dx * t);
        const long y = std::lround(y1 + dy * t);
        if (inside(x, y)) {
            paint(static_cast<int>(x), static_cast<int>(y));
        }
    }
}

void CheckedView::clearList() {
    list_.clear();
    pointLines_ = 0;
    resultLines_ = 0;
    listChanged_ = true;
}

void CheckedView::addListItem(const std::string& text) {
    listChanged_ = true;
    std::int64_t number = 0;
    // The number is looked at only when the line parsed. Point lines count up from 1 without a
    // gap: after 4 of them the next must be number 5, and no result line may precede it.
    if (startsWith(text, "Tocka ")) {
        if (!parsePointLine(text, number)) {
            noteFault("malformed point line \"" + text + "\"");
        } else if (resultLines_ != 0 || number != pointLines_ + 1) {
            noteFault("point line \"" + text + "\" after " + std::to_string(pointLines_) +
                      " point lines and " + std::to_string(resultLines_) + " result lines");
        }
        ++pointLines_;
        if (pointLines_ > kPointCapacity) {
            noteFault("more than 1001 point lines");
        }
    } else {
        // A result is three lines in this order with no point line before them, so a fourth one is
        // out of place.
        const bool inPlace =
            pointLines_ == 0 && ((resultLines_ == 0 && text == "Fraktalna dimenzija d:") ||
                                 (resultLines_ == 1 && text == " ") ||
                                 (resultLines_ == 2 && isDimensionLine(text, separator_)));
        if (!inPlace) {
            noteFault("list line \"" + text + "\" after " + std::to_string(pointLines_) +
                      " point lines and " + std::to_string(resultLines_) + " result lines");
        }
        ++resultLines_;
    }
    list_.push_back(text);
}

void CheckedView::removeLastListItem() {
    listChanged_ = true;
    if (list_.empty()) {
        return;
    }
    if (startsWith(list_.back(), "Tocka ")) {
        --pointLines_;
    } else {
        --resultLines_;
    }
    list_.pop_back();
}

void CheckedView::setCoordinateText(const std::string& text) {
    coordinateText_ = text;
    // Set even when the text is the same as before, which lets a check demand that the readout was
    // written.
    coordinateChanged_ = true;
}

void CheckedView::setDistanceText(const std::string& text) {
    distanceText_ = text;
    distanceChanged_ = true;
}

void CheckedView::reportProblem(const std::string& text) {
    if (text.empty()) {
        noteFault("an empty problem text");
    }
    ++problems_;
}

} // namespace ravnalo::fuzz

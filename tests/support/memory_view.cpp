/*
 * Keeps two copies of a picture, the loaded one and the one shown with marks on it, and records
 * the texts, lines and problems it is told. Plotting and line drawing both go through paint(),
 * which lists each changed pixel once, so that clearing and restoring touch just the listed ones.
 * Outside that list the two copies are equal; code that writes base_ must therefore call
 * pictureShown() or bring the shown copy and the marks into line itself.
 */
#include "tests/support/memory_view.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ravnalo::testing {

void PrintTo(const LineCall& call, std::ostream* out) {
    *out << "line (" << call.x1 << ", " << call.y1 << ") to (" << call.x2 << ", " << call.y2
         << ") colour " << call.colour;
}

void PrintTo(const ViewRecord& record, std::ostream* out) {
    // The order counts: pixels 1, 2 hash to 33 and 2, 1 to 63, so swapped pixels show in a failure
    // message as well as changed ones.
    std::size_t hash = 0;
    for (const std::int32_t pixel : record.picture) {
        hash = hash * 31 + static_cast<std::uint32_t>(pixel);
    }
    *out << "{picture hash " << hash << ", draw colour " << record.drawColor << ", "
         << record.lines.size() << " lines";
    if (!record.lines.empty()) {
        *out << " ending \"" << record.lines.back() << "\"";
    }
    *out << ", readouts \"" << record.coordinateText << "\" \"" << record.distanceText << "\", "
         << record.lineCalls.size() << " lines drawn, " << record.problems.size() << " problems, "
         << record.pictureClears << " picture clears, " << record.listClears << " list clears}";
}

MemoryView::MemoryView(std::int32_t fill, AreaSize size)
    : size_(size), base_(static_cast<std::size_t>(size.width) * size.height, fill),
      isMarked_(base_.size(), 0) {
    shown_.picture = base_;
}

MemoryView MemoryView::patterned(AreaSize size) {
    MemoryView view(kWhite, size);
    // Pixel (3, 2) gets 0x800000 + 3 + 2048 = 0x800803. The colours stay distinct while the area
    // is at most 1024 wide.
    view.showPicture([](int x, int y) { return 0x800000 + x + 1024 * y; });
    return view;
}

void MemoryView::loadPicture(std::int32_t seed) {
    // The mask keeps colours within 0x010000 to 0x017FFF, below those of patterned(); they may
    // repeat within the picture.
    showPicture([seed](int x, int y) { return 0x010000 + ((seed + 7 * x + 3 * y) & 0x7FFF); });
}

// Surplus pixels are ignored and missing ones become white.
void MemoryView::showPicture(const std::vector<std::int32_t>& pixels) {
    const std::size_t given = std::min(pixels.size(), base_.size());
    std::copy_n(pixels.begin(), given, base_.begin());
    std::fill(base_.begin() + static_cast<std::ptrdiff_t>(given), base_.end(), kWhite);
    pictureShown();
}

void MemoryView::pictureShown() {
    std::copy(base_.begin(), base_.end(), shown_.picture.begin());
    // Resets the flags through the list, so this must come before the list is emptied.
    for (const std::size_t i : marked_) {
        isMarked_[i] = 0;
    }
    marked_.clear();
    ++generation_;
}

void MemoryView::restart(std::int32_t fill) {
    std::fill(base_.begin(), base_.end(), fill);
    std::fill(shown_.picture.begin(), shown_.picture.end(), fill);
    std::fill(isMarked_.begin(), isMarked_.end(), 0);
    // Containers start empty, so that a fuzzer's every input allocates what it frees.
    std::vector<std::size_t>().swap(marked_);
    // The picture buffer, already filled, is set aside while a new record resets everything else,
    // and then put back without another allocation.
    std::vector<std::int32_t> picture;
    picture.swap(shown_.picture);
    shown_ = ViewRecord{};
    shown_.picture.swap(picture);
    std::string("100").swap(ruler);
    std::string("3").swap(ratio);
    swatch = kRed;
    std::string(".").swap(separator);
    // Counts on instead of starting from zero, so that a number kept from before the restart no
    // longer matches.
    ++generation_;
}

void MemoryView::forgetCalls() {
    shown_.lineCalls.clear();
    shown_.problems.clear();
}

std::int32_t MemoryView::basePixel(int x, int y) const {
    return inside(x, y) ? base_[indexOf(x, y)] : kNoPixel;
}

// Unlisted pixels equal the base, so the marked ones are enough. A mark in the base's own colour
// does not count as showing.
bool MemoryView::showsNoMarks() const {
    return std::all_of(marked_.begin(), marked_.end(),
                       [this](std::size_t i) { return shown_.picture[i] == base_[i]; });
}

// Leaves the index in marked_: the caller must remove it, or the next paint() there would list it
// twice.
void MemoryView::unmark(std::size_t index) {
    shown_.picture[index] = base_[index];
    isMarked_[index] = 0;
}

void MemoryView::clearPicture() {
    for (const std::size_t i : marked_) {
        unmark(i);
    }
    marked_.clear();
    ++generation_;
    ++shown_.pictureClears;
}

void MemoryView::restorePicture(std::int16_t x1, std::int16_t y1, std::int16_t x2,
                                std::int16_t y2) {
    const int left = std::min(x1, x2);
    const int right = std::max(x1, x2);
    const int top = std::min(y1, y2);
    const int bottom = std::max(y1, y2);
    // The corners may come in either order and the edges are included. In an area 100 wide, index
    // 203 is pixel (3, 2). Each pixel restored also leaves the list, which keeps list and flags in
    // step.
    std::erase_if(marked_, [&](std::size_t i) {
        const int x = static_cast<int>(i % static_cast<std::size_t>(size_.width));
        const int y = static_cast<int>(i / static_cast<std::size_t>(size_.width));
        if (x < left || x > right || y < top || y > bottom) {
            return false;
        }
        unmark(i);
        return true;
    });
}

std::int32_t MemoryView::pixelAt(std::int16_t x, std::int16_t y) const {
    return inside(x, y) ? shown_.picture[indexOf(x, y)] : kNoPixel;
}

void MemoryView::setDrawColor(std::int32_t colour) {
    shown_.drawColor = colour;
}

void MemoryView::paint(int x, int y) {
    if (!inside(x, y)) {
        return;
    }
    const std::size_t i = indexOf(x, y);
    shown_.picture[i] = shown_.drawColor;
    if (isMarked_[i] == 0) {
        isMarked_[i] = 1;
        marked_.push_back(i);
    }
    // Called for repeated paints of a marked pixel too, not just the first.
    pixelPainted(x, y);
}

void MemoryView::plot(std::int16_t x, std::int16_t y) {
    paint(x, y);
}

void MemoryView::drawLine(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    // Recorded before clipping, so a line wholly outside the area is still in the record.
    shown_.lineCalls.push_back({x1, y1, x2, y2, shown_.drawColor});
    const double dx = static_cast<double>(x2) - x1;
    const double dy = static_cast<double>(y2) - y1;
    const int steps = static_cast<int>(std::max(std::fabs(dx), std::fabs(dy)));
    // The part of the segment over the area, as fractions t0 to t1 of its length.
    double t0 = 0.0;
    double t1 = 1.0;
    // Liang-Barsky clipping against one edge keeps the t with p * t <= q: a negative p raises t0,
    // a positive one lowers t1. With p = 0 the line runs parallel to the edge and passes if it is
    // on the inner side.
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
    if (!(clip(-dx, x1 + 0.5) && clip(dx, width() - 0.5 - x1) && clip(-dy, y1 + 0.5) &&
          clip(dy, height() - 0.5 - y1))) {
        return;
    }
    // One step of margin at each end absorbs rounding, and paint() drops what falls outside. In an
    // area 100 wide, a line from x = -50 to 150 along a row inside it has 200 steps, t0 = 0.2475
    // and t1 = 0.7475, so k runs from 48 to 151.
    const int first = std::max(0, static_cast<int>(std::floor(t0 * steps)) - 1);
    const int last = std::min(steps, static_cast<int>(std::ceil(t1 * steps)) + 1);
    for (int k = first; k <= last; ++k) {
        // When both ends are the same point, steps is 0: this avoids 0 / 0 and paints that one
        // pixel.
        const double t = steps == 0 ? 0.0 : static_cast<double>(k) / steps;
        paint(static_cast<int>(std::lround(x1 + dx * t)),
              static_cast<int>(std::lround(y1 + dy * t)));
    }
}

void MemoryView::clearList() {
    shown_.lines.clear();
    ++shown_.listClears;
}

void MemoryView::addListItem(const std::string& text) {
    shown_.lines.push_back(text);
}

void MemoryView::removeLastListItem() {
    // Removing from an empty list does nothing, as pop_back() on an empty vector is undefined.
    if (!shown_.lines.empty()) {
        shown_.lines.pop_back();
    }
}

void MemoryView::setCoordinateText(const std::string& text) {
    shown_.coordinateText = text;
}

void MemoryView::setDistanceText(const std::string& text) {
    shown_.distanceText = text;
}

void MemoryView::reportProblem(const std::string& text) {
    shown_.problems.push_back(text);
}

} // namespace ravnalo::testing

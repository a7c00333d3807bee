/*
 * Acts as a view without a window by applying each call to a record in memory. base_ keeps the
 * loaded picture and shown_ holds the picture with its marks, the list, the texts and the logs of
 * calls. Drawing goes through paint(), which clips to the picture and sets marked_; clearing and
 * restoring copy pixels back from base_.
 */
#include "tests/support/memory_view.h"

#include <algorithm>
#include <cstdlib>

namespace ravnalo::testing {

namespace {
bool inside(int x, int y) {
    return x >= 0 && x < kPictureWidth && y >= 0 && y < kPictureHeight;
}
// The point must be inside, as a column past the end would land in the next row. (10, 2) is at 2 *
// 638 + 10 = 1286.
std::size_t indexOf(int x, int y) {
    return static_cast<std::size_t>(y * kPictureWidth + x);
}
} // namespace

void PrintTo(const LineCall& call, std::ostream* out) {
    *out << "line (" << call.x1 << ", " << call.y1 << ") to (" << call.x2 << ", " << call.y2
         << ") colour " << call.colour;
}

// Multiplying by 31 at each step makes the hash depend on the order of the pixels as well as their
// colours.
void PrintTo(const ViewRecord& record, std::ostream* out) {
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

MemoryView::MemoryView(std::int32_t fill)
    : base_(static_cast<std::size_t>(kPictureWidth * kPictureHeight), fill) {
    shown_.picture = base_;
}

MemoryView MemoryView::patterned() {
    MemoryView view;
    for (int y = 0; y < kPictureHeight; ++y) {
        for (int x = 0; x < kPictureWidth; ++x) {
            // x stays below 1024, so no two pixels share a colour; the last one is 0x87767D.
            view.base_[indexOf(x, y)] = 0x800000 + x + 1024 * y;
        }
    }
    view.shown_.picture = view.base_;
    return view;
}

void MemoryView::loadPicture(std::int32_t seed) {
    for (int y = 0; y < kPictureHeight; ++y) {
        for (int x = 0; x < kPictureWidth; ++x) {
            // The colours run from 0x010000 to 0x017FFF, below those of patterned(), but repeat
            // within the picture. Seed 5 at (1, 2) gives 0x010012.
            base_[indexOf(x, y)] = 0x010000 + ((seed + 7 * x + 3 * y) & 0x7FFF);
        }
    }
    shown_.picture = base_;
    marked_ = false;
}

std::int32_t MemoryView::basePixel(int x, int y) const {
    return inside(x, y) ? base_[indexOf(x, y)] : kNoPixel;
}

// The call is counted even when there is nothing to copy. The list, texts and draw colour stay.
void MemoryView::clearPicture() {
    if (marked_) {
        shown_.picture = base_;
        marked_ = false;
    }
    ++shown_.pictureClears;
}

// Takes the corners in either order, both included, and clips them to the picture. marked_ stays
// set, since marks may remain outside the rectangle and clearPicture() must still copy.
void MemoryView::restorePicture(std::int16_t x1, std::int16_t y1, std::int16_t x2,
                                std::int16_t y2) {
    for (int y = std::max<int>(0, std::min(y1, y2));
         y <= std::min<int>(kPictureHeight - 1, std::max(y1, y2)); ++y) {
        for (int x = std::max<int>(0, std::min(x1, x2));
             x <= std::min<int>(kPictureWidth - 1, std::max(x1, x2)); ++x) {
            shown_.picture[indexOf(x, y)] = base_[indexOf(x, y)];
        }
    }
}

std::int32_t MemoryView::pixelAt(std::int16_t x, std::int16_t y) const {
    return inside(x, y) ? shown_.picture[indexOf(x, y)] : kNoPixel;
}

void MemoryView::setDrawColor(std::int32_t colour) {
    shown_.drawColor = colour;
}

// Points outside are dropped silently, so lines may run off the picture.
void MemoryView::paint(int x, int y) {
    if (inside(x, y)) {
        shown_.picture[indexOf(x, y)] = shown_.drawColor;
        marked_ = true;
    }
}

void MemoryView::plot(std::int16_t x, std::int16_t y) {
    paint(x, y);
}

void MemoryView::drawLine(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    // Logged once with the colour of the moment, even if no pixel falls inside.
    shown_.lineCalls.push_back({x1, y1, x2, y2, shown_.drawColor});
    // Bresenham over all octants, both ends included.
    int x = x1;
    int y = y1;
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    while (true) {
        paint(x, y);
        if (x == x2 && y == y2) {
            break;
        }
        // Both tests need the error from before either step, so it is doubled once here. From (0,
        // 0) to (3, 1) the line paints (0, 0), (1, 0), (2, 1) and (3, 1).
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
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
    // pop_back() on an empty vector is undefined, so an empty list is left as it is.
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

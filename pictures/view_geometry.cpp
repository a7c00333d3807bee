/*
 * Works out which picture pixels a view shows and builds the image for views that need no
 * averaging. Each direction is handled separately by a ViewAxis, which first settles how many
 * cells (shown pixels) fit and then answers where they begin, end or sample. Sizes, covered
 * rectangles and sampled pixels all come from that same arithmetic, so they agree with one
 * another.
 */
#include "pictures/view_geometry.h"

#include <algorithm>
#include <cmath>

namespace ravnalo {

namespace {

using pictures::ViewAxis;

constexpr qint64 kExactUnit = qint64(1) << ViewAxis::kExactShift;

} // namespace

PictureView wholeView(QSize upright, QSize area) {
    if (upright.isEmpty() || area.isEmpty()) {
        return {0, 0, 1, areaSizeOf(area)};
    }
    return wholeView(PictureSize{upright.width(), upright.height()}, areaSizeOf(area));
}

PictureView clampedView(const PictureView& view, QSize upright, QSize area) {
    PictureView asked = view;
    asked.area = areaSizeOf(area);
    return keptOnPicture(asked, PictureSize{upright.width(), upright.height()});
}

QSize shownSize(const PictureView& view, QSize upright, QSize area) {
    return {ViewAxis(view.left, view.scale, upright.width(), area.width()).cells(),
            ViewAxis(view.top, view.scale, upright.height(), area.height()).cells()};
}

QRect coveredBy(const PictureView& view, QSize upright, QSize area) {
    const pictures::ViewAxis across(view.left, view.scale, upright.width(), area.width());
    const pictures::ViewAxis down(view.top, view.scale, upright.height(), area.height());
    return QRect(QPoint(across.first(), down.first()), QPoint(across.end() - 1, down.end() - 1));
}

namespace pictures {

// An origin outside the picture, an empty area or a scale that is not positive (NaN included)
// leaves the constructor before any cell is counted.
ViewAxis::ViewAxis(int origin, double scale, int length, int most)
    : origin_(origin), scale_(scale), length_(length) {
    if (origin < 0 || origin >= length || most <= 0 || !(scale > 0)) {
        return;
    }
    // The first area pixel that starts at or past the picture's end.
    const qint64 end = qint64(length) * kExactUnit;
    // The division is only a first guess; the loops settle it with the same rounding the
    // boundaries use. With length 10, origin 0 and scale 3 the guess is 3, but cell 3 starts at 9,
    // before the end, so the count becomes 4 if the area has room.
    qint64 k = std::clamp<qint64>(qint64((length - origin) / scale), 0, most);
    while (k > 0 && unclipped(int(k - 1), kExactShift) >= end) {
        --k;
    }
    while (k < most && unclipped(int(k), kExactShift) < end) {
        ++k;
    }
    cells_ = int(k);
}

// Computed afresh from k, so rounding errors do not add up from cell to cell.
qint64 ViewAxis::unclipped(int k, int shift) const {
    return (qint64(origin_) << shift) + std::llround(k * scale_ * double(qint64(1) << shift));
}

qint64 ViewAxis::boundary(int k, int shift) const {
    return std::min(unclipped(k, shift), qint64(length_) << shift);
}

// Takes the pixel under the cell's centre: at scale 0.5 from origin 0, cells 0 and 1 give pixel 0,
// cell 2 gives pixel 1.
int ViewAxis::sample(int k) const {
    return std::min(length_ - 1, origin_ + int(std::floor((k + 0.5) * scale_)));
}

int ViewAxis::end() const {
    if (cells_ == 0) {
        return origin_;
    }
    if (scale_ <= 1) {
        return sample(cells_ - 1) + 1;
    }
    // Rounded up, since a pixel only partly covered by the last cell is still needed.
    const qint64 last = boundary(cells_, kExactShift);
    return int((last + kExactUnit - 1) / kExactUnit);
}

QImage sampledView(const QImage& natural, QPoint origin, const PictureView& view, QSize shown) {
    if (view.scale == 1) {
        return natural.copy(QRect(QPoint(view.left, view.top) - origin, shown));
    }
    QImage out(shown, QImage::Format_RGB32);
    if (out.isNull()) {
        return out;
    }
    // The axes count in whole-picture pixels, so the region's offset is added here and taken off
    // each sample.
    const ViewAxis across(view.left, view.scale, origin.x() + natural.width(), shown.width());
    const ViewAxis down(view.top, view.scale, origin.y() + natural.height(), shown.height());
    std::vector<int> columns(std::size_t(shown.width()));
    for (int x = 0; x < shown.width(); ++x) {
        columns[std::size_t(x)] = across.sample(x) - origin.x();
    }
    for (int y = 0; y < shown.height(); ++y) {
        const auto* in =
            reinterpret_cast<const QRgb*>(natural.constScanLine(down.sample(y) - origin.y()));
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < shown.width(); ++x) {
            row[x] = in[columns[std::size_t(x)]];
        }
    }
    return out;
}

} // namespace pictures
} // namespace ravnalo

/*
 * Collects the stored rows of a picture and makes of them the upright image the area shows. begin
 * picks one of two ways: a corner is copied in the file's own pixel format, while a picture larger
 * than the area and wanted whole is averaged down into a grid of colour sums. putPixels sends each
 * run of pixels down the way chosen, and finish puts the result over the background where needed
 * and turns it upright. begin must have returned true before pixels are put or finish is called;
 * when it returns false, reason_ says why.
 */
#include "forms/pictures/row_sink.h"

#include "forms/pictures/orientation.h"
#include "forms/pictures/picture_limits.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ravnalo::pictures {

namespace {

const QSize kArea(kVisibleWidth, kVisibleHeight);

// The 0 for an invalid format makes begin refuse it by the same depth test that refuses formats
// under 8 bits.
int depthOf(QImage::Format format) {
    return format == QImage::Format_Invalid ? 0 : QImage::toPixelFormat(format).bitsPerPixel();
}

// Transparent parts show the area's background, as the picture would on screen.
QImage shownOverBackground(const QImage& image, QColor background) {
    // An indexed image counts as having alpha when its colour table holds a colour that is not
    // opaque.
    if (!image.hasAlphaChannel()) {
        return image.convertToFormat(QImage::Format_RGB32);
    }
    QImage shown(image.size(), QImage::Format_RGB32);
    if (shown.isNull()) {
        return shown;
    }
    shown.fill(background);
    QPainter painter(&shown);
    painter.drawImage(0, 0, image);
    return shown;
}

// Where one stored line (a column or a row) of a picture length long lands on a grid
// of cells: the first cell it covers and its weight there; the rest of its cells
// units go to the next cell. A line is cells units long, a cell length units.
struct Landing {
    std::uint32_t cell;
    std::uint32_t weight;
};

// With cells no larger than length, a line touches two cells at most. For length 5 and 2 cells,
// index 2 starts at 4 in cell 0, whose boundary is 5: weight 1 there, and the other 1 goes to cell
// 1. The last line ends exactly on the last boundary, so it leaves nothing for a cell past the
// grid.
Landing landing(qint64 index, qint64 length, qint64 cells) {
    const qint64 start = index * cells;
    const qint64 cell = start / length;
    const qint64 boundary = (cell + 1) * length;
    const qint64 weight = std::min(start + cells, boundary) - start;
    return {static_cast<std::uint32_t>(cell), static_cast<std::uint32_t>(weight)};
}

} // namespace

RowSink::RowSink(PictureFit fit, QColor background) : fit_(fit), background_(background) {}

bool RowSink::begin(const StoredLayout& layout) {
    layout_ = layout;
    const int depth = depthOf(layout.format);
    // Runs are copied and addressed by whole bytes, so a depth such as 1 bit per pixel cannot be
    // taken.
    if (layout.size.width() <= 0 || layout.size.height() <= 0 || depth < 8 || depth % 8 != 0) {
        reason_ = damagedReason();
        return false;
    }
    bytesPerPixel_ = depth / 8;
    // Fit and scale go by the full size when the layout gives one, even if the stored rows are
    // fewer or shorter.
    const QSize full = layout.fullSize.isEmpty() ? layout.size : layout.fullSize;
    uprightSize_ = uprightSize(full, Orientation::fromExif(layout.orientation));
    const bool fits =
        uprightSize_.width() <= kArea.width() && uprightSize_.height() <= kArea.height();
    // A picture that fits the area takes the corner way even when Whole is asked for, and so keeps
    // its pixels unscaled.
    scaling_ = fit_ == PictureFit::Whole && !fits;
    return scaling_ ? beginWhole() : beginCorner();
}

bool RowSink::beginCorner() {
    needed_ = storedRegion(layout_.size, Orientation::fromExif(layout_.orientation), kArea);
    reduction_ = 1.0;
    if (!fitsBufferLimit(qint64(needed_.width()) * needed_.height(), bytesPerPixel_)) {
        reason_ = tooLargeReason();
        return false;
    }
    corner_ = QImage(needed_.size(), layout_.format);
    if (corner_.isNull()) {
        reason_ = noMemoryReason();
        return false;
    }
    // A new QImage is uninitialised; this gives pixels that no reader puts a fixed value, index 0
    // in an indexed format.
    corner_.fill(0);
    if (layout_.format == QImage::Format_Indexed8) {
        corner_.setColorTable(layout_.colourTable);
    }
    return true;
}

bool RowSink::beginWhole() {
    const QSize stored = layout_.size;
    const double scale = std::min(double(kArea.width()) / uprightSize_.width(),
                                  double(kArea.height()) / uprightSize_.height());
    // The short side of a very thin picture could round to 0 and leave no grid; the clamp keeps at
    // least one cell.
    const QSize target(
        std::clamp(int(std::lround(uprightSize_.width() * scale)), 1, kArea.width()),
        std::clamp(int(std::lround(uprightSize_.height() * scale)), 1, kArea.height()));
    reduction_ = 1.0 / scale;
    // The grid lies as the file stores the picture, so rows are summed as they come and only the
    // small result is turned.
    grid_ = Orientation::fromExif(layout_.orientation).turn ? target.transposed() : target;
    needed_ = QRect(QPoint(0, 0), stored);

    const qint64 cells = qint64(grid_.width()) * grid_.height() * 3;
    if (!fitsBufferLimit(stored.width(), 2 * sizeof(std::uint32_t)) ||
        !fitsBufferLimit(stored.width(), sizeof(QRgb)) ||
        !fitsBufferLimit(cells, sizeof(std::uint64_t))) {
        reason_ = tooLargeReason();
        return false;
    }
    columnCell_.resize(std::size_t(stored.width()));
    columnWeight_.resize(std::size_t(stored.width()));
    // Every row shares these landings, so they are worked out once. Five columns on 2 cells give
    // cells 0, 0, 0, 1, 1 with weights 2, 2, 1, 2, 2; column 2 passes its other 1 to cell 1, and
    // each cell gathers 5.
    for (int x = 0; x < stored.width(); ++x) {
        const Landing land = landing(x, stored.width(), grid_.width());
        columnCell_[std::size_t(x)] = land.cell;
        columnWeight_[std::size_t(x)] = land.weight;
    }
    rowSums_.assign(std::size_t(grid_.width()) * 3, 0);
    sums_.assign(std::size_t(cells), 0);
    if (layout_.format != QImage::Format_RGB32) {
        runImage_ = QImage(stored.width(), 1, QImage::Format_RGB32);
        if (runImage_.isNull()) {
            reason_ = noMemoryReason();
            return false;
        }
    }
    return true;
}

// Takes count packed pixels for columns first, first + step and so on: first 4, step 8, count 3
// fill columns 4, 12 and 20. Putting a pixel twice replaces it in a corner but adds it twice to
// the sums of a whole picture.
void RowSink::putPixels(int y, int first, int step, int count, const uchar* pixels) {
    if (count <= 0) {
        return;
    }
    const qint64 last = qint64(first) + qint64(count - 1) * step;
    // A reader that strays outside what it was asked for loses those pixels, nothing more.
    Q_ASSERT(y >= needed_.top() && y <= needed_.bottom() && step >= 1 && first >= needed_.left() &&
             last <= needed_.right());
    // Q_ASSERT is compiled out of release builds, where this test keeps both ways inside their
    // buffers. One column out of range drops the whole run.
    if (y < needed_.top() || y > needed_.bottom() || step < 1 || first < needed_.left() ||
        last > needed_.right()) {
        return;
    }
    if (scaling_) {
        putWhole(y, first, step, count, pixels);
    } else {
        putCorner(y, first, step, count, pixels);
    }
}

// y and first count from the stored picture's origin, corner_ from that of needed_, hence the
// subtractions.
void RowSink::putCorner(int y, int first, int step, int count, const uchar* pixels) {
    uchar* out = corner_.scanLine(y - needed_.top()) + (first - needed_.left()) * bytesPerPixel_;
    if (step == 1) {
        std::memcpy(out, pixels, std::size_t(count) * std::size_t(bytesPerPixel_));
        return;
    }
    for (int k = 0; k < count; ++k) {
        std::memcpy(out + std::size_t(k) * std::size_t(step) * std::size_t(bytesPerPixel_),
                    pixels + std::size_t(k) * std::size_t(bytesPerPixel_),
                    std::size_t(bytesPerPixel_));
    }
}

// The result points into the caller's pixels or into runImage_, which the next call overwrites, so
// it must be used before then.
const quint32* RowSink::shownRun(int count, const uchar* pixels) {
    if (layout_.format == QImage::Format_RGB32) {
        return reinterpret_cast<const quint32*>(pixels);
    }
    QImage run(pixels, count, 1, qsizetype(count) * bytesPerPixel_, layout_.format);
    if (layout_.format == QImage::Format_Indexed8) {
        run.setColorTable(layout_.colourTable);
    }
    QPainter painter(&runImage_);
    if (run.hasAlphaChannel()) {
        // runImage_ still holds the previous run, which would show through transparent pixels
        // without this fill.
        painter.fillRect(0, 0, count, 1, background_);
    } else {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
    }
    painter.drawImage(0, 0, run);
    return reinterpret_cast<const quint32*>(runImage_.constBits());
}

// Sums the run across into rowSums_ first, then adds those sums to one or two grid rows, so the
// row's weight is multiplied in per cell and not per pixel.
void RowSink::putWhole(int y, int first, int step, int count, const uchar* pixels) {
    const quint32* shown = shownRun(count, pixels);
    const std::uint32_t cellsAcross = std::uint32_t(grid_.width());
    std::uint64_t* sums = rowSums_.data();
    std::uint32_t lowest = cellsAcross;
    std::uint32_t highest = 0;
    for (int k = 0; k < count; ++k) {
        const std::size_t x = std::size_t(first) + std::size_t(k) * std::size_t(step);
        const std::uint32_t cell = columnCell_[x];
        const std::uint64_t weight = columnWeight_[x];
        const std::uint64_t rest = cellsAcross - weight;
        const quint32 pixel = shown[k];
        const std::uint64_t red = (pixel >> 16) & 0xFF;
        const std::uint64_t green = (pixel >> 8) & 0xFF;
        const std::uint64_t blue = pixel & 0xFF;
        std::uint64_t* at = sums + std::size_t(cell) * 3;
        at[0] += weight * red;
        at[1] += weight * green;
        at[2] += weight * blue;
        // The rest is 0 in the last column, which keeps at[3] to at[5] from running past the end
        // of rowSums_.
        if (rest != 0) {
            at[3] += rest * red;
            at[4] += rest * green;
            at[5] += rest * blue;
        }
        lowest = std::min(lowest, cell);
        highest = std::max(highest, rest != 0 ? cell + 1 : cell);
    }
    if (lowest > highest) {
        return;
    }
    const std::uint32_t cellsDown = std::uint32_t(grid_.height());
    const Landing row = landing(y, layout_.size.height(), cellsDown);
    const std::uint64_t below = cellsDown - row.weight;
    std::uint64_t* top = sums_.data() + std::size_t(row.cell) * cellsAcross * 3;
    std::uint64_t* next = top + std::size_t(cellsAcross) * 3;
    for (std::size_t i = std::size_t(lowest) * 3; i < (std::size_t(highest) + 1) * 3; ++i) {
        top[i] += row.weight * sums[i];
        // In the last stored row nothing is left for below, and next would point past the end of
        // sums_.
        if (below != 0) {
            next[i] += below * sums[i];
        }
        // rowSums_ must be all zero when the next run starts; only the cells from lowest to
        // highest were touched.
        sums[i] = 0;
    }
}

QImage RowSink::finishWhole() {
    QImage scaled(grid_, QImage::Format_RGB32);
    if (scaled.isNull()) {
        return scaled;
    }
    // The weights in a cell add up to stored width times height, whatever the grid. For 5 x 5
    // pixels of value 200, a cell holds 5000, and (5000 + 12) / 25 gives 200; adding half rounds
    // to nearest. Pixels never put still count in the total, as black.
    const std::uint64_t total = std::uint64_t(layout_.size.width()) * layout_.size.height();
    const std::uint64_t half = total / 2;
    const std::uint64_t* cell = sums_.data();
    for (int oy = 0; oy < grid_.height(); ++oy) {
        auto* out = reinterpret_cast<QRgb*>(scaled.scanLine(oy));
        for (int ox = 0; ox < grid_.width(); ++ox, cell += 3) {
            out[ox] = qRgb(int((cell[0] + half) / total), int((cell[1] + half) / total),
                           int((cell[2] + half) / total));
        }
    }
    return scaled;
}

QImage RowSink::finish() {
    const Orientation orientation = Orientation::fromExif(layout_.orientation);
    if (scaling_) {
        return uprightImage(finishWhole(), orientation);
    }
    // Only the corner still needs the background here; on the other way shownRun has already laid
    // each run over it.
    const QImage shown = shownOverBackground(corner_, background_);
    return shown.isNull() ? shown : uprightImage(shown, orientation);
}

} // namespace ravnalo::pictures

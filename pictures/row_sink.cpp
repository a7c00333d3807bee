#include "pictures/row_sink.h"

#include "pictures/orientation.h"
#include "pictures/picture_limits.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace ravnalo::pictures {

namespace {

const QSize kArea(kVisibleWidth, kVisibleHeight);

int depthOf(QImage::Format format) {
    return format == QImage::Format_Invalid ? 0 : QImage::toPixelFormat(format).bitsPerPixel();
}

// Transparent parts show the area's background, as the picture would on screen.
QImage shownOverBackground(const QImage& image, QColor background) {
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

// A pixel's channels, weight units of it, added to a cell's three sums.
void addWeighted(std::uint64_t* at, std::uint64_t weight, quint32 pixel) {
    at[0] += weight * ((pixel >> 16) & 0xFF);
    at[1] += weight * ((pixel >> 8) & 0xFF);
    at[2] += weight * (pixel & 0xFF);
}

Landing landing(qint64 index, qint64 length, qint64 cells) {
    const qint64 start = index * cells;
    const qint64 cell = start / length;
    const qint64 boundary = (cell + 1) * length;
    const qint64 weight = std::min(start + cells, boundary) - start;
    return {static_cast<std::uint32_t>(cell), static_cast<std::uint32_t>(weight)};
}

double wholeScale(QSize upright) {
    return std::min(double(kArea.width()) / upright.width(),
                    double(kArea.height()) / upright.height());
}

} // namespace

QSize wholeShownSize(QSize upright) {
    if (upright.width() <= kArea.width() && upright.height() <= kArea.height()) {
        return upright;
    }
    const double scale = wholeScale(upright);
    return {std::clamp(int(std::lround(upright.width() * scale)), 1, kArea.width()),
            std::clamp(int(std::lround(upright.height() * scale)), 1, kArea.height())};
}

RowSink::RowSink(PictureFit fit, QColor background) : fit_(fit), background_(background) {}

bool RowSink::begin(const StoredLayout& layout) {
    return begin(layout, layout.size);
}

bool RowSink::begin(const StoredLayout& layout, QSize fullSize) {
    layout_ = layout;
    const int depth = depthOf(layout.format);
    if (layout.size.width() <= 0 || layout.size.height() <= 0 || depth < 8 || depth % 8 != 0) {
        reason_ = damagedReason();
        return false;
    }
    bytesPerPixel_ = depth / 8;
    // A reader that decodes at a reduced size says the picture's own size either way.
    const QSize full = layout.fullSize.isEmpty() ? fullSize : layout.fullSize;
    const Orientation orientation = Orientation::fromExif(layout.orientation);
    const QSize rows = uprightSize(layout.size, orientation);
    const bool reduced = fit_ == PictureFit::Whole && full.isValid() && full != layout.size;
    uprightSize_ = reduced ? uprightSize(full, orientation) : rows;
    const bool fits = rows.width() <= kArea.width() && rows.height() <= kArea.height();
    scaling_ = fit_ == PictureFit::Whole && !fits;
    if (!(scaling_ ? beginWhole() : beginCorner())) {
        return false;
    }
    // A reduced decode is shown smaller than the picture by the picture's own measure.
    if (reduced) {
        reduction_ = 1.0 / wholeScale(uprightSize_);
    }
    return true;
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
    corner_.fill(0);
    if (layout_.format == QImage::Format_Indexed8) {
        corner_.setColorTable(layout_.colourTable);
    }
    return true;
}

bool RowSink::beginWhole() {
    const QSize stored = layout_.size;
    // Of the picture's own size, so that a reduced decode lands on the same target.
    const QSize target = wholeShownSize(uprightSize_);
    reduction_ = 1.0 / wholeScale(uprightSize_);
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
    for (int x = 0; x < stored.width(); ++x) {
        const Landing land = landing(x, stored.width(), grid_.width());
        columnCell_[std::size_t(x)] = land.cell;
        columnWeight_[std::size_t(x)] = land.weight;
    }
    // The same per cell, for whole rows: the columns wholly inside it, then the one it
    // shares with the next cell.
    cellRuns_.assign(std::size_t(grid_.width()), RowSinkCellRun{});
    std::vector<bool> reached(std::size_t(grid_.width()), false);
    for (int x = 0; x < stored.width(); ++x) {
        const std::uint32_t cell = columnCell_[std::size_t(x)];
        RowSinkCellRun& run = cellRuns_[cell];
        if (!reached[cell]) {
            run.begin = run.end = std::uint32_t(x);
            reached[cell] = true;
        }
        if (columnWeight_[std::size_t(x)] == std::uint32_t(grid_.width())) {
            run.end = std::uint32_t(x) + 1;
        } else {
            run.splitWeight = columnWeight_[std::size_t(x)];
        }
    }
    rowSums_.assign(std::size_t(grid_.width()) * 3, 0);
    sums_.assign(std::size_t(cells), 0);
    if (layout_.format == QImage::Format_Indexed8) {
        // Every index as a row of its own would show it: the table over the background.
        QImage indices(256, 1, QImage::Format_Indexed8);
        for (int i = 0; i < 256; ++i) {
            indices.scanLine(0)[i] = uchar(i);
        }
        indices.setColorTable(layout_.colourTable);
        const QImage shown = shownOverBackground(indices, background_);
        if (shown.isNull()) {
            reason_ = noMemoryReason();
            return false;
        }
        const auto* row = reinterpret_cast<const QRgb*>(shown.constScanLine(0));
        shownTable_.assign(row, row + 256);
    }
    return true;
}

void RowSink::putPixels(int y, int first, int step, int count, const uchar* pixels) {
    if (count <= 0) {
        return;
    }
    const qint64 last = qint64(first) + qint64(count - 1) * step;
    // A reader that strays outside what it was asked for loses those pixels, nothing more.
    Q_ASSERT(y >= needed_.top() && y <= needed_.bottom() && step >= 1 && first >= needed_.left() &&
             last <= needed_.right());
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

const quint32* RowSink::shownRun(int count, const uchar* pixels) {
    if (layout_.format == QImage::Format_RGB32) {
        return reinterpret_cast<const quint32*>(pixels);
    }
    QImage run(pixels, count, 1, qsizetype(count) * bytesPerPixel_, layout_.format);
    if (layout_.format == QImage::Format_Indexed8) {
        run.setColorTable(layout_.colourTable);
    }
    runImage_ = shownOverBackground(run, background_);
    if (runImage_.isNull()) {
        throw std::bad_alloc();
    }
    return reinterpret_cast<const quint32*>(runImage_.constBits());
}

// A whole row folded onto the output columns: the columns inside a cell are added up
// plainly and weighed once. pixel(x) gives the packed 0xRRGGBB of stored column x.
template <typename Pixel>
void foldWholeRow(const std::vector<RowSinkCellRun>& runs, std::uint32_t cellsAcross,
                  std::uint64_t* sums, const Pixel& pixel) {
    for (std::uint32_t cell = 0; cell < cellsAcross; ++cell) {
        const RowSinkCellRun& run = runs[cell];
        std::uint32_t red = 0;
        std::uint32_t green = 0;
        std::uint32_t blue = 0;
        for (std::uint32_t x = run.begin; x < run.end; ++x) {
            const quint32 colour = pixel(x);
            red += (colour >> 16) & 0xFF;
            green += (colour >> 8) & 0xFF;
            blue += colour & 0xFF;
        }
        std::uint64_t* at = sums + std::size_t(cell) * 3;
        at[0] += std::uint64_t(cellsAcross) * red;
        at[1] += std::uint64_t(cellsAcross) * green;
        at[2] += std::uint64_t(cellsAcross) * blue;
        if (run.splitWeight != 0) {
            const quint32 colour = pixel(run.end);
            addWeighted(at, run.splitWeight, colour);
            addWeighted(at + 3, cellsAcross - run.splitWeight, colour);
        }
    }
}

void RowSink::putWhole(int y, int first, int step, int count, const uchar* pixels) {
    const std::uint32_t cellsAcross = std::uint32_t(grid_.width());
    std::uint64_t* sums = rowSums_.data();
    if (first == 0 && step == 1 && count == layout_.size.width()) {
        if (layout_.format == QImage::Format_RGB888) {
            // Opaque bytes need no conversion at all.
            foldWholeRow(cellRuns_, cellsAcross, sums, [pixels](std::uint32_t x) {
                const uchar* p = pixels + std::size_t(x) * 3;
                return quint32(p[0]) << 16 | quint32(p[1]) << 8 | p[2];
            });
        } else if (layout_.format == QImage::Format_BGR888) {
            foldWholeRow(cellRuns_, cellsAcross, sums, [pixels](std::uint32_t x) {
                const uchar* p = pixels + std::size_t(x) * 3;
                return quint32(p[2]) << 16 | quint32(p[1]) << 8 | p[0];
            });
        } else if (layout_.format == QImage::Format_Grayscale8) {
            foldWholeRow(cellRuns_, cellsAcross, sums,
                         [pixels](std::uint32_t x) { return quint32(pixels[x]) * 0x010101u; });
        } else if (layout_.format == QImage::Format_Indexed8) {
            const QRgb* shown = shownTable_.data();
            foldWholeRow(cellRuns_, cellsAcross, sums,
                         [pixels, shown](std::uint32_t x) { return shown[pixels[x]]; });
        } else {
            const quint32* shown = shownRun(count, pixels);
            foldWholeRow(cellRuns_, cellsAcross, sums,
                         [shown](std::uint32_t x) { return shown[x]; });
        }
        spreadRow(y, 0, cellsAcross - 1);
        return;
    }
    const quint32* shown = shownRun(count, pixels);
    std::uint32_t lowest = cellsAcross;
    std::uint32_t highest = 0;
    for (int k = 0; k < count; ++k) {
        const std::size_t x = std::size_t(first) + std::size_t(k) * std::size_t(step);
        const std::uint32_t cell = columnCell_[x];
        const std::uint32_t weight = columnWeight_[x];
        std::uint64_t* at = sums + std::size_t(cell) * 3;
        addWeighted(at, weight, shown[k]);
        if (weight != cellsAcross) {
            addWeighted(at + 3, cellsAcross - weight, shown[k]);
        }
        lowest = std::min(lowest, cell);
        highest = std::max(highest, weight != cellsAcross ? cell + 1 : cell);
    }
    if (lowest <= highest) {
        spreadRow(y, lowest, highest);
    }
}

void RowSink::spreadRow(int y, std::uint32_t lowest, std::uint32_t highest) {
    const std::uint32_t cellsAcross = std::uint32_t(grid_.width());
    const std::uint32_t cellsDown = std::uint32_t(grid_.height());
    const Landing row = landing(y, layout_.size.height(), cellsDown);
    const std::uint64_t below = cellsDown - row.weight;
    std::uint64_t* sums = rowSums_.data();
    std::uint64_t* top = sums_.data() + std::size_t(row.cell) * cellsAcross * 3;
    std::uint64_t* next = top + std::size_t(cellsAcross) * 3;
    for (std::size_t i = std::size_t(lowest) * 3; i < (std::size_t(highest) + 1) * 3; ++i) {
        top[i] += row.weight * sums[i];
        if (below != 0) {
            next[i] += below * sums[i];
        }
        sums[i] = 0;
    }
}

QImage RowSink::finishWhole() {
    QImage scaled(grid_, QImage::Format_RGB32);
    if (scaled.isNull()) {
        return scaled;
    }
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
    const QImage shown = shownOverBackground(corner_, background_);
    return shown.isNull() ? shown : uprightImage(shown, orientation);
}

} // namespace ravnalo::pictures

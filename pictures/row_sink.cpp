#include "pictures/row_sink.h"

#include "pictures/orientation.h"
#include "pictures/picture_limits.h"
#include "pictures/read_control.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace ravnalo::pictures {

namespace {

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

// A pixel's channels, weight units of it, added to a cell's three sums.
void addWeighted(std::uint64_t* at, std::uint64_t weight, quint32 pixel) {
    at[0] += weight * ((pixel >> 16) & 0xFF);
    at[1] += weight * ((pixel >> 8) & 0xFF);
    at[2] += weight * (pixel & 0xFF);
}

// The most units a cell may span along an axis, so that a cell's weights multiply to at
// most 2^32 and its sums stay far inside 64 bits.
constexpr double kMostCellUnits = 65536;

// One stored axis of a reduced view: which axis of the upright view it comes from, whether
// it runs the other way, and how the rows handed over lie on the picture's own pixels.
struct StoredAxis {
    const ViewAxis* view;
    bool reversed;
    int fullLength; // the picture's own stored pixels along it
    double origin;  // where the rows handed over start, in them
    double factor;  // of them per pixel handed over
    int length;     // pixels handed over along it
};

// The cell boundaries of the view along a stored axis, in stored order, in units of the
// pixels handed over; they start and end within those pixels.
std::vector<std::int64_t> storedBounds(const StoredAxis& axis, int shift) {
    const int cells = axis.view->cells();
    const std::int64_t unit = std::int64_t(1) << shift;
    const std::int64_t end = std::int64_t(axis.length) * unit;
    std::vector<std::int64_t> bounds(std::size_t(cells) + 1);
    for (int k = 0; k <= cells; ++k) {
        const std::int64_t upright = axis.view->boundary(k, shift);
        const std::int64_t full =
            axis.reversed ? (std::int64_t(axis.fullLength) << shift) - upright : upright;
        const double handed = (double(full) - axis.origin * double(unit)) / axis.factor;
        const std::int64_t at = std::clamp<std::int64_t>(std::llround(handed), 0, end);
        bounds[std::size_t(axis.reversed ? cells - k : k)] = at;
    }
    return bounds;
}

// Where the pixel [lo, lo + unit) lands on bounds, from cell on (the cell it starts in,
// or 0 when it starts before them).
RowSinkLanding landingOf(const std::vector<std::int64_t>& bounds, std::int64_t lo,
                         std::int64_t unit, std::size_t& cell) {
    const std::size_t cells = bounds.size() - 1;
    while (cell + 1 < cells && bounds[cell + 1] <= lo) {
        ++cell;
    }
    const std::int64_t hi = lo + unit;
    const auto overlap = [&](std::size_t c) {
        return std::uint32_t(
            std::max<std::int64_t>(0, std::min(hi, bounds[c + 1]) - std::max(lo, bounds[c])));
    };
    return {std::uint32_t(cell), overlap(cell), cell + 1 < cells ? overlap(cell + 1) : 0u};
}

} // namespace

RowSink::RowSink(const ViewRequest& request, QColor background, ReadControl* control)
    : request_(request), background_(background), control_(control) {}

QString RowSink::pastDecodeBoundReason(QSize upright) const {
    const PictureView view = viewFor(upright);
    const bool whole =
        request_.whole || (view.scale > 1 && view == wholeView(upright, request_.area));
    return pictures::pastDecodeBoundReason(whole);
}

QString RowSink::pastDecodeBoundReason() const {
    return pastDecodeBoundReason(upright_);
}

bool RowSink::begin(const StoredLayout& layout) {
    layout_ = layout;
    const int depth = depthOf(layout.format);
    if (layout.size.width() <= 0 || layout.size.height() <= 0 || depth < 8 || depth % 8 != 0) {
        reason_ = damagedReason();
        return false;
    }
    bytesPerPixel_ = depth / 8;
    const bool reduced = !layout.fullSize.isEmpty();
    const Orientation orientation = Orientation::fromExif(layout.orientation);
    upright_ = uprightSize(reduced ? layout.fullSize : layout.size, orientation);
    view_ = viewFor(upright_);
    shown_ = shownSize(view_, upright_, request_.area);
    scaling_ = view_.scale > 1;
    // A library's reduced decode serves only a view reduced at least as much.
    if (shown_.isEmpty() || (reduced && !scaling_)) {
        reason_ = damagedReason();
        return false;
    }
    return scaling_ ? beginReduced() : beginNatural();
}

bool RowSink::beginNatural() {
    uprightPart_ = coveredPart(upright_);
    needed_ = storedPart(layout_.size, Orientation::fromExif(layout_.orientation), uprightPart_);
    if (!fitsBufferLimit(qint64(needed_.width()) * needed_.height(), bytesPerPixel_)) {
        reason_ = tooLargeReason();
        return false;
    }
    region_ = QImage(needed_.size(), layout_.format);
    if (region_.isNull()) {
        reason_ = noMemoryReason();
        return false;
    }
    region_.fill(0);
    if (layout_.format == QImage::Format_Indexed8) {
        region_.setColorTable(layout_.colourTable);
    }
    return true;
}

bool RowSink::beginReduced() {
    const Orientation orientation = Orientation::fromExif(layout_.orientation);
    const QSize stored = layout_.size;
    const QSize full = layout_.fullSize.isEmpty() ? stored : layout_.fullSize;
    const QRect part = layout_.fullPart.isEmpty() ? QRect(QPoint(0, 0), full) : layout_.fullPart;
    const ViewAxis across(view_.left, view_.scale, upright_.width(), request_.area.width());
    const ViewAxis down(view_.top, view_.scale, upright_.height(), request_.area.height());
    // A quarter turn brings the upright rows to the stored columns, in stored order from
    // the bottom up; mirroring and flipping reverse a stored axis.
    const StoredAxis x{orientation.turn ? &down : &across,
                       orientation.mirror,
                       full.width(),
                       double(part.left()),
                       double(part.width()) / stored.width(),
                       stored.width()};
    const StoredAxis y{orientation.turn ? &across : &down,
                       orientation.turn ? !orientation.flip : orientation.flip,
                       full.height(),
                       double(part.top()),
                       double(part.height()) / stored.height(),
                       stored.height()};
    // Every cell holds at least a pixel handed over, and at most kMostCellUnits units.
    const double widest = view_.scale / std::min(x.factor, y.factor);
    if (!(view_.scale / std::max(x.factor, y.factor) >= 1)) {
        reason_ = damagedReason();
        return false;
    }
    shift_ = std::clamp(int(std::floor(std::log2(kMostCellUnits / widest))), 0, 16);
    grid_ = QSize(x.view->cells(), y.view->cells());
    const qint64 cells = qint64(grid_.width()) * grid_.height() * 3;
    if (!fitsBufferLimit(cells, sizeof(std::uint64_t))) {
        reason_ = tooLargeReason();
        return false;
    }
    columnBounds_ = storedBounds(x, shift_);
    rowBounds_ = storedBounds(y, shift_);
    const std::int64_t unit = std::int64_t(1) << shift_;
    const auto firstPixel = [unit](std::int64_t at) { return int(at / unit); };
    const auto endPixel = [unit](std::int64_t at) { return int((at + unit - 1) / unit); };
    needed_ = QRect(QPoint(firstPixel(columnBounds_.front()), firstPixel(rowBounds_.front())),
                    QPoint(endPixel(columnBounds_.back()) - 1, endPixel(rowBounds_.back()) - 1));
    if (needed_.isEmpty() || !fitsBufferLimit(needed_.width(), sizeof(RowSinkLanding)) ||
        !fitsBufferLimit(needed_.width(), sizeof(QRgb))) {
        reason_ = tooLargeReason();
        return false;
    }
    columns_.resize(std::size_t(needed_.width()));
    std::size_t cell = 0;
    for (int k = 0; k < needed_.width(); ++k) {
        columns_[std::size_t(k)] =
            landingOf(columnBounds_, std::int64_t(needed_.left() + k) * unit, unit, cell);
    }
    // The same per cell, for whole rows, in columns counted from needed().left().
    cellRuns_.resize(std::size_t(grid_.width()));
    const std::int64_t origin = std::int64_t(needed_.left()) * unit;
    for (std::size_t j = 0; j < cellRuns_.size(); ++j) {
        const std::int64_t start = columnBounds_[j] - origin;
        const std::int64_t end = columnBounds_[j + 1] - origin;
        RowSinkCellRun& run = cellRuns_[j];
        run.begin = std::uint32_t((start + unit - 1) / unit);
        run.end = std::uint32_t(end / unit);
        run.headWeight = std::uint32_t(std::int64_t(run.begin) * unit - start);
        run.tailWeight = std::uint32_t(end - std::int64_t(run.end) * unit);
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

bool RowSink::cancelled() const {
    return control_ != nullptr && control_->cancelled();
}

bool RowSink::carryOn(qint64 done, qint64 total) {
    if (control_ == nullptr) {
        return true;
    }
    if (total > 0) {
        control_->report(double(done) / double(total));
    }
    return !control_->cancelled();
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
        putReduced(y, first, step, count, pixels);
    } else {
        putNatural(y, first, step, count, pixels);
    }
}

void RowSink::putNatural(int y, int first, int step, int count, const uchar* pixels) {
    uchar* out = region_.scanLine(y - needed_.top()) + (first - needed_.left()) * bytesPerPixel_;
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

// A run of needed columns [first, last] of a row folded onto the cells it meets, into
// sums (three a cell, from the first cell's): the columns inside a cell are added up
// plainly and weighed once, the two it shares with its neighbours by their parts; the
// cells at the run's ends, which it covers only in part, take what it holds of them
// column by column. pixel(x) gives the packed 0xRRGGBB of needed column x.
template <typename Pixel>
void foldRun(const std::vector<RowSinkCellRun>& runs, std::uint32_t firstCell,
             std::uint32_t lastCell, std::uint32_t first, std::uint32_t last, int shift,
             std::uint64_t* sums, const Pixel& pixel) {
    const std::uint64_t unit = std::uint64_t(1) << shift;
    for (std::uint32_t cell = firstCell; cell <= lastCell; ++cell, sums += 3) {
        const RowSinkCellRun& run = runs[cell];
        const std::uint32_t from = run.headWeight != 0 ? run.begin - 1 : run.begin;
        const std::uint32_t to = run.tailWeight != 0 ? run.end : run.end - 1;
        if (from < first || to > last) {
            for (std::uint32_t x = std::max(from, first); x <= std::min(to, last); ++x) {
                const std::uint64_t weight = x + 1 == run.begin ? run.headWeight
                                             : x == run.end     ? run.tailWeight
                                                                : unit;
                addWeighted(sums, weight, pixel(x));
            }
            continue;
        }
        std::uint32_t red = 0;
        std::uint32_t green = 0;
        std::uint32_t blue = 0;
        for (std::uint32_t x = run.begin; x < run.end; ++x) {
            const quint32 colour = pixel(x);
            red += (colour >> 16) & 0xFF;
            green += (colour >> 8) & 0xFF;
            blue += colour & 0xFF;
        }
        sums[0] += std::uint64_t(red) << shift;
        sums[1] += std::uint64_t(green) << shift;
        sums[2] += std::uint64_t(blue) << shift;
        if (run.headWeight != 0) {
            addWeighted(sums, run.headWeight, pixel(run.begin - 1));
        }
        if (run.tailWeight != 0) {
            addWeighted(sums, run.tailWeight, pixel(run.end));
        }
    }
}

void RowSink::putReduced(int y, int first, int step, int count, const uchar* pixels) {
    std::uint64_t* sums = rowSums_.data();
    const std::size_t start = std::size_t(first - needed_.left());
    if (step == 1) {
        // Columns counted from needed().left(), the run's pixels from start on.
        const std::uint32_t a = std::uint32_t(start);
        const std::uint32_t b = std::uint32_t(start) + std::uint32_t(count) - 1;
        const std::uint32_t firstCell = columns_[a].cell;
        const std::uint32_t lastCell = columns_[b].cell + (columns_[b].nextWeight != 0 ? 1 : 0);
        const auto fold = [&](const auto& pixel) {
            foldRun(cellRuns_, firstCell, lastCell, a, b, shift_, sums + std::size_t(firstCell) * 3,
                    [&pixel, a](std::uint32_t x) { return pixel(x - a); });
        };
        if (layout_.format == QImage::Format_RGB888) {
            // Opaque bytes need no conversion at all.
            fold([pixels](std::uint32_t x) {
                const uchar* p = pixels + std::size_t(x) * 3;
                return quint32(p[0]) << 16 | quint32(p[1]) << 8 | p[2];
            });
        } else if (layout_.format == QImage::Format_BGR888) {
            fold([pixels](std::uint32_t x) {
                const uchar* p = pixels + std::size_t(x) * 3;
                return quint32(p[2]) << 16 | quint32(p[1]) << 8 | p[0];
            });
        } else if (layout_.format == QImage::Format_Grayscale8) {
            fold([pixels](std::uint32_t x) { return quint32(pixels[x]) * 0x010101u; });
        } else if (layout_.format == QImage::Format_Indexed8) {
            const QRgb* shown = shownTable_.data();
            fold([pixels, shown](std::uint32_t x) { return shown[pixels[x]]; });
        } else {
            const quint32* shown = shownRun(count, pixels);
            fold([shown](std::uint32_t x) { return shown[x]; });
        }
        spreadRow(y, firstCell, lastCell);
        return;
    }
    const quint32* shown = shownRun(count, pixels);
    const std::uint32_t lastCell = std::uint32_t(grid_.width() - 1);
    std::uint32_t lowest = lastCell + 1;
    std::uint32_t highest = 0;
    for (int k = 0; k < count; ++k) {
        const RowSinkLanding& land = columns_[start + std::size_t(k) * std::size_t(step)];
        std::uint64_t* at = sums + std::size_t(land.cell) * 3;
        addWeighted(at, land.weight, shown[k]);
        if (land.nextWeight != 0) {
            addWeighted(at + 3, land.nextWeight, shown[k]);
        }
        lowest = std::min(lowest, land.cell);
        highest = std::max(highest, land.nextWeight != 0 ? land.cell + 1 : land.cell);
    }
    if (lowest <= highest) {
        spreadRow(y, lowest, highest);
    }
}

void RowSink::spreadRow(int y, std::uint32_t lowest, std::uint32_t highest) {
    const std::int64_t unit = std::int64_t(1) << shift_;
    // Rows mostly come in order; an interlaced pass goes back to the top.
    if (lastRowCell_ >= rowBounds_.size() - 1 ||
        rowBounds_[lastRowCell_] > std::int64_t(y) * unit) {
        lastRowCell_ = 0;
    }
    const RowSinkLanding row = landingOf(rowBounds_, std::int64_t(y) * unit, unit, lastRowCell_);
    const std::size_t across = std::size_t(grid_.width()) * 3;
    std::uint64_t* sums = rowSums_.data();
    std::uint64_t* top = sums_.data() + std::size_t(row.cell) * across;
    std::uint64_t* next = top + across;
    for (std::size_t i = std::size_t(lowest) * 3; i < (std::size_t(highest) + 1) * 3; ++i) {
        top[i] += row.weight * sums[i];
        if (row.nextWeight != 0) {
            next[i] += row.nextWeight * sums[i];
        }
        sums[i] = 0;
    }
}

QImage RowSink::finishReduced() {
    QImage scaled(grid_, QImage::Format_RGB32);
    if (scaled.isNull()) {
        return scaled;
    }
    const std::uint64_t* cell = sums_.data();
    for (int oy = 0; oy < grid_.height(); ++oy) {
        const std::uint64_t height =
            std::uint64_t(rowBounds_[std::size_t(oy) + 1] - rowBounds_[std::size_t(oy)]);
        auto* out = reinterpret_cast<QRgb*>(scaled.scanLine(oy));
        for (int ox = 0; ox < grid_.width(); ++ox, cell += 3) {
            const std::uint64_t total = height * std::uint64_t(columnBounds_[std::size_t(ox) + 1] -
                                                               columnBounds_[std::size_t(ox)]);
            if (total == 0) {
                out[ox] = qRgb(0, 0, 0);
                continue;
            }
            const std::uint64_t half = total / 2;
            out[ox] = qRgb(int((cell[0] + half) / total), int((cell[1] + half) / total),
                           int((cell[2] + half) / total));
        }
    }
    return scaled;
}

QImage RowSink::finish() {
    const Orientation orientation = Orientation::fromExif(layout_.orientation);
    if (scaling_) {
        return uprightImage(finishReduced(), orientation);
    }
    const QImage shown = shownOverBackground(region_, background_);
    if (shown.isNull()) {
        return shown;
    }
    const QImage upright = uprightImage(shown, orientation);
    if (upright.isNull() || view_.scale == 1) {
        return upright;
    }
    return sampledView(upright, uprightPart_.topLeft(), view_, shown_);
}

} // namespace ravnalo::pictures

/*
 * Keeps reduced copies of a picture in memory, each half the size of the one before, and makes
 * views from them. build() chooses the finest scale that fits the byte bound, reads that level in
 * bands through the caller's function, and halves it repeatedly for the rest. view() picks a level
 * and passes its rows through a RowSink as if they were stored rows of a file. levels_ must stay
 * ordered finest first, since finest() and the search in view() rely on it.
 */
#include "pictures/overview.h"

#include "pictures/read_control.h"
#include "pictures/row_sink.h"
#include "pictures/view_geometry.h"

#include <algorithm>
#include <cstring>

namespace ravnalo::pictures {

namespace {

// The cells one band's reading averages into, kept well under the sink's buffer bound.
constexpr qint64 kBandCells = qint64(1) << 20;

// Rounds up, so a partly filled cell at the edge still gets a pixel: 1001 at scale 4 gives 251.
int levelLength(int length, int scale) {
    return (length + scale - 1) / scale;
}

std::size_t levelBytes(QSize upright, int scale) {
    return std::size_t(levelLength(upright.width(), scale)) * 3 *
           std::size_t(levelLength(upright.height(), scale));
}

// The next level: each pixel the mean of the (up to) four below it.
QImage halved(const QImage& level) {
    const int width = (level.width() + 1) / 2;
    const int height = (level.height() + 1) / 2;
    QImage half(width, height, QImage::Format_RGB888);
    if (half.isNull()) {
        return half;
    }
    for (int y = 0; y < height; ++y) {
        const uchar* top = level.constScanLine(2 * y);
        // With an odd height the last row has no partner; the clamp keeps the pointer inside the
        // image and tall leaves that row out of the sum.
        const uchar* bottom = level.constScanLine(std::min(2 * y + 1, level.height() - 1));
        const bool tall = 2 * y + 1 < level.height();
        uchar* out = half.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const bool wide = 2 * x + 1 < level.width();
            const int count = (wide ? 2 : 1) * (tall ? 2 : 1);
            for (int c = 0; c < 3; ++c) {
                const int left = 6 * x + c;
                const int right = wide ? left + 3 : left;
                int sum = top[left] + (wide ? top[right] : 0);
                if (tall) {
                    sum += bottom[left] + (wide ? bottom[right] : 0);
                }
                // Adding count / 2 rounds to the nearest: 1, 2, 2, 2 give (7 + 2) / 4 = 2, where
                // plain division would give 1.
                out[3 * x + c] = uchar((sum + count / 2) / count);
            }
        }
    }
    return half;
}

} // namespace

std::shared_ptr<const Overview> Overview::build(QSize upright, QColor background,
                                                const Reading& read, ReadControl* control) {
    const double whole = wholeView(upright).scale;
    if (upright.isEmpty() || whole < 4) {
        return nullptr;
    }
    // The finest level whose levels down to the whole view's fit the bound.
    int coarsest = 2;
    // The largest power of two not above the whole view's scale, so 13 gives 8. The whole view can
    // then still be made from the last level.
    while (coarsest * 2 <= whole) {
        coarsest *= 2;
    }
    int first = 2;
    // For 40000 x 30000 with coarsest 32, scale 2 alone takes 900 million bytes and scale 4 takes
    // 225 million, both past the bound of about 134 million. From scale 8 down the levels take
    // about 74 million, so first becomes 8. The coarsest level is accepted even when it alone
    // passes the bound.
    for (;; first *= 2) {
        std::size_t total = 0;
        for (int scale = first; scale <= coarsest; scale *= 2) {
            total += levelBytes(upright, scale);
        }
        if (total <= kMostBytes || first >= coarsest) {
            break;
        }
    }
    auto overview = std::make_shared<Overview>();
    overview->upright_ = upright;
    overview->background_ = background;
    const int width = levelLength(upright.width(), first);
    const int height = levelLength(upright.height(), first);
    QImage level(width, height, QImage::Format_RGB888);
    if (level.isNull()) {
        return nullptr;
    }
    // Read in bands across the whole width, each averaged exactly by the sink.
    const int bandRows = int(std::clamp<qint64>(kBandCells / width, 1, height));
    for (int top = 0; top < height; top += bandRows) {
        const int rows = std::min(bandRows, height - top);
        ViewRequest band{{0, top * first, double(first)}, false, QSize(width, rows)};
        band.asAsked = true;
        const LoadedPicture got = read(band, control);
        // The copying below takes width pixels from each of rows lines, so an image of another
        // size must not get through.
        if (got.image.isNull() || got.image.width() != width || got.image.height() != rows) {
            return nullptr;
        }
        overview->dotsPerInch_ = got.dotsPerInch;
        for (int y = 0; y < rows; ++y) {
            const auto* from = reinterpret_cast<const QRgb*>(got.image.constScanLine(y));
            uchar* to = level.scanLine(top + y);
            for (int x = 0; x < width; ++x) {
                to[3 * x] = uchar(qRed(from[x]));
                to[3 * x + 1] = uchar(qGreen(from[x]));
                to[3 * x + 2] = uchar(qBlue(from[x]));
            }
        }
        // Cancelling drops the whole overview, so no half-filled level is ever handed out.
        if (control != nullptr && control->cancelled()) {
            return nullptr;
        }
    }
    overview->levels_.push_back({first, level});
    // Halving with rounding up gives the same sizes as levelLength() on the full picture: 1001
    // becomes 501, then 251.
    for (int scale = first * 2; scale <= coarsest; scale *= 2) {
        QImage next = halved(overview->levels_.back().image);
        if (next.isNull()) {
            return nullptr;
        }
        overview->levels_.push_back({scale, std::move(next)});
    }
    return overview;
}

std::optional<LoadedPicture> Overview::view(const PictureView& asked, QSize area) const {
    const PictureView view = clampedView(asked, upright_, area);
    // Searching from the coarsest end finds the level with the fewest pixels that is still fine
    // enough: with levels 8, 16 and 32, a view of scale 20 uses 16.
    const auto finer = std::find_if(levels_.rbegin(), levels_.rend(),
                                    [&view](const Level& l) { return l.scale <= view.scale; });
    if (finer == levels_.rend()) {
        return std::nullopt;
    }
    const Level& level = *finer;
    RowSink sink(ViewRequest{view, false, area}, background_);
    StoredLayout layout{level.image.size(), 1, QImage::Format_RGB888, {}};
    layout.fullSize = upright_;
    // This can reach past the picture, because the last cells may be partly filled: 251 columns at
    // scale 4 span 1004 pixels of a picture 1001 wide.
    layout.fullPart =
        QRect(0, 0, level.image.width() * level.scale, level.image.height() * level.scale);
    layout.dotsPerInch = dotsPerInch_;
    if (!sink.begin(layout)) {
        return std::nullopt;
    }
    const QRect needed = sink.needed();
    for (int y = needed.top(); y <= needed.bottom(); ++y) {
        // needed is in level pixels, and the sink gets each row from its first needed column, 3
        // bytes a pixel.
        sink.putRow(y, level.image.constScanLine(y) + std::size_t(needed.left()) * 3);
    }
    LoadedPicture loaded;
    loaded.image = sink.finish();
    if (loaded.image.isNull()) {
        return std::nullopt;
    }
    loaded.fullSize = upright_;
    loaded.view = sink.view();
    loaded.reduction = loaded.view.scale;
    loaded.dotsPerInch = dotsPerInch_;
    return loaded;
}

std::size_t Overview::bytes() const {
    std::size_t total = 0;
    for (const Level& level : levels_) {
        // Counts the padding at the end of image rows too, so it can come out slightly above the
        // levelBytes() sums used in build().
        total += std::size_t(level.image.sizeInBytes());
    }
    return total;
}

} // namespace ravnalo::pictures

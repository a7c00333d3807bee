#pragma once
// The row sink: every format's reader hands its pixels to one of these, and the sink
// builds what the picture area shows (the upright corner, or the whole picture scaled
// down to fit), so that no reader holds more of a picture than its own row buffer.
//
// How a reader plugs in (one file per format, behind one function; see picture_reader.h):
//  1. Read the header. Say what the file holds with begin(): its stored size, its
//     orientation (EXIF / TIFF 1 to 8, 1 when the format has none) and the format of
//     the rows it will hand over: any byte-aligned QImage format (Indexed8 with its
//     colour table, Grayscale8/16, RGB888, RGB32, ARGB32, RGBX64, RGBA64, ...). Hand
//     over the pixels exactly as Qt's own reader would decode them into that format;
//     the sink does the rest (orientation, transparency over the background, scaling).
//     begin() returning false ends the reading: the picture is refused with reason().
//  2. needed() is the rectangle of stored pixels the result needs. Check your own
//     buffers against picture_limits.h before allocating them (a header may claim
//     2^31 columns), decode, and hand over the pixels of the needed rows and columns
//     with putRow() (a whole row's needed columns), or putPixels() (a run of pixels
//     with a column step, for interlaced passes). Rows may come in any order, each
//     pixel at most once; rows outside needed() are not handed over.
//  3. Stop reading as soon as no needed row is left (lastNeededRow()): never read
//     further into the file than that.
// A pixel never handed over stays 0 in the declared format (black, or transparent).
// The sink checks every allocation it makes against the same bound; it may throw
// std::bad_alloc, which the loader turns into the usual warning.

#include "pictures/picture_fit.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <vector>

namespace ravnalo::pictures {

// What a reader says of the picture before its first row.
struct StoredLayout {
    QSize size;                                     // as stored in the file
    int orientation = 1;                            // EXIF / TIFF orientation, 1 to 8
    QImage::Format format = QImage::Format_Invalid; // of the pixels handed over
    QList<QRgb> colourTable;                        // Format_Indexed8 only
    // Whole only: the picture's own size when the rows handed over are a library's
    // reduced decode of it (libjpeg's 1/2, 1/4, 1/8); empty when they are the picture.
    QSize fullSize = {};
};

// Where a whole row's columns land on one output column of a scaled picture.
struct RowSinkCellRun {
    std::uint32_t begin = 0; // the stored columns wholly inside the cell
    std::uint32_t end = 0;
    std::uint32_t splitWeight = 0; // column end's weight here; the rest is the next cell's
};

// The upright size that PictureFit::Whole shows a picture of this upright size at:
// scaled down to fit the area with its aspect kept, or its own size when it fits.
QSize wholeShownSize(QSize upright);

class RowSink {
public:
    RowSink(PictureFit fit, QColor background);

    // False when the picture cannot be shown (too large, a layout the sink cannot
    // take); reason() then says why.
    bool begin(const StoredLayout& layout);
    // The same for rows of a reduced decode (a library's own scaled decode, to at least
    // wholeShownSize()) of a picture whose own stored size is fullSize: Whole only.
    bool begin(const StoredLayout& layout, QSize fullSize);
    const QString& reason() const { return reason_; }
    PictureFit fit() const { return fit_; }

    // The stored pixels that the result needs.
    QRect needed() const { return needed_; }
    int lastNeededRow() const { return needed_.bottom(); }
    int bytesPerPixel() const { return bytesPerPixel_; }

    // count pixels of stored row y at columns first, first + step, ...: all inside
    // needed(), packed one after the other in the declared format.
    void putPixels(int y, int first, int step, int count, const uchar* pixels);
    // The needed columns of stored row y, packed from needed().left().
    void putRow(int y, const uchar* pixels) {
        putPixels(y, needed_.left(), 1, needed_.width(), pixels);
    }

    // Once the reader is done: the upright picture in Format_RGB32, or a null image
    // when there was no memory for it.
    QImage finish();
    // The whole upright picture's size, and how many times smaller the result is.
    QSize fullSize() const { return uprightSize_; }
    double reduction() const { return reduction_; }

private:
    bool beginCorner();
    bool beginWhole();
    void putCorner(int y, int first, int step, int count, const uchar* pixels);
    void putWhole(int y, int first, int step, int count, const uchar* pixels);
    const quint32* shownRun(int count, const uchar* pixels);
    void spreadRow(int y, std::uint32_t lowest, std::uint32_t highest);
    QImage finishWhole();

    PictureFit fit_;
    QColor background_;
    StoredLayout layout_;
    QSize uprightSize_;
    QRect needed_;
    int bytesPerPixel_ = 0;
    double reduction_ = 1.0;
    QString reason_;
    bool scaling_ = false;

    // Corner, or a whole picture that fits: the stored pixels needed, as handed over.
    QImage corner_;

    // Whole, scaled: area averaging as the rows stream in. Output cell (ox, oy) of the
    // stored-orientation grid covers [ox * W, (ox + 1) * W) in units where an input
    // column is target-width units wide (and the same for rows), so every weight is
    // an integer and a cell's weights add up to W * H.
    QSize grid_;                              // the scaled picture, in stored orientation
    std::vector<std::uint32_t> columnCell_;   // per stored column: its first output column
    std::vector<std::uint32_t> columnWeight_; // ... and its weight there (the rest goes right)
    std::vector<RowSinkCellRun> cellRuns_;
    std::vector<std::uint64_t> rowSums_; // one input row folded to output columns
    std::vector<std::uint64_t> sums_;    // the grid, 3 channels a cell
    QImage runImage_;                    // the last run, made opaque over the background
    std::vector<QRgb> shownTable_;       // Indexed8: each index as it shows
};

} // namespace ravnalo::pictures

#pragma once
// The row sink: every format's reader hands its pixels to one of these, and the sink
// builds the view the picture area shows (view_geometry.h: a part at natural size,
// reduced by averaging or enlarged pixel by pixel, the whole picture reduced to fit), so
// that no reader holds more of a picture than its own row buffer.
//
// How a reader plugs in (one file per format, behind one function; see picture_reader.h):
//  1. Read the header. viewFor() tells what the view will be for the upright size, so
//     that a library able to decode at a reduced size (libjpeg, libwebp) can be asked to.
//     Say what the file holds with begin(): its stored size, its orientation (EXIF /
//     TIFF 1 to 8, 1 when the format has none), its resolution when it holds one, and the
//     format of the rows it will hand over: any byte-aligned QImage format (Indexed8 with
//     its colour table, Grayscale8/16, RGB888, RGB32, ARGB32, RGBX64, RGBA64, ...). Hand
//     over the pixels exactly as Qt's own reader would decode them into that format;
//     the sink does the rest (orientation, transparency over the background, scaling).
//     begin() returning false ends the reading: the picture is refused with reason().
//  2. needed() is the rectangle of stored pixels the view needs. Check your own buffers
//     against picture_limits.h before allocating them (a header may claim 2^31
//     columns), decode, and hand over the pixels of the needed rows and columns with
//     putRow() (a whole row's needed columns), or putPixels() (a run of pixels with a
//     column step, for interlaced passes). Rows may come in any order, each pixel at
//     most once; rows outside needed() are not handed over.
//  3. Stop reading as soon as no needed row is left (lastNeededRow()): never read
//     further into the file than that.
//  4. Between one call into the library and the next (a row, a band, a strip), call
//     carryOn() with the work done so far; once it returns false the reading was
//     cancelled: return ReadOutcome::cancelled() at once.
// A pixel never handed over stays 0 in the declared format (black, or transparent).
// The sink checks every allocation it makes against the same bound; it may throw
// std::bad_alloc, which the loader turns into the usual warning.

#include "pictures/view_request.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace ravnalo {
class ReadControl;
}

namespace ravnalo::pictures {

// What a reader says of the picture before its first row.
struct StoredLayout {
    QSize size;                                     // of the rows handed over
    int orientation = 1;                            // EXIF / TIFF orientation, 1 to 8
    QImage::Format format = QImage::Format_Invalid; // of the pixels handed over
    QList<QRgb> colourTable;                        // Format_Indexed8 only
    // When the rows handed over are a library's reduced decode (libjpeg's 1/2 to 1/8,
    // libwebp's scaling), only for a view reduced at least as much: the picture's own
    // stored size, and the part of it, in its own pixels, that the rows span (all of it
    // when empty; it may reach past the picture where the library's last pixel covers
    // less than the others). Empty when the rows are the picture's own.
    QSize fullSize = {};
    QRect fullPart = {};
    // The file's resolution, dots per inch, when it holds one.
    std::optional<double> dotsPerInch = {};
};

// One cell of a reduced view along a row: the stored columns wholly inside it, and the
// columns it shares with the cells before and after it, with its part of each.
struct RowSinkCellRun {
    std::uint32_t begin = 0;
    std::uint32_t end = 0;
    std::uint32_t headWeight = 0; // of column begin - 1
    std::uint32_t tailWeight = 0; // of column end
};

// Where one stored column or row lands on a reduced view's cells: the first cell it
// meets, its part there, and its part in the next one.
struct RowSinkLanding {
    std::uint32_t cell = 0;
    std::uint32_t weight = 0;
    std::uint32_t nextWeight = 0;
};

class RowSink {
public:
    RowSink(const ViewRequest& request, QColor background, ReadControl* control = nullptr);
    RowSink(PictureFit fit, QColor background) : RowSink(ViewRequest::of(fit), background) {}

    // Before begin(): the view shown of a picture of this upright size, and the upright
    // pixels it covers.
    PictureView viewFor(QSize upright) const { return request_.viewFor(upright); }
    QRect coveredPart(QSize upright) const {
        return coveredBy(viewFor(upright), upright, request_.area);
    }
    // Why a reading past the bound on decoding is refused: the whole picture cannot be
    // shown, or the picture is too large to read at all; of a picture of this upright
    // size, or (once begun) of this one.
    QString pastDecodeBoundReason(QSize upright) const;
    QString pastDecodeBoundReason() const;

    // False when the picture cannot be shown (too large, a layout the sink cannot
    // take); reason() then says why.
    bool begin(const StoredLayout& layout);
    const QString& reason() const { return reason_; }

    // The view averages cells of several stored pixels: every needed row is read.
    bool reducing() const { return scaling_; }
    // What the file's preparation made for the reader (view_request.h).
    const PreparedFile& prepared() const { return request_.prepared; }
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

    // done of total steps of the reading are behind; false once it is cancelled.
    bool carryOn(qint64 done, qint64 total);
    bool cancelled() const;

    // Once the reader is done: the view in Format_RGB32, or a null image when there was
    // no memory for it.
    QImage finish();
    // The whole upright picture's size in its own pixels, the view shown of it, and the
    // file's resolution.
    QSize fullSize() const { return upright_; }
    PictureView view() const { return view_; }
    std::optional<double> dotsPerInch() const { return layout_.dotsPerInch; }

private:
    bool beginNatural();
    bool beginReduced();
    void putNatural(int y, int first, int step, int count, const uchar* pixels);
    void putReduced(int y, int first, int step, int count, const uchar* pixels);
    const quint32* shownRun(int count, const uchar* pixels);
    void spreadRow(int y, std::uint32_t lowest, std::uint32_t highest);
    QImage finishReduced();

    ViewRequest request_;
    QColor background_;
    ReadControl* control_;
    StoredLayout layout_;
    QSize upright_;
    PictureView view_;
    QSize shown_;       // upright
    QRect uprightPart_; // natural: the upright picture pixels of the stored region
    QRect needed_;
    int bytesPerPixel_ = 0;
    QString reason_;
    bool scaling_ = false;

    // Natural size or enlarged: the stored pixels needed, as handed over.
    QImage region_;

    // Reduced: area averaging as the rows stream in, on the cells of the view laid over
    // the stored pixels (in stored orientation). Positions are in units of 2^-shift_ of
    // a stored pixel, so that every weight is an integer; a cell's sums are weighed by
    // the units of it that each pixel covers along each axis.
    int shift_ = 0;
    QSize grid_;                          // the cells, in stored orientation
    std::vector<std::int64_t> rowBounds_; // grid_.height() + 1 cell boundaries down
    std::vector<std::int64_t> columnBounds_;
    std::vector<RowSinkLanding> columns_; // per needed column
    std::vector<RowSinkCellRun> cellRuns_;
    std::size_t lastRowCell_ = 0;
    std::vector<std::uint64_t> rowSums_; // one input row folded to cells
    std::vector<std::uint64_t> sums_;    // the grid, 3 channels a cell
    QImage runImage_;                    // the last run, made opaque over the background
    std::vector<QRgb> shownTable_;       // Indexed8: each index as it shows
};

} // namespace ravnalo::pictures

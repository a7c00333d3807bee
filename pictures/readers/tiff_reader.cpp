#include "pictures/readers/tiff_reader.h"

#include "pictures/picture_limits.h"
#include "pictures/readers/tiff_handle.h"
#include "pictures/readers/tiff_layout.h"
#include "pictures/resolution.h"
#include "pictures/row_sink.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <vector>

namespace ravnalo::pictures {

namespace {

constexpr int kMaxPlanes = 4;

// Bytes of one plane's row of count pixels.
std::uint64_t rowBytes(std::uint64_t count, int bitsPerPixel) {
    return (count * std::uint64_t(bitsPerPixel) + 7) / 8;
}

// What one reading needs besides the layout: the handle, the sink's rectangle, and the
// row of Qt's pixels handed over.
struct Reading {
    TiffHandle& handle;
    TiffLayout& layout;
    RowSink& sink;
    QRect needed;
    std::vector<unsigned char> shown;
    std::vector<std::uint32_t> scratch;

    ReadOutcome failed() const { return ReadOutcome::refused(handle.failure()); }

    // count needed columns from first of stored row y, its planes starting at column
    // origin and rowBytes long, into the sink; false when the rows are too short for the
    // conversion.
    bool put(int y, const std::array<const unsigned char*, kMaxPlanes>& row, std::uint64_t rowBytes,
             int origin, int first, int count) {
        if (!layout.convert(row.data(), rowBytes, origin, first, count, shown.data(), scratch)) {
            return false;
        }
        sink.putPixels(y, first, 1, count, shown.data());
        return true;
    }
    // The needed columns of stored row y.
    bool put(int y, const std::array<const unsigned char*, kMaxPlanes>& row,
             std::uint64_t rowBytes) {
        return put(y, row, rowBytes, 0, needed.left(), needed.width());
    }
};

// Strips of pixels stored together: one scanline at a time, from the first row of the
// strip that holds the first needed row (a compressed strip decodes only forward).
ReadOutcome readScanlines(Reading& reading, std::uint32_t rowsPerStrip, std::uint64_t scanline) {
    TIFF* tiff = reading.handle.tiff();
    if (!fitsBufferLimit(qint64(scanline), 1)) {
        return ReadOutcome::refused(tooLargeReason());
    }
    std::vector<unsigned char> row(scanline);
    const int first = int(std::uint32_t(reading.needed.top()) / rowsPerStrip * rowsPerStrip);
    for (int y = first; y <= reading.needed.bottom(); ++y) {
        if (!reading.sink.carryOn(y - first, reading.needed.bottom() - first + 1)) {
            return ReadOutcome::cancelled();
        }
        if (TIFFReadScanline(tiff, row.data(), std::uint32_t(y), 0) < 0) {
            return reading.failed();
        }
        if (y >= reading.needed.top() && !reading.put(y, {row.data()}, scanline)) {
            return ReadOutcome::refused(damagedReason());
        }
    }
    return ReadOutcome::shown();
}

// Strips of planes stored apart: for each strip, each plane decoded as far as the last
// needed row in it.
ReadOutcome readPlaneStrips(Reading& reading, std::uint32_t rowsPerStrip, std::uint64_t scanline) {
    TIFF* tiff = reading.handle.tiff();
    const int planes = reading.layout.planes();
    const int top = reading.needed.top();
    const int bottom = reading.needed.bottom();
    const int first = int(std::uint32_t(top) / rowsPerStrip * rowsPerStrip);
    const std::uint64_t chunkRows = std::min<std::uint64_t>(rowsPerStrip, bottom - first + 1);
    if (scanline == 0 || chunkRows > std::uint64_t(INT64_MAX) / scanline ||
        !fitsBufferLimit(qint64(chunkRows * scanline), planes)) {
        return ReadOutcome::refused(tooLargeReason());
    }
    std::vector<std::vector<unsigned char>> chunks(
        std::size_t(planes), std::vector<unsigned char>(chunkRows * scanline));
    for (qint64 start = first; start <= bottom; start += rowsPerStrip) {
        if (!reading.sink.carryOn(start - first, bottom - first + 1)) {
            return ReadOutcome::cancelled();
        }
        const qint64 last = std::min<qint64>(bottom, start + rowsPerStrip - 1);
        const tmsize_t bytes = tmsize_t(std::uint64_t(last - start + 1) * scanline);
        for (int p = 0; p < planes; ++p) {
            const std::uint32_t strip = TIFFComputeStrip(
                tiff, std::uint32_t(start), std::uint16_t(reading.layout.planeSample(p)));
            if (TIFFReadEncodedStrip(tiff, strip, chunks[std::size_t(p)].data(), bytes) < bytes) {
                return reading.failed();
            }
        }
        for (qint64 y = std::max<qint64>(start, top); y <= last; ++y) {
            std::array<const unsigned char*, kMaxPlanes> row{};
            for (int p = 0; p < planes; ++p) {
                row[std::size_t(p)] =
                    chunks[std::size_t(p)].data() + std::uint64_t(y - start) * scanline;
            }
            if (!reading.put(int(y), row, scanline)) {
                return ReadOutcome::refused(damagedReason());
            }
        }
    }
    return ReadOutcome::shown();
}

// Tiles: only those that meet the needed part, a row of tiles at a time, each tile's
// rows handed over as runs of the needed columns as soon as its planes are decoded.
ReadOutcome readTiles(Reading& reading, std::uint32_t tileWidth, std::uint32_t tileLength,
                      std::uint64_t tileRow, std::uint64_t tileBytes) {
    TIFF* tiff = reading.handle.tiff();
    const int planes = reading.layout.planes();
    const QRect needed = reading.needed;
    const std::uint32_t firstColumn = std::uint32_t(needed.left()) / tileWidth;
    const std::uint32_t lastColumn = std::uint32_t(needed.right()) / tileWidth;
    if (!fitsBufferLimit(qint64(tileBytes), planes)) {
        return ReadOutcome::refused(tooLargeReason());
    }
    std::vector<std::vector<unsigned char>> tiles(static_cast<std::size_t>(planes));
    for (std::vector<unsigned char>& tile : tiles) {
        tile.resize(tileBytes);
    }
    const qint64 firstTop = qint64(std::uint32_t(needed.top()) / tileLength) * tileLength;
    for (qint64 top = firstTop; top <= needed.bottom(); top += tileLength) {
        if (!reading.sink.carryOn(top - firstTop, needed.bottom() + 1 - firstTop)) {
            return ReadOutcome::cancelled();
        }
        const qint64 from = std::max<qint64>(top, needed.top());
        const qint64 to = std::min<qint64>(needed.bottom(), top + tileLength - 1);
        for (std::uint32_t column = firstColumn; column <= lastColumn; ++column) {
            for (int p = 0; p < planes; ++p) {
                if (TIFFReadTile(tiff, tiles[std::size_t(p)].data(), column * tileWidth,
                                 std::uint32_t(top), 0,
                                 std::uint16_t(reading.layout.planeSample(p))) < 0) {
                    return reading.failed();
                }
            }
            const int origin = int(column * tileWidth);
            const int left = std::max(origin, needed.left());
            const int right = int(std::min<qint64>(needed.right(), qint64(origin) + tileWidth - 1));
            for (qint64 y = from; y <= to; ++y) {
                std::array<const unsigned char*, kMaxPlanes> row{};
                for (int p = 0; p < planes; ++p) {
                    row[std::size_t(p)] =
                        tiles[std::size_t(p)].data() + std::uint64_t(y - top) * tileRow;
                }
                if (!reading.put(int(y), row, tileRow, origin, left, right - left + 1)) {
                    return ReadOutcome::refused(damagedReason());
                }
            }
        }
    }
    return ReadOutcome::shown();
}

// The sizes libtiff gives for the stored rows must be the ones the layout reads; a
// layout they do not fit goes to Qt's reader, which refuses or reads it as it does.
struct Geometry {
    bool tiled = false;
    std::uint32_t tileWidth = 0;
    std::uint32_t tileLength = 0;
    std::uint64_t tileRow = 0;
    std::uint64_t tileBytes = 0;
    std::uint32_t rowsPerStrip = 0;
    std::uint64_t scanline = 0;
};

bool measure(TIFF* tiff, const TiffLayout& layout, Geometry& geometry) {
    const int bits = layout.bitsPerPixel();
    const StoredLayout stored = layout.stored();
    geometry.tiled = TIFFIsTiled(tiff) != 0;
    if (geometry.tiled) {
        if (TIFFGetField(tiff, TIFFTAG_TILEWIDTH, &geometry.tileWidth) != 1 ||
            TIFFGetField(tiff, TIFFTAG_TILELENGTH, &geometry.tileLength) != 1 ||
            geometry.tileWidth == 0 || geometry.tileLength == 0 ||
            std::uint64_t(geometry.tileWidth) * bits % 8 != 0 ||
            geometry.tileWidth % std::uint32_t(layout.pixelsPerStep()) != 0) {
            return false;
        }
        geometry.tileRow = std::uint64_t(TIFFTileRowSize64(tiff));
        geometry.tileBytes = std::uint64_t(TIFFTileSize64(tiff));
        return geometry.tileRow == rowBytes(geometry.tileWidth, bits) &&
               geometry.tileBytes / geometry.tileLength >= geometry.tileRow;
    }
    TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &geometry.rowsPerStrip);
    geometry.rowsPerStrip =
        std::clamp<std::uint32_t>(geometry.rowsPerStrip, 1, std::uint32_t(stored.size.height()));
    geometry.scanline = std::uint64_t(TIFFScanlineSize64(tiff));
    return geometry.scanline == rowBytes(std::uint64_t(stored.size.width()), bits);
}

// libtiff decodes whole rows of strips, from the first row of the strip that holds the
// first needed row, or whole tiles: what that comes to must stay within the bound.
bool decodeWithinBound(const Geometry& geometry, QRect needed, QSize size, int planes) {
    const int width = size.width();
    const int height = size.height();
    const std::uint64_t row = geometry.tiled ? geometry.tileRow : geometry.scanline;
    if (row == 0 || row > std::uint64_t(kMostDecodedBytes)) {
        return false;
    }
    const qint64 rowBytes = qint64(row) * planes; // of one tile, or one row of the picture
    if (geometry.tiled) {
        // The tiles met, but for the parts of the last ones that lie past the picture:
        // a scan of the bound's size opens whatever its tiles' size.
        const qint64 length = geometry.tileLength;
        const qint64 tileWidth = geometry.tileWidth;
        const qint64 top = needed.top() / length * length;
        const qint64 rows = std::min<qint64>(height, (needed.bottom() / length + 1) * length) - top;
        const qint64 left = needed.left() / tileWidth * tileWidth;
        const qint64 columns =
            std::min<qint64>(width, (needed.right() / tileWidth + 1) * tileWidth) - left;
        const qint64 across = (columns + tileWidth - 1) / tileWidth;
        return across <= kMostDecodedBytes / rowBytes &&
               fitsDecodeBound(rows, columns, qint64(double(rowBytes) / tileWidth * columns));
    }
    const qint64 first = needed.top() / geometry.rowsPerStrip * qint64(geometry.rowsPerStrip);
    return fitsDecodeBound(needed.bottom() - first + 1, width, rowBytes);
}

// The resolution tags, when they give one in inches or centimetres.
std::optional<double> resolutionOf(TIFF* tiff) {
    float across = 0;
    float down = 0;
    std::uint16_t unit = RESUNIT_INCH;
    if (TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &across) != 1 ||
        TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &down) != 1) {
        return std::nullopt;
    }
    TIFFGetFieldDefaulted(tiff, TIFFTAG_RESOLUTIONUNIT, &unit);
    if (unit != RESUNIT_INCH && unit != RESUNIT_CENTIMETER) {
        return std::nullopt;
    }
    return dotsPerInchOf(across, down, unit == RESUNIT_INCH ? 1.0 : kCentimetresPerInch);
}

// Qt's reader decodes the whole picture, and its allocation limit counts four bytes a
// pixel whatever the format: a layout of wider pixels that it takes must still fit
// the bound for one opening.
ReadOutcome handToQt(TIFF* tiff) {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint16_t bits = 1;
    std::uint16_t format = SAMPLEFORMAT_UINT;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    TIFFGetField(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetField(tiff, TIFFTAG_SAMPLEFORMAT, &format);
    const qint64 pixelBytes = format == SAMPLEFORMAT_IEEEFP && bits > 16 ? 16 : bits > 8 ? 8 : 4;
    const qint64 limit = qint64(kWholeDecodeLimitMb) << 20;
    if (width != 0 && height > limit / pixelBytes / width) {
        return ReadOutcome::refused(tooLargeReason());
    }
    return ReadOutcome::handToQt();
}

} // namespace

ReadOutcome readTiff(const files::ReadOnlyFile& file, RowSink& sink) {
    TiffHandle handle(file);
    if (handle.tiff() == nullptr) {
        return ReadOutcome::refused(handle.failure());
    }
    bool refused = false;
    std::optional<TiffLayout> layout = TiffLayout::of(handle.tiff(), refused);
    if (!layout) {
        return refused ? ReadOutcome::refused(handle.failure()) : handToQt(handle.tiff());
    }
    Geometry geometry;
    if (!measure(handle.tiff(), *layout, geometry)) {
        return handToQt(handle.tiff());
    }
    StoredLayout stored = layout->stored();
    stored.dotsPerInch = resolutionOf(handle.tiff());
    if (!sink.begin(stored)) {
        return ReadOutcome::refused(sink.reason());
    }
    if (!decodeWithinBound(geometry, sink.needed(), layout->stored().size, layout->planes())) {
        return ReadOutcome::refused(sink.pastDecodeBoundReason());
    }
    Reading reading{handle, *layout, sink, sink.needed(), {}, {}};
    if (!fitsBufferLimit(reading.needed.width(), sink.bytesPerPixel())) {
        return ReadOutcome::refused(tooLargeReason());
    }
    reading.shown.resize(std::size_t(reading.needed.width()) * std::size_t(sink.bytesPerPixel()));
    if (geometry.tiled) {
        return readTiles(reading, geometry.tileWidth, geometry.tileLength, geometry.tileRow,
                         geometry.tileBytes);
    }
    return layout->planes() == 1
               ? readScanlines(reading, geometry.rowsPerStrip, geometry.scanline)
               : readPlaneStrips(reading, geometry.rowsPerStrip, geometry.scanline);
}

} // namespace ravnalo::pictures

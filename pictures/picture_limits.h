#pragma once
// How much memory reading one picture may take, and the reasons the user reads when a
// picture is refused for its size, its damage or the lack of memory.

#include <QString>
#include <QtGlobal>

namespace ravnalo::pictures {

// Any one buffer of ours (a reader's row, the sink's corner or its accumulators) is
// checked against this before it is allocated, whatever a header claims.
inline constexpr qint64 kBufferLimitBytes = qint64(48) << 20;

// How much one reading may decode, whatever it keeps of it: this many pixels, in this
// many bytes of decoded rows. Every reader checks what it is about to decode against
// both before it starts, in either fit: a small file may claim a picture that takes
// minutes to go through (a fax-coded TIFF of white rows claiming 100000 x 100000 in
// 12 KB, a sparse BMP, a PNG of zeros). The bound is a scan of 40000 x 30000 in 8-bit
// RGB, the largest a map is scanned at.
inline constexpr qint64 kMostDecodedPixels = qint64(40000) * 30000;
inline constexpr qint64 kMostDecodedBytes = kMostDecodedPixels * 3;

// Whether decoding this many pixels stays within the bound.
inline bool fitsPixelBound(qint64 pixels) {
    return pixels >= 0 && pixels <= kMostDecodedPixels;
}

// Whether decoding rows rows of columns pixels, rowBytes bytes a row, stays within both
// bounds, whatever the numbers (no product is formed that could overflow).
inline bool fitsDecodeBound(qint64 rows, qint64 columns, qint64 rowBytes) {
    return rows >= 0 && columns >= 0 && rowBytes >= 0 &&
           (columns == 0 || rows <= kMostDecodedPixels / columns) &&
           (rowBytes == 0 || rows <= kMostDecodedBytes / rowBytes);
}

// Formats that Qt decodes whole may take this much for a moment.
inline constexpr int kWholeDecodeLimitMb = 1024;

// Whether a buffer of count items of itemBytes each stays within kBufferLimitBytes,
// overflow included.
inline bool fitsBufferLimit(qint64 count, qint64 itemBytes) {
    return count >= 0 && itemBytes > 0 && count <= kBufferLimitBytes / itemBytes;
}

QString tooLargeReason();
// Past the bound on decoding in the whole fit; the corner may still show.
QString tooLargeForWholeReason();
// Past the bound on decoding: the first when the whole picture was to be shown, else
// the second.
QString pastDecodeBoundReason(bool whole);
QString noMemoryReason();
QString damagedReason();
QString unsupportedReason();

} // namespace ravnalo::pictures

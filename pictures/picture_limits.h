#pragma once
// How much memory reading one picture may take, and the reasons the user reads when a
// picture is refused for its size, its damage or the lack of memory.

#include <QString>
#include <QtGlobal>

namespace ravnalo::pictures {

// Any one buffer of ours (a reader's row, the sink's corner or its accumulators) is
// checked against this before it is allocated, whatever a header claims.
inline constexpr qint64 kBufferLimitBytes = qint64(48) << 20;

// How many bytes of decoded rows one reading may go through, whatever it keeps of them:
// a small file that inflates to terabytes (a PNG of zeros claiming a million columns)
// is refused before the work starts rather than taking minutes. A 20000 x 15000 RGB
// picture is 900 MB of rows.
inline constexpr qint64 kDecodeLimitBytes = qint64(2) << 30;

inline bool fitsDecodeLimit(qint64 rows, qint64 rowBytes) {
    return rows >= 0 && rowBytes >= 0 && (rowBytes == 0 || rows <= kDecodeLimitBytes / rowBytes);
}

// Formats that Qt decodes whole may take this much for a moment.
inline constexpr int kWholeDecodeLimitMb = 1024;

// Whether a buffer of count items of itemBytes each stays within kBufferLimitBytes,
// overflow included.
inline bool fitsBufferLimit(qint64 count, qint64 itemBytes) {
    return count >= 0 && itemBytes > 0 && count <= kBufferLimitBytes / itemBytes;
}

QString tooLargeReason();
QString noMemoryReason();
QString damagedReason();
QString unsupportedReason();

} // namespace ravnalo::pictures

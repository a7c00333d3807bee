#pragma once
// The compressed rows of a plain (not interlaced) PNG, read by zlib directly: where
// they start, the inflate of their bytes across the IDAT chunks (every chunk's CRC
// checked, as libpng checks it), and an index of inflate states through the file, so
// that a part deep in the file is inflated from the nearest state before it instead of
// from the first row. A state is what zlib needs to resume: the position in the file,
// the bits of the byte before it still unread, and the 32 KB of output before it (its
// window); with it the row before the first whole row after it, unfiltered, since a
// PNG filter reads the row above.

#include "files/read_only_file.h"

#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <zlib.h>

namespace ravnalo {
class ReadControl;
}

namespace ravnalo::pictures {

// What a plain PNG's rows are, from its header, and where its first IDAT's data lies.
struct PngRows {
    qint64 idatAt = 0;      // file offset of the first IDAT's data
    quint32 idatLength = 0; // its length
    int width = 0;
    int height = 0;
    int bitDepth = 0;
    int channels = 0;
    std::size_t rowBytes = 0; // a row's bytes after its filter byte
    int filterUnit = 1;       // the bytes a filter looks back by

    // A row's bytes after its filter byte holding its first columns pixels.
    std::size_t bytesOfColumns(int columns) const;
};

// Nothing for an interlaced PNG (unless asked), one the header of which is damaged, or one
// too large for a row to be held.
std::optional<PngRows> findPngRows(const files::ReadOnlyFile& file, bool interlacedToo = false);

// One inflate state of the index.
struct PngIndexPoint {
    qint64 fileOffset = 0;            // of the first compressed byte not wholly used
    quint32 chunkLeft = 0;            // bytes of its IDAT from there
    int bits = 0;                     // bits of the byte before it still to be used, 0 to 7
    std::uint8_t lastByte = 0;        // that byte
    int row = 0;                      // the first row that starts at or after the state
    std::uint64_t skip = 0;           // output bytes from the state to that row's filter byte
    std::vector<std::uint8_t> window; // the output before the state, up to 32 KB
    std::vector<std::uint8_t> prior;  // row - 1 unfiltered, rowBytes bytes
};

class PngIndex {
public:
    // The most an index holds.
    static constexpr std::size_t kMostBytes = std::size_t(32) << 20;

    // A smaller picture inflates from its first row faster than an index is worth keeping.
    static constexpr std::uint64_t kLeastIndexedBytes = std::uint64_t(8) << 20;

    // Built by one inflate of the whole file, unfiltering every row; nothing when the
    // file is not a plain PNG of at least leastBytes of rows, is damaged, or the build
    // was cancelled.
    static std::shared_ptr<const PngIndex> build(const files::ReadOnlyFile& file,
                                                 ReadControl* control,
                                                 std::uint64_t leastBytes = kLeastIndexedBytes);

    const PngRows& rows() const { return rows_; }
    // The last state whose row is at most row; nullptr when the first is past it.
    const PngIndexPoint* nearestBefore(int row) const;
    std::size_t bytes() const { return bytes_; }
    std::size_t points() const { return points_.size(); }

private:
    friend class PngIndexBuilder;
    PngRows rows_;
    std::vector<PngIndexPoint> points_;
    std::size_t bytes_ = 0;
};

// The rows inflated one after another (each with its filter byte), from the first or
// from an index state on, reading the IDAT chunks through a buffer of its own.
class RowInflater {
public:
    RowInflater(const files::ReadOnlyFile& file, const PngRows& rows);
    ~RowInflater();
    RowInflater(const RowInflater&) = delete;
    RowInflater& operator=(const RowInflater&) = delete;

    // From the first row, or from the state's row; false when zlib refuses.
    bool start();
    bool start(const PngIndexPoint& point);
    // The next row, rowBytes + 1 bytes; false when the data are damaged or end, or the
    // system refused a read (reason() then says why).
    bool next(std::uint8_t* raw);
    // The next length bytes inflated, whatever rows they belong to (interlaced passes).
    bool fill(std::uint8_t* out, std::size_t length);
    const QString& reason() const { return reason_; }

private:
    bool slice();
    bool take(std::uint8_t* out, std::size_t length);
    bool nextChunk();

    const files::ReadOnlyFile& file_;
    const PngRows& rows_;
    z_stream z_{};
    bool open_ = false;
    std::vector<std::uint8_t> buffer_;
    qint64 bufferAt_ = 0; // file offset of buffer_[0]
    std::size_t buffered_ = 0;
    std::size_t used_ = 0;
    quint32 chunkLeft_ = 0;
    bool chunkWhole_ = false; // begun at its start, so that its CRC is checked
    uLong crc_ = 0;
    bool ended_ = false;
    QString reason_;

    friend class PngIndexBuilder;
};

// Undoes a row's filter in place; prior is the row above unfiltered, or nullptr for the
// first. False for a filter type no PNG has.
bool unfilterRow(std::uint8_t type, std::uint8_t* row, const std::uint8_t* prior, std::size_t bytes,
                 int unit);

} // namespace ravnalo::pictures

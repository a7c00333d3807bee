#pragma once
// The rows of an uncompressed picture (BMP, binary Netpbm): each at its offset in the
// file, read in file order and only as far as the columns needed, a row at a time
// for a corner and in blocks of rows for a whole picture.

#include "files/read_only_file.h"
#include <QString>
#include <QtGlobal>

#include <functional>
#include <vector>

namespace ravnalo::pictures {

class RowSink;

// What a file cut inside a row shows of that row: nothing, or what it holds of it, the
// rest 0, as Qt's readers of the format and depth do.
enum class CutRow { Dropped, ShownAsFar };

class FileRows {
public:
    // height rows of stride bytes from start; bottom-up files store the last row first.
    FileRows(const files::ReadOnlyFile& file, qint64 start, qint64 stride, int height, bool topDown,
             CutRow cutRow);

    // Reads stored rows top to bottom, each the bytes [first, first + length) of its row.
    // False when the buffer for that would pass the bound.
    bool prepare(int top, int bottom, qint64 first, qint64 length);

    // The next row's bytes, or nullptr once all are read, the file ends, or the system
    // refused a read (then reason() says why).
    const uchar* next();
    // The stored row that next() gave.
    int storedRow() const { return storedRow_; }
    const QString& reason() const { return reason_; }

private:
    bool fillBlock();
    // The row's needed bytes, read alone; false when none of it is there to show.
    bool readOne(qint64 fileRow);

    const files::ReadOnlyFile& file_;
    qint64 start_;
    qint64 stride_;
    int height_;
    bool topDown_;
    CutRow cutRow_;
    qint64 first_ = 0;
    qint64 length_ = 0;
    int firstFileRow_ = 0;
    int endFileRow_ = 0; // one past the last
    int nextFileRow_ = 0;
    int rowsPerBlock_ = 1;
    bool wholeRows_ = false; // blocks of whole rows rather than a read per row
    std::vector<uchar> buffer_;
    int blockFirst_ = 0;
    int blockRows_ = 0; // complete rows in the buffer
    int storedRow_ = -1;
    bool ended_ = false;
    QString reason_;
};

// Where a picture's rows lie: height rows of stride bytes from start, pixels of
// bitsPerPixel bits.
struct RowsInFile {
    qint64 start = 0;
    qint64 stride = 0;
    int height = 0;
    bool topDown = true;
    int bitsPerPixel = 8;
    CutRow cutRow = CutRow::Dropped;
};

// The bytes that hold count pixels of bitsPerPixel bits from column first: from the
// byte of the first to the byte of the last.
inline qint64 bytesOfColumns(qint64 first, qint64 count, int bitsPerPixel) {
    return ((first + count) * bitsPerPixel + 7) / 8 - first * bitsPerPixel / 8;
}

// Turns the bytes of a stored row, from column first, into count pixels of the sink's
// format at out; bytes holds exactly bytesOfColumns(first, count, ...) bytes of it. An
// empty one hands the bytes over as they are.
using RowConverter = std::function<void(const uchar* bytes, int first, int count, uchar* out)>;

// What deliverNeededRows() returns when the sink said the reading was cancelled.
inline constexpr int kRowsCancelled = -2;

// Reads the rows the sink needs, only their needed columns, and hands each over once
// converted. Returns how many rows it handed over (fewer when the file ends early),
// -1 with reason set when the system refused a read or a buffer would pass the bound,
// or kRowsCancelled.
int deliverNeededRows(const files::ReadOnlyFile& file, const RowsInFile& rows, RowSink& sink,
                      const RowConverter& convert, QString& reason);

} // namespace ravnalo::pictures

#pragma once
// A GIF file read up to its first frame's pixels, as Qt's reader reads it: the screen,
// the colour tables, the extensions before the frame (the transparent index) and the
// frame's descriptor; then what the canvas holds where the frame leaves it.

#include "files/read_only_file.h"
#include "pictures/readers/gif_frame_decoder.h"

#include <QImage>
#include <QString>

#include <vector>

namespace ravnalo::pictures {

// Reads a file forward through a buffer of its own.
class GifByteReader {
public:
    explicit GifByteReader(const files::ReadOnlyFile& file) : file_(file), buffer_(64 * 1024) {}

    // Up to count bytes, at most what is buffered; 0 at the end of the file (or when a
    // read failed: failure() then says why).
    int take(const uchar*& data, int count);
    bool read(uchar* out, int count);
    bool next(uchar& byte) { return read(&byte, 1); }

    // The offset in the file of the next byte, and a jump there.
    qint64 offset() const { return bufferOffset_ + used_; }
    void seek(qint64 offset) {
        bufferOffset_ = offset;
        buffered_ = 0;
        used_ = 0;
    }
    const QString& failure() const { return failure_; }

private:
    bool refill();

    const files::ReadOnlyFile& file_;
    std::vector<uchar> buffer_;
    qint64 bufferOffset_ = 0;
    int buffered_ = 0;
    int used_ = 0;
    QString failure_;
};

struct GifFrameSetup {
    GifFrame frame;
    QImage::Format format = QImage::Format_RGB32;
    QRgb fill = 0; // what the canvas holds where the frame leaves it
};

// Reads up to the first frame's LZW data (its minimum code size is next); false when
// the file ends first or holds no frame.
bool readFirstFrameHeader(GifByteReader& in, GifFrameSetup& setup);

} // namespace ravnalo::pictures

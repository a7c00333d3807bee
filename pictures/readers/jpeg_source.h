#pragma once
// libjpeg's input: a picture file read by offset, in blocks. At the end of the file it
// hands libjpeg an end-of-image marker, as Qt's reader does, so that a file cut short
// shows what it holds. It reads no byte at or past its limit: a file whose markers or
// scans go on far longer than any picture of its size needs is refused, not read.

#include "files/read_only_file.h"
#include <QString>
#include <QtGlobal>

#include <cstdio> // jpeglib.h needs FILE
#include <vector>

#include <jpeglib.h>

namespace ravnalo::pictures {

struct JpegFileSource : jpeg_source_mgr {
    const files::ReadOnlyFile* file = nullptr;
    qint64 next = 0;  // the file offset of the next block
    qint64 limit = 0; // no byte at or past this offset is read
    std::vector<JOCTET> block;
    JOCTET endOfImage[2] = {0xFF, JPEG_EOI};
    QString readReason; // set when the system refused a read
    bool pastLimit = false;
    // The frame's height as libjpeg is to see it, in place of the two bytes at
    // heightAt (none when negative): a picture cut to its first rows, whose scans then
    // end early and leave the rest of their data to be skipped.
    qint64 heightAt = -1;
    quint16 height = 0;
};

// Makes source info's input, reading file up to limit from its start.
void attachSource(j_decompress_ptr info, JpegFileSource& source, const files::ReadOnlyFile& file,
                  qint64 limit);

// The offset of the first frame header's height in the file, found by walking its
// markers as libjpeg does, or -1 when there is none before the first scan, the end of
// the image or limit.
qint64 frameHeightOffset(const files::ReadOnlyFile& file, qint64 limit);

} // namespace ravnalo::pictures

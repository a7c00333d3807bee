#include "pictures/readers/jpeg_exif.h"

#include <QtGlobal>

namespace ravnalo::pictures {

namespace {

// Reads numbers in the TIFF header's byte order. Past the end a number reads as 0 and
// the reader is no longer ok, and every read after that gives 0 too.
class ExifReader {
public:
    explicit ExifReader(QByteArrayView data) : data_(data) {}

    bool ok() const { return ok_; }
    qint64 position() const { return position_; }
    void seek(qint64 position) { position_ = position; }
    void setLittleEndian(bool little) { little_ = little; }

    quint32 number(int bytes) {
        if (position_ + bytes > data_.size()) {
            position_ = data_.size();
            ok_ = false;
            return 0;
        }
        quint32 value = 0;
        for (int i = 0; i < bytes; ++i) {
            const quint32 byte = quint8(data_[position_ + i]);
            value |= little_ ? byte << (8 * i) : byte << (8 * (bytes - 1 - i));
        }
        position_ += bytes;
        return value;
    }
    quint16 u16() { return quint16(number(2)); }
    quint32 u32() { return number(4); }

private:
    QByteArrayView data_;
    qint64 position_ = 0;
    bool little_ = false;
    bool ok_ = true;
};

constexpr qint64 kHeaderBytes = 6; // "Exif\0\0", before the TIFF header
constexpr int kMostDirectories = 10;
constexpr quint16 kOrientationTag = 0x0112;
constexpr quint16 kShortType = 3;

} // namespace

int exifOrientation(QByteArrayView data) {
    if (!data.startsWith(QByteArrayView("Exif\0\0", kHeaderBytes))) {
        return 1;
    }
    ExifReader reader(data);
    reader.seek(kHeaderBytes);
    const quint16 order = reader.u16();
    if (order != 0x4949 && order != 0x4D4D) {
        return 1;
    }
    reader.setLittleEndian(order == 0x4949);
    if (reader.u16() != 0x2A) {
        return 1;
    }
    quint32 offset = reader.u32();
    for (int directory = 0; directory < kMostDirectories; ++directory) {
        // Directories may only lie further on, and inside the data.
        const qint64 start = kHeaderBytes + qint64(offset);
        if (start < reader.position() || start >= data.size()) {
            return 1;
        }
        reader.seek(start);
        for (quint16 entries = reader.u16(); entries > 0 && reader.ok(); --entries) {
            const quint16 tag = reader.u16();
            const quint16 type = reader.u16();
            const quint32 count = reader.u32();
            const quint16 value = reader.u16();
            reader.u16();
            if (tag == kOrientationTag) {
                const bool valid = count == 1 && type == kShortType && value >= 1 && value <= 8;
                return valid ? value : 1;
            }
        }
        offset = reader.u32();
        if (!reader.ok() || offset == 0) {
            return 1;
        }
    }
    return 1;
}

} // namespace ravnalo::pictures

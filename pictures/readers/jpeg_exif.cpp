#include "pictures/readers/jpeg_exif.h"

#include "pictures/resolution.h"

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
    bool littleEndian() const { return little_; }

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
constexpr quint16 kXResolutionTag = 0x011A;
constexpr quint16 kYResolutionTag = 0x011B;
constexpr quint16 kResolutionUnitTag = 0x0128;
constexpr quint16 kShortType = 3;
constexpr quint16 kRationalType = 5;
constexpr quint16 kInchUnit = 2;
constexpr quint16 kCentimetreUnit = 3;

// Reads the EXIF and TIFF headers; false when data holds none. reader is then in the
// TIFF header's byte order, and offset is that of the first directory.
bool readHeaders(QByteArrayView data, ExifReader& reader, quint32& offset) {
    if (!data.startsWith(QByteArrayView("Exif\0\0", kHeaderBytes))) {
        return false;
    }
    reader.seek(kHeaderBytes);
    const quint16 order = reader.u16();
    if (order != 0x4949 && order != 0x4D4D) {
        return false;
    }
    reader.setLittleEndian(order == 0x4949);
    if (reader.u16() != 0x2A) {
        return false;
    }
    offset = reader.u32();
    return reader.ok();
}

// A rational entry's value, numerator over denominator, at offset in the data.
double rationalAt(ExifReader& reader, quint32 offset) {
    const qint64 back = reader.position();
    reader.seek(kHeaderBytes + qint64(offset));
    const double numerator = reader.u32();
    const double denominator = reader.u32();
    const bool ok = reader.ok();
    reader.seek(back);
    return ok && denominator > 0 ? numerator / denominator : 0.0;
}

} // namespace

std::optional<double> exifDotsPerInch(QByteArrayView data) {
    ExifReader reader(data);
    quint32 offset = 0;
    if (!readHeaders(data, reader, offset) || kHeaderBytes + qint64(offset) >= data.size()) {
        return std::nullopt;
    }
    double across = 0;
    double down = 0;
    quint16 unit = kInchUnit;
    reader.seek(kHeaderBytes + qint64(offset));
    for (quint16 entries = reader.u16(); entries > 0 && reader.ok(); --entries) {
        const quint16 tag = reader.u16();
        const quint16 type = reader.u16();
        const quint32 count = reader.u32();
        const quint32 value = reader.u32();
        if (count != 1) {
            continue;
        }
        if (type == kRationalType && tag == kXResolutionTag) {
            across = rationalAt(reader, value);
        } else if (type == kRationalType && tag == kYResolutionTag) {
            down = rationalAt(reader, value);
        } else if (type == kShortType && tag == kResolutionUnitTag) {
            // A short sits in the first two bytes of the value, in the file's order.
            unit = quint16(reader.littleEndian() ? value & 0xFFFF : value >> 16);
        }
    }
    if (unit != kInchUnit && unit != kCentimetreUnit) {
        return std::nullopt;
    }
    return dotsPerInchOf(across, down, unit == kInchUnit ? 1.0 : kCentimetresPerInch);
}

int exifOrientation(QByteArrayView data) {
    ExifReader reader(data);
    quint32 offset = 0;
    if (!readHeaders(data, reader, offset)) {
        return 1;
    }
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

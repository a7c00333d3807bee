#include "pictures/readers/pnm_reader.h"

#include "files/read_only_file.h"
#include "pictures/file_rows.h"
#include "pictures/picture_limits.h"
#include "pictures/row_sink.h"

#include <QImage>

#include <cctype>
#include <climits>
#include <limits>
#include <vector>

namespace ravnalo::pictures {

namespace {

// Comments may make a header long, but not without end.
constexpr qint64 kHeaderLimit = qint64(1) << 20;

// The header read a byte at a time through a buffer, as Qt's reader reads it.
class HeaderReader {
public:
    explicit HeaderReader(const files::ReadOnlyFile& file) : file_(file) {}

    bool get(char& c) {
        if (used_ == buffered_) {
            if (offset_ >= kHeaderLimit) {
                return false;
            }
            const qint64 got = file_.readAt(offset_, buffer_, sizeof buffer_, reason_);
            if (got <= 0) {
                return false;
            }
            offset_ += got;
            buffered_ = int(got);
            used_ = 0;
        }
        c = buffer_[used_++];
        return true;
    }
    // Where the next byte comes from.
    qint64 position() const { return offset_ - (buffered_ - used_); }

    void skipLine() {
        char c;
        while (get(c) && c != '\n' && c != '\r') {
        }
    }

    // A decimal number after white space and comments; the character after it is
    // consumed (a comment there with its line). -1 when there is none or it overflows.
    int number() {
        int value = -1;
        char c;
        while (get(c)) {
            const bool digit = std::isdigit(uchar(c)) != 0;
            if (value != -1) {
                if (!digit) {
                    if (c == '#') {
                        skipLine();
                    }
                    break;
                }
                if (value > (INT_MAX - (c - '0')) / 10) {
                    return -1;
                }
                value = value * 10 + (c - '0');
                continue;
            }
            if (digit) {
                value = c - '0';
            } else if (c == '#') {
                skipLine();
            } else if (std::isspace(uchar(c)) == 0) {
                break;
            }
        }
        return value;
    }

    const QString& reason() const { return reason_; }

private:
    const files::ReadOnlyFile& file_;
    char buffer_[4096];
    qint64 offset_ = 0; // of the byte after the buffer
    int buffered_ = 0;
    int used_ = 0;
    QString reason_;
};

struct PnmLayout {
    char kind = 0;
    int width = 0;
    int height = 0;
    int maxValue = 1;
    qint64 dataStart = 0;

    // Samples of more than 255 take two bytes.
    bool wide() const { return maxValue > 255; }
    int bitsPerPixel() const { return kind == '4' ? 1 : (kind == '5' ? 8 : 24) * (wide() ? 2 : 1); }
};

int sample16(const uchar* p) {
    return p[0] << 8 | p[1];
}

// Every sample a file of the layout can hold, scaled as Qt's reader scales it: PGM to 0
// to 255, and PPM with a maximum other than 255 through 16 bits; a sample past the
// maximum wraps there. A table, since a division per sample would cost more than
// reading the file.
struct Levels {
    std::vector<uchar> grey;     // PGM
    std::vector<quint16> colour; // PPM

    explicit Levels(const PnmLayout& pnm) {
        const int samples = pnm.wide() ? 65536 : 256;
        if (pnm.kind == '5') {
            grey.resize(std::size_t(samples));
            for (int value = 0; value < samples; ++value) {
                grey[std::size_t(value)] = uchar(value * 255 / pnm.maxValue);
            }
        } else if (pnm.kind == '6') {
            colour.resize(std::size_t(samples));
            for (int value = 0; value < samples; ++value) {
                colour[std::size_t(value)] = quint16(qint64(value) * 65535 / pnm.maxValue);
            }
        }
    }
};

void convertRow(const PnmLayout& pnm, const Levels& levels, const uchar* bytes, int first,
                int count, uchar* out) {
    const bool wide = pnm.wide();
    if (pnm.kind == '4') {
        for (int k = 0; k < count; ++k) {
            const int x = first + k;
            out[k] = uchar((bytes[x / 8 - first / 8] >> (7 - x % 8)) & 1);
        }
    } else if (pnm.kind == '5') {
        const uchar* grey = levels.grey.data();
        for (int k = 0; k < count; ++k) {
            out[k] = grey[wide ? sample16(bytes + 2 * k) : bytes[k]];
        }
    } else {
        // Format_RGBX64: red in the low 16 bits.
        auto* pixels = reinterpret_cast<quint64*>(out);
        const quint16* colour = levels.colour.data();
        const int size = pnm.bitsPerPixel() / 8;
        for (int k = 0; k < count; ++k) {
            const uchar* p = bytes + std::size_t(k) * std::size_t(size);
            const int r = wide ? sample16(p) : p[0];
            const int g = wide ? sample16(p + 2) : p[1];
            const int b = wide ? sample16(p + 4) : p[2];
            pixels[k] = quint64(colour[r]) | quint64(colour[g]) << 16 | quint64(colour[b]) << 32 |
                        quint64(0xFFFF) << 48;
        }
    }
}

ReadOutcome parse(const files::ReadOnlyFile& file, PnmLayout& pnm) {
    HeaderReader header(file);
    char magic[3];
    for (char& c : magic) {
        if (!header.get(c)) {
            return header.reason().isEmpty() ? ReadOutcome::refused(damagedReason())
                                             : ReadOutcome::refused(header.reason());
        }
    }
    if (magic[0] != 'P' || std::isspace(uchar(magic[2])) == 0) {
        return ReadOutcome::refused(damagedReason());
    }
    pnm.kind = magic[1];
    // The plain (ASCII) kinds stay with Qt's reader.
    if (pnm.kind != '4' && pnm.kind != '5' && pnm.kind != '6') {
        return ReadOutcome::handToQt();
    }
    pnm.width = header.number();
    pnm.height = header.number();
    pnm.maxValue = pnm.kind == '4' ? 1 : header.number();
    if (!header.reason().isEmpty()) {
        return ReadOutcome::refused(header.reason());
    }
    // Qt's reader takes no side over 32767; a scan of a map may be larger, and is read
    // here within the bound on decoding like any other.
    if (pnm.width <= 0 || pnm.height <= 0 || pnm.maxValue <= 0 || pnm.maxValue > 0xFFFF) {
        return ReadOutcome::refused(damagedReason());
    }
    pnm.dataStart = header.position();
    // Every row's offset must be a number.
    const qint64 stride = bytesOfColumns(0, pnm.width, pnm.bitsPerPixel());
    if (stride > (std::numeric_limits<qint64>::max() - pnm.dataStart) / pnm.height) {
        return ReadOutcome::refused(tooLargeReason());
    }
    return ReadOutcome::shown();
}

} // namespace

ReadOutcome readPnm(const files::ReadOnlyFile& file, RowSink& sink) {
    PnmLayout pnm;
    const ReadOutcome parsed = parse(file, pnm);
    if (parsed.kind != ReadOutcome::Kind::Shown) {
        return parsed;
    }
    const qint64 stride = bytesOfColumns(0, pnm.width, pnm.bitsPerPixel());
    QImage::Format format = QImage::Format_Invalid;
    QList<QRgb> colours;
    switch (pnm.kind) {
    case '4':
        format = QImage::Format_Indexed8;
        colours = {qRgb(255, 255, 255), qRgb(0, 0, 0)};
        break;
    case '5':
        format = QImage::Format_Grayscale8;
        break;
    default:
        // Samples of 255 are Qt's RGB888 as they stand.
        format = pnm.maxValue == 255 ? QImage::Format_RGB888 : QImage::Format_RGBX64;
        break;
    }
    if (!sink.begin({QSize(pnm.width, pnm.height), 1, format, colours})) {
        return ReadOutcome::refused(sink.reason());
    }
    const RowsInFile rows{pnm.dataStart, stride, pnm.height, true, pnm.bitsPerPixel()};
    QString reason;
    RowConverter convert;
    const Levels levels(pnm);
    if (pnm.kind == '4' || pnm.maxValue != 255) {
        convert = [&pnm, &levels](const uchar* bytes, int first, int count, uchar* out) {
            convertRow(pnm, levels, bytes, first, count, out);
        };
    }
    const int delivered = deliverNeededRows(file, rows, sink, convert, reason);
    if (delivered == kRowsCancelled) {
        return ReadOutcome::cancelled();
    }
    if (delivered < 0) {
        return ReadOutcome::refused(reason);
    }
    // Qt's reader refuses a file that lacks any of its rows; so do we for the rows needed.
    return delivered == sink.needed().height() ? ReadOutcome::shown()
                                               : ReadOutcome::refused(damagedReason());
}

} // namespace ravnalo::pictures

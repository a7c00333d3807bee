#include "pictures/readers/png_reader.h"

#include "files/read_only_file.h"
#include "pictures/picture_limits.h"
#include "pictures/readers/png_rows.h"
#include "pictures/resolution.h"
#include "pictures/row_sink.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace ravnalo::pictures {

namespace {

constexpr std::size_t kReadAhead = 64 * 1024;

// Bytes handed to libpng in place of the file's.
class PngBytes {
public:
    virtual ~PngBytes() = default;
    // Exactly length bytes; false when there are none (libpng then reports an error).
    virtual bool take(png_bytep data, std::size_t length) = 0;
};

// Everything one decode needs, made before libpng runs. libpng leaves any call by
// longjmp on an error, so the frames it runs in (guarded() and the steps it calls)
// hold no object with a destructor: everything that has one lives here.
struct PngRead {
    png_structp png = nullptr;
    png_infop info = nullptr;

    const files::ReadOnlyFile* file = nullptr;
    PngBytes* bytes = nullptr; // read in place of the file when set
    qint64 fileOffset = 0;     // of the first byte not yet in the buffer
    std::vector<png_byte> buffer = std::vector<png_byte>(kReadAhead);
    std::size_t buffered = 0;
    std::size_t used = 0;
    QString readReason; // set when the system refused a read

    // The header and what the decode turns it into, the way Qt's reader decodes it.
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colourType = 0;
    int interlace = PNG_INTERLACE_NONE;
    QImage::Format format = QImage::Format_Invalid;
    int greyLevels = 0;       // an Indexed8 grey ramp of this many levels, or 0
    int transparentGrey = -1; // the tRNS grey level, or -1
    png_color palette[256] = {};
    int paletteSize = 0; // 0 unless a palette is used
    png_byte paletteAlpha[256] = {};
    int paletteAlphaSize = 0;
    std::vector<png_byte> trnsData; // the tRNS chunk's data as the file holds it
    std::size_t rowBytes = 0;
    std::optional<double> dotsPerInch;

    std::vector<std::uint64_t> row; // 8-byte aligned for the 16-bit formats

    ~PngRead() {
        if (png != nullptr) {
            png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
        }
    }
};

extern "C" void onPngError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

extern "C" void onPngWarning(png_structp, png_const_charp) {}

extern "C" void readFromFile(png_structp png, png_bytep data, size_t length) {
    auto* read = static_cast<PngRead*>(png_get_io_ptr(png));
    if (read->bytes != nullptr) {
        if (!read->bytes->take(data, length)) {
            png_error(png, "read");
        }
        return;
    }
    while (length > 0) {
        if (read->used == read->buffered) {
            const qint64 got = read->file->readAt(read->fileOffset, read->buffer.data(),
                                                  qint64(kReadAhead), read->readReason);
            if (got <= 0) {
                png_error(png, "read");
            }
            read->fileOffset += got;
            read->buffered = std::size_t(got);
            read->used = 0;
        }
        const std::size_t part = std::min(length, read->buffered - read->used);
        std::memcpy(data, read->buffer.data() + read->used, part);
        read->used += part;
        data += part;
        length -= part;
    }
}

// Runs step, a call into libpng; false when libpng reported an error.
template <typename Step> bool guarded(PngRead& read, const Step& step) {
    if (setjmp(png_jmpbuf(read.png)) != 0) {
        return false;
    }
    step();
    return true;
}

// Chooses the decoded format as Qt's reader does, and asks libpng for it.
void setUpDecode(PngRead& read) {
    png_structp png = read.png;
    png_infop info = read.info;
    png_read_info(png, info);
    png_get_IHDR(png, info, &read.width, &read.height, &read.bitDepth, &read.colourType,
                 &read.interlace, nullptr, nullptr);
    const bool hasTrns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    png_bytep alpha = nullptr;
    int alphaCount = 0;
    png_color_16p transparent = nullptr;
    if (hasTrns) {
        png_get_tRNS(png, info, &alpha, &alphaCount, &transparent);
        const auto put16 = [&read](png_uint_16 v) {
            read.trnsData.insert(read.trnsData.end(), {png_byte(v >> 8), png_byte(v)});
        };
        if (read.colourType == PNG_COLOR_TYPE_PALETTE && alpha != nullptr) {
            read.trnsData.assign(alpha, alpha + std::clamp(alphaCount, 0, 256));
        } else if (read.colourType == PNG_COLOR_TYPE_GRAY && transparent != nullptr) {
            put16(transparent->gray);
        } else if (read.colourType == PNG_COLOR_TYPE_RGB && transparent != nullptr) {
            put16(transparent->red);
            put16(transparent->green);
            put16(transparent->blue);
        }
    }
    png_colorp palette = nullptr;
    int paletteCount = 0;

    if (read.colourType == PNG_COLOR_TYPE_GRAY) {
        if (read.bitDepth == 16 && !hasTrns) {
            read.format = QImage::Format_Grayscale16;
            png_set_swap(png);
        } else if (read.bitDepth == 16) {
            read.format = QImage::Format_RGBA64;
            png_set_expand(png);
            png_set_gray_to_rgb(png);
            png_set_swap(png);
        } else if (read.bitDepth == 8 && !hasTrns) {
            read.format = QImage::Format_Grayscale8;
        } else {
            // Fewer than 8 bits, or 8 with a transparent level: a ramp of grey levels.
            read.format = QImage::Format_Indexed8;
            read.greyLevels = 1 << read.bitDepth;
            if (read.bitDepth < 8) {
                png_set_packing(png);
            }
            if (transparent != nullptr) {
                read.transparentGrey = transparent->gray;
            }
        }
    } else if (read.colourType == PNG_COLOR_TYPE_PALETTE &&
               png_get_PLTE(png, info, &palette, &paletteCount) != 0 && paletteCount <= 256) {
        read.format = QImage::Format_Indexed8;
        if (read.bitDepth < 8) {
            png_set_packing(png);
        }
        read.paletteSize = paletteCount;
        std::copy(palette, palette + paletteCount, read.palette);
        if (alpha != nullptr) {
            read.paletteAlphaSize = std::clamp(alphaCount, 0, 256);
            std::copy(alpha, alpha + read.paletteAlphaSize, read.paletteAlpha);
        }
    } else if (read.bitDepth == 16) {
        const bool hasAlpha = (read.colourType & PNG_COLOR_MASK_ALPHA) != 0 || hasTrns;
        read.format = hasAlpha ? QImage::Format_RGBA64 : QImage::Format_RGBX64;
        if (hasTrns) {
            png_set_expand(png);
        } else if (!hasAlpha) {
            png_set_filler(png, 0xFFFF, PNG_FILLER_AFTER);
        }
        if ((read.colourType & PNG_COLOR_MASK_COLOR) == 0) {
            png_set_gray_to_rgb(png);
        }
        png_set_swap(png);
    } else {
        png_set_expand(png);
        if (read.colourType == PNG_COLOR_TYPE_GRAY_ALPHA) {
            png_set_gray_to_rgb(png);
        }
        const bool hasAlpha = (read.colourType & PNG_COLOR_MASK_ALPHA) != 0 || hasTrns;
        if (hasAlpha) {
            read.format = QImage::Format_ARGB32;
            png_set_bgr(png); // Qt's 0xAARRGGBB words, little-endian
        } else {
            // The bytes as stored: the same values as Qt's RGB32, without the filler.
            read.format = QImage::Format_RGB888;
        }
    }
    png_read_update_info(png, info);
    read.rowBytes = png_get_rowbytes(png, info);
    png_uint_32 across = 0;
    png_uint_32 down = 0;
    int unit = PNG_RESOLUTION_UNKNOWN;
    if (png_get_pHYs(png, info, &across, &down, &unit) != 0 && unit == PNG_RESOLUTION_METER) {
        read.dotsPerInch = dotsPerInchOf(across, down, kMetresPerInch);
    }
}

QList<QRgb> colourTable(const PngRead& read) {
    QList<QRgb> table;
    if (read.greyLevels > 0) {
        for (int i = 0; i < read.greyLevels; ++i) {
            const int level = i * 255 / (read.greyLevels - 1);
            table.append(qRgb(level, level, level));
        }
        if (read.transparentGrey >= 0 && read.transparentGrey < read.greyLevels) {
            table[read.transparentGrey] = 0;
        }
    }
    for (int i = 0; i < read.paletteSize; ++i) {
        const png_color& c = read.palette[i];
        table.append(
            qRgba(c.red, c.green, c.blue, i < read.paletteAlphaSize ? read.paletteAlpha[i] : 0xFF));
    }
    return table;
}

// Indices past the palette show its first colour, as Qt shows them.
void clampToPalette(png_bytep pixels, std::size_t count, int paletteSize) {
    for (std::size_t i = 0; i < count; ++i) {
        if (pixels[i] >= paletteSize) {
            pixels[i] = 0;
        }
    }
}

ReadOutcome failed(const PngRead& read) {
    return ReadOutcome::refused(read.readReason.isEmpty() ? damagedReason() : read.readReason);
}

// Adam7: seven passes over the whole picture, each a sparse grid of its pixels. Every
// pass but the last must be decoded whole; the pixels that land in the needed
// rectangle go straight to the sink, so nothing but a row is held here.
ReadOutcome readPasses(PngRead& read, RowSink& sink) {
    const QRect needed = sink.needed();
    const int bytes = sink.bytesPerPixel();
    auto* row = reinterpret_cast<png_bytep>(read.row.data());
    int lastPass = -1;
    for (int pass = 0; pass < 7; ++pass) {
        if (PNG_PASS_COLS(read.width, pass) != 0 && PNG_PASS_ROWS(read.height, pass) != 0) {
            lastPass = pass;
        }
    }
    // The rows of every pass before the last, and of the last as far as needed.
    qint64 work = 0;
    for (int pass = 0; pass <= lastPass; ++pass) {
        if (PNG_PASS_COLS(read.width, pass) != 0) {
            work += pass < lastPass ? qint64(PNG_PASS_ROWS(read.height, pass))
                                    : qint64(PNG_PASS_ROWS(needed.bottom() + 1, pass));
        }
    }
    qint64 done = 0;
    for (int pass = 0; pass <= lastPass; ++pass) {
        const png_uint_32 columns = PNG_PASS_COLS(read.width, pass);
        const png_uint_32 rows = PNG_PASS_ROWS(read.height, pass);
        if (columns == 0 || rows == 0) {
            continue;
        }
        const int step = 1 << PNG_PASS_COL_SHIFT(pass);
        const int start = int(PNG_PASS_START_COL(pass));
        // The pass's columns inside the needed ones.
        const int firstColumn = std::max(0, (needed.left() - start + step - 1) / step);
        const int lastColumn = std::min(
            int(columns) - 1, needed.right() < start ? -1 : (needed.right() - start) / step);
        for (png_uint_32 passRow = 0; passRow < rows; ++passRow) {
            const int y = int(PNG_ROW_FROM_PASS_ROW(passRow, pass));
            if (pass == lastPass && y > needed.bottom()) {
                return ReadOutcome::shown();
            }
            if (!sink.carryOn(done++, work)) {
                return ReadOutcome::cancelled();
            }
            if (!guarded(read, [&] { png_read_row(read.png, row, nullptr); })) {
                return failed(read);
            }
            if (y < needed.top() || y > needed.bottom() || firstColumn > lastColumn) {
                continue;
            }
            png_bytep pixels = row + std::size_t(firstColumn) * std::size_t(bytes);
            const int count = lastColumn - firstColumn + 1;
            if (read.paletteSize > 0) {
                clampToPalette(pixels, std::size_t(count), read.paletteSize);
            }
            sink.putPixels(y, start + firstColumn * step, step, count, pixels);
        }
    }
    return ReadOutcome::shown();
}

// The file offset of the first byte libpng has not taken yet.
qint64 positionOf(const PngRead& read) {
    return read.fileOffset - qint64(read.buffered) + qint64(read.used);
}

void putBigEndian(std::vector<png_byte>& out, quint32 value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(png_byte(value >> shift));
    }
}

void putChunk(std::vector<png_byte>& out, const char* type, const std::vector<png_byte>& data) {
    putBigEndian(out, quint32(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBigEndian(out, quint32(crc32(0, out.data() + typeAt, uInt(4 + data.size()))));
}

// A PNG made for libpng of the rows one part needs, so that every transformation of the
// file's pixels stays libpng's own: the file's header with the part's rows and, since no
// filter reads to the right of its pixel, only the columns up to the part's right edge;
// the row above the part's first unfiltered, as its first row (filter none); then the
// part's rows as zlib inflated them from the file (or from an index state), filters
// kept, each IDAT one stored deflate block, and one row more than is ever read, so that
// libpng never looks for the stream's end. Its CRCs and checksum are not made: libpng
// is told not to look.
class PartStream final : public PngBytes {
public:
    PartStream(RowInflater& rows, const PngRows& layout, const PngRead& header, int columns,
               const std::vector<std::uint8_t>* prior, int partRows)
        : rows_(rows), narrow_(layout.bytesOfColumns(columns) + 1), raw_(layout.rowBytes + 1) {
        static constexpr png_byte kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
        staged_.assign(kSignature, kSignature + 8);
        const int height = (prior != nullptr ? 1 : 0) + partRows + 1;
        std::vector<png_byte> ihdr;
        putBigEndian(ihdr, quint32(columns));
        putBigEndian(ihdr, quint32(height));
        ihdr.push_back(png_byte(header.bitDepth));
        ihdr.push_back(png_byte(header.colourType));
        ihdr.insert(ihdr.end(), {0, 0, 0});
        putChunk(staged_, "IHDR", ihdr);
        if (header.paletteSize > 0) {
            std::vector<png_byte> plte;
            for (int i = 0; i < header.paletteSize; ++i) {
                const png_color& c = header.palette[i];
                plte.insert(plte.end(), {c.red, c.green, c.blue});
            }
            putChunk(staged_, "PLTE", plte);
        }
        if (!header.trnsData.empty()) {
            putChunk(staged_, "tRNS", header.trnsData);
        }
        if (prior != nullptr) {
            prior_.assign(1, 0);
            prior_.insert(prior_.end(), prior->begin(),
                          prior->begin() + std::ptrdiff_t(narrow_ - 1));
            rowData_ = prior_.data();
            rowSize_ = narrow_;
        }
        left_ = std::uint64_t(narrow_) * std::uint64_t(partRows + (prior != nullptr ? 1 : 0));
        row_.resize(raw_);
    }

    // The headers and the chunks' framing come from staged_, the rows' bytes straight
    // from the row zlib inflated them into.
    bool take(png_bytep data, std::size_t length) override {
        while (length > 0) {
            std::size_t part = 0;
            if (at_ < staged_.size()) {
                part = std::min(length, staged_.size() - at_);
                std::memcpy(data, staged_.data() + at_, part);
                at_ += part;
            } else if (inChunk_ == 0) {
                if (!stageFraming()) {
                    return false;
                }
            } else {
                if (rowUsed_ == rowSize_) {
                    if (!rows_.next(row_.data())) {
                        return false;
                    }
                    rowData_ = row_.data();
                    rowSize_ = narrow_;
                    rowUsed_ = 0;
                }
                part = std::min({length, inChunk_, rowSize_ - rowUsed_});
                std::memcpy(data, rowData_ + rowUsed_, part);
                rowUsed_ += part;
                inChunk_ -= part;
            }
            data += part;
            length -= part;
        }
        return true;
    }

    const QString& reason() const { return rows_.reason(); }

private:
    static constexpr std::size_t kBlock = 65535;

    // The last IDAT's CRC (not looked at) and the next IDAT's head: its length, its type,
    // the stream's header before the first, and its one stored block's header.
    bool stageFraming() {
        staged_.clear();
        at_ = 0;
        if (crcOwed_) {
            staged_.insert(staged_.end(), {0, 0, 0, 0});
            crcOwed_ = false;
        }
        if (left_ > 0) {
            const std::size_t length = std::size_t(std::min<std::uint64_t>(left_, kBlock));
            putBigEndian(staged_, quint32(length + 5 + (first_ ? 2 : 0)));
            staged_.insert(staged_.end(), {'I', 'D', 'A', 'T'});
            if (first_) {
                staged_.insert(staged_.end(), {0x78, 0x01});
                first_ = false;
            }
            staged_.insert(staged_.end(), {0, png_byte(length), png_byte(length >> 8),
                                           png_byte(~length), png_byte(~length >> 8)});
            inChunk_ = length;
            left_ -= length;
            crcOwed_ = true;
        }
        return !staged_.empty();
    }

    RowInflater& rows_;
    const std::size_t narrow_;
    const std::size_t raw_;
    std::vector<png_byte> staged_;
    std::size_t at_ = 0;
    bool first_ = true;
    bool crcOwed_ = false;
    std::uint64_t left_ = 0;  // row bytes not yet in a chunk
    std::size_t inChunk_ = 0; // row bytes of the chunk staged still to come
    std::vector<std::uint8_t> row_;
    std::vector<std::uint8_t> prior_;
    const std::uint8_t* rowData_ = nullptr;
    std::size_t rowSize_ = 0;
    std::size_t rowUsed_ = 0;
};

// A plain PNG's needed rows inflated by zlib from the file's first row, or from the
// index state nearest above them, and unfiltered and turned into the sink's format by
// libpng from a stream of just those rows and columns (PartStream).
ReadOutcome readPart(PngRead& header, RowSink& sink, const files::ReadOnlyFile& file,
                     const PngIndex* index) {
    const QRect needed = sink.needed();
    const qint64 at = positionOf(header);
    std::uint8_t length[4];
    QString reason;
    if (file.readAt(at - 8, length, 4, reason) != 4) {
        return ReadOutcome::refused(reason.isEmpty() ? damagedReason() : reason);
    }
    PngRows layout;
    layout.idatAt = at;
    layout.idatLength = quint32(length[0]) << 24 | quint32(length[1]) << 16 |
                        quint32(length[2]) << 8 | quint32(length[3]);
    layout.width = int(header.width);
    layout.height = int(header.height);
    layout.bitDepth = header.bitDepth;
    layout.channels = header.colourType == PNG_COLOR_TYPE_RGB          ? 3
                      : header.colourType == PNG_COLOR_TYPE_RGB_ALPHA  ? 4
                      : header.colourType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                       : 1;
    layout.rowBytes = layout.bytesOfColumns(layout.width);
    layout.filterUnit = std::max(1, layout.channels * layout.bitDepth / 8);
    if (layout.idatLength > quint32(INT32_MAX) ||
        (index != nullptr &&
         (index->rows().width != layout.width || index->rows().height != layout.height ||
          index->rows().rowBytes != layout.rowBytes))) {
        index = nullptr;
    }
    const PngIndexPoint* point = index != nullptr ? index->nearestBefore(needed.top()) : nullptr;
    RowInflater rows(file, layout);
    if (!(point != nullptr ? rows.start(*point) : rows.start())) {
        return ReadOutcome::refused(damagedReason());
    }
    const int first = point != nullptr ? point->row : 0;
    const int partRows = needed.bottom() - first + 1;
    const int columns = needed.right() + 1;
    PartStream stream(rows, layout, header, columns, point != nullptr ? &point->prior : nullptr,
                      partRows);

    auto part = std::make_unique<PngRead>();
    part->bytes = &stream;
    part->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onPngError, onPngWarning);
    if (part->png == nullptr || (part->info = png_create_info_struct(part->png)) == nullptr) {
        return ReadOutcome::refused(noMemoryReason());
    }
    png_set_crc_action(part->png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
#if defined(PNG_SET_OPTION_SUPPORTED) && defined(PNG_IGNORE_ADLER32)
    // Nor the stored stream's checksum: zlib would sum every byte of it again, a third of
    // the time of a whole picture (the file's own stream is checked as it is inflated).
    png_set_option(part->png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    png_set_read_fn(part->png, part.get(), readFromFile);
    if (!guarded(*part, [&] { setUpDecode(*part); }) || part->format != header.format ||
        part->rowBytes != std::size_t(columns) * std::size_t(sink.bytesPerPixel())) {
        return ReadOutcome::refused(damagedReason());
    }
    part->row.resize((part->rowBytes + 7) / 8);
    const int bytes = sink.bytesPerPixel();
    auto* row = reinterpret_cast<png_bytep>(part->row.data());
    const int skipped = point != nullptr ? 1 : 0;
    for (int s = 0; s < skipped + partRows; ++s) {
        const int y = first + s - skipped;
        if (!sink.carryOn(y - first + 1, partRows)) {
            return ReadOutcome::cancelled();
        }
        if (!guarded(*part, [&] { png_read_row(part->png, row, nullptr); })) {
            const QString& why = stream.reason();
            return ReadOutcome::refused(why.isEmpty() ? damagedReason() : why);
        }
        if (s < skipped || y < needed.top()) {
            continue;
        }
        png_bytep pixels = row + std::size_t(needed.left()) * std::size_t(bytes);
        if (header.paletteSize > 0) {
            clampToPalette(pixels, std::size_t(needed.width()), header.paletteSize);
        }
        sink.putRow(y, pixels);
    }
    return ReadOutcome::shown();
}

} // namespace

ReadOutcome readPng(const files::ReadOnlyFile& file, RowSink& sink) {
    auto read = std::make_unique<PngRead>();
    read->file = &file;
    read->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onPngError, onPngWarning);
    if (read->png == nullptr) {
        return ReadOutcome::refused(noMemoryReason());
    }
    read->info = png_create_info_struct(read->png);
    if (read->info == nullptr) {
        return ReadOutcome::refused(noMemoryReason());
    }
#if defined(PNG_SET_OPTION_SUPPORTED) && defined(PNG_MAXIMUM_INFLATE_WINDOW)
    // As Qt's reader: old encoders wrote streams that need the whole window.
    png_set_option(read->png, PNG_MAXIMUM_INFLATE_WINDOW, PNG_OPTION_ON);
#endif
    png_set_read_fn(read->png, read.get(), readFromFile);
    if (!guarded(*read, [&] { setUpDecode(*read); })) {
        return failed(*read);
    }
    const int bytes = QImage::toPixelFormat(read->format).bitsPerPixel() / 8;
    // The decode must give the rows Qt's format holds, and the row must fit the bound.
    if (read->format == QImage::Format_Invalid ||
        read->rowBytes != std::size_t(read->width) * std::size_t(bytes)) {
        return ReadOutcome::refused(damagedReason());
    }
    if (!fitsBufferLimit(qint64(read->rowBytes), 1)) {
        return ReadOutcome::refused(tooLargeReason());
    }
    if (read->width > png_uint_32(INT32_MAX) || read->height > png_uint_32(INT32_MAX)) {
        return ReadOutcome::refused(tooLargeReason());
    }
    read->row.resize((read->rowBytes + 7) / 8);

    StoredLayout layout{QSize(int(read->width), int(read->height)), 1, read->format,
                        colourTable(*read)};
    layout.dotsPerInch = read->dotsPerInch;
    if (!sink.begin(layout)) {
        return ReadOutcome::refused(sink.reason());
    }
    // Interlaced passes run over the whole picture; plain rows only down to the last needed.
    const bool interlaced = read->interlace != PNG_INTERLACE_NONE;
    const qint64 rows = interlaced ? qint64(read->height) : qint64(sink.lastNeededRow()) + 1;
    if (!fitsDecodeBound(rows, qint64(read->width), qint64(read->rowBytes))) {
        return ReadOutcome::refused(sink.pastDecodeBoundReason());
    }
    return interlaced ? readPasses(*read, sink) : readPart(*read, sink, file, sink.prepared().png);
}

} // namespace ravnalo::pictures

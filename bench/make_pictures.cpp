// Makes the pictures that the picture benchmarks open: a 640 x 480 PNG, a
// 12000 x 9000 PNG and a 20000 x 15000 baseline JPEG through Qt's writer; through
// libpng and by hand the variants our readers take (grey, 16-bit, palette and Adam7
// PNG, BMP, PPM) at 12000 x 9000 and 20000 x 15000; TIFFs of both large sizes in
// strips and in tiles through libtiff; JPEGs of both sizes, baseline, turned by their
// EXIF orientation and progressive; a 16-bit PNG of 20000 x 15000; and scans of
// 40000 x 30000, the bound on decoding, in every format but WebP (at most 16383 a side),
// written row by row. Each is a synthetic map (sea, land, a ragged
// coastline, a grid) such as people measure. Pictures already made are kept.
// Usage: make_pictures DIR

#include "bench/coastline.h"
#include "bench/write_through_partial.h"
#include "tests/support/picture_samples.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>

#include <png.h>
#include <tiffio.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include <jpeglib.h> // after <cstdio>, which it needs

namespace {

// How a picture is written: by Qt's writer in its format, or row by row.
enum class Writer {
    // The default, and also what the TIFF entries up to 20000 x 15000 carry: writePicture tests
    // the format for "tiff-" before it looks here, so those go to libtiff and not to Qt.
    Qt,
    PngRgb8,
    PngGrey8,
    PngRgb16,
    PngPalette,
    PngAdam7,
    Bmp24,
    Ppm,
    Jpeg, // libjpeg, row by row: no picture of the whole size is held
    Tiff, // libtiff, row by row, in strips or tiles
};

// The file name is also the key by which a made picture is kept, so a changed recipe under an old
// name has no effect until that file is deleted. The format goes to QImageWriter as it is, except
// that a "tiff-" prefix sends the recipe to writeTiff. Only the path through Qt reads progressive.
struct PictureRecipe {
    const char* fileName;
    int width;
    int height;
    const char* format;
    Writer writer = Writer::Qt;
    bool progressive = false; // JPEG only
    int orientation = 1;      // JPEG only: the EXIF orientation written with it
};

// The positional entries follow the order of PictureRecipe's fields, so a field added in the
// middle would shift them: "Writer::Jpeg, false, 6" means not progressive, orientation 6. The
// pictures are made in this order, and the first failure ends the run.
constexpr PictureRecipe kPictures[] = {
    {"small-640x480.png", 640, 480, "png"},
    {"large-12000x9000.png", 12000, 9000, "png"},
    {"huge-20000x15000.jpg", 20000, 15000, "jpeg"},
    {"grey-12000x9000.png", 12000, 9000, "png", Writer::PngGrey8},
    {"deep-12000x9000.png", 12000, 9000, "png", Writer::PngRgb16},
    {"palette-12000x9000.png", 12000, 9000, "png", Writer::PngPalette},
    {"adam7-12000x9000.png", 12000, 9000, "png", Writer::PngAdam7},
    {"large-12000x9000.bmp", 12000, 9000, "bmp", Writer::Bmp24},
    {"large-12000x9000.ppm", 12000, 9000, "ppm", Writer::Ppm},
    {"huge-20000x15000.png", 20000, 15000, "png", Writer::PngRgb8},
    {"huge-20000x15000.bmp", 20000, 15000, "bmp", Writer::Bmp24},
    {"huge-20000x15000.ppm", 20000, 15000, "ppm", Writer::Ppm},
    // TIFF as scanners write it, LZW with the horizontal predictor, in strips of a few
    // rows and in 256 x 256 tiles; written with libtiff, since Qt's writer makes no tiles.
    {"large-12000x9000-strips.tif", 12000, 9000, "tiff-strips"},
    {"large-12000x9000-tiles.tif", 12000, 9000, "tiff-tiles"},
    {"huge-20000x15000-strips.tif", 20000, 15000, "tiff-strips"},
    {"huge-20000x15000-tiles.tif", 20000, 15000, "tiff-tiles"},
    {"deep-20000x15000.png", 20000, 15000, "png", Writer::PngRgb16},
    {.fileName = "large-12000x9000.jpg", .width = 12000, .height = 9000, .format = "jpeg"},
    {.fileName = "rotated-12000x9000.jpg",
     .width = 12000,
     .height = 9000,
     .format = "jpeg",
     .orientation = 6},
    {.fileName = "progressive-12000x9000.jpg",
     .width = 12000,
     .height = 9000,
     .format = "jpeg",
     .progressive = true},
    {.fileName = "rotated-20000x15000.jpg",
     .width = 20000,
     .height = 15000,
     .format = "jpeg",
     .orientation = 6},
    {.fileName = "progressive-20000x15000.jpg",
     .width = 20000,
     .height = 15000,
     .format = "jpeg",
     .progressive = true},
    // Scans at the bound on decoding, every format written row by row: a picture of this
    // size would take 3.6 GB to hold.
    {"scan-40000x30000.png", 40000, 30000, "png", Writer::PngRgb8},
    {"palette-40000x30000.png", 40000, 30000, "png", Writer::PngPalette},
    {"scan-40000x30000.bmp", 40000, 30000, "bmp", Writer::Bmp24},
    {"scan-40000x30000.ppm", 40000, 30000, "ppm", Writer::Ppm},
    {"scan-40000x30000.jpg", 40000, 30000, "jpeg", Writer::Jpeg},
    {"rotated-40000x30000.jpg", 40000, 30000, "jpeg", Writer::Jpeg, false, 6},
    {"scan-40000x30000-strips.tif", 40000, 30000, "tiff-strips", Writer::Tiff},
    {"scan-40000x30000-tiles.tif", 40000, 30000, "tiff-tiles", Writer::Tiff},
};

using ravnalo::bench::coastline;

// Row y of the map as RGB bytes.
void mapRow(int y, int height, const std::vector<int>& coast, uchar* row) {
    (void)height;
    // The width comes from the coast, which has one entry for each column; row must have room for
    // three bytes for each of them.
    const int width = static_cast<int>(coast.size());
    // Grid lines are two pixels thick and 500 apart: rows 0, 1, 500, 501 and so on, and the same
    // for columns below.
    const bool gridRow = y % 500 < 2;
    for (int x = 0; x < width; ++x) {
        const int distance = y - coast[static_cast<std::size_t>(x)];
        uchar r;
        uchar g;
        uchar b;
        // The line is five rows thick. With the coast at row 100, rows 98 to 102 are line, row 97
        // is land and row 103 is sea.
        if (std::abs(distance) <= 2) {
            r = 30, g = 30, b = 30; // the line to measure
        } else if (distance < 0) {
            // Blue runs from 180 to 203 in diagonal bands: at x = 10, y = 20 it is 180 + 30 % 24 =
            // 186.
            r = 232, g = 220, b = static_cast<uchar>(180 + (x + y) % 24); // land
        } else {
            // Green changes in blocks of 7 x 5 pixels and stays within 190 to 205: at x = 70, y =
            // 50 it is 190 + (10 + 10) % 16 = 194.
            r = 150, g = static_cast<uchar>(190 + (x / 7 + y / 5) % 16), b = 230; // sea
        }
        // The grid is drawn last and darkens what lies under it, so land, sea and coastline can
        // still be told apart there: a red of 232 becomes 116.
        if (gridRow || x % 500 < 2) {
            r /= 2, g /= 2, b /= 2;
        }
        row[3 * x] = r;
        row[3 * x + 1] = g;
        row[3 * x + 2] = b;
    }
}

// Holds the whole picture, 900 MB at 20000 x 15000, as QImageWriter takes an image and not rows. A
// null image means that it could not be allocated, and the caller reports it.
QImage drawMap(int width, int height) {
    QImage image(width, height, QImage::Format_RGB888);
    if (image.isNull()) {
        return image;
    }
    const std::vector<int> coast = coastline(width, height);
    for (int y = 0; y < height; ++y) {
        // scanLine gives the start of each row, so any padding that Qt puts between rows is left
        // alone.
        mapRow(y, height, coast, image.scanLine(y));
    }
    return image;
}

// One row of the map in the layout a writer wants, made on demand.
class MapRows {
public:
    // The coastline is worked out once, here. After that any row can be asked for in any order and
    // more than once, which the bottom-up BMP and the seven passes of Adam7 need.
    MapRows(int width, int height)
        : height_(height), coast_(coastline(width, height)),
          rgb_(static_cast<std::size_t>(width) * 3) {}
    // The pointer leads into the one row buffer of this object, so the next call overwrites what
    // it shows. Callers must use or copy a row before they ask for another.
    const uchar* rgb(int y) {
        mapRow(y, height_, coast_, rgb_.data());
        return rgb_.data();
    }

private:
    int height_;
    std::vector<int> coast_;
    std::vector<uchar> rgb_;
};

extern "C" void writeToFile(png_structp png, png_bytep data, size_t length) {
    // The io pointer is the FILE given to png_set_write_fn. png_error does not return: it jumps
    // back to the setjmp in writePngRows, which then returns false.
    if (std::fwrite(data, 1, length, static_cast<std::FILE*>(png_get_io_ptr(png))) != length) {
        png_error(png, "write");
    }
}

extern "C" void flushFile(png_structp png) {
    std::fflush(static_cast<std::FILE*>(png_get_io_ptr(png)));
}

// The rows in the layout of the writer's PNG kind.
void pngRow(Writer writer, const uchar* rgb, int width, std::vector<uchar>& out) {
    // out needs up to six bytes for each pixel, depending on the kind. It is filled from the
    // front, and bytes past the row's length keep what they held.
    for (int x = 0; x < width; ++x) {
        const uchar* p = rgb + 3 * x;
        switch (writer) {
        case Writer::PngGrey8:
            // The weights add up to 32, so white stays 255 and no sum leaves the range of a byte.
            // Land of 232, 220, 180 gives 6972 / 32 = 217.
            out[std::size_t(x)] = uchar((p[0] * 11 + p[1] * 16 + p[2] * 5) / 32);
            break;
        case Writer::PngRgb16:
            for (int c = 0; c < 3; ++c) {
                // PNG stores 16-bit samples high byte first. The low byte is the high one mixed
                // with the column, so it varies along a row of one colour: 0xE8 at x = 5 gives the
                // sample 0xE8ED.
                out[std::size_t(6 * x + 2 * c)] = p[c];
                out[std::size_t(6 * x + 2 * c + 1)] = uchar(p[c] ^ (x & 0xFF));
            }
            break;
        case Writer::PngPalette:
            // Each channel is cut to a level from 0 to 5, and the three levels are the digits of a
            // base 6 number. Land of 232, 220, 180 has levels 4, 4, 3 and so index 4 * 36 + 4 * 6
            // + 3 = 171; the highest index is 215. The palette in writePng must keep this order.
            out[std::size_t(x)] = uchar(p[0] / 51 * 36 + p[1] / 51 * 6 + p[2] / 51);
            break;
        default:
            // PngRgb8 and PngAdam7 come here. Adam7 rows are passed whole too, since libpng picks
            // the pixels of each pass itself.
            std::memcpy(out.data() + 3 * x, p, 3);
            break;
        }
    }
}

// libpng leaves by longjmp: this frame holds nothing with a destructor.
bool writePngRows(png_structp png, png_infop info, std::FILE* file, const PictureRecipe& r,
                  MapRows& rows, std::vector<uchar>& row, png_color* palette) {
    // This must come before the libpng calls below, as any of them may jump back here. The vectors
    // belong to writePng, so they are freed in the normal way after the false return.
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_set_write_fn(png, file, writeToFile, flushFile);
    // A low zlib level, which trades a larger file for less time.
    png_set_compression_level(png, 3);
    const int type = r.writer == Writer::PngGrey8     ? PNG_COLOR_TYPE_GRAY
                     : r.writer == Writer::PngPalette ? PNG_COLOR_TYPE_PALETTE
                                                      : PNG_COLOR_TYPE_RGB;
    png_set_IHDR(png, info, png_uint_32(r.width), png_uint_32(r.height),
                 r.writer == Writer::PngRgb16 ? 16 : 8, type,
                 r.writer == Writer::PngAdam7 ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The palette has to be set before png_write_info, which writes it out ahead of the pixel
    // data. Its 216 colours are the six levels of three channels.
    if (type == PNG_COLOR_TYPE_PALETTE) {
        png_set_PLTE(png, info, palette, 216);
    }
    png_write_info(png, info);
    // Gives 7 for Adam7 and 1 otherwise. Each pass wants every row of the picture again, so 9000
    // rows are made 63000 times in all for the interlaced one.
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < r.height; ++y) {
            pngRow(r.writer, rows.rgb(y), r.width, row);
            png_write_row(png, row.data());
        }
    }
    png_write_end(png, info);
    return true;
}

bool writePng(const QString& path, const PictureRecipe& r) {
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (file == nullptr) {
        return false;
    }
    MapRows rows(r.width, r.height);
    // Six bytes a pixel is what the widest layout, 16-bit RGB, needs; the other kinds use only the
    // front of the buffer.
    std::vector<uchar> row(static_cast<std::size_t>(r.width) * 6);
    std::vector<png_color> palette(216);
    for (int i = 0; i < 216; ++i) {
        // The reverse of the index in pngRow. Entry 171 has the digits 171 / 36 = 4, 171 / 6 % 6 =
        // 4 and 171 % 6 = 3, so its colour is 204, 204, 153.
        palette[std::size_t(i)] = {png_byte(i / 36 * 51), png_byte(i / 6 % 6 * 51),
                                   png_byte(i % 6 * 51)};
    }
    // With no handlers given, libpng reports an error on stderr and jumps to the buffer that
    // writePngRows sets. The result is null if the library does not fit the header's version or
    // memory is short.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    const bool written =
        info != nullptr && writePngRows(png, info, file, r, rows, row, palette.data());
    // Reached after success and failure alike; it accepts a png that is null, so no separate path
    // is needed for a failed creation.
    png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    // fclose stands first so that the file is closed even when writing failed. It also flushes the
    // last buffered bytes, so a full disk may show only here.
    return std::fclose(file) == 0 && written;
}

void putLittle(std::vector<uchar>& out, quint32 value, int bytes) {
    // The lowest byte goes first: 40000 is 0x9C40 and becomes 40 9C 00 00 in four bytes.
    for (int i = 0; i < bytes; ++i) {
        out.push_back(uchar(value >> (8 * i)));
    }
}

// 24-bit bottom-up BMP, or binary PPM.
bool writeRaw(const QString& path, const PictureRecipe& r) {
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool bmp = r.writer == Writer::Bmp24;
    // BMP rows are padded to a multiple of four bytes: five pixels take 15 bytes and are stored in
    // 16. PPM rows have no padding.
    const std::size_t stride =
        bmp ? (std::size_t(r.width) * 3 + 3) / 4 * 4 : std::size_t(r.width) * 3;
    std::vector<uchar> header;
    if (bmp) {
        header = {'B', 'M'};
        // The whole file: 54 bytes of headers, then the rows. The largest picture comes to
        // 3,600,000,054 bytes, which still fits the unsigned 32 bits of this field; a much larger
        // one would wrap.
        putLittle(header, quint32(54 + stride * std::size_t(r.height)), 4);
        putLittle(header, 0, 4);
        putLittle(header, 54, 4);
        putLittle(header, 40, 4);
        putLittle(header, quint32(r.width), 4);
        // A positive height tells a reader that the bottom row comes first, which is why the loop
        // below runs backwards for BMP.
        putLittle(header, quint32(r.height), 4);
        putLittle(header, 1, 2);
        putLittle(header, 24, 2);
        putLittle(header, 0, 4);
        putLittle(header, quint32(stride * std::size_t(r.height)), 4);
        putLittle(header, 2835, 4);
        putLittle(header, 2835, 4);
        putLittle(header, 0, 4);
        putLittle(header, 0, 4);
    } else {
        // A PPM header is text, as in "P6", "12000 9000" and "255" on lines of their own. The
        // maximum of 255 means one byte for each sample.
        const QByteArray text =
            "P6\n" + QByteArray::number(r.width) + " " + QByteArray::number(r.height) + "\n255\n";
        header.assign(text.begin(), text.end());
    }
    bool written = std::fwrite(header.data(), 1, header.size(), file) == header.size();
    MapRows rows(r.width, r.height);
    // Zeroed once: the loop writes only the 3 * width pixel bytes, so the padding at the end of a
    // BMP row stays zero.
    std::vector<uchar> row(stride, 0);
    for (int k = 0; written && k < r.height; ++k) {
        const int y = bmp ? r.height - 1 - k : k;
        const uchar* rgb = rows.rgb(y);
        for (int x = 0; x < r.width; ++x) {
            const uchar* p = rgb + 3 * x;
            uchar* q = row.data() + 3 * x;
            // BMP wants blue, green, red and PPM red, green, blue; green is in the middle in both.
            q[0] = bmp ? p[2] : p[0];
            q[1] = p[1];
            q[2] = bmp ? p[0] : p[2];
        }
        written = std::fwrite(row.data(), 1, stride, file) == stride;
    }
    return std::fclose(file) == 0 && written;
}

// The map as an LZW TIFF of 16-row strips or 256 x 256 tiles, a band of rows at a time.
bool writeTiff(const QString& path, const PictureRecipe& r, bool tiled) {
    // Mode "w" makes a classic TIFF, whose 32-bit offsets bound the file at 4 GB. The largest map
    // has 3.6 GB of rows before LZW.
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (tiff == nullptr) {
        return false;
    }
    const int tile = 256;
    const std::uint32_t width = std::uint32_t(r.width);
    const std::uint32_t height = std::uint32_t(r.height);
    // The order matters: libtiff knows the predictor tag only once the compression that uses it is
    // set. The chain stops at the first tag refused, and then no row is written.
    bool ok = TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width) &&
              TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height) &&
              TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8) &&
              TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3) &&
              TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB) &&
              TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) &&
              TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW) &&
              TIFFSetField(tiff, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL) &&
              (tiled ? TIFFSetField(tiff, TIFFTAG_TILEWIDTH, tile) &&
                           TIFFSetField(tiff, TIFFTAG_TILELENGTH, tile)
                     : TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 16));
    MapRows rows(r.width, r.height);
    const std::size_t rowBytes = std::size_t(width) * 3;
    if (!tiled) {
        std::vector<uchar> row(rowBytes);
        for (std::uint32_t y = 0; ok && y < height; ++y) {
            // libtiff takes a writable buffer and may apply the predictor in place, so it gets a
            // copy and not the buffer of MapRows. Rows must go in rising order, as an LZW strip
            // cannot be written at random.
            std::memcpy(row.data(), rows.rgb(int(y)), rowBytes);
            ok = TIFFWriteScanline(tiff, row.data(), y) == 1;
        }
    } else {
        // One row of tiles needs 256 rows of the picture at once, about 31 MB at a width of 40000.
        // Making them once for each band avoids making them again for every tile.
        std::vector<uchar> band(rowBytes * tile);
        std::vector<uchar> buffer(std::size_t(tile) * tile * 3);
        for (std::uint32_t top = 0; ok && top < height; top += tile) {
            // The last band may be short: 9000 rows are 35 full bands and 40 rows more.
            const std::uint32_t bandRows = std::min<std::uint32_t>(tile, height - top);
            for (std::uint32_t y = 0; y < bandRows; ++y) {
                std::memcpy(band.data() + y * rowBytes, rows.rgb(int(top + y)), rowBytes);
            }
            for (std::uint32_t left = 0; ok && left < width; left += tile) {
                // A tile is stored at its full size even at the right and bottom edges. Without
                // the clearing, the part beyond the picture would hold pixels of the tile before.
                std::fill(buffer.begin(), buffer.end(), 0);
                const std::uint32_t columns = std::min<std::uint32_t>(tile, width - left);
                for (std::uint32_t y = 0; y < bandRows; ++y) {
                    std::memcpy(buffer.data() + std::size_t(y) * tile * 3,
                                band.data() + y * rowBytes + std::size_t(left) * 3,
                                std::size_t(columns) * 3);
                }
                ok = TIFFWriteTile(tiff, buffer.data(), left, top, 0, 0) >= 0;
            }
        }
    }
    TIFFClose(tiff);
    return ok;
}

// Derives from libjpeg's error manager, so that the handler, which is given only the base pointer,
// can get back to the jump buffer.
struct JpegWriteError : jpeg_error_mgr {
    std::jmp_buf jump;
};

extern "C" void onJpegWriteError(j_common_ptr info) {
    // libjpeg expects error_exit not to return, and its default one ends the process. The jump is
    // valid only while writeJpegRows is running.
    std::longjmp(static_cast<JpegWriteError*>(info->err)->jump, 1);
}

// libjpeg leaves by longjmp: this frame holds nothing with a destructor.
bool writeJpegRows(jpeg_compress_struct& info, JpegWriteError& error, std::FILE* file,
                   const PictureRecipe& r, MapRows& rows) {
    if (setjmp(error.jump) != 0) {
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = JDIMENSION(r.width);
    info.image_height = JDIMENSION(r.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults are chosen from in_color_space, so that is set before this call; the quality
    // comes after, or the defaults would replace it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 85, TRUE);
    jpeg_start_compress(&info, TRUE);
    for (int y = 0; y < r.height; ++y) {
        JSAMPROW row = const_cast<JSAMPROW>(rows.rgb(y));
        // The stdio destination does not suspend, it reports a failed write as an error, so each
        // call takes its one row and the count need not be looked at.
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    return true;
}

bool writeJpeg(const QString& path, const PictureRecipe& r) {
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (file == nullptr) {
        return false;
    }
    MapRows rows(r.width, r.height);
    // Zeroed, so that jpeg_destroy_compress below has nothing to free if jpeg_create_compress
    // failed early.
    jpeg_compress_struct info{};
    JpegWriteError error{};
    // jpeg_std_error fills in all the handlers, so ours is put in afterwards. Both must be in
    // place before jpeg_create_compress, which may already report an error.
    info.err = jpeg_std_error(&error);
    error.error_exit = onJpegWriteError;
    const bool written = writeJpegRows(info, error, file, r, rows);
    jpeg_destroy_compress(&info);
    return std::fclose(file) == 0 && written;
}

// The JPEG at path with an EXIF segment holding orientation.
bool addOrientation(const QString& path, int orientation) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)) {
        return false;
    }
    // The whole file is read into memory and written back from the start. readAll leaves the
    // position at the end, hence the seek; the file is not truncated, so the new bytes must be no
    // fewer than the old.
    const QByteArray turned = ravnalo::samples::withExifOrientation(file.readAll(), orientation);
    return file.seek(0) && file.write(turned) == turned.size();
}

// The picture of recipe written at path; says on stderr what failed.
bool writePicture(const QString& path, const PictureRecipe& recipe) {
    const bool tiff = std::strncmp(recipe.format, "tiff-", 5) == 0;
    if (recipe.writer != Writer::Qt || tiff) {
        const bool raw = recipe.writer == Writer::Bmp24 || recipe.writer == Writer::Ppm;
        // The format decides first, then the writer. Whatever is left goes to writePng, so a new
        // Writer needs a branch here or it comes out as an 8-bit RGB PNG.
        const bool written =
            tiff  ? writeTiff(path, recipe, std::strcmp(recipe.format, "tiff-tiles") == 0)
            : raw ? writeRaw(path, recipe)
            : recipe.writer == Writer::Jpeg ? writeJpeg(path, recipe)
                                            : writePng(path, recipe);
        if (written && (recipe.orientation == 1 || addOrientation(path, recipe.orientation))) {
            return true;
        }
        std::fprintf(stderr, "make_pictures: cannot write %s\n", recipe.fileName);
        return false;
    }
    const QImage image = drawMap(recipe.width, recipe.height);
    if (image.isNull()) {
        std::fprintf(stderr, "make_pictures: no memory for %s\n", recipe.fileName);
        return false;
    }
    // The format is named here, so the suffix of path need not tell it.
    QImageWriter writer(path, recipe.format);
    // 85 is also the quality of the JPEGs in writeJpegRows. PNG loses nothing by it: there Qt
    // turns the quality into a degree of compression.
    writer.setQuality(std::strcmp(recipe.format, "jpeg") == 0 ? 85 : 50);
    writer.setProgressiveScanWrite(recipe.progressive);
    if (writer.write(image) &&
        (recipe.orientation == 1 || addOrientation(path, recipe.orientation))) {
        return true;
    }
    std::fprintf(stderr, "make_pictures: %s: %s\n", recipe.fileName,
                 qPrintable(writer.errorString()));
    return false;
}

bool makePicture(const QDir& dir, const PictureRecipe& recipe) {
    const QString path = dir.filePath(QString::fromLatin1(recipe.fileName));
    // Only the name is checked, not the size or content of the file.
    if (QFile::exists(path)) {
        return true;
    }
    std::printf("making %s\n", recipe.fileName);
    // Shows the name before the long work starts, even when stdout goes to a pipe or a file.
    std::fflush(stdout);
    return ravnalo::bench::writeThroughPartial(
        QFile::encodeName(path).toStdString(), [&](const std::filesystem::path& partial) {
            return writePicture(QFile::decodeName(QByteArray::fromStdString(partial.string())),
                                recipe);
        });
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    QCoreApplication app(argc, argv); // finds the image format plugins
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    // Creates the directory with its parents, and succeeds if it is already there.
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "make_pictures: cannot create %s\n", argv[1]);
        return 1;
    }
    // Pictures finished before a failure stay, so the next run goes on with the one that failed.
    for (const PictureRecipe& recipe : kPictures) {
        if (!makePicture(dir, recipe)) {
            return 1;
        }
    }
    return 0;
}

/*
 * Turns a recipe into the bytes of a PNG, held in memory. pngFile first has the rows, the palette
 * and the transparent colour laid out, then write hands them to libpng, whose output callback
 * appends each piece to the caller's QByteArray. A libpng error jumps back into write, which
 * reports false, and pngFile then returns an empty array instead of a partial file.
 */
#include "tests/support/png_samples.h"
#include "tests/support/sample_pattern.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <vector>

namespace ravnalo::samples {

namespace {

extern "C" void appendBytes(png_structp png, png_bytep data, size_t length) {
    static_cast<QByteArray*>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char*>(data), qsizetype(length));
}

// Memory needs no flushing, but a null flush function would make libpng use its default one, which
// takes the io pointer for a FILE.
extern "C" void noFlush(png_structp) {}

int channelsOf(int colourType) {
    switch (colourType) {
    case PNG_COLOR_TYPE_RGB:
        return 3;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return 2;
    case PNG_COLOR_TYPE_RGB_ALPHA:
        return 4;
    default:
        return 1;
    }
}

std::vector<png_byte> packedRow(const PngRecipe& r, int y) {
    const int channels = channelsOf(r.colourType);
    const bool alpha = (r.colourType & PNG_COLOR_MASK_ALPHA) != 0;
    std::vector<unsigned> values;
    for (int x = 0; x < r.width; ++x) {
        for (int c = 0; c < channels; ++c) {
            if (alpha && c == channels - 1) {
                values.push_back(patternAlpha(x, y, r.bitDepth));
            } else if (r.colourType == PNG_COLOR_TYPE_PALETTE) {
                // Indices span the range of the bit depth and ignore paletteSize: at depth 4, x =
                // 10 in row 0 gives index 12, past the end of a palette of 10.
                values.push_back(unsigned(x + 3 * y + x / 5) % (1u << r.bitDepth));
            } else {
                values.push_back(patternSample(x, y, c, r.bitDepth));
            }
        }
    }
    std::vector<png_byte> row;
    if (r.bitDepth == 16) {
        for (const unsigned v : values) {
            row.push_back(png_byte(v >> 8));
            row.push_back(png_byte(v & 0xFF));
        }
        return row;
    }
    row.assign((values.size() * std::size_t(r.bitDepth) + 7) / 8, 0);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Samples fill a byte from its high bits down: at depth 2, sample 5 starts at bit 10, so
        // it goes into byte 1, shifted left by 8 - 2 - 2 = 4.
        const std::size_t bit = i * std::size_t(r.bitDepth);
        row[bit / 8] |= png_byte(values[i] << (8 - r.bitDepth - int(bit % 8)));
    }
    return row;
}

// Everything the writer needs, made before libpng runs: libpng leaves by longjmp.
struct Prepared {
    std::vector<std::vector<png_byte>> rows;
    std::vector<png_color> palette;
    std::vector<png_byte> alphas;
    png_color_16 colour{};
};

Prepared prepare(const PngRecipe& r) {
    Prepared p;
    for (int y = 0; y < r.height; ++y) {
        p.rows.push_back(packedRow(r, y));
    }
    for (int i = 0; i < r.paletteSize; ++i) {
        p.palette.push_back({png_byte(i * 7), png_byte(255 - i), png_byte(i * 53)});
        p.alphas.push_back(png_byte(i % 3 == 0 ? 0 : i * 41));
    }
    // The colour of pixel (1, 0), so that the pattern holds it.
    p.colour.gray = png_uint_16(patternSample(1, 0, 0, r.bitDepth));
    // Grey images use gray, RGB ones the three others. At 8 bits the pixel has red 37, green 120
    // and blue 203.
    p.colour.red = png_uint_16(patternSample(1, 0, 0, r.bitDepth));
    p.colour.green = png_uint_16(patternSample(1, 0, 1, r.bitDepth));
    p.colour.blue = png_uint_16(patternSample(1, 0, 2, r.bitDepth));
    return p;
}

// Keep locals with destructors out of here, since a longjmp past them is undefined; whatever owns
// memory lives in pngFile and comes in by reference.
bool write(const PngRecipe& r, Prepared& p, QByteArray& out, png_structp png, png_infop info) {
    if (setjmp(png_jmpbuf(png)) != 0) {
        return false;
    }
    png_set_write_fn(png, &out, appendBytes, noFlush);
    // Indices past a short palette are what some files hold: readers must take them.
    png_set_check_for_invalid_index(png, 0);
    if (r.smallBlocks) {
        png_set_compression_mem_level(png, 1);
    }
    png_set_IHDR(png, info, png_uint_32(r.width), png_uint_32(r.height), r.bitDepth, r.colourType,
                 r.adam7 ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (r.colourType == PNG_COLOR_TYPE_PALETTE) {
        png_set_PLTE(png, info, p.palette.data(), r.paletteSize);
        if (r.transparency) {
            // A tRNS chunk may be shorter than the palette; entries from 40 on get no alpha and
            // count as opaque.
            png_set_tRNS(png, info, p.alphas.data(), std::min(r.paletteSize, 40), nullptr);
        }
    } else if (r.transparency) {
        png_set_tRNS(png, info, nullptr, 0, &p.colour);
    }
    if (r.gamma != 0.0) {
        png_set_gAMA(png, info, r.gamma);
    }
    png_write_info(png, info);
    // Seven for Adam7, otherwise one. libpng wants the full rows again in each pass and picks out
    // that pass's pixels itself.
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < r.height; ++y) {
            png_write_row(png, p.rows[std::size_t(y)].data());
        }
    }
    png_write_end(png, info);
    return true;
}

} // namespace

QByteArray pngFile(const PngRecipe& recipe) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    Prepared prepared = prepare(recipe);
    QByteArray out;
    if (info == nullptr || !write(recipe, prepared, out, png, info)) {
        out.clear();
    }
    png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    return out;
}

} // namespace ravnalo::samples

// Makes the WebP and GIF pictures that bench_webp_gif opens: the same synthetic map as
// make_pictures (sea, land, a ragged coastline, a grid) as lossy and lossless WebP and
// as GIF, rows in order and interlaced, and a GIF of 40000 x 30000, the bound on
// decoding. WebP is at most 16383 pixels a side, so its largest picture is 16000 x 12000. Pictures
// already made are kept. Usage: make_webp_gif_pictures DIR

#include "bench/coastline.h"
#include "bench/write_through_partial.h"

#include <webp/encode.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The kind selects both the encoder and its settings; make sends the two GIF kinds to writeGif and
// the others to writeWebp.
struct Recipe {
    const char* fileName;
    int width;
    int height;
    enum Kind { Lossy, Lossless, Gif, InterlacedGif } kind;
};

constexpr Recipe kPictures[] = {
    {"map-12000x9000-lossy.webp", 12000, 9000, Recipe::Lossy},
    {"map-12000x9000-lossless.webp", 12000, 9000, Recipe::Lossless},
    {"map-16000x12000-lossy.webp", 16000, 12000, Recipe::Lossy},
    {"map-16000x12000-lossless.webp", 16000, 12000, Recipe::Lossless},
    {"map-12000x9000.gif", 12000, 9000, Recipe::Gif},
    {"map-12000x9000-interlaced.gif", 12000, 9000, Recipe::InterlacedGif},
    {"map-20000x15000.gif", 20000, 15000, Recipe::Gif},
    {"map-40000x30000.gif", 40000, 30000, Recipe::Gif},
};

// The map as palette indices: 24 shades of land, 16 of sea, the coastline, and the
// same 41 colours halved on the grid lines.
class Map {
public:
    Map(int width, int height) : width_(width), coast_(ravnalo::bench::coastline(width, height)) {}

    // Land has indices 0 to 23, sea 24 to 39 and the coastline 40; a grid line adds 41, so the
    // highest is 81. Land at x = 10, y = 20 is 30 % 24 = 6, and at x = 10, y = 0, on the grid, 41
    // + 10 = 51.
    int index(int x, int y) const {
        const int distance = y - coast_[std::size_t(x)];
        const int colour = std::abs(distance) <= 2 ? 40
                           : distance < 0          ? (x + y) % 24
                                                   : 24 + (x / 7 + y / 5) % 16;
        return (y % 500 < 2 || x % 500 < 2) ? 41 + colour : colour;
    }

    // Must match the layout of index. Entry 47 is 41 + 6: land of 232, 220, 186, halved to 116,
    // 110, 93.
    static std::array<std::uint8_t, 3> colour(int index) {
        const bool grid = index >= 41;
        const int c = grid ? index - 41 : index;
        std::array<std::uint8_t, 3> rgb =
            c == 40  ? std::array<std::uint8_t, 3>{30, 30, 30}
            : c < 24 ? std::array<std::uint8_t, 3>{232, 220, std::uint8_t(180 + c)}
                     : std::array<std::uint8_t, 3>{150, std::uint8_t(190 + c - 24), 230};
        if (grid) {
            for (std::uint8_t& v : rgb) {
                v = std::uint8_t(v / 2);
            }
        }
        return rgb;
    }

    int width() const { return width_; }

private:
    int width_;
    std::vector<int> coast_;
};

extern "C" int appendToFile(const std::uint8_t* data, size_t size, const WebPPicture* picture) {
    // A zero return, after a short write, makes WebPEncode stop and fail.
    return std::fwrite(data, 1, size, static_cast<std::FILE*>(picture->custom_ptr)) == size;
}

bool writeWebp(const Recipe& r, std::FILE* out) {
    WebPConfig config;
    WebPPicture picture;
    // Both are filled with defaults first, so the fields set below must come after. Zero means
    // that the library does not fit the header.
    if (WebPConfigInit(&config) == 0 || WebPPictureInit(&picture) == 0) {
        return false;
    }
    config.lossless = r.kind == Recipe::Lossless ? 1 : 0;
    // For lossless WebP the quality stands for effort, not loss, so 0 is the fastest and the
    // pixels stay exact.
    config.quality = r.kind == Recipe::Lossless ? 0.0f : 75.0f;
    config.method = r.kind == Recipe::Lossless ? 0 : 2; // made in seconds, not minutes
    // This and the size must be set before WebPPictureAlloc, which uses them to choose and size
    // the buffer: four bytes a pixel, 768 MB at 16000 x 12000.
    picture.use_argb = 1;
    picture.width = r.width;
    picture.height = r.height;
    if (WebPPictureAlloc(&picture) == 0) {
        return false;
    }
    const Map map(r.width, r.height);
    for (int y = 0; y < r.height; ++y) {
        // argb_stride counts pixels, not bytes, which suits the 32-bit pointer.
        std::uint32_t* row = picture.argb + std::size_t(y) * std::size_t(picture.argb_stride);
        for (int x = 0; x < r.width; ++x) {
            const auto rgb = Map::colour(map.index(x, y));
            row[x] =
                0xFF000000u | std::uint32_t(rgb[0]) << 16 | std::uint32_t(rgb[1]) << 8 | rgb[2];
        }
    }
    picture.writer = appendToFile;
    picture.custom_ptr = out;
    const bool written = WebPEncode(&config, &picture) != 0;
    WebPPictureFree(&picture);
    return written;
}

// GIF with real LZW, written as it goes.
class GifWriter {
public:
    // One entry for each pair of prefix code and next index, 2 MB in all. Zero marks an unknown
    // pair, which works because new codes start at 258.
    explicit GifWriter(std::FILE* out) : out_(out), table_(std::size_t(4096) * 256) {}

    void put(int index) {
        // prefix_ is the code of the longest known string that ends at the last index, or -1
        // before the first one. While the table knows the string with index added, nothing is
        // written.
        if (prefix_ < 0) {
            prefix_ = index;
            return;
        }
        std::uint16_t& entry = table_[std::size_t(prefix_) * 256 + std::size_t(index)];
        if (entry != 0) {
            prefix_ = entry;
            return;
        }
        code(prefix_);
        if (next_ < 4096) {
            entry = std::uint16_t(next_++);
            // The next code written may be the one just given, so the width grows as soon as that
            // needs another bit: once code 512 is given, next_ is 513 and codes go from 9 to 10
            // bits.
            if (next_ > (1 << size_) && size_ < 12) {
                ++size_;
            }
        }
        // All 12-bit codes are used up. The clear code must go out at the old width, before size_
        // returns to 9, as the reader changes its width only after reading it.
        if (next_ == 4096) {
            code(kClear);
            std::fill(table_.begin(), table_.end(), 0);
            size_ = 9;
            next_ = kClear + 2;
        }
        prefix_ = index;
    }

    void finish() {
        // The order is fixed: the pending string, the end code 257, the last bits padded with
        // zeros to a byte, the last block, and a zero length that ends the data.
        if (prefix_ >= 0) {
            code(prefix_);
        }
        code(kClear + 1);
        if (count_ > 0) {
            byte(std::uint8_t(bits_));
        }
        flushBlock();
        std::fputc(0, out_);
    }

    // Must be called once before the first put, so that the stream opens with a clear code.
    void start() { code(kClear); }

private:
    static constexpr int kClear = 256;

    void code(int value) {
        // Codes are packed from the lowest bit up. At most 7 bits wait from before and 12 are
        // added, so 32 bits are enough.
        bits_ |= std::uint32_t(value) << count_;
        count_ += size_;
        while (count_ >= 8) {
            byte(std::uint8_t(bits_ & 0xFF));
            bits_ >>= 8;
            count_ -= 8;
        }
    }
    void byte(std::uint8_t value) {
        block_[blockSize_++] = value;
        // 255 is the most that the length byte of a block can tell.
        if (blockSize_ == 255) {
            flushBlock();
        }
    }
    void flushBlock() {
        // An empty block is skipped, since its zero length would end the picture data early.
        if (blockSize_ > 0) {
            std::fputc(blockSize_, out_);
            std::fwrite(block_.data(), 1, std::size_t(blockSize_), out_);
            blockSize_ = 0;
        }
    }

    std::FILE* out_;
    std::vector<std::uint16_t> table_;
    std::array<std::uint8_t, 255> block_{};
    int blockSize_ = 0;
    int prefix_ = -1;
    int next_ = kClear + 2;
    int size_ = 9;
    std::uint32_t bits_ = 0;
    int count_ = 0;
};

bool writeGif(const Recipe& r, std::FILE* out) {
    const auto little16 = [out](int v) {
        std::fputc(v & 0xFF, out);
        std::fputc((v >> 8) & 0xFF, out);
    };
    std::fputs("GIF89a", out);
    little16(r.width);
    little16(r.height);
    std::fputc(0xF7, out); // a global table of 256 colours
    std::fputc(0, out);
    std::fputc(0, out);
    for (int i = 0; i < 256; ++i) {
        // The map uses 82 colours; the rest of the table repeats the first, because the header
        // promises 256 entries.
        const auto rgb = Map::colour(i < 82 ? i : 0);
        std::fwrite(rgb.data(), 1, 3, out);
    }
    std::fputc(',', out);
    little16(0);
    little16(0);
    little16(r.width);
    little16(r.height);
    const bool interlaced = r.kind == Recipe::InterlacedGif;
    std::fputc(interlaced ? 0x40 : 0, out);
    // Indices of 8 bits: this fixes the clear code at 256 and the first code width at 9 bits, as
    // GifWriter assumes.
    std::fputc(8, out);
    const Map map(r.width, r.height);
    GifWriter writer(out);
    writer.start();
    // Rows 0, 8, 16..., then 4, 12..., then 2, 6, 10..., then 1, 3, 5...: the four passes together
    // give each row once.
    const int starts[] = {0, 4, 2, 1};
    const int steps[] = {8, 8, 4, 2};
    for (int pass = 0; pass < (interlaced ? 4 : 1); ++pass) {
        for (int y = interlaced ? starts[pass] : 0; y < r.height;
             y += interlaced ? steps[pass] : 1) {
            for (int x = 0; x < r.width; ++x) {
                writer.put(map.index(x, y));
            }
        }
    }
    writer.finish();
    std::fputc(';', out);
    // The error flag of the stream stays set, so this one test covers the unchecked writes before
    // it; what is still buffered is judged by fclose in make.
    return std::ferror(out) == 0;
}

bool make(const std::filesystem::path& dir, const Recipe& r) {
    const std::filesystem::path path = dir / r.fileName;
    if (std::filesystem::exists(path)) {
        return true;
    }
    std::printf("making %s\n", r.fileName);
    std::fflush(stdout);
    return ravnalo::bench::writeThroughPartial(path, [&](const std::filesystem::path& partial) {
        std::FILE* out = std::fopen(partial.c_str(), "wb");
        if (out == nullptr) {
            return false;
        }
        const bool written = (r.kind == Recipe::Gif || r.kind == Recipe::InterlacedGif)
                                 ? writeGif(r, out)
                                 : writeWebp(r, out);
        // fclose comes first, so the file is closed whether or not the encoder succeeded.
        return std::fclose(out) == 0 && written;
    });
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir(argv[1]);
    std::filesystem::create_directories(dir);
    for (const Recipe& recipe : kPictures) {
        if (!make(dir, recipe)) {
            std::fprintf(stderr, "make_webp_gif_pictures: cannot make %s\n", recipe.fileName);
            return 1;
        }
    }
    return 0;
}

// Benchmark 5: WebP and GIF read through the program's picture reading, the corner and
// the whole picture scaled to fit, each beside its floor: for the corner, the format's
// library decoding just the rows the corner needs (libwebp's cropping on the file read
// into memory; giflib's lines up to the corner's last row, all earlier passes of an
// interlaced file included); for the whole picture, one sequential decode of the file
// by the library. Time and the peak resident memory each adds, medians of several runs.
// Usage: bench_webp_gif PICTURE_DIR RUNS

#include "bench/paired_medians.h"
#include "bench/picture_bench_start.h"
#include "pictures/picture_loader.h"

#include <QGuiApplication>

#include <gif_lib.h>
#include <webp/decode.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> fileBytes(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    if (std::FILE* in = std::fopen(path.c_str(), "rb")) {
        std::fseek(in, 0, SEEK_END);
        bytes.resize(std::size_t(std::ftell(in)));
        std::fseek(in, 0, SEEK_SET);
        if (std::fread(bytes.data(), 1, bytes.size(), in) != bytes.size()) {
            bytes.clear();
        }
        std::fclose(in);
    }
    return bytes;
}

bool webpCorner(const std::string& path) {
    const std::vector<std::uint8_t> data = fileBytes(path);
    WebPDecoderConfig config;
    if (data.empty() || WebPInitDecoderConfig(&config) == 0 ||
        WebPGetFeatures(data.data(), data.size(), &config.input) != VP8_STATUS_OK) {
        return false;
    }
    // One row and column more than the corner: libwebp upsamples a crop's last ones
    // from within the crop.
    config.options.use_cropping = 1;
    config.options.crop_width = std::min(config.input.width, ravnalo::kVisibleWidth + 1);
    config.options.crop_height = std::min(config.input.height, ravnalo::kVisibleHeight + 1);
    config.output.colorspace = MODE_BGRA;
    const bool decoded = WebPDecode(data.data(), data.size(), &config) == VP8_STATUS_OK;
    WebPFreeDecBuffer(&config.output);
    return decoded;
}

bool webpWhole(const std::string& path) {
    const std::vector<std::uint8_t> data = fileBytes(path);
    int width = 0;
    int height = 0;
    std::uint8_t* pixels = WebPDecodeBGRA(data.data(), data.size(), &width, &height);
    WebPFree(pixels);
    return pixels != nullptr;
}

// giflib's lines of the first frame: rows 0 to lastRow, or all of them.
bool gifLines(const std::string& path, int lastRow) {
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (gif == nullptr) {
        return false;
    }
    bool read = false;
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    while (!read && DGifGetRecordType(gif, &type) == GIF_OK && type != TERMINATE_RECORD_TYPE) {
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            for (int status = DGifGetExtension(gif, &code, &block);
                 status == GIF_OK && block != nullptr; status = DGifGetExtensionNext(gif, &block)) {
            }
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE || DGifGetImageDesc(gif) != GIF_OK) {
            break;
        }
        const int width = gif->Image.Width;
        const int height = gif->Image.Height;
        const int last = lastRow < 0 ? height - 1 : std::min(lastRow, height - 1);
        std::vector<GifPixelType> line(static_cast<std::size_t>(width));
        // The corner's band of an interlaced frame, filled pass by pass.
        std::vector<GifPixelType> band;
        const bool interlaced = gif->Image.Interlace;
        if (interlaced && lastRow >= 0) {
            band.resize(std::size_t(last + 1) * std::size_t(ravnalo::kVisibleWidth));
        }
        const int starts[] = {0, 4, 2, 1};
        const int steps[] = {8, 8, 4, 2};
        read = true;
        for (int pass = 0; read && pass < (interlaced ? 4 : 1); ++pass) {
            const int step = interlaced ? steps[pass] : 1;
            for (int y = interlaced ? starts[pass] : 0; y < height; y += step) {
                if ((pass == 3 || !interlaced) && y > last) {
                    break;
                }
                if (DGifGetLine(gif, line.data(), width) != GIF_OK) {
                    read = false;
                    break;
                }
                if (!band.empty() && y <= last) {
                    std::copy_n(line.begin(), std::min(width, ravnalo::kVisibleWidth),
                                band.begin() + std::ptrdiff_t(y) * ravnalo::kVisibleWidth);
                }
            }
        }
    }
    DGifCloseFile(gif, &error);
    return read;
}

struct Picture {
    const char* name;
    const char* fileName;
    bool webp;
    bool whole; // also "Cijela slika"
};

constexpr Picture kPictures[] = {
    {"webp_lossy_12000x9000", "map-12000x9000-lossy.webp", true, false},
    {"webp_lossless_12000x9000", "map-12000x9000-lossless.webp", true, false},
    {"webp_lossy_16000x12000", "map-16000x12000-lossy.webp", true, true},
    {"webp_lossless_16000x12000", "map-16000x12000-lossless.webp", true, true},
    {"gif_12000x9000", "map-12000x9000.gif", false, false},
    {"gif_interlaced_12000x9000", "map-12000x9000-interlaced.gif", false, false},
    {"gif_20000x15000", "map-20000x15000.gif", false, true},
};

} // namespace

int main(int argc, char* argv[]) {
    const ravnalo::bench::PictureBenchStart start = ravnalo::bench::startPictureBench(argc, argv);
    if (start.exitCode != 0) {
        return start.exitCode;
    }
    QGuiApplication app(argc, argv);
    const std::string dir = start.dir;
    bool failed = false;
    for (const Picture& picture : kPictures) {
        const std::string path = dir + "/" + picture.fileName;
        const QByteArray nativePath(path.c_str());
        const auto ours = [&](ravnalo::PictureFit fit) {
            return [&, fit] {
                return ravnalo::readVisiblePicture(nativePath, Qt::white, fit).error.isEmpty();
            };
        };
        const auto floorCorner = [&] {
            return picture.webp ? webpCorner(path) : gifLines(path, ravnalo::kVisibleHeight - 1);
        };
        const auto floorWhole = [&] { return picture.webp ? webpWhole(path) : gifLines(path, -1); };
        struct Row {
            const char* kind;
            std::function<bool()> ours;
            std::function<bool()> floor;
        };
        std::vector<Row> rows = {{"corner", ours(ravnalo::PictureFit::Corner), floorCorner}};
        if (picture.whole) {
            rows.push_back({"whole", ours(ravnalo::PictureFit::Whole), floorWhole});
        }
        for (const Row& row : rows) {
            row.ours(); // brings the file into the page cache
            const auto step = [&failed](const std::function<bool()>& read) {
                return [&failed, &read] { failed = !read() || failed; };
            };
            const ravnalo::bench::PairedMedians m =
                ravnalo::bench::measurePaired(start.runs, step(row.ours), step(row.floor));
            if (failed) {
                std::fprintf(stderr, "%s: reading %s failed\n", argv[0], path.c_str());
                return 1;
            }
            std::printf("webpgif %s %s ours_ms %.2f ours_added_mb %.1f floor_ms %.2f "
                        "floor_added_mb %.1f\n",
                        picture.name, row.kind, m.oursMs, m.oursAddedMb, m.floorMs, m.floorAddedMb);
            std::fflush(stdout);
        }
    }
    return 0;
}

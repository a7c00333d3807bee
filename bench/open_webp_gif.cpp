// Benchmark 5: WebP and GIF read through the program's picture reading, the corner and
// the whole picture scaled to fit, each beside its floor: for the corner, the format's
// library decoding just the rows the corner needs (libwebp's cropping on the file read
// into memory; giflib's lines up to the corner's last row, all earlier passes of an
// interlaced file included, into the RGB32 corner); for the whole picture, libwebp's own
// scaled decode to the size shown, or giflib's every line. Time and the peak resident
// memory each adds (warm times, peaks from a trimmed heap), medians of several runs.
// Usage: bench_webp_gif PICTURE_DIR RUNS

#include "bench/picture_bench_start.h"
#include "bench/warm_times_cold_peaks.h"
#include "pictures/picture_loader.h"

#include <QGuiApplication>
#include <QImage>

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

// libwebp's own scaled decode to the size shown, as little as gives the whole picture.
bool webpWhole(const std::string& path, QSize shown) {
    const std::vector<std::uint8_t> data = fileBytes(path);
    WebPDecoderConfig config;
    if (data.empty() || shown.isEmpty() || WebPInitDecoderConfig(&config) == 0) {
        return false;
    }
    config.options.use_scaling = 1;
    config.options.scaled_width = shown.width();
    config.options.scaled_height = shown.height();
    config.output.colorspace = MODE_BGRA;
    const bool decoded = WebPDecode(data.data(), data.size(), &config) == VP8_STATUS_OK;
    WebPFreeDecBuffer(&config.output);
    return decoded;
}

// giflib's lines of the first frame: rows 0 to the corner's last into the RGB32 corner
// through the frame's colours, or every line of the whole picture.
bool gifLines(const std::string& path, bool corner) {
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
        const int last = corner ? std::min(ravnalo::kVisibleHeight, height) - 1 : height - 1;
        const int columns = std::min(width, ravnalo::kVisibleWidth);
        const ColorMapObject* colours =
            gif->Image.ColorMap != nullptr ? gif->Image.ColorMap : gif->SColorMap;
        if (colours == nullptr) {
            break;
        }
        std::vector<GifPixelType> line(static_cast<std::size_t>(width));
        QImage shown;
        if (corner) {
            shown = QImage(columns, last + 1, QImage::Format_RGB32);
        }
        // A corner line's pixels through the colours, once its last pass has it.
        const auto keep = [&](int y, const GifPixelType* pixels) {
            QRgb* out = reinterpret_cast<QRgb*>(shown.scanLine(y));
            for (int x = 0; x < columns; ++x) {
                const GifColorType c = colours->Colors[pixels[x] % colours->ColorCount];
                out[x] = qRgb(c.Red, c.Green, c.Blue);
            }
        };
        // The corner's band of an interlaced frame, filled pass by pass.
        std::vector<GifPixelType> band;
        const bool interlaced = gif->Image.Interlace;
        if (interlaced && corner) {
            band.resize(std::size_t(last + 1) * std::size_t(columns));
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
                if (corner && y <= last) {
                    if (interlaced) {
                        std::copy_n(line.begin(), columns,
                                    band.begin() + std::ptrdiff_t(y) * columns);
                    } else {
                        keep(y, line.data());
                    }
                }
            }
        }
        for (int y = 0; read && !band.empty() && y <= last; ++y) {
            keep(y, band.data() + std::ptrdiff_t(y) * columns);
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
        QSize shown; // what ours gives, for the floor to give the same
        const auto ours = [&](ravnalo::PictureFit fit) {
            return [&, fit] {
                const ravnalo::LoadedPicture loaded =
                    ravnalo::readVisiblePicture(nativePath, Qt::white, fit);
                shown = loaded.image.size();
                return loaded.error.isEmpty();
            };
        };
        const auto floorCorner = [&] {
            return picture.webp ? webpCorner(path) : gifLines(path, true);
        };
        const auto floorWhole = [&] {
            return picture.webp ? webpWhole(path, shown) : gifLines(path, false);
        };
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
            failed = !row.ours() || failed; // brings the file into the page cache
            const std::vector<ravnalo::bench::StepMedians> m =
                ravnalo::bench::warmTimesColdPeaks({row.ours, row.floor}, start.runs, failed);
            if (failed) {
                std::fprintf(stderr, "%s: reading %s failed\n", argv[0], path.c_str());
                return 1;
            }
            std::printf("webpgif %s %s ours_ms %.2f ours_added_mb %.1f floor_ms %.2f "
                        "floor_added_mb %.1f\n",
                        picture.name, row.kind, m[0].ms, m[0].mb, m[1].ms, m[1].mb);
            std::fflush(stdout);
        }
    }
    return 0;
}

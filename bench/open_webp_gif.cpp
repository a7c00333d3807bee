// Benchmark 5: WebP and GIF read through the program's picture reading, the corner, a
// part in the middle and at the bottom-right of the largest, and the whole picture
// scaled to fit, each beside its floor: for a part, the format's library decoding just
// the rows it needs (libwebp's cropping on the file mapped; giflib's lines up to the
// part's last row, all earlier passes of an interlaced file included, into the RGB32
// part); for the whole picture, libwebp's own scaled decode to the size shown, or
// giflib's every line. Time and the peak resident
// memory each adds (warm times, peaks from a trimmed heap), medians of several runs.
// Usage: bench_webp_gif PICTURE_DIR RUNS

#include "bench/picture_bench_start.h"
#include "bench/region_bench.h"
#include "bench/warm_times_cold_peaks.h"
#include "pictures/picture_loader.h"

#include <QGuiApplication>
#include <QImage>

#include <gif_lib.h>
#include <webp/decode.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file mapped, for libwebp to read the pages it needs.
class MappedFile {
public:
    explicit MappedFile(const std::string& path) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat info {};
        if (fd >= 0 && ::fstat(fd, &info) == 0 && info.st_size > 0) {
            size_ = std::size_t(info.st_size);
            void* at = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0);
            data_ = at == MAP_FAILED ? nullptr : static_cast<const std::uint8_t*>(at);
        }
        if (fd >= 0) {
            ::close(fd);
        }
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile() {
        if (data_ != nullptr) {
            ::munmap(const_cast<std::uint8_t*>(data_), size_);
        }
    }
    const std::uint8_t* data() const { return data_; }
    std::size_t size() const { return data_ != nullptr ? size_ : 0; }

private:
    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
};

// libwebp's cropped decode of a part (empty: the corner), one row and column more on
// each side, where it upsamples a crop's last ones from within the crop, and its left and
// top even, where it starts a crop.
bool webpRegion(const std::string& path, QRect region) {
    const MappedFile file(path);
    WebPDecoderConfig config;
    if (file.size() == 0 || WebPInitDecoderConfig(&config) == 0 ||
        WebPGetFeatures(file.data(), file.size(), &config.input) != VP8_STATUS_OK) {
        return false;
    }
    const QRect picture(0, 0, config.input.width, config.input.height);
    const QRect crop = region.isEmpty()
                           ? QRect(0, 0, ravnalo::kVisibleWidth + 1, ravnalo::kVisibleHeight + 1)
                           : region.adjusted(-1, -1, 1, 1);
    QRect decoded = crop & picture;
    decoded.setTopLeft(QPoint(decoded.left() & ~1, decoded.top() & ~1));
    config.options.use_cropping = 1;
    config.options.crop_left = decoded.left();
    config.options.crop_top = decoded.top();
    config.options.crop_width = decoded.width();
    config.options.crop_height = decoded.height();
    config.output.colorspace = MODE_BGRA;
    const bool read = WebPDecode(file.data(), file.size(), &config) == VP8_STATUS_OK;
    WebPFreeDecBuffer(&config.output);
    return read;
}

// libwebp's own scaled decode to the size shown, as little as gives the whole picture.
bool webpWhole(const std::string& path, QSize shown) {
    const MappedFile file(path);
    WebPDecoderConfig config;
    if (file.size() == 0 || shown.isEmpty() || WebPInitDecoderConfig(&config) == 0) {
        return false;
    }
    config.options.use_scaling = 1;
    config.options.scaled_width = shown.width();
    config.options.scaled_height = shown.height();
    config.output.colorspace = MODE_BGRA;
    const bool decoded = WebPDecode(file.data(), file.size(), &config) == VP8_STATUS_OK;
    WebPFreeDecBuffer(&config.output);
    return decoded;
}

// giflib's lines of the first frame: its rows down to the part's last (empty: every
// row of the whole picture), through the frame's colours into the RGB32 part, every
// earlier pass of an interlaced frame included.
bool gifLines(const std::string& path, QRect region) {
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
        const bool part = !region.isEmpty();
        const QRect kept = region & QRect(0, 0, width, height);
        const int last = part ? kept.bottom() : height - 1;
        const ColorMapObject* colours =
            gif->Image.ColorMap != nullptr ? gif->Image.ColorMap : gif->SColorMap;
        if (colours == nullptr) {
            break;
        }
        std::vector<GifPixelType> line(static_cast<std::size_t>(width));
        QImage shown;
        if (part) {
            shown = QImage(kept.size(), QImage::Format_RGB32);
        }
        // A line's pixels of the part through the colours, once its last pass has it.
        const auto keep = [&](int y, const GifPixelType* pixels) {
            QRgb* out = reinterpret_cast<QRgb*>(shown.scanLine(y - kept.top()));
            for (int x = 0; x < kept.width(); ++x) {
                const GifColorType c = colours->Colors[pixels[x] % colours->ColorCount];
                out[x] = qRgb(c.Red, c.Green, c.Blue);
            }
        };
        // The part's band of an interlaced frame, filled pass by pass.
        std::vector<GifPixelType> band;
        const bool interlaced = gif->Image.Interlace;
        if (interlaced && part) {
            band.resize(std::size_t(kept.height()) * std::size_t(kept.width()));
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
                if (part && y >= kept.top() && y <= last) {
                    if (interlaced) {
                        std::copy_n(line.begin() + kept.left(), kept.width(),
                                    band.begin() + std::ptrdiff_t(y - kept.top()) * kept.width());
                    } else {
                        keep(y, line.data() + kept.left());
                    }
                }
            }
        }
        for (int y = kept.top(); read && !band.empty() && y <= last; ++y) {
            keep(y, band.data() + std::ptrdiff_t(y - kept.top()) * kept.width());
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
    {"gif_40000x30000", "map-40000x30000.gif", false, true},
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
        const QRect corner(0, 0, ravnalo::kVisibleWidth, ravnalo::kVisibleHeight);
        const auto floorCorner = [&] {
            return picture.webp ? webpRegion(path, QRect()) : gifLines(path, corner);
        };
        const auto floorWhole = [&] {
            return picture.webp ? webpWhole(path, shown) : gifLines(path, QRect());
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
    // A part of the largest pictures at natural size, in the middle and at the
    // bottom-right, beside the library decoding just that part.
    for (const Picture& picture : kPictures) {
        const bool webp = std::strstr(picture.name, "16000") != nullptr;
        if (!webp && std::strstr(picture.name, "20000") == nullptr) {
            continue;
        }
        const std::string path = dir + "/" + picture.fileName;
        const QSize size = webp ? QSize(16000, 12000) : QSize(20000, 15000);
        for (const ravnalo::bench::RegionPlace& place : ravnalo::bench::kRegionPlaces) {
            const QRect region = place.of(size);
            QImage ours;
            const std::vector<ravnalo::bench::StepMedians> m = ravnalo::bench::regionMedians(
                QByteArray(path.c_str()), region, ours, start.runs,
                [&] { return picture.webp ? webpRegion(path, region) : gifLines(path, region); });
            if (m.empty()) {
                std::fprintf(stderr, "%s: %s %s failed\n", argv[0], picture.name, place.name);
                return 1;
            }
            ravnalo::bench::printRegion(picture.name, place.name, m);
        }
    }
    return 0;
}

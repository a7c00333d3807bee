// Benchmark 16: a coast traced across a scan of 20000 x 15000, as "Nacrtana linija" traces
// it on the whole picture shown reduced: clicked at its two ends, followed at the scan's own
// resolution through the tiles it passes, the rest of the scan never read. The time and
// the memory the trace adds beside the view shown, and beside it the floor: the same tiles
// read from the file, no more (what any trace of that line must read).
// Usage: bench_trace_coast PICTURE_DIR RUNS

#include "bench/picture_bench_start.h"
#include "core/geometry/dark_line_trace.h"
#include "core/geometry/grey_threshold.h"
#include "core/geometry/known_shapes.h"
#include "forms/line_tracing.h"
#include "forms/picture_tiles.h"
#include "pictures/picture_source.h"
#include "pictures/view_geometry.h"

#include <QCoreApplication>
#include <QFile>

#include <tiffio.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <malloc.h>
#include <set>
#include <vector>

namespace {

using namespace ravnalo;

constexpr int kWidth = 20000;
constexpr int kHeight = 15000;
constexpr int kTile = 256;

// The coast: a Koch curve of 8 orders, segments of 3 pixels, its bumps turned in or
// out at random, across the scan.
TracedLine coast() {
    return randomKochCurve({kWidth, kHeight, 400}, 8, 5).line;
}

// A tiled grey TIFF of the coast drawn two pixels wide, written a row of tiles at a time.
bool writeScan(const char* path) {
    TIFF* tiff = TIFFOpen(path, "w8");
    if (tiff == nullptr) {
        return false;
    }
    bool ok = TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, kWidth) &&
              TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, kHeight) &&
              TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8) &&
              TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1) &&
              TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK) &&
              TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE) &&
              TIFFSetField(tiff, TIFFTAG_TILEWIDTH, kTile) &&
              TIFFSetField(tiff, TIFFTAG_TILELENGTH, kTile);
    const TracedLine line = coast();
    std::vector<std::uint8_t> tile(kTile * kTile);
    for (int top = 0; ok && top < kHeight; top += kTile) {
        // The segments that reach this row of tiles, drawn into it alone as drawDarkLine
        // draws: a pixel's share of a line two pixels wide, over a ramp of one.
        const std::vector<LinePoint>& p = line.points;
        GreyPicture rows = whitePicture(kWidth, std::min(kTile, kHeight - top));
        for (std::size_t i = 1; i < p.size(); ++i) {
            const LinePoint a{p[i - 1].x, p[i - 1].y - top};
            const LinePoint b{p[i].x, p[i].y - top};
            const int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - 2)));
            const int y1 =
                std::min(rows.height - 1, static_cast<int>(std::ceil(std::max(a.y, b.y) + 2)));
            const int x0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - 2)));
            const int x1 =
                std::min(kWidth - 1, static_cast<int>(std::ceil(std::max(a.x, b.x) + 2)));
            for (int y = y0; y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x) {
                    const double share =
                        std::clamp(1.5 - distanceToSegment({double(x), double(y)}, a, b), 0.0, 1.0);
                    std::uint8_t& g = rows.grey[static_cast<std::size_t>(y) * kWidth +
                                                static_cast<std::size_t>(x)];
                    g = std::min(g, static_cast<std::uint8_t>(std::lround(255.0 * (1.0 - share))));
                }
            }
        }
        for (int left = 0; ok && left < kWidth; left += kTile) {
            std::fill(tile.begin(), tile.end(), 255);
            for (int y = 0; y < rows.height; ++y) {
                for (int x = 0; x < kTile && left + x < kWidth; ++x) {
                    tile[static_cast<std::size_t>(y * kTile + x)] =
                        rows.grey[static_cast<std::size_t>(y) * kWidth +
                                  static_cast<std::size_t>(left + x)];
                }
            }
            ok = TIFFWriteTile(tiff, tile.data(), static_cast<std::uint32_t>(left),
                               static_cast<std::uint32_t>(top), 0, 0) >= 0;
        }
    }
    TIFFClose(tiff);
    return ok;
}

// The tiles the reader is asked for, counted, through the program's own reader.
class CountingTiles : public GreyTileReader {
public:
    explicit CountingTiles(GreyTileReader& inner) : inner_(inner) {}
    int width() const override { return inner_.width(); }
    int height() const override { return inner_.height(); }
    int tileWidth() const override { return inner_.tileWidth(); }
    int tileHeight() const override { return inner_.tileHeight(); }
    bool read(int tx, int ty, std::vector<std::uint8_t>& grey) override {
        tiles.insert({tx, ty});
        return inner_.read(tx, ty, grey);
    }
    std::set<std::pair<int, int>> tiles;

private:
    GreyTileReader& inner_;
};

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

} // namespace

int main(int argc, char* argv[]) {
    const bench::PictureBenchStart start = bench::startPictureBench(argc, argv);
    if (start.exitCode != 0) {
        return start.exitCode;
    }
    QCoreApplication app(argc, argv);
    const QByteArray path = QByteArray(start.dir) + "/coast_tiles_20000x15000.tif";
    if (!QFile::exists(QString::fromLocal8Bit(path)) && !writeScan(path.constData())) {
        std::fprintf(stderr, "bench_trace_coast: cannot write %s\n", path.constData());
        return 1;
    }
    const TracedLine line = coast();
    std::vector<double> times;
    std::vector<double> floors;
    double peakMb = 0.0;
    std::size_t pixels = 0;
    double coverage = 0.0;
    for (int run = 0; run < start.runs; ++run) {
        QString error;
        const std::shared_ptr<PictureSource> source = PictureSource::open(path, error);
        if (!source) {
            std::fprintf(stderr, "bench_trace_coast: %s\n", error.toLocal8Bit().constData());
            return 1;
        }
        // The whole scan shown reduced, as the window shows it before the clicks.
        const LoadedPicture whole = source->readWhole(Qt::white);
        if (whole.image.isNull()) {
            std::fprintf(stderr, "bench_trace_coast: %s\n", whole.error.toLocal8Bit().constData());
            return 1;
        }
        TraceRequest request;
        request.source = source;
        request.view = whole.view;
        request.ofEdge = false;
        request.from =
            toArea(whole.view, PicturePoint{line.points.front().x, line.points.front().y});
        request.to = toArea(whole.view, PicturePoint{line.points.back().x, line.points.back().y});
        ::malloc_trim(0);
        const bench::ResidentMemory before = bench::residentMemory();
        bench::resetPeakMemory();
        const auto started = std::chrono::steady_clock::now();
        const TraceResult traced = traceLine(request, nullptr, nullptr);
        times.push_back(msSince(started));
        const bench::ResidentMemory after = bench::residentMemory();
        peakMb = std::max(peakMb, (after.peakKb - before.currentKb) / 1024.0);
        if (!traced.line) {
            std::fprintf(stderr, "bench_trace_coast: no trace: %s\n", traced.reason.c_str());
            return 1;
        }
        pixels = traced.linePixels;
        coverage = traced.line->source.coverage.value_or(0.0);
        // The floor: the tiles a trace of this line reads (counted on a source of their own,
        // through the same tracer), read again alone.
        const std::shared_ptr<PictureSource> again = PictureSource::open(path, error);
        again->readWhole(Qt::white);
        SourceTiles reader(*again, again->uprightSize(), nullptr);
        CountingTiles recount(reader);
        {
            GreyTiles probe(recount, kTraceTileBudget);
            const PicturePoint a = toPicture(request.view, request.from);
            const PicturePoint b = toPicture(request.view, request.to);
            TraceOptions options;
            options.threshold = otsuThresholdAround(probe, static_cast<int>(a.x),
                                                    static_cast<int>(a.y), SourceTiles::kTile / 2);
            options.snap = kLineSnap * request.view.scale;
            traceDarkLineOnTiles(probe, {a.x, a.y}, {b.x, b.y}, options);
        }
        const std::shared_ptr<PictureSource> fresh = PictureSource::open(path, error);
        fresh->readWhole(Qt::white);
        SourceTiles freshReader(*fresh, fresh->uprightSize(), nullptr);
        std::vector<std::uint8_t> grey;
        const auto reading = std::chrono::steady_clock::now();
        for (const auto& [tx, ty] : recount.tiles) {
            freshReader.read(tx, ty, grey);
        }
        floors.push_back(msSince(reading));
        if (run == 0) {
            std::fprintf(stderr, "bench_trace_coast: %zu tiles of %d read, %zu line pixels\n",
                         recount.tiles.size(),
                         ((kWidth + SourceTiles::kTile - 1) / SourceTiles::kTile) *
                             ((kHeight + SourceTiles::kTile - 1) / SourceTiles::kTile),
                         pixels);
        }
    }
    std::sort(times.begin(), times.end());
    std::sort(floors.begin(), floors.end());
    std::printf(
        "trace tiff_tiles_20000x15000 ms %.1f mb %.1f floor %.1f pixels %zu coverage %.4f\n",
        times[times.size() / 2], peakMb, floors[floors.size() / 2], pixels, coverage);
    return 0;
}

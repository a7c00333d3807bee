// Benchmark 12: moving around a large scan, through the picture source the window reads
// with (on a worker thread, as the window does): what the background preparation (a PNG's
// or a GIF's index, a progressive JPEG's sequential scan, the overview) costs; a part at
// the bottom-right after it beside the part of the same columns at the top; a zoom step
// and a pan on a reduced view, and a step to 1 : 2, finer than the overview; Ctrl and a
// click to a place at natural size, beside the same place read before any preparation;
// and the resident memory over SECONDS of scripted pans, its peak and its end beside the
// first view's (once its background work is done).
// Usage: bench_moving_views PICTURE_DIR RUNS SECONDS

#include "bench/median.h"
#include "bench/process_memory.h"
#include "pictures/picture_source.h"
#include "pictures/thread_memory.h"
#include "pictures/view_geometry.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QtConcurrent/QtConcurrentRun>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

using ravnalo::LoadedPicture;
using ravnalo::PictureSource;
using ravnalo::PictureView;

struct Case {
    const char* name;
    const char* file;
};

constexpr Case kCases[] = {
    {"png_20000", "huge-20000x15000.png"},
    {"jpeg_20000", "huge-20000x15000.jpg"},
    {"jpeg_prog_20000", "progressive-20000x15000.jpg"},
    {"tiff_strips_20000", "huge-20000x15000-strips.tif"},
    {"bmp_20000", "huge-20000x15000.bmp"},
    {"webp_lossy_16000", "map-16000x12000-lossy.webp"},
    {"gif_20000", "map-20000x15000.gif"},
    {"tiff_tiles_20000", "huge-20000x15000-tiles.tif"},
    {"ppm_20000", "huge-20000x15000.ppm"},
    {"webp_lossless_16000", "map-16000x12000-lossless.webp"},
    {"png_adam7_12000", "adam7-12000x9000.png"},
    {"gif_interlaced_12000", "map-12000x9000-interlaced.gif"},
};

double residentMb() {
    return double(ravnalo::bench::residentMemory().currentKb) / 1024.0;
}

// A reading on a worker thread, as the window runs it; its time to the picture.
template <typename Step> double timed(Step step) {
    QElapsedTimer timer;
    timer.start();
    QtConcurrent::run(step).waitForFinished();
    return double(timer.nsecsElapsed()) / 1e6;
}

std::unique_ptr<PictureSource> opened(const QString& path) {
    QString error;
    return PictureSource::open(QFile::encodeName(path), error);
}

// The median of runs readings of a fresh source's part at place, after its preparation
// when prepared (the parts kept around a view would serve a second reading).
double partMs(const QString& path, QPoint place, bool prepared, int runs) {
    std::vector<double> ms;
    for (int k = 0; k < runs; ++k) {
        const std::unique_ptr<PictureSource> source = opened(path);
        source->read({3000, 4000, 1}, Qt::white);
        if (prepared) {
            source->prepare(Qt::white);
        }
        ms.push_back(timed([&] { source->read({place.x(), place.y(), 1}, Qt::white); }));
    }
    return ravnalo::bench::median(ms);
}

void run(const Case& c, const QString& dir, int runs, int seconds) {
    const QString path = QDir(dir).filePath(QString::fromLatin1(c.file));
    if (!QFile::exists(path)) {
        std::fprintf(stderr, "moving_views: %s is missing\n", c.file);
        return;
    }
    std::unique_ptr<PictureSource> source = opened(path);
    const LoadedPicture first = source->read({0, 0, 1}, Qt::white);
    if (first.image.isNull()) {
        std::fprintf(stderr, "moving_views: %s does not open\n", c.file);
        return;
    }
    const QSize size = first.fullSize;
    // As the window does once the first view shows: the pixels around it kept, then the
    // preparation; the first view's memory is what the program holds then.
    QtConcurrent::run([&] { source->keepAround({0, 0, 1}, Qt::white); }).waitForFinished();
    QElapsedTimer timer;
    timer.start();
    QtConcurrent::run([&] { source->prepare(Qt::white); }).waitForFinished();
    const double prepareMs = double(timer.nsecsElapsed()) / 1e6;
    const double firstMb = residentMb();

    const QPoint bottomRight(size.width() - ravnalo::kVisibleWidth,
                             size.height() - ravnalo::kVisibleHeight);
    // The same columns at the top: a PNG row is unfiltered from its left end.
    const double topMs = partMs(path, QPoint(bottomRight.x(), 0), true, runs);
    const double bottomMs = partMs(path, bottomRight, true, runs);
    const double bottomBeforeMs = partMs(path, bottomRight, false, 1);

    // A zoom step and a pan on a reduced view: the overview's first level or coarser.
    std::vector<double> zoom;
    std::vector<double> pan;
    const double reduced = 4.0;
    for (int k = 0; k < runs; ++k) {
        const PictureView from{size.width() / 3 + k, size.height() / 3, reduced * 1.41421356};
        zoom.push_back(timed([&] { source->read({from.left, from.top, reduced}, Qt::white); }));
        pan.push_back(timed([&] {
            source->read({from.left + 80 * int(reduced) + k, from.top, reduced}, Qt::white);
        }));
    }
    // A zoom step to 1 : 2, finer than the overview's first level: read from the file (or
    // the index), as any view between natural size and that level is.
    std::vector<double> zoomFine;
    for (int k = 0; k < runs; ++k) {
        zoomFine.push_back(timed([&] {
            source->read({size.width() / 3 + 7 * k, size.height() / 3, 2.0}, Qt::white);
        }));
    }
    // Ctrl and a click on the whole view: natural size at a place not kept; beside it the
    // same place read from the file alone, as before any preparation (the reader of 11.,
    // at the library's decode of just that part).
    std::vector<double> place;
    std::vector<double> placeBefore;
    for (int k = 0; k < runs; ++k) {
        const QPoint at((k + 1) * size.width() / (runs + 2), size.height() * 2 / 3);
        place.push_back(timed([&] { source->read({at.x(), at.y(), 1}, Qt::white); }));
        const std::unique_ptr<PictureSource> fresh = opened(path);
        placeBefore.push_back(timed([&] { fresh->read({at.x(), at.y(), 1}, Qt::white); }));
    }
    std::printf("views %s prepare_ms %.0f index_mb %.1f overview_mb %.1f top_ms %.1f bottom_ms "
                "%.1f bottom_before_ms %.1f zoom_ms %.2f pan_ms %.2f place_ms %.1f "
                "place_before_ms %.1f zoom_fine_ms %.1f\n",
                c.name, prepareMs, double(source->indexBytes()) / 1048576.0,
                double(source->overviewBytes()) / 1048576.0, topMs, bottomMs, bottomBeforeMs,
                ravnalo::bench::median(zoom), ravnalo::bench::median(pan),
                ravnalo::bench::median(place), ravnalo::bench::median(placeBefore),
                ravnalo::bench::median(zoomFine));
    std::fflush(stdout);

    // Scripted pans: drags of an eighth of the area, and now and then a jump to a place and
    // a zoom out, as a student walking a coast does; the window's kept pixels around each.
    std::mt19937 random(29);
    PictureView view{0, 0, 1};
    double peak = firstMb;
    int readings = 0;
    timer.restart();
    while (timer.elapsed() < qint64(seconds) * 1000) {
        const int kind = int(random() % 16);
        if (kind == 0) {
            view = {int(random() % quint32(size.width())), int(random() % quint32(size.height())),
                    1};
        } else if (kind == 1) {
            view.scale = view.scale == 1 ? 8 : 1;
        } else {
            view.left += (int(random() % 3) - 1) * 80 * int(view.scale);
            view.top += (int(random() % 3) - 1) * 60 * int(view.scale);
        }
        view = ravnalo::clampedView(view, size);
        QtConcurrent::run([&] {
            if (!source->cached(view, Qt::white)) {
                source->read(view, Qt::white);
            }
            source->keepAround(view, Qt::white);
        }).waitForFinished();
        ++readings;
        peak = std::max(peak, residentMb());
    }
    // From a trimmed heap, as every other figure of memory: what the program holds, not the
    // pages of the last reading's buffers that the allocator has not given back yet.
    ravnalo::pictures::giveBackFreedMemory();
    const double finalMb = residentMb();
    std::printf("panmemory %s first_mb %.1f peak_mb %.1f final_mb %.1f readings %d seconds %d\n",
                c.name, firstMb, peak, finalMb, readings, seconds);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s PICTURE_DIR RUNS SECONDS\n", argv[0]);
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[2]));
    const int seconds = std::max(1, std::atoi(argv[3]));
    // RAVNALO_BENCH_ONLY=png_20000,gif_20000 runs those cases alone.
    const char* only = std::getenv("RAVNALO_BENCH_ONLY");
    const QList<QByteArray> names =
        only != nullptr ? QByteArray(only).split(',') : QList<QByteArray>();
    for (const Case& c : kCases) {
        if (only == nullptr || names.contains(QByteArray(c.name))) {
            run(c, QString::fromLocal8Bit(argv[1]), runs, seconds);
        }
    }
    return 0;
}

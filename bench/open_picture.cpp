// Benchmark 4: opening pictures through Form1::loadPicture, the function the file
// dialog's choice leads to, beside the least that shows the same: the format's library
// decoding just the corner into RGB32 (libpng's rows 0 to 477, libjpeg's cropped decode;
// bench/png_floor.h, bench/jpeg_floor.h), shown in a bare widget of the area's size.
// Time (the picture shown, its paint included) and the peak resident memory that each
// adds (warm times, peaks from a trimmed heap), medians of several runs. Beside them,
// and no floor: Qt's whole decode of the file, whose size the memory target is set by
// and which a JPEG must beat.
// Usage: bench_open_picture PICTURE_DIR RUNS

#include "bench/bare_picture_widget.h"
#include "bench/jpeg_floor.h"
#include "bench/picture_bench_start.h"
#include "bench/png_floor.h"
#include "bench/warm_times_cold_peaks.h"
#include "forms/Form1.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

struct Picture {
    const char* name;
    const char* fileName;
    bool jpeg;
};

constexpr Picture kPictures[] = {
    {"png_640x480", "small-640x480.png", false},
    {"png_12000x9000", "large-12000x9000.png", false},
    {"jpeg_20000x15000", "huge-20000x15000.jpg", true},
};

void settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
}

bool waitExposed(QWidget& widget) {
    widget.show();
    while (widget.windowHandle() == nullptr || !widget.windowHandle()->isExposed()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    settle();
    return true;
}

QImage decodeWhole(const QString& path) {
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(0);
    QImageReader reader(path);
    const QImage image = reader.read();
    QImageReader::setAllocationLimit(limit);
    return image;
}

} // namespace

int main(int argc, char* argv[]) {
    const ravnalo::bench::PictureBenchStart start = ravnalo::bench::startPictureBench(argc, argv);
    if (start.exitCode != 0) {
        return start.exitCode;
    }
    QApplication app(argc, argv);
    const QDir dir(QString::fromLocal8Bit(start.dir));

    ravnalo::Form1 form;
    ravnalo::bench::BarePictureWidget bare(QSize(ravnalo::kVisibleWidth, ravnalo::kVisibleHeight));
    waitExposed(form);
    waitExposed(bare);

    for (const Picture& picture : kPictures) {
        const QString path = dir.filePath(QString::fromLatin1(picture.fileName));
        QSize size;
        double decodedMb = 0.0;
        {
            const QImage whole = decodeWhole(path); // also brings the file into the page cache
            size = whole.size();
            decodedMb = static_cast<double>(whole.sizeInBytes()) / (1024.0 * 1024.0);
        }
        if (size.isEmpty()) {
            std::fprintf(stderr, "%s: cannot read %s\n", argv[0], qPrintable(path));
            return 1;
        }
        // A failed opening would wait in its message box; close it and say so.
        const auto open = [&] {
            bool refused = false;
            QTimer::singleShot(0, &form, [&refused] {
                if (QWidget* box = QApplication::activeModalWidget()) {
                    refused = true;
                    box->close();
                }
            });
            const bool loaded = form.loadPicture(path);
            settle(); // the picture is shown, not only read
            return loaded && !refused;
        };
        QSize shownSize;
        const auto floor = [&] {
            QImage corner;
            const bool read = picture.jpeg
                                  ? ravnalo::bench::jpegFloor(path, {true, false, 1}, corner)
                                  : ravnalo::bench::pngFloor(path, &corner);
            bare.setPicture(corner);
            settle();
            shownSize = corner.size();
            return read;
        };
        const auto whole = [&] { return decodeWhole(path).size() == size; };
        bool failed = !open() || !floor();
        std::vector<std::function<bool()>> steps = {open, floor};
        if (picture.jpeg) {
            steps.push_back(whole);
        }
        const std::vector<ravnalo::bench::StepMedians> m =
            ravnalo::bench::warmTimesColdPeaks(steps, start.runs, failed);
        const ravnalo::bench::StepMedians qt =
            picture.jpeg ? m[2]
                         : ravnalo::bench::StepMedians{ravnalo::bench::median({}),
                                                       ravnalo::bench::median({})};
        if (failed ||
            shownSize != size.boundedTo(QSize(ravnalo::kVisibleWidth, ravnalo::kVisibleHeight))) {
            std::fprintf(stderr, "%s: opening %s failed\n", argv[0], qPrintable(path));
            return 1;
        }
        std::printf("open %s open_ms %.2f open_added_mb %.1f floor_ms %.2f floor_added_mb %.1f "
                    "decoded_mb %.1f whole_ms %.2f whole_added_mb %.1f\n",
                    picture.name, m[0].ms, m[0].mb, m[1].ms, m[1].mb, decodedMb, qt.ms, qt.mb);
        std::fflush(stdout);
    }
    return 0;
}

// Benchmark 4: opening pictures through Form1::loadPicture, the function the
// file dialog's choice leads to, beside a plain QImageReader::read of the
// whole picture. Time (the picture shown, its paint included) and the peak
// resident memory that each adds to the idle window, medians of several runs.
// Usage: bench_open_picture PICTURE_DIR RUNS

#include "bench/paired_medians.h"
#include "bench/picture_bench_start.h"
#include "forms/Form1.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Picture {
    const char* name;
    const char* fileName;
};

constexpr Picture kPictures[] = {
    {"png_640x480", "small-640x480.png"},
    {"png_12000x9000", "large-12000x9000.png"},
    {"jpeg_20000x15000", "huge-20000x15000.jpg"},
};

void settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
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
    form.show();
    while (form.windowHandle() == nullptr || !form.windowHandle()->isExposed()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    settle();

    // A failed opening would wait in its message box; close it and say so.
    bool failed = false;
    const auto open = [&](const QString& path) {
        QTimer::singleShot(0, &form, [&failed] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                failed = true;
                box->close();
            }
        });
        if (!form.loadPicture(path)) {
            failed = true;
        }
        settle(); // the picture is shown, not only read
    };
    const auto decodeWhole = [](const QString& path) {
        const int limit = QImageReader::allocationLimit();
        QImageReader::setAllocationLimit(0);
        QImageReader reader(path);
        const QImage image = reader.read();
        QImageReader::setAllocationLimit(limit);
        return image;
    };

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
        open(path);

        const ravnalo::bench::PairedMedians m = ravnalo::bench::measurePaired(
            start.runs, [&] { open(path); },
            [&] {
                const QImage image = decodeWhole(path);
                if (image.size() != size) {
                    failed = true;
                }
            });
        if (failed) {
            std::fprintf(stderr, "%s: opening %s failed\n", argv[0], qPrintable(path));
            return 1;
        }
        std::printf("open %s open_ms %.2f open_added_mb %.1f floor_ms %.2f floor_added_mb %.1f "
                    "decoded_mb %.1f\n",
                    picture.name, m.oursMs, m.oursAddedMb, m.floorMs, m.floorAddedMb, decodedMb);
        std::fflush(stdout);
    }
    return 0;
}

// Benchmark 7: files made to cost a reader time or memory (small on disk, or sparse),
// each opened through readVisiblePicture (what Form1::loadPicture calls) in both fits,
// in a child process of its own: the time to the answer, the answer, and the peak
// resident memory the opening adds to the child (wait4's ru_maxrss beside the child's
// own peak before it). One run each; the target is an answer within 3 s and 1 GB.
// Usage: bench_open_costly PICTURE_DIR
//        bench_open_costly --open FILE corner|whole   (the child)

#include "bench/process_memory.h"
#include "pictures/picture_loader.h"
#include "tests/support/bmp_samples.h"
#include "tests/support/gif_samples.h"
#include "tests/support/jpeg_samples.h"
#include "tests/support/picture_samples.h"
#include "tests/support/sample_file.h"
#include "tests/support/tiff_samples.h"
#include "tests/support/webp_samples.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <functional>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace ravnalo::samples;

struct Costly {
    const char* name;
    std::function<QString(const QDir&)> make;
};

QString sparse(const QDir& dir, const char* name, const QByteArray& head, qint64 tail) {
    return writtenFile(dir, QString::fromLatin1(name), head, tail);
}

QString plain(const QDir& dir, const char* name, const QByteArray& bytes) {
    return writtenFile(dir, QString::fromLatin1(name), bytes);
}

QString sparseBmp(const QDir& dir, const char* name, int side, int bitCount) {
    const BmpRecipe recipe{.width = side, .height = side, .bitCount = bitCount};
    return sparse(dir, name, bmpHeader(recipe), bmpRowBytes(recipe) * side);
}

const Costly kFiles[] = {
    // Rows shorter than their layout, and sample tags at their limits.
    {"tiff_rgb16_one_sample_45x31",
     [](const QDir& d) { return plain(d, "rgb16-1.tif", rgb16ClaimingOneSampleTiff(45, 31)); }},
    {"tiff_rgb16_one_sample_100000x2",
     [](const QDir& d) {
         return plain(d, "rgb16-2.tif", rgb16ClaimingOneSampleTiff(100000, 2, true));
     }},
    {"tiff_rgb16_one_sample_1000000x1",
     [](const QDir& d) {
         return plain(d, "rgb16-3.tif", rgb16ClaimingOneSampleTiff(1000000, 1, true));
     }},
    {"tiff_65535_bits_65535_samples",
     [](const QDir& d) { return plain(d, "bits.tif", tiffOfBitsAndSamples(65535, 65535)); }},
    // White rows of one bit each.
    {"tiff_g4_white_40000x30000",
     [](const QDir& d) { return plain(d, "g4-40000.tif", whiteGroup4Tiff(40000, 30000)); }},
    {"tiff_g4_white_100000x100000",
     [](const QDir& d) { return plain(d, "g4-100000.tif", whiteGroup4Tiff(100000, 100000)); }},
    {"tiff_g4_white_1000000x1000000",
     [](const QDir& d) { return plain(d, "g4-1000000.tif", whiteGroup4Tiff(1000000, 1000000)); }},
    // Headers over sparse rows: 2 GB of rows each.
    {"bmp1_sparse_131072x131072", [](const QDir& d) { return sparseBmp(d, "1.bmp", 131072, 1); }},
    {"bmp4_sparse_65536x65536", [](const QDir& d) { return sparseBmp(d, "4.bmp", 65536, 4); }},
    {"bmp8_sparse_46340x46340", [](const QDir& d) { return sparseBmp(d, "8.bmp", 46340, 8); }},
    {"bmp24_sparse_40000x30000",
     [](const QDir& d) {
         const BmpRecipe recipe{.width = 40000, .height = 30000, .bitCount = 24};
         return sparse(d, "24.bmp", bmpHeader(recipe), bmpRowBytes(recipe) * 30000);
     }},
    {"pgm16_sparse_32767x32767",
     [](const QDir& d) {
         return sparse(d, "16.pgm", "P5\n32767 32767\n65535\n", qint64(32767) * 32767 * 2);
     }},
    // Zeros in one zlib stream: 2 GB of rows, and a 40000 x 30000 RGB scan's 3.6 GB.
    {"png_grey8_zeros_46340x46340",
     [](const QDir& d) { return plain(d, "grey8.png", pngOfZeros(46340, 46340, 0, 8)); }},
    {"png_rgba8_zeros_23170x23170",
     [](const QDir& d) { return plain(d, "rgba8.png", pngOfZeros(23170, 23170, 6, 8)); }},
    {"png_rgba16_zeros_16383x16383",
     [](const QDir& d) { return plain(d, "rgba16.png", pngOfZeros(16383, 16383, 6, 16)); }},
    {"png_rgb8_zeros_40000x30000",
     [](const QDir& d) { return plain(d, "rgb8.png", pngOfZeros(40000, 30000, 2, 8)); }},
    // LZW runs of one colour at the bound, and claiming more.
    {"gif_one_colour_40000x30000",
     [](const QDir& d) { return plain(d, "flat.gif", gifOfOneColour(40000, 30000)); }},
    {"gif_one_colour_65535x65535",
     [](const QDir& d) { return plain(d, "flat-max.gif", gifOfOneColour(65535, 65535)); }},
    // Small files of other formats.
    {"webp_lossless_8x8_in_34_bytes",
     [](const QDir& d) {
         return plain(d, "short.webp", losslessWebpOfOneColour(8, 8, qRgb(200, 40, 90)));
     }},
    {"webp_lossless_one_colour_16000x16000",
     [](const QDir& d) {
         return plain(d, "flat.webp", losslessWebpOfOneColour(16000, 16000, qRgb(200, 40, 90)));
     }},
    {"bmp_rle8_jump_past_the_end",
     [](const QDir& d) { return plain(d, "rle.bmp", rleBmpWithJumpPastTheEnd(100, 60)); }},
    {"jpeg_100000_comments",
     [](const QDir& d) { return plain(d, "comments.jpg", jpegWithComments(100000)); }},
    {"jpeg_progressive_5000_scans",
     [](const QDir& d) {
         return plain(d, "scans.jpg", progressiveJpegWithScans(2560, 2560, 5000));
     }},
    {"jpeg_claiming_65000x65000",
     [](const QDir& d) { return plain(d, "claim.jpg", jpegClaiming(65000, 65000)); }},
    {"tiff_one_deflate_strip_16000x16000",
     [](const QDir& d) { return plain(d, "strip.tif", deflateTiffInOneStrip(16000, 16000)); }},
    {"webp_with_1_gb_sparse_tail",
     [](const QDir& d) {
         return sparse(d, "tail.webp", encoded(pattern(300, 200), "webp", 70), qint64(1) << 30);
     }},
};

// The child: opens the file once and says how long it took, its peak before and the answer.
int openOnce(const char* file, const char* fit) {
    const ravnalo::bench::ResidentMemory before = ravnalo::bench::residentMemory();
    QElapsedTimer clock;
    clock.start();
    const ravnalo::LoadedPicture loaded = ravnalo::readVisiblePicture(
        QByteArray(file), Qt::white,
        std::strcmp(fit, "whole") == 0 ? ravnalo::PictureFit::Whole : ravnalo::PictureFit::Corner);
    const qint64 elapsed = clock.elapsed();
    const QString answer =
        loaded.image.isNull() ? loaded.error.section('\n', 2).replace(' ', '_') : "opens";
    std::printf("%lld %lld %s\n", static_cast<long long>(before.peakKb),
                static_cast<long long>(elapsed), qPrintable(answer));
    return 0;
}

// Runs the child on one file and prints the benchmark's line for it.
void measure(const char* self, const Costly& costly, const QString& path, const char* fit) {
    int out[2];
    if (::pipe(out) != 0) {
        return;
    }
    const QByteArray file = QFile::encodeName(path);
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::execl(self, self, "--open", file.constData(), fit, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    char line[512] = {};
    const ssize_t got = ::read(out[0], line, sizeof line - 1);
    ::close(out[0]);
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    long long beforeKb = 0;
    long long elapsedMs = -1;
    char answer[400] = "no_answer";
    if (got <= 0 || std::sscanf(line, "%lld %lld %399s", &beforeKb, &elapsedMs, answer) != 3) {
        std::snprintf(answer, sizeof answer, "child_ended_%d", status);
    }
    std::printf("costly %s %s %lld %.1f %s\n", costly.name, fit, elapsedMs,
                double(usage.ru_maxrss - beforeKb) / 1024.0, answer);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc == 4 && std::strcmp(argv[1], "--open") == 0) {
        QGuiApplication app(argc, argv);
        return openOnce(argv[2], argv[3]);
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PICTURE_DIR\n", argv[0]);
        return 2;
    }
    QGuiApplication app(argc, argv);
    const QDir dir(QString::fromLocal8Bit(argv[1]) + QStringLiteral("/costly"));
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "%s: cannot make %s\n", argv[0], qPrintable(dir.path()));
        return 1;
    }
    for (const Costly& costly : kFiles) {
        const QString path = costly.make(dir);
        if (path.isEmpty()) {
            std::fprintf(stderr, "%s: cannot make %s\n", argv[0], costly.name);
            return 1;
        }
        for (const char* fit : {"corner", "whole"}) {
            measure(argv[0], costly, path, fit);
        }
        QFile::remove(path);
    }
    return 0;
}

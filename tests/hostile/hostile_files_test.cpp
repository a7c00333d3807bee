// Hostile files opened while a pass with points runs: each gives the warning box and
// leaves the picture with its marks, the list and the measurement exactly as they
// were, and the window goes on working. Two odd but valid files open normally. Files
// that cost a decoder far more than their size open in a child process of their own,
// which must come back within the time and memory bounds.

#include "tests/hostile/test_in_child.h"
#include "tests/support/bmp_samples.h"
#include "tests/support/picture_samples.h"
#include "tests/support/sample_file.h"
#include "tests/support/state_match.h"
#include "tests/support/tiff_samples.h"
#include "tests/support/webp_samples.h"
#include "tests/support/window_test.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <tuple>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ravnalo::testing {
namespace {

using samples::pattern;
using samples::writtenFile;

// What opening the file must do. JPEG, GIF and BMP decoders fill in what a file lacks,
// so a file cut short, or one claiming more than it holds, may open as a whole
// picture instead of being refused; a file that is costly but valid may open or be
// refused with its reason.
enum class Outcome { Refused, RefusedOrOpens, Opens };

// Where it is opened: here, or in a child of this test process, once within the
// address space of a small school PC and once without a limit, so that a file which
// starves or aborts the process is measured instead of taking the suite down.
enum class Run { Here, InChild };

struct Hostile {
    const char* name;
    Outcome outcome;
    std::function<QString(const QDir&)> make;
    Run run = Run::Here;
    // Opens: the picture it shows at the top left, upright, over the area's background.
    std::function<QImage()> shows = {};
};

// The bounds an opening must keep whatever the file: its time and what it adds to the
// peak resident memory, and the memory of the PC as an address space limit. The time is
// the target of 3 s (which bench_open_costly measures in the release build), three times
// over in an unoptimised build, whose own loops run several times slower: past it the
// window would freeze. A child that takes the freeze guard's time has frozen; the guard
// is far over the bound, so that the sanitizers' slowness cannot make a race of it.
#if defined(__OPTIMIZE__)
constexpr long long kTimeBoundMs = 3000;
#else
constexpr long long kTimeBoundMs = 9000;
#endif
constexpr long long kAddedPeakBoundKb = 1024 * 1024;
constexpr qint64 kChildAddressSpace = qint64{1536} << 20;
constexpr int kFreezeGuardMs = 30000;

// AddressSanitizer reserves terabytes of address space for its shadow memory, so no
// address-space limit can be set under it, and its shadow and checks swell the peak
// and the time: there the child runs without the limit and the figures are printed,
// not checked.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUnderSanitizers = true;
#else
constexpr bool kUnderSanitizers = false;
#endif

// The child learns its file and where to report from the environment.
constexpr char kChildFileVariable[] = "RAVNALO_HOSTILE_FILE";
constexpr char kChildReportVariable[] = "RAVNALO_HOSTILE_REPORT";

bool isChild() {
    return qEnvironmentVariableIsSet(kChildFileVariable);
}

long long peakResidentKb() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Written by Qt, enough pixels that half the file lacks real data.
QByteArray cutShort(const char* format) {
    return samples::truncated(samples::encoded(pattern(300, 200), format, 90));
}

const QImage& gifFrame() {
    static const QImage frame = pattern(64, 48);
    return frame;
}

// The colour a GIF of ours holds for c: its 6 x 6 x 6 cube.
QRgb onCube(QRgb c) {
    const auto level = [](int v) { return (v * 5 + 127) / 255 * 51; };
    return qRgb(level(qRed(c)), level(qGreen(c)), level(qBlue(c)));
}

QImage gifFrameOnCube() {
    QImage frame = gifFrame().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            frame.setPixel(x, y, onCube(frame.pixel(x, y)));
        }
    }
    return frame;
}

QImage oneColour(QSize size, QRgb colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

constexpr QRgb kWebpColour = 0xFFC8285A;

// The RLE BMP's rows: its bottom and top rows as coded, every row between skipped by the
// jump, which shows the palette's first colour.
QImage rleBmpRows() {
    QImage rows = oneColour({100, 60}, samples::bmpPaletteColour(0));
    for (int x = 0; x < 100; ++x) {
        rows.setPixel(x, 59, samples::bmpPaletteColour(5));
        rows.setPixel(x, 0, samples::bmpPaletteColour(9));
    }
    return rows;
}

// A fresh name for each file, so that no test finds another's file.
const Hostile kFiles[] = {
    {"empty_file", Outcome::Refused,
     [](const QDir& d) { return writtenFile(d, "prazna.png", {}); }},
    {"empty_file_named_jpg", Outcome::Refused,
     [](const QDir& d) { return writtenFile(d, "prazna.jpg", {}); }},
    {"text_named_png", Outcome::Refused,
     [](const QDir& d) { return writtenFile(d, "biljeske.png", "Ovo nije slika.\n"); }},
    {"truncated_png", Outcome::Refused,
     [](const QDir& d) { return writtenFile(d, "pola.png", cutShort("png")); }},
    {"truncated_tiff", Outcome::Refused,
     [](const QDir& d) { return writtenFile(d, "pola.tif", cutShort("tiff")); }},
    {"truncated_webp", Outcome::Refused,
     [](const QDir& d) { return writtenFile(d, "pola.webp", cutShort("webp")); }},
    {"truncated_jpeg", Outcome::RefusedOrOpens,
     [](const QDir& d) { return writtenFile(d, "pola.jpg", cutShort("jpeg")); }},
    {"truncated_gif", Outcome::RefusedOrOpens,
     [](const QDir& d) {
         return writtenFile(d, "pola.gif", samples::truncated(samples::gif(pattern(300, 200))));
     }},
    {"truncated_bmp", Outcome::RefusedOrOpens,
     [](const QDir& d) { return writtenFile(d, "pola.bmp", cutShort("bmp")); }},
    {"png_claiming_100000_by_100000", Outcome::Refused,
     [](const QDir& d) {
         return writtenFile(d, "golema.png", samples::pngClaiming(100000, 100000));
     }},
    {"png_claiming_16000_by_16000_within_the_limit", Outcome::Refused,
     [](const QDir& d) {
         return writtenFile(d, "velika.png", samples::pngClaiming(16000, 16000));
     }},
    {"jpeg_claiming_65000_by_65000", Outcome::RefusedOrOpens,
     [](const QDir& d) {
         return writtenFile(d, "golema.jpg", samples::jpegClaiming(65000, 65000));
     }},
    {"tiff_claiming_100000_by_100000", Outcome::Refused,
     [](const QDir& d) {
         return writtenFile(d, "golema.tif", samples::tiffClaiming(100000, 100000));
     }},
    {"svg", Outcome::Refused,
     [](const QDir& d) { return writtenFile(d, "crtez.svg", samples::svgDrawing()); }},
    {"svg_named_png", Outcome::Refused,
     [](const QDir& d) { return writtenFile(d, "crtez.png", samples::svgDrawing()); }},
    {"svg_without_xml_prolog", Outcome::Refused,
     [](const QDir& d) { return writtenFile(d, "bez_uvoda.svg", samples::svgDrawing(false)); }},
    {"icns", Outcome::Refused,
     [](const QDir& d) { return writtenFile(d, "ikona.icns", samples::icnsIcon()); }},
    {"icns_named_png", Outcome::Refused,
     [](const QDir& d) { return writtenFile(d, "ikona.png", samples::icnsIcon()); }},
    {"icns_header_alone", Outcome::Refused,
     [](const QDir& d) { return writtenFile(d, "zaglavlje.icns", samples::icnsHeaderAlone()); }},
    {"directory", Outcome::Refused,
     [](const QDir& d) {
         EXPECT_TRUE(d.mkdir("mapa.png"));
         return d.filePath("mapa.png");
     }},
    {"named_pipe", Outcome::Refused,
     [](const QDir& d) {
         const QString path = d.filePath("cijev.png");
         EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
         return path;
     }},
    {"dev_zero", Outcome::Refused, [](const QDir&) { return QStringLiteral("/dev/zero"); }},
    {"link_to_dev_zero", Outcome::Refused,
     [](const QDir& d) {
         const QString path = d.filePath("nula.png");
         EXPECT_TRUE(QFile::link("/dev/zero", path));
         return path;
     }},
    // Regular files as far as stat can tell: one that fails when read, one without end.
    {"proc_self_mem", Outcome::Refused,
     [](const QDir&) { return QStringLiteral("/proc/self/mem"); }},
    {"proc_self_pagemap", Outcome::Refused,
     [](const QDir&) { return QStringLiteral("/proc/self/pagemap"); }},
    {"missing_file", Outcome::Refused, [](const QDir& d) { return d.filePath("nema.png"); }},
    {"no_read_permission", Outcome::Refused,
     [](const QDir& d) {
         const QString path = writtenFile(d, "tajna.png", samples::encoded(pattern(20, 20), "png"));
         EXPECT_EQ(::chmod(QFile::encodeName(path).constData(), 0), 0);
         return path;
     }},
    {"gif_of_5000_frames", Outcome::Opens,
     [](const QDir& d) { return writtenFile(d, "okviri.gif", samples::gif(gifFrame(), 5000)); },
     Run::Here, gifFrameOnCube},
    {"png_named_txt_with_blanks_and_croatian_letters", Outcome::Opens,
     [](const QDir& d) {
         return writtenFile(d, QString::fromUtf8("moja slika čćđšž ČĆĐŠŽ.txt"),
                            samples::encoded(gifFrame(), "png"));
     },
     Run::Here, [] { return gifFrame().convertToFormat(QImage::Format_RGB32); }},
    // Rows shorter than their layout: 16-bit RGB claiming one sample a pixel, whose
    // conversion read past each row; sample tags near their 16-bit limits, whose product
    // overflowed.
    {"tiff_rgb16_claiming_one_sample", Outcome::Refused,
     [](const QDir& d) {
         return writtenFile(d, "uzorak.tif", samples::rgb16ClaimingOneSampleTiff(45, 31));
     }},
    {"tiff_of_65535_bits_in_65535_samples", Outcome::Refused,
     [](const QDir& d) {
         return writtenFile(d, "bitovi.tif", samples::tiffOfBitsAndSamples(65535, 65535));
     }},
    // Valid files that were refused or showed memory never set: a lossless WebP of 34
    // bytes, fewer than libwebp's header of features; an RLE BMP whose jump skips rows.
    {"webp_of_34_bytes", Outcome::Opens,
     [](const QDir& d) {
         return writtenFile(d, "kratka.webp", samples::losslessWebpOfOneColour(8, 8, kWebpColour));
     },
     Run::Here,
     [] {
         return oneColour({8, 8}, kWebpColour);
     }},
    {"rle_bmp_jumping_past_its_end", Outcome::Opens,
     [](const QDir& d) {
         return writtenFile(d, "skok.bmp", samples::rleBmpWithJumpPastTheEnd(100, 60));
     },
     Run::Here, rleBmpRows},
    // Small files that cost a decoder far more: a marker flood, a flood of scans, a
    // header that claims as much as Qt's limit lets through, and a small picture
    // followed by a gigabyte of nothing.
    {"jpeg_with_100000_comments", Outcome::RefusedOrOpens,
     [](const QDir& d) {
         return writtenFile(d, "komentari.jpg", samples::jpegWithComments(100000));
     },
     Run::InChild},
    {"progressive_jpeg_with_5000_scans", Outcome::RefusedOrOpens,
     [](const QDir& d) {
         return writtenFile(d, "prolazi.jpg", samples::progressiveJpegWithScans(2560, 2560, 5000));
     },
     Run::InChild},
    {"deflate_tiff_in_one_strip_of_16000_by_16000", Outcome::RefusedOrOpens,
     [](const QDir& d) {
         return writtenFile(d, "traka.tif", samples::deflateTiffInOneStrip(16000, 16000));
     },
     Run::InChild},
    {"webp_with_a_gigabyte_sparse_tail", Outcome::RefusedOrOpens,
     [](const QDir& d) {
         return writtenFile(d, "rep.webp", samples::encoded(pattern(300, 200), "webp", 70),
                            qint64{1} << 30);
     },
     Run::InChild},
    // Whole, each took a decode of every pixel it claims: white fax-coded rows of one bit
    // each, and 2 GB of sparse rows.
    {"g4_tiff_of_white_rows_100000_by_100000", Outcome::RefusedOrOpens,
     [](const QDir& d) {
         return writtenFile(d, "faks.tif", samples::whiteGroup4Tiff(100000, 100000));
     },
     Run::InChild},
    {"sparse_1_bit_bmp_131072_by_131072", Outcome::RefusedOrOpens,
     [](const QDir& d) {
         const samples::BmpRecipe bmp{.width = 131072, .height = 131072, .bitCount = 1};
         return writtenFile(d, "rijetka.bmp", samples::bmpHeader(bmp),
                            samples::bmpRowBytes(bmp) * bmp.height);
     },
     Run::InChild},
};

// A file of the table, opened in one of the two fits.
using HostileCase = std::tuple<Hostile, PictureFit>;

class HostileFile : public WindowTest, public ::testing::WithParamInterface<HostileCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        if (watchesChild()) {
            return; // the window is the child's
        }
        WindowTest::SetUp();
        if (fit() == PictureFit::Whole) {
            clickControl("Command8");
        }
        const QString start = writtenFile(QDir(dir_.path()), "pocetna.png",
                                          samples::encoded(pattern(400, 300), "png"));
        ASSERT_TRUE(form_->loadPicture(start));
        clickControl("Command2");
        clickAt(100, 100);
        clickAt(200, 100);
        moveTo(300, 100);
        ASSERT_EQ(form_->state().pointCount, 2);
        ASSERT_EQ(shownAt(300, 100), 0xFFFF0000) << "the marker is on the picture";
    }

    const Hostile& file() const { return std::get<0>(GetParam()); }
    PictureFit fit() const { return std::get<1>(GetParam()); }
    bool watchesChild() const { return file().run == Run::InChild && !isChild(); }
    const char* fitName() const { return fit() == PictureFit::Whole ? "whole" : "corner"; }

    // Opens the file through the window and checks what it must do. In a child, it
    // reports the peak before and the outcome after, for the parent to measure.
    void openAndCheck(const Hostile& file, const QString& path);

    // Makes the file and runs this test on it in a child, then measures the child.
    void openInChild(const Hostile& file);
    void measureInChild(const Hostile& file, const QString& path, qint64 addressSpace);

    // The window still walks: one more point, logged and counted.
    void expectStillWorking() {
        const int lines = static_cast<int>(listLines().size());
        const int points = form_->state().pointCount;
        moveTo(260, 200);
        clickAt(260, 200);
        EXPECT_EQ(form_->state().pointCount, points + 1);
        EXPECT_EQ(listLines().size(), lines + 1);
    }

    QTemporaryDir dir_;
};

void HostileFile::openAndCheck(const Hostile& file, const QString& path) {
    const QImage shown = picture()->imageWithMarks();
    const QStringList lines = listLines();
    const MeasureState state = form_->state();
    QFile report(qEnvironmentVariable(kChildReportVariable));
    if (isChild()) {
        ASSERT_TRUE(report.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        report.write(QByteArray("peak_before_kb ") + QByteArray::number(peakResidentKb()) + '\n');
    }

    WarningCatcher warning;
    // A picture that opens over a walk: the walk goes among the finished measurements.
    ViewChangeAnswer question;
    QElapsedTimer clock;
    clock.start();
    const bool opened = form_->loadPicture(path);
    const long long elapsedMs = clock.elapsed();
    std::printf("    %s, %s: %s in %lld ms\n", file.name, fitName(), opened ? "opened" : "refused",
                elapsedMs);
    if (isChild()) {
        report.write(QByteArray(opened ? "opened " : "refused ") + QByteArray::number(elapsedMs) +
                     '\n');
    }

    if (file.outcome == Outcome::Refused || (file.outcome == Outcome::RefusedOrOpens && !opened)) {
        EXPECT_FALSE(opened);
        ASSERT_TRUE(warning.seen()) << "no warning box";
        const QStringList message = warning.text().split('\n');
        ASSERT_EQ(message.size(), 3) << warning.text().toStdString();
        EXPECT_EQ(message[0], QString::fromUtf8("Datoteku nije moguće učitati kao sliku:"));
        EXPECT_EQ(message[1], path);
        EXPECT_FALSE(message[2].trimmed().isEmpty());
        EXPECT_EQ(picture()->imageWithMarks(), shown) << "the picture or its marks changed";
    } else {
        EXPECT_TRUE(opened);
        EXPECT_FALSE(warning.seen()) << warning.text().toStdString();
        EXPECT_NE(picture()->imageWithMarks(), shown) << "the new picture is not shown";
    }
    if (file.outcome == Outcome::Opens) {
        // The first frame, or the whole small picture, in the top-left corner.
        const QImage expected = file.shows();
        for (int y = 0; y < expected.height(); ++y) {
            for (int x = 0; x < expected.width(); ++x) {
                ASSERT_EQ(shownAt(x, y), expected.pixel(x, y) | 0xFF000000)
                    << "at " << x << ", " << y;
            }
        }
        EXPECT_EQ(shownAt(expected.width(), 0), picture()->background().rgb());
    }
    if (!opened) {
        // Nothing of the measurement changed, on screen or in the record.
        EXPECT_FALSE(question.asked());
        EXPECT_EQ(listLines(), lines);
        EXPECT_TRUE(sameState(form_->state(), state));
    } else {
        // Asked first; the walk is kept whole among the finished measurements, and a new
        // one begins on the new picture.
        EXPECT_TRUE(question.asked());
        ASSERT_EQ(form_->state().finished.size(), state.finished.size() + 1);
        EXPECT_EQ(form_->state().finished.back().passes, state.passes);
        EXPECT_EQ(form_->state().passMode, PassMode::NthPass);
        EXPECT_TRUE(listLines().isEmpty());
    }
    expectStillWorking();
}

void HostileFile::openInChild(const Hostile& file) {
    const QString path = file.make(QDir(dir_.path()));
    ASSERT_FALSE(path.isEmpty()) << "the file was not made";
    // On a PC of 1.5 GB, where a greedy decoder must fail without an abort, and on one
    // with room, where its whole peak shows.
    if (!kUnderSanitizers) {
        measureInChild(file, path, kChildAddressSpace);
    }
    measureInChild(file, path, 0);
}

// What the child wrote: its peak before the opening, then the outcome and its time.
struct ChildReport {
    long long peakBeforeKb = -1;
    QString outcome;
    long long elapsedMs = -1;
};

ChildReport readReport(const QString& path) {
    ChildReport report;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return report;
    }
    const QStringList words = QString::fromLatin1(file.readAll()).simplified().split(' ');
    if (words.size() >= 2) {
        report.peakBeforeKb = words[1].toLongLong();
    }
    if (words.size() >= 4) {
        report.outcome = words[2];
        report.elapsedMs = words[3].toLongLong();
    }
    return report;
}

void HostileFile::measureInChild(const Hostile& file, const QString& path, qint64 addressSpace) {
    const QDir dir(dir_.path());
    const QString reportPath = dir.filePath("report");
    QFile::remove(reportPath);
    ChildLimits limits;
    limits.addressSpaceBytes = addressSpace;
    limits.freezeGuardMs = kFreezeGuardMs;
    const ChildRun child =
        runThisTestInChild({QStringLiteral("%1=%2").arg(kChildFileVariable, path),
                            QStringLiteral("%1=%2").arg(kChildReportVariable, reportPath)},
                           limits, dir.filePath("child.log"));
    ASSERT_TRUE(child.started) << "no child process";

    const ChildReport report = readReport(reportPath);
    const long long addedKb = report.peakBeforeKb >= 0 ? child.peakKb - report.peakBeforeKb : -1;
    const QString where = addressSpace > 0
                              ? QStringLiteral("in %1 MB of address space").arg(addressSpace >> 20)
                              : QStringLiteral("without a limit");
    const QString opening = report.elapsedMs < 0
                                ? QStringLiteral("no outcome")
                                : QStringLiteral("%1 in %2 ms, adding %3 MB to the peak")
                                      .arg(report.outcome)
                                      .arg(report.elapsedMs)
                                      .arg(addedKb / 1024);
    std::printf("    %s, %s, %s: %s (bounds %lld ms, %lld MB); the child %s after %lld ms at a "
                "peak of %lld MB%s\n",
                file.name, fitName(), qPrintable(where), qPrintable(opening), kTimeBoundMs,
                kAddedPeakBoundKb / 1024, qPrintable(describeEnd(child)), child.wallMs,
                child.peakKb / 1024,
                kUnderSanitizers ? " (under the sanitizers: not checked)" : "");

    EXPECT_TRUE(child.exited && child.exitCode == 0)
        << qPrintable(where) << ", the child " << qPrintable(describeEnd(child))
        << "; the end of its output:\n"
        << child.log.right(4000).toStdString();
    ASSERT_GE(report.elapsedMs, 0) << qPrintable(where) << ", the child reported no opening";
    if (!kUnderSanitizers) {
        EXPECT_LE(report.elapsedMs, kTimeBoundMs) << qPrintable(where) << ", too slow";
        EXPECT_LE(addedKb, kAddedPeakBoundKb) << qPrintable(where) << ", too much memory";
    }
}

TEST_P(HostileFile, IsRefusedOrOpensAndNothingMeasuredIsLost) {
    const Hostile& file = this->file();
    if (file.name == std::string("no_read_permission") && ::geteuid() == 0) {
        GTEST_SKIP() << "running as root, who may read any file";
    }
    if (watchesChild()) {
        openInChild(file);
        return;
    }
    const QString path =
        isChild() ? qEnvironmentVariable(kChildFileVariable) : file.make(QDir(dir_.path()));
    ASSERT_FALSE(path.isEmpty()) << "the file was not made";
    openAndCheck(file, path);
}

INSTANTIATE_TEST_SUITE_P(Table, HostileFile,
                         ::testing::Combine(::testing::ValuesIn(kFiles),
                                            ::testing::Values(PictureFit::Corner,
                                                              PictureFit::Whole)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == PictureFit::Whole ? "_whole"
                                                                                  : "_corner");
                         });

} // namespace
} // namespace ravnalo::testing

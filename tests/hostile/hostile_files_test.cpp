// Hostile files opened while a pass with points runs: each gives the warning box and
// leaves the picture with its marks, the list and the measurement exactly as they
// were, and the window goes on working. Two odd but valid files open normally.

#include "tests/support/picture_samples.h"
#include "tests/forms/window_test.h"
#include "tests/support/state_match.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace ravnalo::testing {
namespace {

using samples::pattern;

// What opening the file must do. JPEG, GIF and BMP decoders fill in what a file lacks,
// so a file cut short, or one claiming more than it holds, may open as a whole
// picture instead of being refused.
enum class Outcome { Refused, RefusedOrFilledIn, Opens };

struct Hostile {
    const char* name;
    Outcome outcome;
    std::function<QString(const QDir&)> make;
};

void PrintTo(const Hostile& file, std::ostream* out) {
    *out << file.name;
}

QString written(const QDir& dir, const QString& name, const QByteArray& bytes) {
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
    EXPECT_EQ(file.write(bytes), bytes.size());
    return file.fileName();
}

// Written by Qt, enough pixels that half the file lacks real data.
QByteArray cutShort(const char* format) {
    return samples::truncated(samples::encoded(pattern(300, 200), format, 90));
}

const QImage& gifFrame() {
    static const QImage frame = pattern(64, 48);
    return frame;
}

// A fresh name for each file, so that no test finds another's file.
const Hostile kFiles[] = {
    {"empty_file", Outcome::Refused, [](const QDir& d) { return written(d, "prazna.png", {}); }},
    {"text_named_png", Outcome::Refused,
     [](const QDir& d) { return written(d, "biljeske.png", "Ovo nije slika.\n"); }},
    {"truncated_png", Outcome::Refused,
     [](const QDir& d) { return written(d, "pola.png", cutShort("png")); }},
    {"truncated_tiff", Outcome::Refused,
     [](const QDir& d) { return written(d, "pola.tif", cutShort("tiff")); }},
    {"truncated_webp", Outcome::Refused,
     [](const QDir& d) { return written(d, "pola.webp", cutShort("webp")); }},
    {"truncated_jpeg", Outcome::RefusedOrFilledIn,
     [](const QDir& d) { return written(d, "pola.jpg", cutShort("jpeg")); }},
    {"truncated_gif", Outcome::RefusedOrFilledIn,
     [](const QDir& d) {
         return written(d, "pola.gif", samples::truncated(samples::gif(pattern(300, 200))));
     }},
    {"truncated_bmp", Outcome::RefusedOrFilledIn,
     [](const QDir& d) { return written(d, "pola.bmp", cutShort("bmp")); }},
    {"png_claiming_100000_by_100000", Outcome::Refused,
     [](const QDir& d) { return written(d, "golema.png", samples::pngClaiming(100000, 100000)); }},
    {"png_claiming_16000_by_16000_within_the_limit", Outcome::Refused,
     [](const QDir& d) { return written(d, "velika.png", samples::pngClaiming(16000, 16000)); }},
    {"jpeg_claiming_65000_by_65000", Outcome::RefusedOrFilledIn,
     [](const QDir& d) { return written(d, "golema.jpg", samples::jpegClaiming(65000, 65000)); }},
    {"tiff_claiming_100000_by_100000", Outcome::Refused,
     [](const QDir& d) { return written(d, "golema.tif", samples::tiffClaiming(100000, 100000)); }},
    {"svg", Outcome::Refused,
     [](const QDir& d) { return written(d, "crtez.svg", samples::svgDrawing()); }},
    {"svg_named_png", Outcome::Refused,
     [](const QDir& d) { return written(d, "crtez.png", samples::svgDrawing()); }},
    {"icns", Outcome::Refused,
     [](const QDir& d) { return written(d, "ikona.icns", samples::icnsIcon()); }},
    {"icns_named_png", Outcome::Refused,
     [](const QDir& d) { return written(d, "ikona.png", samples::icnsIcon()); }},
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
         const QString path = written(d, "tajna.png", samples::encoded(pattern(20, 20), "png"));
         EXPECT_EQ(::chmod(QFile::encodeName(path).constData(), 0), 0);
         return path;
     }},
    {"gif_of_5000_frames", Outcome::Opens,
     [](const QDir& d) { return written(d, "okviri.gif", samples::gif(gifFrame(), 5000)); }},
    {"png_named_txt_with_blanks_and_croatian_letters", Outcome::Opens,
     [](const QDir& d) {
         return written(d, QString::fromUtf8("moja slika čćđšž ČĆĐŠŽ.txt"),
                        samples::encoded(gifFrame(), "png"));
     }},
};

// The colour a GIF of ours holds for c: its 6 x 6 x 6 cube.
QRgb onCube(QRgb c) {
    const auto level = [](int v) { return (v * 5 + 127) / 255 * 51; };
    return qRgb(level(qRed(c)), level(qGreen(c)), level(qBlue(c)));
}

class HostileFile : public WindowTest, public ::testing::WithParamInterface<Hostile> {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(dir_.isValid());
        const QString start =
            written(QDir(dir_.path()), "pocetna.png", samples::encoded(pattern(400, 300), "png"));
        ASSERT_TRUE(form_->loadPicture(start));
        clickControl("Command2");
        clickAt(100, 100);
        clickAt(200, 100);
        moveTo(300, 100);
        ASSERT_EQ(form_->state().pointCount, 2);
        ASSERT_EQ(shownAt(300, 100), 0xFFFF0000) << "the marker is on the picture";
    }

    // The window still walks: one more point, logged and counted.
    void expectStillWorking() {
        const int lines = static_cast<int>(listLines().size());
        moveTo(260, 200);
        clickAt(260, 200);
        EXPECT_EQ(form_->state().pointCount, 3);
        EXPECT_EQ(listLines().size(), lines + 1);
    }

    QTemporaryDir dir_;
};

TEST_P(HostileFile, IsRefusedOrOpensAndNothingMeasuredIsLost) {
    const Hostile& file = GetParam();
    if (file.name == std::string("no_read_permission") && ::geteuid() == 0) {
        GTEST_SKIP() << "running as root, who may read any file";
    }
    const QString path = file.make(QDir(dir_.path()));
    const QImage shown = picture()->shownImage();
    const QStringList lines = listLines();
    const MeasureState state = form_->state();

    WarningCatcher warning;
    QElapsedTimer clock;
    clock.start();
    const bool opened = form_->loadPicture(path);
    std::printf("    %s: %s in %lld ms\n", file.name, opened ? "opened" : "refused",
                static_cast<long long>(clock.elapsed()));

    if (file.outcome == Outcome::Refused ||
        (file.outcome == Outcome::RefusedOrFilledIn && !opened)) {
        EXPECT_FALSE(opened);
        ASSERT_TRUE(warning.seen()) << "no warning box";
        const QStringList message = warning.text().split('\n');
        ASSERT_EQ(message.size(), 3) << warning.text().toStdString();
        EXPECT_EQ(message[0], QString::fromUtf8("Datoteku nije moguće učitati kao sliku:"));
        EXPECT_EQ(message[1], path);
        EXPECT_FALSE(message[2].trimmed().isEmpty());
        EXPECT_EQ(picture()->shownImage(), shown) << "the picture or its marks changed";
    } else {
        EXPECT_TRUE(opened);
        EXPECT_FALSE(warning.seen()) << warning.text().toStdString();
        EXPECT_NE(picture()->shownImage(), shown) << "the new picture is not shown";
    }
    if (file.outcome == Outcome::Opens) {
        // The first frame, or the whole small picture, in the top-left corner.
        const QImage& expected = gifFrame();
        const bool cube = path.endsWith(".gif");
        for (int y = 0; y < expected.height(); ++y) {
            for (int x = 0; x < expected.width(); ++x) {
                const QRgb want = cube ? onCube(expected.pixel(x, y)) : expected.pixel(x, y);
                ASSERT_EQ(shownAt(x, y), want | 0xFF000000) << "at " << x << ", " << y;
            }
        }
        EXPECT_EQ(shownAt(expected.width(), 0), picture()->background().rgb());
    }
    EXPECT_EQ(listLines(), lines);
    // A picture that opens has the block under the marker saved afresh from it; the
    // measurement is otherwise untouched.
    MeasureState expected = state;
    if (opened) {
        expected.prevMarkerX = form_->state().markerX;
        expected.prevMarkerY = form_->state().markerY;
        expected.backdrop = form_->state().backdrop;
    }
    EXPECT_TRUE(sameState(form_->state(), expected));
    expectStillWorking();
}

INSTANTIATE_TEST_SUITE_P(Table, HostileFile, ::testing::ValuesIn(kFiles),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace ravnalo::testing

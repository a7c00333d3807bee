// A reading on a worker thread tells how far it has come and stops when cancelled: in
// every reader, at its first look after the cancel, with neither a picture nor a message.

#include "pictures/picture_loader.h"
#include "pictures/read_control.h"
#include "tests/support/bmp_samples.h"
#include "tests/support/gif_samples.h"
#include "tests/support/jpeg_samples.h"
#include "tests/support/picture_samples.h"
#include "tests/support/png_samples.h"
#include "tests/support/tiff_samples.h"
#include "tests/support/webp_samples.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace ravnalo::testing {
namespace {

struct Sample {
    const char* name;
    std::function<QByteArray()> make;
};

void PrintTo(const Sample& sample, std::ostream* out) {
    *out << sample.name;
}

// Large enough for a reading to look many times; read whole, so that every row is.
constexpr int kWidth = 2400;
constexpr int kHeight = 1800;

const Sample kSamples[] = {
    {"png", [] { return samples::pngFile({.width = kWidth, .height = kHeight}); }},
    {"png_adam7",
     [] { return samples::pngFile({.width = kWidth, .height = kHeight, .adam7 = true}); }},
    {"jpeg", [] { return samples::jpegFile({.width = kWidth, .height = kHeight}); }},
    {"jpeg_progressive",
     [] { return samples::jpegFile({.width = kWidth, .height = kHeight, .progressive = true}); }},
    {"bmp", [] { return samples::bmpFile({.width = kWidth, .height = kHeight}); }},
    {"pgm", [] { return samples::pnmFile({.width = kWidth, .height = kHeight, .kind = '5'}); }},
    {"tiff_strips",
     [] { return samples::tiffFile({.width = kWidth, .height = kHeight, .compression = 8}); }},
    {"tiff_tiles",
     [] { return samples::tiffFile({.width = kWidth, .height = kHeight, .tileSize = 64}); }},
    {"webp_lossy", [] { return samples::webpFile({.width = kWidth, .height = kHeight}); }},
    {"webp_lossless",
     [] { return samples::webpFile({.width = kWidth, .height = kHeight, .quality = 100}); }},
    {"gif", [] { return samples::gifFile({.width = kWidth, .height = kHeight}); }},
};

class ReadingControl : public ::testing::TestWithParam<Sample> {
protected:
    void SetUp() override {
        const QByteArray bytes = GetParam().make();
        ASSERT_FALSE(bytes.isEmpty());
        QFile file(dir_.filePath("picture"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        path_ = QFile::encodeName(file.fileName());
    }

    LoadedPicture readWhole(ReadControl& control) {
        return readPictureView(path_, Qt::white, {0, 0, 1000}, &control);
    }

    QTemporaryDir dir_;
    QByteArray path_;
};

TEST_P(ReadingControl, TellsItsProgressUpToTheEnd) {
    std::vector<double> told;
    ReadControl control([&told](double fraction) { told.push_back(fraction); });
    const LoadedPicture loaded = readWhole(control);
    ASSERT_TRUE(loaded.error.isEmpty()) << loaded.error.toStdString();
    EXPECT_FALSE(loaded.cancelled);
    ASSERT_FALSE(told.empty());
    for (std::size_t i = 1; i < told.size(); ++i) {
        EXPECT_GT(told[i], told[i - 1]);
    }
    EXPECT_EQ(told.back(), 1.0);
}

TEST_P(ReadingControl, StopsAtItsFirstLookAfterACancel) {
    // Cancelled before it starts: nothing is decoded.
    ReadControl before;
    before.cancel();
    const LoadedPicture none = readWhole(before);
    EXPECT_TRUE(none.cancelled);
    EXPECT_TRUE(none.image.isNull());
    EXPECT_TRUE(none.error.isEmpty()) << none.error.toStdString();

    // Cancelled from the first report on, as a window's Esc: no further report, and the
    // reading ends with no picture and no message.
    int reports = 0;
    ReadControl* self = nullptr;
    ReadControl control([&](double) {
        ++reports;
        self->cancel();
    });
    self = &control;
    const LoadedPicture cancelled = readWhole(control);
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_TRUE(cancelled.image.isNull());
    EXPECT_TRUE(cancelled.error.isEmpty()) << cancelled.error.toStdString();
    EXPECT_LE(reports, 1);
}

INSTANTIATE_TEST_SUITE_P(Formats, ReadingControl, ::testing::ValuesIn(kSamples),
                         [](const auto& info) { return std::string(info.param.name); });

// Qt's reader decodes in one call, which cannot be stopped: once cancelled, it is not
// started; otherwise it tells only its end.
TEST(QtsReadingControl, IsNotStartedOnceCancelledAndTellsItsEnd) {
    QTemporaryDir dir;
    QFile file(dir.filePath("icon.ico"));
    const QByteArray ico = samples::encoded(samples::pattern(64, 64), "ico");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(ico) == ico.size());
    file.close();
    const QByteArray path = QFile::encodeName(file.fileName());
    ReadControl cancelled;
    cancelled.cancel();
    EXPECT_TRUE(readPictureView(path, Qt::white, {0, 0, 1}, &cancelled).cancelled);
    std::vector<double> told;
    ReadControl control([&told](double fraction) { told.push_back(fraction); });
    EXPECT_FALSE(readPictureView(path, Qt::white, {0, 0, 1}, &control).image.isNull());
    EXPECT_EQ(told, std::vector<double>{1.0});
}

} // namespace
} // namespace ravnalo::testing

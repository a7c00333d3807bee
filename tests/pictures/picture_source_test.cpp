// An opened picture serving views: the pixels kept around a view at natural size serve
// pans and enlargements near it without decoding again, exactly as a reading of the
// same view would show them; and the file is known as it was opened.

#include "files/file_identity.h"
#include "pictures/picture_source.h"
#include "tests/support/jpeg_samples.h"
#include "tests/support/picture_samples.h"
#include "tests/support/png_samples.h"
#include "tests/support/webp_samples.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace ravnalo::testing {
namespace {

const QColor kBackground(10, 200, 30);

class Source : public ::testing::Test {
protected:
    void SetUp() override {
        // Transparent in places, so that the background shows in what is kept.
        write(samples::pngFile({.width = 3000, .height = 2500, .colourType = 6}));
        QString error;
        source_ = PictureSource::open(path_, error);
        ASSERT_NE(source_, nullptr) << error.toStdString();
    }

    void write(const QByteArray& bytes) {
        const QString name = dir_.filePath(QStringLiteral("karta.png"));
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        path_ = QFile::encodeName(name);
    }

    // What a reading of the view from the file shows.
    QImage read(const PictureView& view) {
        const LoadedPicture loaded = readPictureView(path_, kBackground, view);
        EXPECT_TRUE(loaded.error.isEmpty()) << loaded.error.toStdString();
        return loaded.image;
    }

    QTemporaryDir dir_;
    QByteArray path_;
    std::unique_ptr<PictureSource> source_;
};

TEST_F(Source, ServesPansAndEnlargementsNearAViewFromWhatItKeeps) {
    const PictureView first{1200, 1000, 1};
    EXPECT_FALSE(source_->cached(first, kBackground)); // nothing read yet
    const LoadedPicture shown = source_->read(first, kBackground);
    ASSERT_TRUE(shown.error.isEmpty()) << shown.error.toStdString();
    EXPECT_EQ(source_->decodes(), 1);
    EXPECT_EQ(source_->uprightSize(), QSize(3000, 2500));
    // The view's own pixels are kept, but no more.
    ASSERT_TRUE(source_->cached(first, kBackground));
    EXPECT_EQ(source_->cached(first, kBackground)->image, shown.image);
    EXPECT_FALSE(source_->cached({1300, 1000, 1}, kBackground));

    ASSERT_TRUE(source_->keepAround(first, kBackground));
    EXPECT_EQ(source_->decodes(), 2);
    // Half an area from the kept part's edges or more: kept already.
    EXPECT_FALSE(source_->keepAround({1250, 1050, 1}, kBackground));
    EXPECT_EQ(source_->decodes(), 2);

    // A drag's pans, up to an area away, and enlargements there: no decoding, and the
    // pixels a reading gives.
    for (const PictureView view :
         {PictureView{1300, 1000, 1}, PictureView{1200 - 638, 1000 + 478, 1},
          PictureView{1200 + 638, 1000 - 478, 1}, PictureView{1500, 1200, 0.25},
          PictureView{1000, 900, 0.5}}) {
        const std::optional<LoadedPicture> cached = source_->cached(view, kBackground);
        ASSERT_TRUE(cached) << view.left << ", " << view.top << ", " << view.scale;
        EXPECT_EQ(cached->view, view);
        EXPECT_EQ(cached->fullSize, QSize(3000, 2500));
        EXPECT_EQ(cached->image, read(view)) << view.left << ", " << view.top;
        const LoadedPicture served = source_->read(view, kBackground);
        EXPECT_EQ(served.image, cached->image);
    }
    EXPECT_EQ(source_->decodes(), 2);

    // Further off, another background, or reduced: decoded.
    EXPECT_FALSE(source_->cached({2300, 1000, 1}, kBackground));
    EXPECT_FALSE(source_->cached({1300, 1000, 1}, Qt::white));
    EXPECT_FALSE(source_->cached({1200, 1000, 2}, kBackground));
    EXPECT_EQ(source_->read({2300, 1000, 1}, kBackground).image, read({2300, 1000, 1}));
    EXPECT_EQ(source_->decodes(), 3);
    EXPECT_EQ(source_->readWhole(kBackground).view, wholeView(QSize(3000, 2500)));
    EXPECT_EQ(source_->decodes(), 4);
}

// The largest difference of a channel between two pictures of the same size.
int worstDifference(const QImage& one, const QImage& other) {
    int worst = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            const QRgb a = one.pixel(x, y);
            const QRgb b = other.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
        }
    }
    return worst;
}

// Once prepared, reduced views at least as reduced as the overview's first level come
// from it without decoding: where their cells fall on the level's pixels as a reading of
// the file shows them to within rounding (elsewhere the level's pixels are averaged
// again); finer ones are still read.
void expectReducedViewsFromTheOverview(PictureSource& source, const QByteArray& path) {
    ASSERT_FALSE(source.read({0, 0, 1}, kBackground).image.isNull());
    source.prepare(kBackground);
    EXPECT_GT(source.overviewBytes(), 0u);
    EXPECT_LE(source.overviewBytes(), std::size_t(128) << 20);
    const int decodes = source.decodes();
    const QSize size = source.uprightSize();
    for (const PictureView view : {PictureView{0, 0, 2}, PictureView{334, 518, 2},
                                   PictureView{1000, 996, 4}, PictureView{4, 1600, 4}}) {
        const std::optional<LoadedPicture> made = source.cached(view, kBackground);
        ASSERT_TRUE(made) << view.scale;
        const LoadedPicture truth = readPictureView(path, kBackground, view);
        ASSERT_EQ(made->image.size(), truth.image.size()) << view.scale;
        EXPECT_EQ(made->view, clampedView(view, size));
        EXPECT_LE(worstDifference(made->image, truth.image), 2) << view.scale;
    }
    EXPECT_EQ(source.readWhole(kBackground).view, wholeView(size));
    EXPECT_TRUE(source.cached({333, 517, 2.8284271247}, kBackground));
    EXPECT_EQ(source.decodes(), decodes);
    // Finer than the first level, or over another background: from the file.
    EXPECT_FALSE(source.cached({0, 0, 1.41}, kBackground));
    EXPECT_FALSE(source.cached({0, 0, 2}, Qt::black));
}

TEST_F(Source, ServesReducedViewsFromItsOverviewOncePrepared) {
    expectReducedViewsFromTheOverview(*source_, path_);
}

// libwebp resumes a decode nowhere: the overview's bands take the rows of one decode
// through the picture, the pixels a reading of each band shows.
TEST(SourceOfAWebp, ServesReducedViewsFromItsOverviewOncePrepared) {
    const samples::WebpRecipe recipes[] = {
        {.width = 3000, .height = 2500, .quality = 80},
        {.width = 2800, .height = 2600, .quality = 100},
        {.width = 3000, .height = 2400, .quality = 60, .alpha = true},
    };
    for (const samples::WebpRecipe& recipe : recipes) {
        SCOPED_TRACE(::testing::Message() << "quality " << recipe.quality);
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("karta.webp"));
        QFile file(name);
        const QByteArray webp = samples::webpFile(recipe);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(webp) == webp.size());
        file.close();
        QString error;
        const std::unique_ptr<PictureSource> source =
            PictureSource::open(QFile::encodeName(name), error);
        ASSERT_NE(source, nullptr) << error.toStdString();
        expectReducedViewsFromTheOverview(*source, QFile::encodeName(name));
    }
}

TEST_F(Source, KnowsWhenTheFileChangesOnDisk) {
    const std::optional<files::FileIdentity> opened = files::FileIdentity::ofPath(path_);
    ASSERT_TRUE(opened);
    EXPECT_EQ(source_->identity(), *opened);
    EXPECT_FALSE(source_->changedOnDisk());

    // Written over in place: the same inode, another size.
    write(samples::pngFile({.width = 3000, .height = 2400, .colourType = 6}));
    const std::optional<files::FileIdentity> rewritten = files::FileIdentity::ofPath(path_);
    ASSERT_TRUE(rewritten);
    EXPECT_NE(*rewritten, *opened);
    EXPECT_EQ(rewritten->inode, opened->inode);
    EXPECT_TRUE(source_->changedOnDisk());

    // Replaced by another file under the name, as a save does.
    QString error;
    source_ = PictureSource::open(path_, error);
    ASSERT_NE(source_, nullptr) << error.toStdString();
    EXPECT_FALSE(source_->changedOnDisk());
    const QByteArray beside = path_ + ".novo";
    {
        QFile file(QFile::decodeName(beside));
        const QByteArray bytes = samples::pngFile({.width = 2000, .height = 1000});
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    ASSERT_EQ(std::rename(beside.constData(), path_.constData()), 0);
    EXPECT_NE(files::FileIdentity::ofPath(path_)->inode, source_->identity().inode);
    EXPECT_TRUE(source_->changedOnDisk());
    EXPECT_EQ(readVisiblePicture(QFile::decodeName(path_)).fullSize, QSize(2000, 1000));
    // What was opened is still what is read.
    EXPECT_EQ(source_->readWhole(kBackground).fullSize, QSize(3000, 2400));

    // Gone.
    ASSERT_EQ(std::remove(path_.constData()), 0);
    EXPECT_TRUE(source_->changedOnDisk());
}

// A progressive JPEG large enough for it, once prepared, is read from its coefficients
// as one sequential scan: the parts a reading of the file shows.
TEST(SourceOfAProgressiveJpeg, ReadsPartsFromItsSequentialFormOncePrepared) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("karta.jpg"));
    QFile file(name);
    const QByteArray jpeg =
        samples::jpegFile({.width = 4200, .height = 4100, .progressive = true, .tile = 96});
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(jpeg) == jpeg.size());
    file.close();
    QString error;
    const QByteArray path = QFile::encodeName(name);
    const std::unique_ptr<PictureSource> source = PictureSource::open(path, error);
    ASSERT_NE(source, nullptr) << error.toStdString();
    ASSERT_FALSE(source->read({0, 0, 1}, kBackground).image.isNull());
    source->prepare(kBackground);
    EXPECT_GT(source->indexBytes(), std::size_t(jpeg.size()) / 4);
    for (const PictureView view : {PictureView{4200 - 640, 4100 - 480, 1},
                                   PictureView{1777, 2901, 0.5}, PictureView{900, 3000, 2}}) {
        const QImage truth = readPictureView(path, kBackground, view).image;
        ASSERT_FALSE(truth.isNull());
        EXPECT_EQ(source->read(view, kBackground).image, truth) << view.left << ", " << view.top;
    }
}

// Qt's reader reads from the opened file's position: every reading starts it afresh.
TEST(SourceOfQtsFormats, ReadsTheFileAgainAndAgain) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("ikona.ico"));
    QFile file(name);
    const QByteArray ico = samples::encoded(samples::pattern(200, 150), "ico");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(ico) == ico.size());
    file.close();
    QString error;
    const std::unique_ptr<PictureSource> source =
        PictureSource::open(QFile::encodeName(name), error);
    ASSERT_NE(source, nullptr) << error.toStdString();
    const QImage first = source->read({10, 10, 0.5}, kBackground).image;
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(source->read({10, 10, 0.5}, kBackground).image, first);
    EXPECT_EQ(source->decodes(), 2);
}

TEST(SourceOpening, RefusesWhatIsNoRegularFileWithTheMessage) {
    QString error;
    EXPECT_EQ(PictureSource::open("/dev/null", error), nullptr);
    EXPECT_EQ(error.toStdString(), "Datoteku nije moguće učitati kao sliku:\n/dev/null\n"
                                   "To je uređaj, a ne obična datoteka.");
}

} // namespace
} // namespace ravnalo::testing

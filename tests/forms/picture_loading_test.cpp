// Opening pictures: large scans, small and transparent pictures, EXIF orientation and the
// file dialog. Files that are no picture are in the hostile suite's table.

#include "pictures/picture_loader.h"
#include "tests/support/picture_samples.h"
#include "tests/support/window_test.h"

#include <QBuffer>
#include <QFileDialog>
#include <QImageReader>
#include <QImageWriter>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace ravnalo::testing {
namespace {

// Grey levels in 16 x 16 blocks, so that JPEG keeps them nearly as they are.
int cornerLevel(int x, int y) {
    // The levels run from 20 to 219, so none equals the 250 that fills the rest of a scan. The
    // block at (48, 32) gives 3 * 37 + 2 * 91 = 293, then 293 % 200 + 20 = 113.
    return (x / 16 * 37 + y / 16 * 91) % 200 + 20;
}

// Only the visible corner carries the pattern; the rest stays at 250, at least 31 levels from any
// pattern value, so a picture read from the wrong place fails even the JPEG tolerance. Both sides
// must be at least the visible size, since the rows are written without a bounds check.
QImage greyScan(int width, int height) {
    QImage scan(width, height, QImage::Format_Grayscale8);
    scan.fill(250);
    for (int y = 0; y < kVisibleHeight; ++y) {
        uchar* row = scan.scanLine(y);
        for (int x = 0; x < kVisibleWidth; ++x) {
            row[x] = static_cast<uchar>(cornerLevel(x, y));
        }
    }
    return scan;
}

class PictureLoading : public WindowTest {
protected:
    QString file(const QString& name) const { return dir_.filePath(name); }
    // The writer takes the format from the name's suffix, and a quality of -1 leaves the format's
    // default. A failed write is recorded but the path is still returned, so the caller goes on to
    // the load.
    QString saved(const QImage& image, const QString& name, int quality = -1) const {
        QImageWriter writer(file(name));
        writer.setQuality(quality);
        EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
        return file(name);
    }
    // Every pixel of the shown corner within tolerance of the scan's pattern.
    void expectCornerShown(int tolerance) const {
        // The worst difference is gathered first and checked once, so a bad picture gives one
        // failure instead of one for each pixel.
        const QImage& shown = picture()->imageWithMarks();
        int worst = 0;
        for (int y = 0; y < kVisibleHeight; ++y) {
            for (int x = 0; x < kVisibleWidth; ++x) {
                worst = std::max(worst, std::abs(qGray(shown.pixel(x, y)) - cornerLevel(x, y)));
            }
        }
        EXPECT_LE(worst, tolerance);
    }

    QTemporaryDir dir_;
};

// At four bytes a pixel this scan comes to 12000 * 9000 * 4 = 432 million bytes. PNG is lossless,
// hence the tolerance of 0; its quality only trades file size against writing speed.
TEST_F(PictureLoading, LargePngOverQtsDefaultLimitShowsItsCorner) {
    const QString path = saved(greyScan(12000, 9000), "scan.png", 89);
    EXPECT_TRUE(form_->loadPicture(path));
    expectCornerShown(0);
}

// JPEG changes levels slightly even in flat blocks, so up to 8 of 255 is allowed here.
TEST_F(PictureLoading, LargeBaselineJpegShowsItsCorner) {
    const QString path = saved(greyScan(9000, 5000), "scan.jpg", 95);
    EXPECT_TRUE(form_->loadPicture(path));
    expectCornerShown(8);
}

// The last pixel inside is (99, 49); one step right or down must already be background, which
// catches an edge that is off by one.
TEST_F(PictureLoading, SmallPictureLeavesTheRestInTheBackground) {
    QImage small(100, 50, QImage::Format_RGB32);
    small.fill(Qt::blue);
    EXPECT_TRUE(form_->loadPicture(saved(small, "small.bmp")));
    EXPECT_EQ(shownAt(99, 49), 0xFF0000FF);
    EXPECT_EQ(shownAt(100, 49), picture()->background().rgb());
    EXPECT_EQ(shownAt(99, 50), picture()->background().rgb());
}

TEST_F(PictureLoading, TransparentPartsShowTheBackground) {
    QImage clear(20, 20, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    clear.setPixel(0, 0, 0xFF00FF00);
    EXPECT_TRUE(form_->loadPicture(saved(clear, "clear.png")));
    EXPECT_EQ(shownAt(0, 0), 0xFF00FF00);
    EXPECT_EQ(shownAt(5, 5), picture()->background().rgb());
}

TEST_F(PictureLoading, FileDialogLoadsTheTypedFileAndCancelChangesNothing) {
    QImage small(10, 10, QImage::Format_RGB32);
    small.fill(Qt::blue);
    const QString path = saved(small, "typed.png");
    const QImage before = picture()->imageWithMarks();
    {
        // The answer is set up before the click that opens the dialog, and its block ends before
        // the next answer is made, so the two never overlap.
        ModalAnswer cancel([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
        clickControl("Command1");
        ASSERT_TRUE(cancel.answered());
    }
    EXPECT_EQ(picture()->imageWithMarks(), before);
    {
        ModalAnswer type([&path](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            // the formats read first, the vector lines second, the labs third, every file
            // last: a picture is known by its content
            const QStringList filters = dialog->nameFilters();
            ASSERT_EQ(filters.size(), 4);
            EXPECT_TRUE(filters[0].startsWith("Slike (")) << filters[0].toStdString();
            for (const char* glob : {"*.png", "*.jpg", "*.tif", "*.webp", "*.pgm"}) {
                EXPECT_TRUE(filters[0].contains(QLatin1String(glob))) << glob;
            }
            EXPECT_TRUE(filters[1].startsWith("Vektorske linije (")) << filters[1].toStdString();
            for (const char* glob : {"*.geojson", "*.shp", "*.kml", "*.kmz", "*.gpx", "*.gpkg"}) {
                EXPECT_TRUE(filters[1].contains(QLatin1String(glob))) << glob;
            }
            EXPECT_EQ(filters[2], "Vježbe Ravnala (*.ravnalo)");
            EXPECT_EQ(filters[3], "Sve datoteke (*)");
            // This is the object name inside Qt's own file dialog; a native dialog would have no
            // such child to type into.
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            name->setText(path);
            QTest::keyClick(name, Qt::Key_Return);
        });
        clickControl("Command1");
        ASSERT_TRUE(type.answered());
    }
    // The dialog's file is read on a worker: shown once that reading ends.
    form_->waitForView();
    EXPECT_EQ(shownAt(9, 9), 0xFF0000FF);
}

// EXIF (JPEG) and TIFF orientation: the corner shown is the top-left of the upright picture.
class Orientation : public ::testing::TestWithParam<std::tuple<const char*, int>> {};

// EXIF orientation value as Qt names it.
QImageIOHandler::Transformations fromExif(int orientation) {
    using T = QImageIOHandler;
    // The table is in the order of the EXIF values 1 to 8, so 6 takes entry 5, a rotation by 90
    // degrees. Any other value would index outside it.
    constexpr T::Transformation table[] = {T::TransformationNone,
                                           T::TransformationMirror,
                                           T::TransformationRotate180,
                                           T::TransformationFlip,
                                           T::TransformationFlipAndRotate90,
                                           T::TransformationRotate90,
                                           T::TransformationMirrorAndRotate90,
                                           T::TransformationRotate270};
    return table[orientation - 1];
}

TEST_P(Orientation, ShowsTheUprightCorner) {
    const auto [format, orientation] = GetParam();
    // The sides differ, so a quarter turn gives 700 x 900 and cannot be mistaken for the stored
    // shape.
    QImage stored(900, 700, QImage::Format_Grayscale8);
    for (int y = 0; y < stored.height(); ++y) {
        for (int x = 0; x < stored.width(); ++x) {
            // The cast wraps at 256: (80, 8) gives 10 * 29 + 53 = 343, stored as 87. Columns and
            // rows have different steps, so turned and mirrored corners differ.
            stored.scanLine(y)[x] = static_cast<uchar>(x / 8 * 29 + y / 8 * 53);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (QByteArray(format) == "tiff") {
        writer.setTransformation(fromExif(orientation));
    }
    ASSERT_TRUE(writer.write(stored));
    // The TIFF writer stores the orientation itself; for JPEG it is put into the bytes once they
    // are written.
    if (QByteArray(format) == "jpeg") {
        bytes = samples::withExifOrientation(bytes, orientation);
    }

    QBuffer whole(&bytes);
    whole.open(QIODevice::ReadOnly);
    QImageReader viewer(&whole);
    viewer.setAutoTransform(true);
    // Checks that the bytes really carry the orientation; without it, a lost tag would let two
    // unturned pictures agree.
    ASSERT_EQ(viewer.transformation(), fromExif(orientation));
    // Turned first, then cropped: for orientation 3 the upright corner comes from the stored
    // bottom right, which an earlier crop would have cut away.
    const QImage expected = viewer.read()
                                .copy(0, 0, kVisibleWidth, kVisibleHeight)
                                .convertToFormat(QImage::Format_RGB32);

    QTemporaryDir dir;
    // The name has no suffix, so the format can be told only from the content.
    QFile file(dir.filePath("stored"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    const LoadedPicture loaded = readVisiblePicture(file.fileName());
    ASSERT_TRUE(loaded.error.isEmpty()) << loaded.error.toStdString();
    // Exact even for JPEG, because both pictures are decoded from the same bytes.
    EXPECT_EQ(loaded.image, expected);
}

// Range leaves out its end, so 2 formats with orientations 1 to 8 make 16 cases.
INSTANTIATE_TEST_SUITE_P(Exif, Orientation,
                         ::testing::Combine(::testing::Values("jpeg", "tiff"),
                                            ::testing::Range(1, 9)),
                         [](const auto& info) {
                             // Gives names such as jpeg_6; GoogleTest needs them unique and made
                             // of letters, digits and underscores.
                             return std::string(std::get<0>(info.param)) + "_" +
                                    std::to_string(std::get<1>(info.param));
                         });

} // namespace
} // namespace ravnalo::testing

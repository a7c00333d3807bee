// "Spremi sliku…": the walked part at the picture's own pixels, the walks on it where they
// lie, and beneath it a legend whose scale bar is as long as the ground it names.

#include "core/record/finished_measurement.h"
#include "core/record/pass_rows.h"
#include "forms/report/picture_part.h"
#include "forms/results/walk_picture.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>

namespace ravnalo::testing {
namespace {

// The longest run of black pixels in a row beneath the picture.
int longestBlackRun(const QImage& figure, int below) {
    int longest = 0;
    for (int y = below; y < figure.height(); ++y) {
        int run = 0;
        for (int x = 0; x < figure.width(); ++x) {
            run = figure.pixel(x, y) == qRgb(0, 0, 0) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

struct Reduced {
    const char* name;
    int reduction;
};

class WalkFigure : public ::testing::TestWithParam<Reduced> {};

TEST_P(WalkFigure, ShowsThePartAtItsPixelsWithABarTrueToTheGround) {
    const int r = GetParam().reduction;
    FinishedMeasurement m;
    m.picture = MeasuredPicture{"obala.png", 20000, 10000, 0};
    // 25 m a picture pixel, said in km: a 40 px ruler is 1 km.
    m.scale = MapScale{25.0, true};
    m.passes = {PassRecord{40, {{1100, 2100}, {1140, 2100}, {1180, 2100}}, 1.0},
                PassRecord{20, {{1100, 2200}, {1300, 2200}}, 1.0}};
    PicturePart part;
    part.onPicture = QRect(1000, 2000, 400, 300);
    part.reduction = r;
    part.image = QImage(400 / r, 300 / r, QImage::Format_RGB32);
    part.image.fill(qRgb(200, 200, 200));

    const QImage figure = walkFigure(part, partsOf(m), ",");
    ASSERT_GE(figure.width(), part.image.width());
    ASSERT_GT(figure.height(), part.image.height());
    // Picture pixel (1150, 2100) lies on the first walk, (1150, 2200) on the second, and
    // (1150, 2150) on neither.
    EXPECT_EQ(figure.pixel(150 / r, 100 / r), passColour(0).rgb());
    EXPECT_EQ(figure.pixel(150 / r, 200 / r), passColour(1).rgb());
    EXPECT_EQ(figure.pixel(150 / r, 150 / r), qRgb(200, 200, 200));
    // The widest bar that fits in 0.3 of the part, 120 px = 3 km, is 2 km: 80 picture
    // pixels, each at its size on the figure.
    EXPECT_EQ(longestBlackRun(figure, part.image.height()), 80 / r);

    const QStringList legend = passLegend(partsOf(m), ",");
    ASSERT_EQ(legend.size(), 2);
    EXPECT_EQ(legend[0], QString::fromUtf8("1. prolaz: r = 40 px = 1,000 km, N = 2, N · r = "
                                           "2,000 km"));
    EXPECT_EQ(scaleBar(partsOf(m), 120, ",").label, QString::fromUtf8("2 km"));
}

INSTANTIATE_TEST_SUITE_P(Table, WalkFigure,
                         ::testing::Values(Reduced{"whole", 1}, Reduced{"reduced_4", 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WalkFigureBar, WithoutAScaleCountsPicturePixels) {
    FinishedMeasurement m;
    m.passes = {PassRecord{30, {{0, 0}, {30, 0}}, 2.0}};
    const ScaleBar bar = scaleBar(partsOf(m), 700, ",");
    EXPECT_EQ(bar.picturePixels, 500);
    EXPECT_EQ(bar.label, QString::fromUtf8("500 px slike"));
}

// A vector line's picture is its plane, which may be far larger than memory holds: the part
// walked is drawn alone, with the line where it lies on it.
TEST(WalkFigurePart, OfAVectorLineDrawsThePartAloneOfAPlaneOfAnySize) {
    FinishedMeasurement m;
    m.picture = MeasuredPicture{"obala.geojson (obala; WGS 84)", 600000, 450000, 0};
    m.trace = TracedLine{{{300000, 200000}, {300400, 200000}, {300400, 200300}}, false};
    m.passes = {PassRecord{100, {{300000, 200000}, {300100, 200000}, {300200, 200000}}, 1.0}};
    PictureOrigin origin;
    origin.kind = PictureOrigin::Kind::VectorLine;
    const QRect part = walkedPart(partsOf(m));
    EXPECT_EQ(part, QRect(QPoint(299975, 199975), QPoint(300225, 200025)));
    const PicturePart read = readPicturePart(origin, partsOf(m), part, qint64{64} << 20);
    EXPECT_TRUE(read.problem.isEmpty()) << read.problem.toStdString();
    ASSERT_EQ(read.image.size(), part.size());
    // The line along y = 200000 is inked on the part, away from it nothing is.
    EXPECT_NE(read.image.pixel(100, 25), qRgb(255, 255, 255));
    EXPECT_EQ(read.image.pixel(100, 45), qRgb(255, 255, 255));
}

} // namespace
} // namespace ravnalo::testing

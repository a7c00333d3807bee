// The pictures the windows show come from pixels the build wrote, not from files read at
// run time; they must be the very pixels of the files they were written from, so that the
// windows look exactly as when they read the files.

#include "forms/icon_pixels.h"
#include "forms/style_pixmaps.h"
#include "forms/window_look.h"

#include <QColorSpace>
#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <ostream>

namespace ravnalo {
namespace {

struct PictureSource {
    const char* name;
    const IconPixels* pixels;
    const char* file; // under forms/icons, or one of Qt's resources
};

void PrintTo(const PictureSource& source, std::ostream* out) {
    *out << source.name;
}

QString sourcePath(const char* file) {
    const QString name = QString::fromUtf8(file);
    return name.startsWith(u':') ? name : QStringLiteral(RAVNALO_ICON_DIR "/") + name;
}

// What a window showed when it loaded the file itself. A PNG file may name its colour
// space, which the image then carries but no drawing uses: only the pixels count.
QImage shownFromFile(const char* file) {
    const QPixmap pixmap(sourcePath(file));
    EXPECT_FALSE(pixmap.isNull()) << file;
    QImage image = pixmap.toImage();
    image.setColorSpace(QColorSpace());
    return image;
}

const PictureSource kSources[] = {
    {"programIcon16", &icon_pixels::programIcon16, "ravnalo-16.png"},
    {"programIcon32", &icon_pixels::programIcon32, "ravnalo-32.png"},
    {"programIcon48", &icon_pixels::programIcon48, "ravnalo-48.png"},
    {"programIcon256", &icon_pixels::programIcon256, "ravnalo-256.png"},
    {"help16", &icon_pixels::help16, "help-16.png"},
    {"bulb32", &icon_pixels::bulb32, "bulb-32.png"},
    {"fusionGroupBox", &icon_pixels::fusionGroupBox,
     ":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"},
};

class WindowPicture : public ::testing::TestWithParam<PictureSource> {};

TEST_P(WindowPicture, IsItsFilePixelForPixel) {
    const QImage fromFile = shownFromFile(GetParam().file);
    const QImage fromPixels = pixmapOf(*GetParam().pixels).toImage();
    EXPECT_EQ(fromPixels.size(), fromFile.size());
    EXPECT_EQ(fromPixels.format(), fromFile.format());
    EXPECT_EQ(fromPixels, fromFile);
}

INSTANTIATE_TEST_SUITE_P(Table, WindowPicture, ::testing::ValuesIn(kSources),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WindowPictures, ProgramIconHoldsEverySizeOfTheEye) {
    const QIcon icon = programIcon();
    EXPECT_EQ(icon.availableSizes(),
              (QList<QSize>{QSize(16, 16), QSize(32, 32), QSize(48, 48), QSize(256, 256)}));
    for (const int size : {16, 32, 48, 256}) {
        const QString file = QStringLiteral("ravnalo-%1.png").arg(size);
        EXPECT_EQ(icon.pixmap(QSize(size, size)).toImage(), shownFromFile(qPrintable(file)))
            << size;
    }
}

TEST(WindowPictures, StyleFrameStampIsQtsResource) {
    const ResourceStamp& stamp = icon_pixels::fusionGroupBoxStamp;
    const QFileInfo resource(QString::fromLatin1(stamp.path));
    ASSERT_TRUE(resource.exists()) << stamp.path;
    EXPECT_EQ(stamp.bytes, resource.size());
    EXPECT_EQ(stamp.modifiedSecs, resource.lastModified().toSecsSinceEpoch());
}

// The style loads its frame by QPixmap's file loading, which looks in the cache under a key
// of Qt's own making; should a Qt release make it otherwise, the frame handed over would lie
// unused and every start would load the image plugins again.
TEST(WindowPictures, StyleFrameLoadedFromItsResourceIsTheOneHandedToTheCache) {
    const QPixmap handed = preloadStylePixmaps();
    ASSERT_FALSE(handed.isNull()) << "Qt's resource is no longer the one the frame came from";
    QPixmap loaded;
    ASSERT_TRUE(loaded.load(QString::fromLatin1(icon_pixels::fusionGroupBoxStamp.path)));
    EXPECT_EQ(loaded.cacheKey(), handed.cacheKey()) << "the cache's key for the file has changed";
}

} // namespace
} // namespace ravnalo

// "Cijela slika": the whole picture scaled down to fit the area, or its corner at natural
// size; switching is a picture load like any other.

#include "tests/support/window_test.h"

#include <QAbstractButton>
#include <QFile>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace ravnalo::testing {
namespace {

class WholePictureButton : public WindowTest {
protected:
    // 1276 x 956, twice the area: the left half blue, the right half yellow.
    QString twiceTheArea() {
        QImage picture(1276, 956, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 638; x < picture.width(); ++x) {
                picture.setPixel(x, y, qRgb(255, 255, 0));
            }
        }
        const QString path = dir_.filePath("karta.png");
        EXPECT_TRUE(picture.save(path));
        return path;
    }

    QTemporaryDir dir_;
};

TEST_F(WholePictureButton, SwitchesBetweenTheCornerAndTheWholePictureScaled) {
    ASSERT_TRUE(form_->loadPicture(twiceTheArea()));
    // the corner: all of it lies in the blue half
    EXPECT_EQ(shownAt(637, 477), qRgb(0, 0, 255));
    EXPECT_TRUE(labelText("Label8").endsWith(
        QString::fromUtf8("prikaz 1 : 1, x 0\u2013638, y 0\u2013478 od 1276 \u00D7 956")));

    auto* whole = control<QPushButton>("Command8");
    clickControl("Command8");
    form_->waitForView();
    EXPECT_TRUE(whole->isChecked());
    EXPECT_EQ(shownAt(100, 240), qRgb(0, 0, 255));
    EXPECT_EQ(shownAt(500, 240), qRgb(255, 255, 0));
    EXPECT_TRUE(labelText("Label8").endsWith(
        QString::fromUtf8("smanjeno 2 \u00D7, cijela slika 1276 \u00D7 956")))
        << labelText("Label8").toStdString();

    // a picture opened while it is on is shown whole too
    QImage small(300, 200, QImage::Format_RGB32);
    small.fill(Qt::green);
    const QString smallPath = dir_.filePath("mala.png");
    ASSERT_TRUE(small.save(smallPath));
    ASSERT_TRUE(form_->loadPicture(smallPath));
    EXPECT_EQ(shownAt(299, 199), qRgb(0, 255, 0));
    EXPECT_EQ(shownAt(300, 100), picture()->background().rgb()) << "never scaled up";
    EXPECT_FALSE(whole->isEnabled()) << "a picture that fits shows whole either way";

    ASSERT_TRUE(form_->loadPicture(twiceTheArea()));
    pressAlt(Qt::Key_C);
    EXPECT_TRUE(waitUntil([&] { return !whole->isChecked(); }));
    form_->waitForView();
    EXPECT_EQ(shownAt(637, 477), qRgb(0, 0, 255));
}

// A walk goes on across views: switching asks nothing, and the walk is drawn where it lies.
TEST_F(WholePictureButton, DuringAWalkAsksNothingAndTheWalkGoesOn) {
    ASSERT_TRUE(form_->loadPicture(twiceTheArea()));
    clickControl("Command2");
    clickAt(100, 100);
    clickAt(150, 100);
    ASSERT_EQ(form_->state().pointCount, 2);
    const QStringList lines = listLines();
    auto* whole = control<QPushButton>("Command8");
    {
        ViewChangeAnswer none;
        clickControl("Command8");
        form_->waitForView();
        EXPECT_FALSE(none.asked());
    }
    EXPECT_TRUE(whole->isChecked());
    EXPECT_TRUE(form_->state().finished.empty());
    EXPECT_EQ(form_->state().passMode, PassMode::NthPass);
    EXPECT_EQ(listLines(), lines) << "the list in the picture's pixels, the same";
    // reduced by 2: the segment from (100, 100) to (200, 100) lies from (50, 50) to (100, 50)
    EXPECT_EQ(form_->state().points[1], (WalkPoint{100, 50}));
    EXPECT_EQ(shownAt(75, 50), qRgb(255, 0, 0)) << "the segment where it lies now";
    clickControl("Command8");
    form_->waitForView();
    EXPECT_EQ(shownAt(150, 100), qRgb(255, 0, 0)) << "and back at natural size";
}

// Read again another way, a file changed on the disk is said first and is a new picture.
TEST_F(WholePictureButton, AFileChangedOnTheDiskIsSaidBeforeItIsShown) {
    const QString path = twiceTheArea();
    ASSERT_TRUE(form_->loadPicture(path));
    const std::uint32_t revision = form_->state().picture.revision;
    QImage changed(1276, 956, QImage::Format_RGB32);
    changed.fill(Qt::green);
    QTest::qWait(20); // a later time of writing, whatever the file system's resolution
    ASSERT_TRUE(changed.save(path));
    auto* whole = control<QPushButton>("Command8");
    QStringList asked;
    const auto answer = [&asked](const char* button) {
        return [&asked, button](QWidget* modal) {
            asked << modal->objectName();
            modal->findChild<QAbstractButton*>(QString::fromLatin1(button))->click();
        };
    };
    {
        ModalAnswer keep(answer("cmdKeepShown"));
        clickControl("Command8");
        form_->waitForView();
    }
    EXPECT_EQ(asked, QStringList{"dlgFileChanged"});
    EXPECT_FALSE(whole->isChecked()) << "kept: nothing changed";
    EXPECT_EQ(shownAt(100, 100), qRgb(0, 0, 255));
    {
        ModalAnswer show(answer("cmdShowChanged"));
        clickControl("Command8");
        form_->waitForView();
    }
    EXPECT_TRUE(whole->isChecked());
    EXPECT_EQ(shownAt(100, 100), qRgb(0, 255, 0)) << "the picture as it is now";
    EXPECT_NE(form_->state().picture.revision, revision) << "a new picture, not a view of the old";
}

// The file turned into a named pipe since it was opened: shown as it is now, it is refused,
// and the button says what the area still shows.
TEST_F(WholePictureButton, AFileTurnedIntoAPipeLeavesTheButtonAsTheAreaShows) {
    const QString path = twiceTheArea();
    ASSERT_TRUE(form_->loadPicture(path));
    QTest::qWait(20);
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    auto* whole = control<QPushButton>("Command8");
    QStringList said;
    {
        ModalAnswer answers(
            [&said](QWidget* modal) {
                said << modal->objectName();
                if (auto* show = modal->findChild<QAbstractButton*>("cmdShowChanged")) {
                    show->click();
                } else {
                    modal->close();
                }
            },
            {}, true);
        clickControl("Command8");
        form_->waitForView();
        ASSERT_TRUE(waitUntil([&] { return said.size() >= 2; }));
    }
    EXPECT_EQ(said.front(), "dlgFileChanged");
    EXPECT_FALSE(whole->isChecked()) << "the area still shows the corner at natural size";
    EXPECT_EQ(form_->state().view.scale, 1.0);
    EXPECT_EQ(shownAt(100, 100), qRgb(0, 0, 255));
}

TEST_F(WholePictureButton, WithoutAPictureItIsDisabledAndSaysWhy) {
    auto* whole = control<QPushButton>("Command8");
    EXPECT_FALSE(whole->isEnabled());
    EXPECT_EQ(whole->toolTip(), QString::fromUtf8("Najprije učitajte sliku."));
    clickControl("Command8");
    form_->waitForView();
    EXPECT_FALSE(whole->isChecked());
    EXPECT_EQ(shownAt(0, 0), picture()->background().rgb());
}

// The picture is read from the file as it was opened: a name that now leads nowhere
// changes nothing of what it shows, and asks nothing.
TEST_F(WholePictureButton, AFileGoneMeanwhileStillShowsAsItWasOpened) {
    const QString path = twiceTheArea();
    ASSERT_TRUE(form_->loadPicture(path));
    const std::uint32_t revision = form_->state().picture.revision;
    ASSERT_TRUE(QFile::remove(path));
    WarningCatcher warning;
    clickControl("Command8");
    form_->waitForView();
    EXPECT_FALSE(warning.seen()) << warning.text().toStdString();
    EXPECT_TRUE(control<QPushButton>("Command8")->isChecked());
    EXPECT_EQ(shownAt(500, 240), qRgb(255, 255, 0));
    EXPECT_EQ(form_->state().picture.revision, revision);
}

// Esc while the whole picture is read leaves the corner shown, and the button says so.
TEST_F(WholePictureButton, ACancelledReadingLeavesTheButtonAsTheAreaShows) {
    QImage large(6000, 4500, QImage::Format_RGB32);
    for (int y = 0; y < large.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(large.scanLine(y));
        for (int x = 0; x < large.width(); ++x) {
            row[x] = qRgb(x * 7 % 256, y * 13 % 256, (x ^ y) % 256); // slow to inflate
        }
    }
    const QString path = dir_.filePath("velika.png");
    ASSERT_TRUE(large.save(path));
    ASSERT_TRUE(form_->loadPicture(path));
    const QString natural = labelText("Label8");
    auto* whole = control<QPushButton>("Command8");
    clickControl("Command8");
    QTest::keyClick(form_->windowHandle(), Qt::Key_Escape);
    form_->waitForView();
    EXPECT_FALSE(whole->isChecked());
    EXPECT_EQ(labelText("Label8"), natural);
}

} // namespace
} // namespace ravnalo::testing

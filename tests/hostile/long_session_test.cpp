// Long sessions through the window, as a user would spend a day with it: a long walk
// with the point table filled past its end, End pressed tens of thousands of times,
// pictures opened and replaced again and again. Run under AddressSanitizer and
// LeakSanitizer they show no error and no leak; the resident memory is printed and
// must stay within a generous bound once the first round has warmed the caches.

#include "tests/support/picture_samples.h"
#include "tests/support/sample_file.h"
#include "tests/support/state_match.h"
#include "tests/support/window_test.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <fstream>

#include <unistd.h>

// A small quarantine, so that memory freed under AddressSanitizer is reused soon and
// resident memory shows growth rather than the quarantine filling up.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=16";
}

namespace ravnalo::testing {
namespace {

constexpr double kAllowedGrowthMb = 64.0;

double residentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

// Prints what a phase cost and checks its growth after the warm-up.
class MemoryWatch {
public:
    explicit MemoryWatch(const char* phase) : phase_(phase) { clock_.start(); }
    void warmedUp() { start_ = residentMb(); }
    void finish() {
        const double end = residentMb();
        std::printf("    %s: resident %.1f MB after warm-up, %.1f MB at the end (%+.1f MB), "
                    "%lld ms\n",
                    phase_, start_, end, end - start_, static_cast<long long>(clock_.elapsed()));
        EXPECT_LT(end - start_, kAllowedGrowthMb) << phase_;
    }

private:
    const char* phase_;
    QElapsedTimer clock_;
    double start_ = 0.0;
};

class LongSession : public WindowTest {
protected:
    // One click after `moves` pointer moves circling around the last point.
    void stepAround(int k, int moves) {
        for (int m = 0; m < moves; ++m) {
            const int phase = (k * moves + m) % 360;
            moveTo(319 + (phase % 60) * 5 - 150, 239 + (phase / 60) * 30 - 90);
        }
        clickAt(100 + (k * 37) % 440, 80 + (k * 53) % 320);
    }

    int clicks_ = 0;
    int moves_ = 0;
};

TEST_F(LongSession, WalkOf100000MovesAnd5000ClicksGoesOnPastTheTable) {
    typeInto("Text3", "1"); // S = 1 keeps the ruler for every further pass
    MemoryWatch memory("walk");
    constexpr int kMovesPerClick = 20;

    // One pass of 2001 points, past the table of 1001: the list and the record hold them all.
    clickControl("Command2");
    for (int k = 0; k < 2001; ++k) {
        stepAround(k, kMovesPerClick);
        if (k == 100) {
            memory.warmedUp();
        }
    }
    ASSERT_EQ(form_->state().pointCount, 2001);
    const QStringList full = listLines();
    ASSERT_EQ(full.size(), 2001);
    EXPECT_EQ(full.last().left(11), "Tocka 2001:");
    EXPECT_EQ(form_->state().passes.back().points.size(), 2001u);

    for (int pass = 0; pass < 3; ++pass) {
        clickControl("Command4");
        for (int k = 0; k < 1000; ++k) {
            stepAround(k + pass, kMovesPerClick);
        }
        EXPECT_EQ(form_->state().pointCount, 1000);
        EXPECT_EQ(form_->state().countN, pass == 0 ? 2001 : 1000);
    }
    clickControl("Command3");
    EXPECT_EQ(listLines(), (QStringList{"Fraktalna dimenzija d:", " ", "d = ERROR"}));
    memory.finish();
}

TEST_F(LongSession, End40000TimesInARowGiveTheSameResult) {
    clickControl("Command2");
    for (int k = 0; k < 10; ++k) {
        stepAround(k, 2);
    }
    clickControl("Command4");
    for (int k = 0; k < 37; ++k) {
        stepAround(k, 2);
    }
    const QString result = QString("d = 1") + QLocale().decimalPoint() + "26185950714291";
    MemoryWatch memory("End");
    for (int k = 0; k < 40000; ++k) {
        clickControl("Command3");
        if (k == 0) {
            EXPECT_EQ(listLines().last(), result);
        }
        if (k == 1000) {
            memory.warmedUp();
        }
    }
    EXPECT_EQ(form_->state().countN, 10);
    EXPECT_EQ(form_->state().countN1, 37);
    EXPECT_EQ(listLines(), (QStringList{"Fraktalna dimenzija d:", " ", result}));
    memory.finish();
}

TEST_F(LongSession, Pictures200TimesOpenedAndReplacedDuringAPass) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir folder(dir.path());
    const auto save = [&folder](const char* name, const QByteArray& bytes) {
        return samples::writtenFile(folder, QString::fromLatin1(name), bytes);
    };
    const QString pictures[] = {
        save("velika.png", samples::encoded(samples::pattern(1600, 1200), "png")),
        save("velika.jpg", samples::encoded(samples::pattern(3000, 2000), "jpeg", 80)),
        save("prozirna.png",
             samples::encoded(samples::pattern(300, 200, QImage::Format_ARGB32), "png")),
        save("okviri.gif", samples::gif(samples::pattern(640, 480), 50)),
        save("slika.bmp", samples::encoded(samples::pattern(700, 500), "bmp")),
        save("slika.tif", samples::encoded(samples::pattern(700, 500), "tiff", -1, 1)),
        save("slika.webp", samples::encoded(samples::pattern(700, 500), "webp", 70)),
    };
    const QString notAPicture = save("tekst.png", "Ovo nije slika.\n");
    for (const QString& path : pictures) {
        ASSERT_FALSE(path.isEmpty()) << "a picture was not written";
    }
    ASSERT_FALSE(notAPicture.isEmpty());

    clickControl("Command2");
    stepAround(0, 1);
    stepAround(1, 1);
    moveTo(400, 300);
    const MeasureState state = form_->state();

    // Each picture that opens sets the walk on the one before aside, asked first, and a
    // new walk of two points begins on it.
    ViewChangeAnswer question;
    MemoryWatch memory("pictures");
    std::size_t opened = 0;
    for (int k = 0; k < 200; ++k) {
        if (k % 20 == 19) {
            WarningCatcher warning;
            EXPECT_FALSE(form_->loadPicture(notAPicture));
            EXPECT_TRUE(warning.seen());
        } else {
            EXPECT_TRUE(form_->loadPicture(pictures[k % std::size(pictures)]));
            ++opened;
            clickAt(100, 100);
            clickAt(200, 100);
        }
        if (k == 2 * std::size(pictures)) {
            memory.warmedUp();
        }
    }
    // Every walk is kept: the first whole, then one of two points on each picture.
    const std::vector<FinishedMeasurement>& finished = form_->state().finished;
    ASSERT_EQ(finished.size(), opened);
    EXPECT_EQ(finished.front().passes, state.passes);
    for (std::size_t k = 1; k < finished.size(); ++k) {
        ASSERT_EQ(finished[k].passes.size(), 1u);
        EXPECT_EQ(finished[k].passes[0].points.size(), 2u);
    }
    EXPECT_EQ(form_->state().pointCount, 2);
    EXPECT_EQ(listLines().size(), 2);
    memory.finish();
}

} // namespace
} // namespace ravnalo::testing

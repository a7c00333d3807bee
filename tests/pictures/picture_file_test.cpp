// Opening a picture file: what the system refuses gets a Croatian reason of ours, and a
// name that is not valid UTF-8 opens by its own bytes.

#include "pictures/picture_loader.h"
#include "tests/support/bmp_samples.h"
#include "tests/support/expected_view.h"
#include "tests/support/picture_samples.h"
#include "tests/support/temporary_folder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace ravnalo::testing {
namespace {

// Each test writes a file, or takes a path the system already has, reads it through
// readVisiblePicture and checks the picture or the error text. Refusals that need no special
// rights come from a table: a row's function builds its obstacle in a fresh temporary folder and
// returns the path, and one parameterised test compares the message. Separate tests cover a file
// without read permission, a name that is no text, and a BMP with a hole, compared with Qt's
// decode of the same bytes.
struct Refusal {
    // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    std::function<QByteArray(const QByteArray& dir)> make; // the path, as bytes
    // The message's last line, compared whole, so rewording a message in the loader means changing
    // it here too.
    const char* reason;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of the
// object's raw bytes.
void PrintTo(const Refusal& r, std::ostream* out) {
    *out << r.name;
}

QByteArray join(const QByteArray& dir, const QByteArray& name) {
    return dir + '/' + name;
}

// The device and the /proc row ignore the folder, as their paths exist already. The 300-byte name
// exceeds the 255 bytes that Linux file systems usually allow for one name.
const Refusal kRefusals[] = {
    {"missing", [](const QByteArray& d) { return join(d, "nema.png"); }, "Datoteka ne postoji."},
    {"missing_folder_on_the_way", [](const QByteArray& d) { return join(d, "nema/slika.png"); },
     "Datoteka ne postoji."},
    {"directory", [](const QByteArray& d) { return d; }, "To je mapa, a ne datoteka."},
    {"device", [](const QByteArray&) { return QByteArray("/dev/null"); },
     "To je uređaj, a ne obična datoteka."},
    {"named_pipe",
     [](const QByteArray& d) {
         const QByteArray path = join(d, "cijev.png");
         // EXPECT, not ASSERT, as ASSERT returns without a value and this lambda must return a
         // path. Nobody opens the pipe for writing, so a plain blocking open for reading would
         // wait here for ever.
         EXPECT_EQ(::mkfifo(path.constData(), 0600), 0);
         return path;
     },
     "To nije obična datoteka."},
    {"link_loop",
     [](const QByteArray& d) {
         // A link's target is resolved from the link's own folder and need not exist yet, so a.png
         // leads to b.png and back again.
         EXPECT_EQ(::symlink("b.png", join(d, "a.png").constData()), 0);
         EXPECT_EQ(::symlink("a.png", join(d, "b.png").constData()), 0);
         return join(d, "a.png");
     },
     "Simboličke poveznice na putu do datoteke čine petlju."},
    {"name_too_long", [](const QByteArray& d) { return join(d, QByteArray(300, 'x')); },
     "Naziv datoteke ili puta predugačak je."},
    {"file_on_the_way",
     [](const QByteArray& d) {
         // An empty regular file standing where the path needs a folder. The system's error
         // differs from that for a missing name, but the expected reason is the same.
         QFile file(QString::fromUtf8(join(d, "obicna")));
         EXPECT_TRUE(file.open(QIODevice::WriteOnly));
         return join(d, "obicna/slika.png");
     },
     "Datoteka ne postoji."},
    // stat calls it a regular file; reading it fails.
    {"proc_self_mem", [](const QByteArray&) { return QByteArray("/proc/self/mem"); },
     "Datoteku nije moguće pročitati (pogreška sustava EIO, broj 5)."},
};

class SystemRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(SystemRefusal, GivesItsCroatianReason) {
    QTemporaryDir dir;
    const QByteArray path = GetParam().make(QFile::encodeName(dir.path()));
    const LoadedPicture loaded = readVisiblePicture(path);
    EXPECT_TRUE(loaded.image.isNull());
    EXPECT_EQ(loaded.error.toStdString(), "Datoteku nije moguće učitati kao sliku:\n" +
                                              QFile::decodeName(path).toStdString() + "\n" +
                                              GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(Files, SystemRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FileAccess, UnreadableFileSaysSo) {
    // Root passes permission checks, so the chmod below would refuse nothing and the test would
    // fail.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "running as root, who may read any file";
    }
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath("tajna.png"));
    QFile file(QFile::decodeName(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A valid picture, so that only the permission can be the cause of the error.
    file.write(samples::encoded(samples::pattern(4, 4), "png"));
    file.close();
    ASSERT_EQ(::chmod(path.constData(), 0), 0);
    EXPECT_TRUE(readVisiblePicture(path).error.endsWith(
        QStringLiteral("Nemate dopuštenje za čitanje te datoteke.")));
}

// Bytes that are no UTF-8, as a name from another system's disk may hold.
TEST(NativeName, NotUtf8OpensByItsOwnBytes) {
    TemporaryFolder dir;
    // FF and FE occur nowhere in UTF-8, and E8 opens a three-byte sequence that the full stop
    // breaks off.
    const QByteArray path = QFile::encodeName(dir.path()) + "/karta-\xFF\xFE-\xE8.png";
    const QByteArray png = samples::encoded(samples::pattern(20, 10), "png");
    // Written with fopen because QFile takes a QString, and decoding these bytes to one would lose
    // them.
    FILE* file = std::fopen(path.constData(), "wb");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fwrite(png.constData(), 1, std::size_t(png.size()), file),
              std::size_t(png.size()));
    std::fclose(file);

    const LoadedPicture loaded = readVisiblePicture(path);
    EXPECT_TRUE(loaded.error.isEmpty()) << loaded.error.toStdString();
    EXPECT_EQ(loaded.image.size(), QSize(20, 10));

    // Refused, the message shows the name decoded for display.
    ASSERT_EQ(::truncate(path.constData(), 5), 0);
    // Five bytes are less than PNG's eight-byte signature, so the file still opens but is no
    // picture.
    const LoadedPicture refused = readVisiblePicture(path);
    EXPECT_TRUE(refused.image.isNull());
    EXPECT_TRUE(refused.error.contains(QFile::decodeName(path))) << refused.error.toStdString();
}

// A file with holes (never written, read as zeros): its rows read the same in either
// fit, those in a hole black, those around it as written, at every edge of the hole.
TEST(SparseFile, HolesReadAsZerosAndTheDataAroundThemAsWritten) {
    QTemporaryDir dir;
    const samples::BmpRecipe recipe{.width = 1000, .height = 700, .bitCount = 24};
    const QByteArray bmp = samples::bmpFile(recipe);
    const qint64 header = samples::bmpHeader(recipe).size();
    const qint64 stride = samples::bmpRowBytes(recipe);
    // Stored rows 101 to 599 (bottom-up: shown rows 100 to 598) are not written.
    const qint64 holeFrom = header + 101 * stride;
    const qint64 holeTo = header + 600 * stride;
    QFile file(dir.filePath("holes.bmp"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bmp.left(holeFrom)), holeFrom);
    // Seeking past the end and writing there leaves the gap unwritten, while the file keeps the
    // full BMP's length.
    ASSERT_TRUE(file.seek(holeTo));
    ASSERT_EQ(file.write(bmp.mid(holeTo)), bmp.size() - holeTo);
    file.close();

    QImage want = QImage::fromData(bmp).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(want.isNull());
    // Stored row r is shown as row 699 - r, so stored 599 becomes 100 and stored 101 becomes 598.
    for (int y = 700 - 600; y < 700 - 101; ++y) {
        for (int x = 0; x < want.width(); ++x) {
            want.setPixel(x, y, qRgb(0, 0, 0));
        }
    }
    // The visible area at natural size ends above shown row 599, so this reading crosses only the
    // hole's upper edge; the whole picture below crosses both.
    const LoadedPicture corner = readVisiblePicture(file.fileName());
    ASSERT_TRUE(corner.error.isEmpty()) << corner.error.toStdString();
    EXPECT_EQ(corner.image, want.copy(0, 0, kVisibleWidth, kVisibleHeight));
    const LoadedPicture whole = readVisiblePicture(file.fileName(), Qt::white, PictureFit::Whole);
    ASSERT_TRUE(whole.error.isEmpty()) << whole.error.toStdString();
    // The rows next to the hole's edges, averaged with the rest.
    const QImage scaled = samples::expectedView(want, whole.view, kAreaSize);
    ASSERT_EQ(whole.image.size(), scaled.size());
    for (int y = 0; y < scaled.height(); ++y) {
        for (int x = 0; x < scaled.width(); ++x) {
            // One grey level is left for rounding. At 1000 / 638, about 1.57 rows to one, shown
            // row 63 covers rows 98.7 to 100.3 and so mixes written rows with the hole's first.
            ASSERT_LE(std::abs(qGray(whole.image.pixel(x, y)) - qGray(scaled.pixel(x, y))), 1)
                << "at " << x << ", " << y;
        }
    }
}

} // namespace
} // namespace ravnalo::testing

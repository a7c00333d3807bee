// A path as Qt shows it back to the bytes it names: names that are not UTF-8, written on
// another system, show with replacement characters and are found again by how they show.

#include "files/native_name.h"
#include "tests/support/temporary_folder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ravnalo::testing {
namespace {

void make(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0) << path.constData();
    ::close(fd);
}

TEST(NativeName, NamesThatAreNotUtf8AreFoundByHowTheyShow) {
    TemporaryFolder dir;
    const QByteArray root = QFile::encodeName(dir.path());
    const QByteArray folder = root + "/karte-\xFF\xE8";
    ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
    make(folder + "/stara-\xFE.csv");

    // The folder and a file in it, existing; a new name in the folder.
    for (const QByteArray& path : {folder, folder + "/stara-\xFE.csv", folder + "/nova.csv"}) {
        const QString shown = QFile::decodeName(path);
        ASSERT_TRUE(shown.contains(QChar::ReplacementCharacter));
        EXPECT_EQ(files::nativePathOf(shown), path);
    }
    // UTF-8 names are their own bytes, existing or not.
    const QByteArray croatian = root + "/mjerenje čćđšž.csv";
    EXPECT_EQ(files::nativePathOf(QFile::decodeName(croatian)), croatian);
}

TEST(NativeName, NameShownAlikeByTwoEntriesIsANewName) {
    TemporaryFolder dir;
    const QByteArray root = QFile::encodeName(dir.path());
    make(root + "/a\xFF.csv");
    make(root + "/a\xFE.csv");
    const QString shown = QFile::decodeName(root + "/a\xFF.csv");
    EXPECT_EQ(files::nativePathOf(shown), QFile::encodeName(shown));
}

} // namespace
} // namespace ravnalo::testing

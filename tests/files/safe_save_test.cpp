// The safe save: a new file or a regular file of ours is written whole or not at all,
// whatever fails on the way (a full disk, a failed flush), and nothing else is saved
// onto; a failure leaves the earlier file byte for byte and nothing of the save behind. A
// replaced file keeps its mode, special bits included, and a target that changed while the
// save ran is refused.

#include "files/safe_save.h"
#include "tests/support/small_disk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace ravnalo::testing {
namespace {

using files::SaveCalls;

const QString kNoRoom = QStringLiteral("Na disku nema dovoljno mjesta.");

// A file that cannot be opened reads as empty, just like one with no bytes, so a test that must
// tell them apart has to look at names() too. Links are followed here, unlike in modeOf().
QByteArray contents(const QByteArray& path) {
    QFile file(QFile::decodeName(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void put(const QByteArray& path, const QByteArray& bytes) {
    QFile file(QFile::decodeName(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// lstat looks at a link itself, which the link test relies on to see that the link is still one.
// The result holds the type bits too, so callers mask it with 0777 for permissions; a missing name
// gives 0.
mode_t modeOf(const QByteArray& path) {
    struct stat info {};
    return ::lstat(path.constData(), &info) == 0 ? info.st_mode : 0;
}

// Bytes that show where a cut fell: each line numbered.
QByteArray record(int lines) {
    QByteArray bytes;
    for (int i = 0; i < lines; ++i) {
        bytes += "1;90;" + QByteArray::number(i) + ";" + QByteArray::number(i * 7) + ";100\n";
    }
    return bytes;
}

class SafeSave : public ::testing::Test {
protected:
    QByteArray path(const QByteArray& name) const {
        return QFile::encodeName(dir_.path()) + '/' + name;
    }
    // What the folder holds, so that a test sees anything a save left behind.
    QStringList names() const {
        // System is what makes QDir list pipes and links that lead nowhere, which the refused
        // targets include. The list comes sorted by name, so the expected lists below are written
        // in that order.
        return QDir(dir_.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    QTemporaryDir dir_;
};

TEST_F(SafeSave, NewFileIsWrittenAndAnOldOneReplacedWithItsPermissionsKept) {
    const QByteArray bytes = record(500);
    QString reason;
    ASSERT_TRUE(files::saveFile(path("nova.csv"), bytes, reason)) << reason.toStdString();
    EXPECT_EQ(contents(path("nova.csv")), bytes);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(modeOf(path("nova.csv")) & 0777, 0666 & ~mask);

    put(path("stara.csv"), "stari zapis\n");
    ASSERT_EQ(::chmod(path("stara.csv").constData(), 0640), 0);
    ASSERT_TRUE(files::saveFile(path("stara.csv"), bytes, reason)) << reason.toStdString();
    EXPECT_EQ(contents(path("stara.csv")), bytes);
    EXPECT_EQ(modeOf(path("stara.csv")) & 07777, 0640);
    EXPECT_EQ(names(), QStringList({"nova.csv", "stara.csv"}));
}

// The bits above the permissions are the file's too: a shared folder's files keep their
// group's setgid bit, a sticky one its bit.
TEST_F(SafeSave, ReplacedFileKeepsItsSpecialModeBits) {
    for (const mode_t mode : {mode_t{02640}, mode_t{01600}}) {
        put(path("zajednicka.csv"), "stari zapis\n");
        ASSERT_EQ(::chmod(path("zajednicka.csv").constData(), mode), 0);
        if ((modeOf(path("zajednicka.csv")) & 07777) != mode) {
            GTEST_SKIP() << "the system does not let this user set mode " << std::oct << mode;
        }
        QString reason;
        ASSERT_TRUE(files::saveFile(path("zajednicka.csv"), record(3), reason))
            << reason.toStdString();
        EXPECT_EQ(modeOf(path("zajednicka.csv")) & 07777, mode) << std::oct << mode;
    }
}

// What happens to the target while the save writes: the rename would replace a file that is
// no longer the one looked at, so the save is refused, says so, and leaves that file and
// nothing of its own.
struct Meanwhile {
    const char* name;
    bool targetBefore;
    std::function<void(const QByteArray& target, const QByteArray& other)> change;
};

void PrintTo(const Meanwhile& c, std::ostream* out) {
    *out << c.name;
}

class ChangedWhileSaving : public SafeSave, public ::testing::WithParamInterface<Meanwhile> {};

TEST_P(ChangedWhileSaving, IsRefusedAndTheFileThereStays) {
    const Meanwhile& c = GetParam();
    const QByteArray target = path("zapis.csv");
    const QByteArray other = path("drugi.csv");
    if (c.targetBefore) {
        put(target, "stari zapis\n");
    }
    SaveCalls calls = SaveCalls::system();
    const auto flush = calls.flush;
    calls.flush = [&](int fd) {
        c.change(target, other);
        return flush(fd);
    };
    QString reason;
    EXPECT_FALSE(files::saveFile(target, record(50), reason, calls));
    EXPECT_EQ(reason, "Datoteka se promijenila dok se spremala; spremite ponovno.");
    EXPECT_EQ(contents(target), "tuđi zapis\n") << "the file put there meanwhile was replaced";
    EXPECT_EQ(names(), QStringList{"zapis.csv"}) << "the save left something behind";
}

INSTANTIATE_TEST_SUITE_P(Changes, ChangedWhileSaving,
                         ::testing::Values(
                             // Another program saving its own way: a new file renamed over the old
                             // one, a regular file of ours on the same disk, with another inode.
                             Meanwhile{"renamed_over_the_target", true,
                                       [](const QByteArray& target, const QByteArray& other) {
                                           put(other, "tuđi zapis\n");
                                           ASSERT_EQ(
                                               ::rename(other.constData(), target.constData()), 0);
                                       }},
                             Meanwhile{"made_where_there_was_none", false,
                                       [](const QByteArray& target, const QByteArray&) {
                                           put(target, "tuđi zapis\n");
                                       }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SafeSave, ShortWritesAreWrittenOnUntilTheWhole) {
    SaveCalls calls = SaveCalls::system();
    const auto write = calls.write;
    // The system's write is copied out first, as the new function calls it after taking its place.
    // With 777 bytes at most a call, the 17730 bytes need at least 23 calls, and a save that took
    // a short count for the whole would lose the rest.
    calls.write = [write](int fd, const void* data, size_t count) {
        return write(fd, data, std::min<size_t>(count, 777));
    };
    const QByteArray bytes = record(1000);
    QString reason;
    ASSERT_TRUE(files::saveFile(path("zapis.csv"), bytes, reason, calls)) << reason.toStdString();
    EXPECT_EQ(contents(path("zapis.csv")), bytes);
}

// The disk fills up after some bytes, or the flush to it fails: the old file stays.
struct Fault {
    const char* name;
    qint64 roomBytes;   // written before the disk is full; -1 for no limit
    int flushError = 0; // the flush fails with this when not 0
    QString reason;
};

void PrintTo(const Fault& fault, std::ostream* out) {
    *out << fault.name;
}

class FailedSave : public SafeSave, public ::testing::WithParamInterface<Fault> {};

TEST_P(FailedSave, LeavesTheOldFileWholeAndNothingBehind) {
    const Fault& fault = GetParam();
    // The count is held by pointer so that it goes down for good even when the calls object or its
    // function is copied. It runs on through both saves of the test: once the first has used up
    // the room, the second fails at its first write.
    auto room = std::make_shared<qint64>(fault.roomBytes);
    SaveCalls calls = SaveCalls::system();
    const auto write = calls.write;
    calls.write = [write, room](int fd, const void* data, size_t count) -> ssize_t {
        // A disk filling up gives a short count first and an error only at the next call. With
        // room for 8192 and 14238 bytes offered, 8192 are written, the room falls to 0 and the
        // next write fails with ENOSPC. A room of -1 skips all of this.
        if (*room >= 0 && qint64(count) > *room) {
            if (*room == 0) {
                errno = ENOSPC;
                return -1;
            }
            count = size_t(*room);
        }
        const ssize_t wrote = write(fd, data, count);
        if (*room >= 0 && wrote > 0) {
            *room -= wrote;
        }
        return wrote;
    };
    if (fault.flushError != 0) {
        // errno has to be set as the system would set it, since the expected reason depends on it:
        // ENOSPC gives kNoRoom, EIO the text about input and output.
        calls.flush = [error = fault.flushError](int) {
            errno = error;
            return -1;
        };
    }
    const QByteArray old = record(660);
    const QByteArray wanted = record(806);
    ASSERT_LT(fault.roomBytes, wanted.size());
    put(path("mjerenje.csv"), old);
    QString reason;
    EXPECT_FALSE(files::saveFile(path("mjerenje.csv"), wanted, reason, calls));
    EXPECT_EQ(reason, fault.reason);
    EXPECT_EQ(contents(path("mjerenje.csv")), old);
    // A new name is not left as a file at all.
    EXPECT_FALSE(files::saveFile(path("nova.csv"), wanted, reason, calls));
    EXPECT_EQ(names(), QStringList{"mjerenje.csv"});
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FailedSave,
    ::testing::Values(Fault{"disk_full_at_once", 0, 0, kNoRoom},
                      Fault{"disk_full_after_8192_bytes", 8192, 0, kNoRoom},
                      Fault{"disk_full_one_byte_short", 12095, 0, kNoRoom},
                      Fault{"flush_finds_no_room", -1, ENOSPC, kNoRoom},
                      Fault{
                          "flush_fails", -1, EIO,
                          QStringLiteral("Pisanje na disk nije uspjelo (pogreška ulaza/izlaza).")}),
    [](const auto& info) { return std::string(info.param.name); });

// Targets that are no regular file of ours, and names that cannot be saved: refused
// before anything is written, with the reason, and left as they were.
struct Refused {
    const char* name;
    // Runs inside the test, with that test's own fresh folder, and both sets up the obstacle and
    // gives the path. As it returns a value it must use EXPECT, because ASSERT works only in void
    // functions.
    std::function<QByteArray(const QByteArray& dir)> make; // the path to save to
    const char* reason;
    bool needsRoot = false; // makes a file of another user
};

void PrintTo(const Refused& refused, std::ostream* out) {
    *out << refused.name;
}

// Giving a file away takes root, and root may write to it whatever its permissions. The refusal
// therefore has to come from comparing owners, not from a failed open.
QByteArray othersFile(const QByteArray& dir) {
    const QByteArray path = dir + "/tudja.csv";
    put(path, "tuđi zapis\n");
    EXPECT_EQ(::chown(path.constData(), 65534, 65534), 0);
    return path;
}

// Opening a pipe for writing waits for a reader, so a save that opened before looking would hang
// on the first case. /dev/null would swallow the bytes and seem to succeed, and opening through
// the dangling link with O_CREAT would make nema.csv. A link is judged by what it leads to.
const Refused kRefused[] = {
    {"named_pipe",
     [](const QByteArray& d) {
         EXPECT_EQ(::mkfifo((d + "/cijev.csv").constData(), 0600), 0);
         return d + "/cijev.csv";
     },
     "To nije obična datoteka: to je imenovana cijev."},
    {"link_to_a_device",
     [](const QByteArray& d) {
         EXPECT_EQ(::symlink("/dev/null", (d + "/nula.csv").constData()), 0);
         return d + "/nula.csv";
     },
     "To nije obična datoteka: to je uređaj."},
    {"folder",
     [](const QByteArray& d) {
         EXPECT_TRUE(QDir().mkdir(QFile::decodeName(d + "/mapa.csv")));
         return d + "/mapa.csv";
     },
     "To nije obična datoteka: to je mapa."},
    {"link_to_nothing",
     [](const QByteArray& d) {
         EXPECT_EQ(::symlink("nema.csv", (d + "/prazna.csv").constData()), 0);
         return d + "/prazna.csv";
     },
     "To nije obična datoteka: poveznica ne vodi ni do jedne datoteke."},
    {"file_of_another_user", othersFile,
     "Ta datoteka pripada drugom korisniku; spremite pod drugim nazivom.", true},
    {"link_to_a_file_of_another_user",
     [](const QByteArray& d) {
         othersFile(d);
         EXPECT_EQ(::symlink("tudja.csv", (d + "/veza.csv").constData()), 0);
         return d + "/veza.csv";
     },
     "Ta datoteka pripada drugom korisniku; spremite pod drugim nazivom.", true},
    {"name_of_256_bytes", [](const QByteArray& d) { return d + '/' + QByteArray(256, 'n'); },
     "Naziv datoteke je predugačak: ima 256 bajtova, a smije ih imati najviše 255."},
    {"missing_folder", [](const QByteArray& d) { return d + "/nema/mjerenje.csv"; },
     "Ta mapa ne postoji."},
    {"file_on_the_way",
     [](const QByteArray& d) {
         put(d + "/obicna", "x");
         return d + "/obicna/mjerenje.csv";
     },
     "Ta mapa ne postoji."},
};

class RefusedSave : public SafeSave, public ::testing::WithParamInterface<Refused> {};

TEST_P(RefusedSave, SaysWhyAndLeavesTheTargetAsItWas) {
    const Refused& refused = GetParam();
    if (refused.needsRoot && ::geteuid() != 0) {
        GTEST_SKIP() << "only root can give a file to another user";
    }
    const QByteArray target = refused.make(QFile::encodeName(dir_.path()));
    const QStringList before = names();
    struct stat was {};
    // Fails for a missing folder, a file on the way and a name over 255 bytes, and must fail the
    // same way afterwards. A link is looked at itself, so an unchanged inode later means that it
    // was not replaced.
    const bool existed = ::lstat(target.constData(), &was) == 0;
    EXPECT_EQ(files::saveRefusal(target).toStdString(), refused.reason);
    QString reason;
    EXPECT_FALSE(files::saveFile(target, "novi zapis\n", reason));
    EXPECT_EQ(reason.toStdString(), refused.reason);
    EXPECT_EQ(names(), before);
    struct stat now {};
    EXPECT_EQ(::lstat(target.constData(), &now) == 0, existed);
    if (existed) {
        EXPECT_EQ(now.st_mode, was.st_mode);
        EXPECT_EQ(now.st_ino, was.st_ino);
        EXPECT_EQ(now.st_size, was.st_size);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, RefusedSave, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SafeSave, LinkToAFileOfOursStaysALinkToTheNewFile) {
    ASSERT_TRUE(QDir(dir_.path()).mkdir("podaci"));
    put(path("podaci/mjerenje.csv"), "stari zapis\n");
    ASSERT_EQ(::symlink("podaci/mjerenje.csv", path("veza.csv").constData()), 0);
    QString reason;
    ASSERT_TRUE(files::saveFile(path("veza.csv"), "novi zapis\n", reason)) << reason.toStdString();
    EXPECT_TRUE(S_ISLNK(modeOf(path("veza.csv"))));
    EXPECT_EQ(contents(path("podaci/mjerenje.csv")), "novi zapis\n");
    EXPECT_EQ(QDir(dir_.path() + "/podaci").entryList(QDir::Files | QDir::Hidden),
              QStringList{"mjerenje.csv"});
}

// A real full disk, where the machine lets the test mount one.
TEST_F(SafeSave, SaveThatDoesNotFitOnARealDiskKeepsTheOldFileWhole) {
    SmallDisk disk(path("disk"), 64 * 1024);
    if (!disk.failure().isEmpty()) {
        GTEST_SKIP() << disk.failure().toStdString();
    }
    const QByteArray old = record(660);
    const QByteArray wanted = record(806);
    ASSERT_GT(old.size(), 9000);
    ASSERT_GT(wanted.size(), 12000);
    put(disk.path() + "/mjerenje.csv", old);
    // The new 14238 bytes would fit if the old file's 11610 were given up first, as 8192 + 11610 =
    // 19802. The failure expected here shows that the old file is kept while the new one is
    // written.
    ASSERT_TRUE(disk.leaveFree(8192));
    QString reason;
    EXPECT_FALSE(files::saveFile(disk.path() + "/mjerenje.csv", wanted, reason));
    EXPECT_EQ(reason, kNoRoom);
    EXPECT_EQ(contents(disk.path() + "/mjerenje.csv"), old);
    EXPECT_FALSE(files::saveFile(disk.path() + "/slika.png", wanted, reason));
    EXPECT_EQ(reason, kNoRoom);
    EXPECT_EQ(QDir(QFile::decodeName(disk.path()))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"mjerenje.csv", "punilo"}));
    // What fits is saved.
    EXPECT_TRUE(files::saveFile(disk.path() + "/mala.csv", record(100), reason))
        << reason.toStdString();
}

} // namespace
} // namespace ravnalo::testing

// The recovery file: written whole off the calling thread, whatever is read of it at any
// moment is a whole lab, a newer snapshot replaces one still waiting, and a file left by a
// program that is gone is found again while one whose program runs is not.

#include "labs/lab_json.h"
#include "labs/recovery_file.h"
#include "tests/support/temporary_folder.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>

namespace ravnalo::labs {
namespace {

LabSnapshot snapshotWith(int finished, int points) {
    LabSnapshot snapshot;
    for (int k = 0; k < finished; ++k) {
        auto m = std::make_shared<FinishedMeasurement>();
        PassRecord pass{100, {}, 1.0};
        for (int i = 0; i < points; ++i) {
            pass.points.push_back(PicturePixel{i, k});
        }
        m->passes = {pass};
        snapshot.finished.push_back(std::move(m));
        snapshot.origins.emplace_back();
    }
    snapshot.lab.student = "Ivo";
    return snapshot;
}

std::optional<LabContents> readBack(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    LabReading reading = readLab(file.readAll());
    return reading.lab;
}

TEST(RecoveryFile, EveryLookAtTheFileFindsAWholeLab) {
    testing::TemporaryFolder dir;
    RecoveryWriter writer(dir.path(), QStringLiteral("Ravnalo"));
    ASSERT_TRUE(writer.path().startsWith(dir.path()));
    int looks = 0;
    for (int k = 1; k <= 60; ++k) {
        writer.write(snapshotWith(k % 7, 500 + 10 * k));
        if (k == 1) {
            writer.waitIdle();
        }
        QFile file(writer.path());
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = file.readAll();
            ++looks;
            EXPECT_TRUE(readLab(bytes).lab) << "look " << k << ": " << bytes.size() << " bytes";
        }
    }
    writer.waitIdle();
    EXPECT_GT(looks, 0);
    const std::optional<LabContents> last = readBack(writer.path());
    ASSERT_TRUE(last);
    ASSERT_EQ(last->finished.size(), 60u % 7);
    EXPECT_EQ(last->finished.back().record.passes[0].points.size(), 1100u);
    EXPECT_EQ(last->student, "Ivo");
    EXPECT_EQ(writer.lastProblem(), "");

    // Nothing left to keep: the file goes, and a later step writes it again.
    writer.remove();
    writer.waitIdle();
    EXPECT_FALSE(QFileInfo::exists(writer.path()));
    writer.write(snapshotWith(1, 3));
    writer.waitIdle();
    EXPECT_TRUE(readBack(writer.path()));
}

TEST(RecoveryFile, ALabLeftByAProgramThatIsGoneIsFoundAndOneInUseIsNot) {
    testing::TemporaryFolder dir;
    // Left by a program that ended without its lock (killed): no lock file at all.
    const QString left = dir.filePath(QStringLiteral("nespremljeno-abc.ravnalo"));
    {
        QFile file(left);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(labJson(snapshotWith(0, 0).lab, QStringLiteral("Ravnalo")));
    }
    // Left by a killed program whose lock names a process that no longer runs.
    const QString stale = dir.filePath(QStringLiteral("nespremljeno-def.ravnalo"));
    QFile::copy(left, stale);
    {
        QFile lock(stale + QStringLiteral(".lock"));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write("999999999\nravnalo\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    }
    RecoveryWriter running(dir.path(), QStringLiteral("Ravnalo"));
    running.write(snapshotWith(1, 5));
    running.waitIdle();

    const std::vector<LeftLab> found = leftBehind(dir.path());
    QStringList paths;
    for (const LeftLab& lab : found) {
        paths << lab.path;
    }
    paths.sort();
    EXPECT_EQ(paths, (QStringList{left, stale}));
    // The one running stays its program's.
    EXPECT_TRUE(QFileInfo::exists(running.path()));

    removeLeftLab(left);
    EXPECT_FALSE(QFileInfo::exists(left));
    EXPECT_EQ(leftBehind(dir.path()).size(), 1u);
}

} // namespace
} // namespace ravnalo::labs

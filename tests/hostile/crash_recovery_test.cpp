// A program killed with SIGKILL during a walk loses nothing: the test runs itself again as a
// child that walks and says each point once the recovery file holds it, kills the child in
// the middle of the walk, and finds every point said in the file it left, whole, which the
// next start then brings back.

#include "labs/lab_json.h"
#include "labs/recovery_file.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/window_test.h"

#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace ravnalo::testing {
namespace {

constexpr const char* kChild = "RAVNALO_CRASH_CHILD";
constexpr const char* kPicture = "RAVNALO_CRASH_PICTURE";

class CrashRecovery : public WindowTest {};

// In the child: walks until it is killed, saying each point captured once it is written.
void walkUntilKilled(WindowTest& test, Form1& form, const QString& picture,
                     const std::function<void(int, int)>& click) {
    ASSERT_TRUE(form.loadPicture(picture));
    (void)test;
    click(-1, -1); // the n-th pass
    for (int k = 0; k < 400; ++k) {
        click(10 + 20 * (k % 30), 100 + 30 * (k / 30));
        form.lab().waitForRecovery();
        const PicturePixel p = form.state().passes.back().points.back();
        std::printf("tocka %zu %d %d\n", form.state().passes.back().points.size(), p.x, p.y);
        std::fflush(stdout);
        QTest::qWait(5);
    }
    std::_Exit(3); // never killed: the parent fails
}

TEST_F(CrashRecovery, AKillDuringAWalkLosesNothing) {
    if (qEnvironmentVariableIsSet(kChild)) {
        typeInto("Text2", "20");
        walkUntilKilled(*this, *form_, qEnvironmentVariable(kPicture), [this](int x, int y) {
            if (x < 0) {
                clickControl("Command2");
            } else {
                clickAt(x, y);
            }
        });
        return;
    }
    TemporaryFolder dir;
    const QString picture = dir.filePath("obala.png");
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter(&image).drawLine(0, 100, 800, 300);
    ASSERT_TRUE(image.save(picture));
    const QString state = dir.filePath("stanje");

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kChild, "1");
    environment.insert(kPicture, picture);
    environment.insert("XDG_STATE_HOME", state);
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    child.start(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name())});
    ASSERT_TRUE(child.waitForStarted());
    std::vector<PicturePixel> said;
    QByteArray pending;
    while (said.size() < 25 && child.state() == QProcess::Running) {
        child.waitForReadyRead(100);
        pending += child.readAllStandardOutput();
        qsizetype end = 0;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QList<QByteArray> words = pending.left(end).split(' ');
            pending.remove(0, end + 1);
            if (words.size() == 4 && words[0] == "tocka") {
                said.push_back(PicturePixel{words[2].toInt(), words[3].toInt()});
            }
        }
    }
    ASSERT_GE(said.size(), 25u) << child.readAllStandardError().toStdString();
    // In the middle of the walk, without a word of warning.
    ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
    ASSERT_TRUE(child.waitForFinished(10000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

    const std::vector<labs::LeftLab> left = labs::leftBehind(state + "/ravnalo");
    ASSERT_EQ(left.size(), 1u);
    QFile file(left[0].path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const labs::LabReading reading = labs::readLab(file.readAll());
    ASSERT_TRUE(reading.lab) << reading.problem.toStdString();
    const std::vector<PicturePixel>& kept = reading.lab->current.record.passes.back().points;
    ASSERT_GE(kept.size(), said.size());
    EXPECT_EQ(std::vector<PicturePixel>(kept.begin(), kept.begin() + said.size()), said);

    // The next start brings it back.
    const QByteArray oldState = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", QFile::encodeName(state));
    form_ = std::make_unique<Form1>();
    form_->show();
    ModalAnswer take([](QWidget* modal) { modal->findChild<QPushButton*>("cmdRecover")->click(); },
                     [](QWidget* modal) { return modal->objectName() == "dlgRecovery"; });
    EXPECT_TRUE(form_->offerRecovery());
    EXPECT_EQ(form_->state().passes.back().points, kept);
    EXPECT_EQ(form_->state().picture.fileName, "obala.png");
    form_.reset();
    qputenv("XDG_STATE_HOME", oldState);
}

} // namespace
} // namespace ravnalo::testing

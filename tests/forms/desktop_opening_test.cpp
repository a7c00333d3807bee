// Pictures opened the way a desktop opens files: named on the command line when the
// program starts, or dropped on the window. A name need not be valid UTF-8; it must open
// all the same, and a file that is no picture gets the usual warning.

#include "app/main_window_start.h"
#include "forms/file_drop.h"
#include "forms/labs/instructions_window.h"
#include "labs/file_digest.h"
#include "labs/lab_json.h"
#include "tests/support/picture_samples.h"
#include "tests/support/window_test.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <fcntl.h>
#include <unistd.h>

#include <vector>

namespace ravnalo::testing {
namespace {

// QRgb is 0xAARRGGBB. The full alpha counts, because the tests compare whole pixel values:
// 0x000000FF would not equal an opaque blue pixel.
constexpr QRgb kBlue = 0xFF0000FF;
constexpr QRgb kGreen = 0xFF00FF00;

// Not valid UTF-8: "karta ČĆ" in ISO 8859-2, as an old archive may still hold it.
const QByteArray kLatin2Name = "karta \xC8\xC6.png";

// The picture is 40 by 30 pixels, so its last pixel is (39, 29). GIF has its own branch because Qt
// reads that format but cannot write it. The format goes into a QByteArray so that == compares the
// letters; on a bare const char* it would compare addresses.
QByteArray filled(QRgb colour, const char* format = "png") {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    return QByteArray(format) == "gif" ? samples::gif(image) : samples::encoded(image, format);
}

// A temporary folder whose files are named by their raw bytes. QTemporaryDir removes its
// folder through QString names and leaves behind a file whose name is not valid UTF-8, so
// each file written here is removed by its bytes.
class NativeFolder {
public:
    NativeFolder() = default;
    NativeFolder(const NativeFolder&) = delete;
    NativeFolder& operator=(const NativeFolder&) = delete;
    // A destructor's body runs before the members are destroyed, so the files are gone by the time
    // folder_ removes its folder. In the other order the folder would not be empty and would stay
    // behind.
    ~NativeFolder() {
        for (const QByteArray& path : written_) {
            ::unlink(path.constData());
        }
    }

    QString path() const { return folder_.path(); }
    // Only the folder part goes through encodeName; the name is appended byte for byte, so it may
    // hold any bytes and also a subfolder, as in "karte/obala.png". Nothing is created, which lets
    // a test name a file that does not exist.
    QByteArray nativePath(const QByteArray& name) const {
        return QFile::encodeName(folder_.path()) + '/' + name;
    }
    // Writes bytes to the file of that name; gives its whole name.
    QByteArray write(const QByteArray& name, const QByteArray& bytes) {
        // POSIX open() takes the name as bytes, where QFile would need a QString that cannot hold
        // every name. O_TRUNC makes a second write under the same name replace the first.
        const QByteArray path = nativePath(name);
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        // EXPECT and not ASSERT: an ASSERT returns without a value, so it compiles only in
        // functions returning void. The if below then keeps a failed descriptor from being written
        // to or closed.
        EXPECT_GE(fd, 0) << path.toStdString();
        if (fd >= 0) {
            // Noted as soon as the file exists, so that it is removed even if the write after this
            // fails.
            written_.push_back(path);
            // The leading :: is needed, since plain write would find this class's own method. A
            // short write fails the test too, because the count has to equal the whole size.
            EXPECT_EQ(::write(fd, bytes.constData(), static_cast<std::size_t>(bytes.size())),
                      bytes.size());
            ::close(fd);
        }
        return path;
    }

private:
    QTemporaryDir folder_;
    std::vector<QByteArray> written_;
};

// A file URL as a file manager writes it: the name's bytes percent-encoded.
QUrl fileUrl(const QByteArray& nativePath) {
    return QUrl::fromEncoded("file://" + nativePath.toPercentEncoding("/"));
}

// The warnings checked here have three lines: the message, the file's name and the reason. split()
// gives at least one entry even for an empty text, so callers check the size before they index.
QStringList warningLines(const WarningCatcher& warning) {
    return warning.text().split('\n');
}

// --- Named on the command line -------------------------------------------------------

class StartingWithAPicture : public ::testing::Test {
protected:
    // The window as the program opens it for these arguments.
    void start(const std::vector<QByteArray>& arguments) {
        // Built as main() receives it: the program's name first, then the arguments, then a null
        // pointer that argc does not count. For {"--", "--help"} the vector has four entries and
        // argc is 3. The pointers borrow the bytes of arguments, which outlive the call to
        // parseCommandLine().
        std::vector<const char*> argv{"ravnalo"};
        for (const QByteArray& argument : arguments) {
            argv.push_back(argument.constData());
        }
        argv.push_back(nullptr);
        const CommandLine command =
            parseCommandLine(static_cast<int>(argv.size() - 1), argv.data());
        // A failed ASSERT here returns only from start(); the test that called it goes on with its
        // next line.
        ASSERT_EQ(command.action, CommandLine::Action::OpenWindow) << command.text;
        form_ = openMainWindow(command);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    }
    // Coordinates are the picture area's own image pixels, with (0, 0) at the top left. The image
    // includes the marks, so a test that has set points should read a pixel away from them.
    QRgb shownAt(int x, int y) const {
        return form_->findChild<PictureArea*>("Picture1")->imageWithMarks().pixel(x, y);
    }
    // QColor::rgb() gives an opaque value, so it can be compared directly with what shownAt()
    // returns.
    QRgb background() const {
        return form_->findChild<PictureArea*>("Picture1")->background().rgb();
    }

    // Declared before form_ and so destroyed after it: the files are still there for as long as
    // the window lives.
    NativeFolder dir_;
    std::unique_ptr<Form1> form_;
};

TEST_F(StartingWithAPicture, ShowsItAtStart) {
    // The two corners and the first pixel past the right edge show that the picture stands
    // unscaled at the top left: x = 39 is still blue, x = 40 is already background.
    start({dir_.write("obala.png", filled(kBlue))});
    EXPECT_EQ(shownAt(0, 0), kBlue);
    EXPECT_EQ(shownAt(39, 29), kBlue);
    EXPECT_EQ(shownAt(40, 29), background());
}

// A teacher's lab named on the command line: the window stands when the student's name is
// asked, and the instructions beside it then name the student.
TEST_F(StartingWithAPicture, ALabAsksTheNameOverTheShownWindow) {
    // The digest is taken from the very file the lab will name, so size and hash in the lab match
    // the picture on disk. Both files lie in the same folder, and the lab names the picture by its
    // bare file name.
    const QByteArray picture = dir_.write("obala.png", filled(kBlue));
    QString reason;
    const std::optional<LabFile> digest = labs::digestFile(picture, reason);
    ASSERT_TRUE(digest) << reason.toStdString();
    LabContents lab;
    lab.instructions = "Izmjerite obalu.";
    lab.current.record.picture = MeasuredPicture{"obala.png", 40, 30, 0};
    lab.current.origin.kind = PictureOrigin::Kind::File;
    lab.current.origin.file = LabFile{"obala.png", digest->bytes, digest->sha256};
    const QByteArray labFile = dir_.write("vjezba.ravnalo", labs::labJson(lab, "Ravnalo"));
    bool windowShown = false;
    // Set up before start(), because the dialog comes up while start() runs and must have been
    // answered when it returns. The second function accepts only the dialog called dlgStudent.
    ModalAnswer name(
        [&windowShown](QWidget* modal) {
            // Has to be recorded while the dialog is up. Once start() has returned the window is
            // exposed in any case, and looking then would prove nothing about the order.
            windowShown = modal->parentWidget() != nullptr && modal->parentWidget()->isVisible();
            auto* dialog = qobject_cast<QInputDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->setTextValue(QString::fromUtf8("Ana Horvat"));
            dialog->accept();
        },
        [](QWidget* modal) { return modal->objectName() == "dlgStudent"; });
    start({labFile});
    ASSERT_TRUE(name.answered());
    EXPECT_TRUE(windowShown);
    auto* instructions = form_->findChild<InstructionsWindow*>("frmInstructions");
    ASSERT_NE(instructions, nullptr);
    EXPECT_TRUE(instructions->findChild<QLabel*>("lblStudent")->text().contains("Ana Horvat"));
    EXPECT_EQ(shownAt(0, 0), kBlue);
}

TEST_F(StartingWithAPicture, OpensANameThatIsNotUtf8) {
    // BMP bytes under a name ending in .png: the picture appears only if its format is told from
    // the contents and not from the suffix.
    start({dir_.write(kLatin2Name, filled(kBlue, "bmp"))});
    EXPECT_EQ(shownAt(0, 0), kBlue);
}

TEST_F(StartingWithAPicture, OpensANameLikeAnOptionAfterTheDoubleDash) {
    // The whole path that write() returns begins with a slash and would not look like an option.
    // The bare name does, so the current folder has to be the one that holds the file.
    dir_.write("--help", filled(kBlue));
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir_.path()));
    start({"--", "--help"});
    // The current folder belongs to the whole process and this one is deleted with dir_, so it is
    // put back before the check. A failed ASSERT inside start() comes back here too.
    QDir::setCurrent(before);
    EXPECT_EQ(shownAt(0, 0), kBlue);
}

struct UnreadableStart {
    const char* what;
    QByteArray name;
    QByteArray bytes; // no file at all when null
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failure would print the parameter as raw bytes.
void PrintTo(const UnreadableStart& c, std::ostream* out) {
    *out << c.what;
}

// The fixture already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class StartingWithAnUnreadableFile : public StartingWithAPicture,
                                     public ::testing::WithParamInterface<UnreadableStart> {};

TEST_P(StartingWithAnUnreadableFile, WarnsThenShowsTheEmptyWindow) {
    const UnreadableStart& c = GetParam();
    // isNull() and not isEmpty(): an empty byte array that is not null would still be written, as
    // a file of zero length.
    const QByteArray path =
        c.bytes.isNull() ? dir_.nativePath(c.name) : dir_.write(c.name, c.bytes);
    // In place before start(), since the warning comes up while the window is being opened.
    WarningCatcher warning;
    start({path});
    ASSERT_TRUE(warning.seen());
    const QStringList lines = warningLines(warning);
    ASSERT_EQ(lines.size(), 3) << warning.text().toStdString();
    EXPECT_EQ(lines[0], "Datoteku nije moguće učitati kao sliku:");
    // The name with the byte B9 cannot be decoded without loss, so the expected line is made by
    // the same decoding and not written out.
    EXPECT_EQ(lines[1], QFile::decodeName(path)) << "the name as far as it can be shown";
    EXPECT_FALSE(lines[2].isEmpty());
    EXPECT_TRUE(form_->isVisible());
    EXPECT_EQ(shownAt(0, 0), background());
    EXPECT_EQ(form_->state().passMode, PassMode::Idle);
}

// The last argument turns what into the end of the test's name. GoogleTest allows only letters,
// digits and underscores there, and each name once.
INSTANTIATE_TEST_SUITE_P(Files, StartingWithAnUnreadableFile,
                         ::testing::Values(UnreadableStart{"text", "notes.png", "not a picture\n"},
                                           UnreadableStart{"missing", "gone.png", QByteArray()},
                                           UnreadableStart{"text_not_utf8", "bilje\xB9ke.png",
                                                           "not a picture\n"}),
                         [](const auto& info) { return std::string(info.param.what); });

// --- Dropped on the window -----------------------------------------------------------

constexpr Qt::DropActions kFileManagerActions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;

class DroppingFiles : public WindowTest {
protected:
    // Drags data over Picture1 and drops it there, as a file manager does; whether the
    // window took it. Any drop it takes is taken as a copy or a link, never a move.
    bool drop(QMimeData& data, Qt::DropActions actions = kFileManagerActions) {
        // The events go to the main window itself, so the point in the picture has to be given in
        // the window's coordinates.
        const QPoint at = picture()->mapTo(form_.get(), QPoint(100, 100));
        QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form_.get(), &enter);
        QDragMoveEvent move(at + QPoint(5, 5), actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form_.get(), &move);
        // The answer must stay the same from enter through move to drop. The drop is sent even
        // after a refused enter, so a window that refuses the drag but takes the drop is caught as
        // well.
        EXPECT_EQ(move.isAccepted(), enter.isAccepted());
        QDropEvent dropped(QPointF(at + QPoint(5, 5)), actions, &data, Qt::LeftButton,
                           Qt::NoModifier);
        QApplication::sendEvent(form_.get(), &dropped);
        EXPECT_EQ(dropped.isAccepted(), enter.isAccepted());
        // The casts give the braced list a single element type; three different pointer types
        // could not be deduced for the loop.
        for (const QDropEvent* event :
             {static_cast<QDropEvent*>(&enter), static_cast<QDropEvent*>(&move), &dropped}) {
            if (event->isAccepted()) {
                // After an accepted move the source may delete its file. The accepted action must
                // also be one the source offered, so with Move and Link offered only Link passes
                // both checks.
                EXPECT_NE(event->dropAction(), Qt::MoveAction);
                EXPECT_TRUE(actions.testFlag(event->dropAction()));
            }
        }
        return dropped.isAccepted();
    }
    bool dropUrls(const QList<QUrl>& urls, Qt::DropActions actions = kFileManagerActions) {
        // The data lives only until drop() returns, while the file is opened later, so the window
        // must have taken the path out of it by then.
        QMimeData data;
        data.setUrls(urls);
        return drop(data, actions);
    }
    // The dropped file is opened once the drop has been answered.
    bool shows(QRgb colour) {
        return waitUntil([&] { return shownAt(0, 0) == colour; });
    }
    // A pass with one point and its marker on screen, so that a refused drop can be seen
    // to have changed nothing.
    void startPass() {
        // Green, so that a blue file opened by mistake shows at once. The click sets the one
        // point, and the move after it brings the marker to x = 150.
        ASSERT_TRUE(form_->loadPictureFile(dir_.write("pocetna.png", filled(kGreen))));
        clickControl("Command2");
        clickAt(100, 100);
        moveTo(150, 100);
        ASSERT_EQ(form_->state().pointCount, 1);
    }

    NativeFolder dir_;
};

TEST_F(DroppingFiles, APictureFileOpens) {
    EXPECT_TRUE(dropUrls({fileUrl(dir_.write("obala.png", filled(kBlue)))}));
    EXPECT_TRUE(shows(kBlue));
}

TEST_F(DroppingFiles, ANameThatIsNotUtf8Opens) {
    EXPECT_TRUE(dropUrls({fileUrl(dir_.write(kLatin2Name, filled(kBlue, "gif")))}));
    EXPECT_TRUE(shows(kBlue));
}

TEST_F(DroppingFiles, ANameWithSpacesAndCroatianLettersOpens) {
    // The space, the # and the letters outside ASCII all travel percent-encoded; # becomes %23 and
    // so stays part of the name.
    EXPECT_TRUE(dropUrls({fileUrl(dir_.write("moja obala čćđšž #1.png", filled(kBlue)))}));
    EXPECT_TRUE(shows(kBlue));
}

TEST_F(DroppingFiles, OfSeveralFilesTheFirstOpens) {
    const QByteArray first = dir_.write("prva.png", filled(kBlue));
    const QByteArray second = dir_.write("druga.png", filled(kGreen));
    // The web address comes first but is no local file, so the first file to open is the second
    // URL in the list.
    EXPECT_TRUE(dropUrls({QUrl("https://primjer.hr/obala.png"), fileUrl(first), fileUrl(second)}));
    EXPECT_TRUE(shows(kBlue));
    // Opening follows the drop with a delay, so a wrongly queued second file gets time to appear
    // and turn the pixel green.
    QTest::qWait(50);
    EXPECT_EQ(shownAt(0, 0), kBlue) << "the second file is not opened after it";
}

TEST_F(DroppingFiles, AFileThatIsNoPictureWarnsAndChangesNothing) {
    startPass();
    const QImage shown = picture()->imageWithMarks();
    // The escape \xB9 ends at the k, which is no hex digit. A letter from a to f in its place
    // would be read as part of the escape.
    const QByteArray path = dir_.write("bilje\xB9ke.png", "not a picture\n");
    WarningCatcher warning;
    // The drop is taken although the file is no picture: that comes out only when the file is
    // opened, after the drop has been answered.
    EXPECT_TRUE(dropUrls({fileUrl(path)}));
    ASSERT_TRUE(waitUntil([&] { return warning.seen(); }));
    const QStringList lines = warningLines(warning);
    ASSERT_EQ(lines.size(), 3) << warning.text().toStdString();
    EXPECT_EQ(lines[1], QFile::decodeName(path));
    EXPECT_EQ(picture()->imageWithMarks(), shown);
    EXPECT_EQ(form_->state().pointCount, 1);
    EXPECT_EQ(form_->state().passMode, PassMode::NthPass);
}

TEST_F(DroppingFiles, ANameWithAZeroByteOpensNoOtherFile) {
    startPass();
    const QImage shown = picture()->imageWithMarks();
    // This file has to exist and be a picture. A name cut at the zero byte would then open it and
    // change what is shown, which the last check would notice.
    const QByteArray existing = dir_.write("obala.png", filled(kBlue));
    WarningCatcher warning;
    EXPECT_TRUE(
        dropUrls({QUrl::fromEncoded("file://" + existing.toPercentEncoding("/") + "%00.txt")}));
    ASSERT_TRUE(waitUntil([&] { return warning.seen(); }));
    EXPECT_EQ(picture()->imageWithMarks(), shown) << "not the file named up to the zero byte";
}

TEST_F(DroppingFiles, WhatBringsNoLocalFileIsNotTaken) {
    startPass();
    const QImage shown = picture()->imageWithMarks();
    {
        // A path given as plain text is no URL, even when it looks like a local file.
        QMimeData text;
        text.setText(dir_.path() + "/obala.png");
        EXPECT_FALSE(drop(text));
    }
    EXPECT_FALSE(dropUrls({QUrl("https://primjer.hr/obala.png")}));
    EXPECT_FALSE(dropUrls({}));
    // Refusal alone does not prove that nothing was queued, so the picture is compared only after
    // a late opening would have had time to show.
    QTest::qWait(50);
    EXPECT_EQ(picture()->imageWithMarks(), shown);
    EXPECT_EQ(form_->state().pointCount, 1);
}

TEST_F(DroppingFiles, AMoveIsNeverTakenSoTheSourceKeepsItsFile) {
    const QByteArray path = dir_.write("obala.png", filled(kBlue));
    // With only a move on offer there is nothing the window may accept. Adding Link for the same
    // file is enough to have it taken, and drop() checks that the action is then not the move.
    EXPECT_FALSE(dropUrls({fileUrl(path)}, Qt::MoveAction));
    EXPECT_TRUE(dropUrls({fileUrl(path)}, Qt::MoveAction | Qt::LinkAction));
    EXPECT_TRUE(shows(kBlue));
}

TEST_F(DroppingFiles, TheFileDialogThenStartsInTheFilesFolder) {
    ASSERT_TRUE(QDir(dir_.path()).mkdir("karte"));
    // write() creates no folders, hence the mkdir before it.
    EXPECT_TRUE(dropUrls({fileUrl(dir_.write("karte/obala.png", filled(kBlue)))}));
    ASSERT_TRUE(shows(kBlue));
    QString folder;
    ModalAnswer look([&](QWidget* modal) {
        // The folder is read while the dialog is still open. Should another kind of dialog appear,
        // folder stays empty and the comparison at the end fails, while close() keeps the test
        // from hanging.
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            folder = dialog->directory().absolutePath();
        }
        modal->close();
    });
    clickControl("Command1");
    ASSERT_TRUE(waitUntil([&] { return look.answered(); }));
    EXPECT_EQ(folder, QDir(dir_.path() + "/karte").absolutePath());
}

// The dragged URLs as the window reads them.
struct DraggedUrls {
    const char* what;
    QList<QUrl> urls;
    QByteArray file;
};

void PrintTo(const DraggedUrls& c, std::ostream* out) {
    *out << c.what;
}

class ReadingDraggedUrls : public ::testing::TestWithParam<DraggedUrls> {};

TEST_P(ReadingDraggedUrls, GiveTheFirstLocalFileByItsBytes) {
    QMimeData data;
    data.setUrls(GetParam().urls);
    // QByteArray treats null and empty as equal, so the rows without a local file accept either.
    EXPECT_EQ(droppedFile(data), GetParam().file);
}

// The expected values are bytes on disk. Escapes are undone exactly once, so 100%25.png gives
// 100%.png, and %C8%FF gives the bytes C8 FF although they are not UTF-8. The host localhost
// counts as local and drops out of the path, and a remote URL is passed over in favour of a local
// one after it.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadingDraggedUrls,
    ::testing::Values(
        DraggedUrls{"plain", {QUrl("file:///tmp/obala.png")}, "/tmp/obala.png"},
        DraggedUrls{"spaces", {QUrl("file:///tmp/moja%20obala.png")}, "/tmp/moja obala.png"},
        DraggedUrls{"utf8", {QUrl("file:///tmp/%C4%8D.png")}, "/tmp/\xC4\x8D.png"},
        DraggedUrls{
            "utf8_unencoded", {QUrl(QStringLiteral("file:///tmp/č.png"))}, "/tmp/\xC4\x8D.png"},
        DraggedUrls{"not_utf8", {QUrl::fromEncoded("file:///tmp/%C8%FF.png")}, "/tmp/\xC8\xFF.png"},
        DraggedUrls{"percent_sign", {QUrl("file:///tmp/100%25.png")}, "/tmp/100%.png"},
        DraggedUrls{"host", {QUrl("file://localhost/tmp/obala.png")}, "/tmp/obala.png"},
        DraggedUrls{"remote_first",
                    {QUrl("sftp://server/obala.png"), QUrl("file:///tmp/b.png")},
                    "/tmp/b.png"},
        DraggedUrls{"remote_only", {QUrl("https://primjer.hr/obala.png")}, QByteArray()},
        DraggedUrls{"none", {}, QByteArray()}),
    [](const auto& info) { return std::string(info.param.what); });

} // namespace
} // namespace ravnalo::testing

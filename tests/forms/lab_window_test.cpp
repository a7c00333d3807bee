// The lab file in the window: saved, closed and opened again the walk goes on with every
// measurement, point and tick; its picture is found again when it moved and refused when it
// changed; a damaged lab changes nothing; a teacher's prepared lab opens with its
// instructions and entries and asks the student's name once; the work a program left behind
// is offered back at the next start.

#include "core/walk/measurement_record.h"
#include "forms/class/frmClass.h"
#include "forms/labs/instructions_window.h"
#include "forms/labs/lab_files.h"
#include "forms/program_language.h"
#include "labs/lab_json.h"
#include "labs/recovery_file.h"
#include "tests/forms/results_test.h"
#include "tests/support/vector_samples.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>

namespace ravnalo::testing {
namespace {

// A picture with something to walk along, different for each seed.
QImage coast(int seed) {
    QImage image(900, 700, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 3));
    for (int k = 0; k < 40; ++k) {
        painter.drawLine(20 * k, 300 + (k * seed) % 37, 20 * k + 20, 300 + ((k + 1) * seed) % 37);
    }
    return image;
}

class LabWindow : public ResultsTest {
protected:
    QString savePicture(const QImage& image, const QString& relative) {
        const QString path = dir_.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        EXPECT_TRUE(image.save(path));
        return path;
    }

    void trigger(const char* action) {
        auto* found = form_->findChild<QAction*>(QString::fromLatin1(action));
        ASSERT_NE(found, nullptr) << action;
        found->trigger();
    }

    // A fresh main window in place of the one there was, as after closing the program.
    void restartWindow() {
        form_.reset();
        form_ = std::make_unique<Form1>();
        form_->show();
        QApplication::setActiveWindow(form_.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    }

    // Opens the lab as a file named on the command line is opened, answering the message
    // boxes that come with `answer` (by the box's object name) and closing the others,
    // whose texts are kept.
    bool openLab(
        const QString& path,
        const std::function<void(QMessageBox*)>& answer = [](QMessageBox* box) { box->close(); }) {
        warnings_.clear();
        QTimer boxes;
        boxes.setInterval(10);
        QObject::connect(&boxes, &QTimer::timeout, [this, &answer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible()) {
                return;
            }
            warnings_ << box->text();
            answer(box);
        });
        boxes.start();
        return form_->loadPictureFile(QFile::encodeName(path));
    }

    QStringList warnings_;
};

// A file dialog answered with a typed name each time one opens while this lives.
class FileDialogAnswer {
public:
    explicit FileDialogAnswer(QStringList names)
        : names_(std::move(names)),
          answer_(
              [this](QWidget* modal) {
                  auto* dialog = qobject_cast<QFileDialog*>(modal);
                  auto* entry = dialog->findChild<QLineEdit*>("fileNameEdit");
                  entry->setText(names_.value(used_++));
                  QTest::keyClick(entry, Qt::Key_Return);
              },
              [](QWidget* modal) { return qobject_cast<QFileDialog*>(modal) != nullptr; }, true) {}
    int used() const { return used_; }

private:
    QStringList names_;
    int used_ = 0;
    ModalAnswer answer_;
};

TEST_F(LabWindow, ASavedLabOpensAgainAndTheWalkGoesOnAsBefore) {
    const QString picturePath = savePicture(coast(5), "slike/obala.png");
    ASSERT_TRUE(form_->loadPicture(picturePath));
    typeInto("Text2", "90");
    walkPass("Command2", 4, 300);
    walkPass("Command4", 6, 310);
    openResults();
    // a tick off, then an earlier measurement and a new one
    table()->setData(table()->index(0, column("U pravcu")), Qt::Unchecked, Qt::CheckStateRole);
    ASSERT_EQ(form_->state().fitIncluded, (FitTicks{false}));
    results()->close();
    walkPass("Command2", 3, 200);
    walkPass("Command4", 5, 210);
    const MeasureState before = form_->state();
    const QStringList listBefore = listLines();
    const QString labPath = dir_.filePath("vjezbe/moja.ravnalo");
    QDir().mkpath(dir_.filePath("vjezbe"));
    saveThrough([this] { trigger("actSaveLab"); }, labPath);
    ASSERT_TRUE(QFileInfo::exists(labPath));
    // the picture by its name relative to the lab
    QFile saved(labPath);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("\"path\":\"../slike/obala.png\""));

    // What the walk does next in the window as it stands.
    clickAt(500, 215);
    clickAt(600, 230);
    const std::vector<PassRecord> continued = form_->state().passes;

    restartWindow();
    ASSERT_TRUE(openLab(labPath));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.join('\n').toStdString();
    const MeasureState& after = form_->state();
    EXPECT_EQ(after.picture.fileName, "obala.png");
    ASSERT_EQ(after.finished.size(), before.finished.size());
    EXPECT_EQ(after.finished[0].passes, before.finished[0].passes);
    EXPECT_EQ(after.finished[0].fitIncluded, (FitTicks{false}));
    EXPECT_EQ(after.passes, before.passes);
    EXPECT_EQ(after.passMode, before.passMode);
    EXPECT_EQ(listLines(), listBefore);
    EXPECT_EQ(control<QLineEdit>("Text2")->text(), "90");
    EXPECT_EQ(picture()->pictureWithoutMarks().pixel(10, 300), coast(5).pixel(10, 300));
    clickAt(500, 215);
    clickAt(600, 230);
    EXPECT_EQ(form_->state().passes, continued);
    // Ctrl+S now saves into the same file without asking.
    ModalAnswer none([](QWidget* modal) { modal->close(); });
    trigger("actSaveLab");
    EXPECT_FALSE(none.answered());
    QFile again(labPath);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    const labs::LabReading reading = labs::readLab(again.readAll());
    ASSERT_TRUE(reading.lab);
    EXPECT_EQ(reading.lab->current.record.passes, continued);
}

// The program speaks a language until this goes, then Croatian again.
class Speaking {
public:
    explicit Speaking(Language language) { spoken_ = speak(language) && install(); }
    ~Speaking() {
        speak(Language::Croatian);
        install();
    }
    bool spoken() const { return spoken_; }

private:
    static bool install() {
        installLanguage(*QCoreApplication::instance());
        return true;
    }
    bool spoken_ = false;
};

// A lab saved in one language opens in the other with the entries in its numbers, and the
// ruler typed on the ground walks as it did.
TEST_F(LabWindow, ALabsEntriesTakeTheNumbersOfTheLanguageItOpensIn) {
    struct Crossing {
        Language saved;
        const char* typed;
        Language opened;
        const char* shown;
    };
    const Crossing crossings[] = {
        {Language::Croatian, "2,5 km", Language::English, "2.5 km"},
        {Language::English, "2.5 km", Language::Croatian, "2,5 km"},
    };
    const QString picturePath = savePicture(coast(5), "obala.png");
    for (const Crossing& crossing : crossings) {
        SCOPED_TRACE(crossing.typed);
        const QString labPath =
            dir_.filePath(QStringLiteral("jezik-%1.ravnalo").arg(static_cast<int>(crossing.saved)));
        std::int16_t walked = 0;
        {
            const Speaking speaking(crossing.saved);
            ASSERT_TRUE(speaking.spoken());
            restartWindow();
            ASSERT_TRUE(form_->loadPicture(picturePath));
            ModalAnswer scale([](QWidget* dialog) {
                dialog->findChild<QLineEdit*>("txtMapRatio")->setText("1 : 25000");
                dialog->findChild<QLineEdit*>("txtResolution")->setText("300");
                dialog->findChild<QAbstractButton*>("cmdMapRatio")->click();
            });
            clickControl("Command10");
            ASSERT_TRUE(waitUntil([&] { return scale.answered(); }));
            ASSERT_TRUE(form_->state().scale.has_value());
            typeInto("Text2", QString::fromUtf8(crossing.typed));
            typeInto("Text3", "2");
            saveThrough([this] { trigger("actSaveLab"); }, labPath);
            ASSERT_TRUE(QFileInfo::exists(labPath));
            clickControl("Command2");
            ASSERT_EQ(form_->state().passes.size(), 1u);
            walked = form_->state().passes.back().ruler;
            ASSERT_GT(walked, 1);
        }
        const Speaking speaking(crossing.opened);
        ASSERT_TRUE(speaking.spoken());
        restartWindow();
        ASSERT_TRUE(openLab(labPath));
        EXPECT_TRUE(warnings_.isEmpty()) << warnings_.join('\n').toStdString();
        EXPECT_EQ(control<QLineEdit>("Text2")->text().toStdString(), crossing.shown);
        clickControl("Command2");
        ASSERT_EQ(form_->state().passes.size(), 1u);
        EXPECT_EQ(form_->state().passes.back().ruler, walked);
    }
}

TEST_F(LabWindow, AMovedPictureIsAskedForAndADifferentOneRefusedWithTheReason) {
    const QString original = savePicture(coast(5), "a/obala.bmp");
    ASSERT_TRUE(form_->loadPicture(original));
    walkPass("Command2", 3, 300);
    const QString labPath = dir_.filePath("a/obala.ravnalo");
    saveThrough([this] { trigger("actSaveLab"); }, labPath);
    const std::vector<PassRecord> walked = form_->state().passes;

    // The picture moves away; another of the same name and size stands in a third folder
    // (uncompressed: of the same number of bytes too, so that only its digest tells).
    const QString moved = dir_.filePath("b/obala.bmp");
    QDir().mkpath(dir_.filePath("b"));
    ASSERT_TRUE(QFile::rename(original, moved));
    const QString changed = savePicture(coast(7), "c/obala.bmp");
    ASSERT_EQ(QFileInfo(changed).size(), QFileInfo(moved).size());
    restartWindow();
    {
        FileDialogAnswer find({changed, moved});
        QStringList asked;
        ASSERT_TRUE(openLab(labPath, [&asked](QMessageBox* box) {
            asked << box->text();
            if (box->objectName() == "dlgFindPicture") {
                box->findChild<QPushButton*>("cmdFindPicture")->click();
            } else {
                box->close();
            }
        }));
        EXPECT_EQ(find.used(), 2);
        ASSERT_EQ(asked.size(), 2) << asked.join("\n--\n").toStdString();
        EXPECT_TRUE(asked[0].startsWith("Slika vježbe nije pronađena:")) << asked[0].toStdString();
        EXPECT_TRUE(asked[1].contains("To nije slika na kojoj je vježba mjerena"))
            << asked[1].toStdString();
    }
    EXPECT_EQ(form_->state().passes, walked);

    // Given up on: nothing changes.
    restartWindow();
    ASSERT_TRUE(QFile::remove(moved));
    const QImage fresh = picture()->imageWithMarks();
    EXPECT_FALSE(openLab(labPath, [](QMessageBox* box) { box->reject(); }));
    EXPECT_TRUE(form_->state().passes.empty());
    EXPECT_EQ(picture()->imageWithMarks(), fresh);
}

TEST_F(LabWindow, ADamagedForeignOrNewerLabChangesNothing) {
    ASSERT_TRUE(form_->loadPicture(savePicture(coast(5), "obala.png")));
    walkPass("Command2", 3, 300);
    const QString good = dir_.filePath("dobra.ravnalo");
    saveThrough([this] { trigger("actSaveLab"); }, good);
    QFile file(good);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    walkPass("Command4", 4, 310);
    const MeasureState before = form_->state();
    const QImage shown = picture()->imageWithMarks();
    const QStringList list = listLines();
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"odrezana.ravnalo", bytes.left(bytes.size() / 2), "nije cijela"},
        {"strana.ravnalo", R"({"type":"FeatureCollection","features":[]})", "nije datoteka vježbe"},
        {"novija.ravnalo", QByteArray(bytes).replace("\"version\":1", "\"version\":9"),
         "novija inačica"},
        {"ostecena.ravnalo", QByteArray(bytes).replace("\"ruler\":100", "\"ruler\":\"x\""),
         "oštećena"},
    };
    for (const Case& c : cases) {
        const QString path = dir_.filePath(QString::fromLatin1(c.name));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.bytes);
        out.close();
        EXPECT_FALSE(openLab(path)) << c.name;
        ASSERT_EQ(warnings_.size(), 1) << c.name;
        EXPECT_TRUE(warnings_[0].startsWith("Vježbu nije moguće otvoriti:")) << c.name;
        EXPECT_TRUE(warnings_[0].contains(QString::fromUtf8(c.says)))
            << c.name << ": " << warnings_[0].toStdString();
        EXPECT_EQ(form_->state().passes, before.passes) << c.name;
        EXPECT_EQ(form_->state().picture, before.picture) << c.name;
        EXPECT_EQ(picture()->imageWithMarks(), shown) << c.name;
        EXPECT_EQ(listLines(), list) << c.name;
    }
}

TEST_F(LabWindow, APreparedLabOpensWithItsInstructionsAndEntriesAndAsksTheNameOnce) {
    // The teacher: a picture, the entries, the instructions.
    ASSERT_TRUE(form_->loadPicture(savePicture(coast(5), "obala.png")));
    typeInto("Text2", "80");
    typeInto("Text3", "2");
    const QString instructions = QString::fromUtf8("Izmjerite obalu od rta do rta.\n\nZatim "
                                                   "ponovite s kraćim ravnalom.");
    const QString prepared = dir_.filePath("vjezba.ravnalo");
    {
        ModalAnswer write(
            [&instructions](QWidget* modal) {
                modal->findChild<QPlainTextEdit*>("txtInstructions")->setPlainText(instructions);
                modal->findChild<QPushButton*>("cmdSavePrepared")->click();
            },
            [](QWidget* modal) { return modal->objectName() == "dlgPrepareLab"; });
        saveThrough([this] { trigger("actPrepareLab"); }, prepared);
        EXPECT_TRUE(write.answered());
    }

    // The student.
    restartWindow();
    ModalAnswer name(
        [](QWidget* modal) {
            auto* dialog = qobject_cast<QInputDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->setTextValue(QString::fromUtf8("Ana Horvat"));
            dialog->accept();
        },
        [](QWidget* modal) { return modal->objectName() == "dlgStudent"; });
    ASSERT_TRUE(openLab(prepared));
    EXPECT_TRUE(name.answered());
    EXPECT_EQ(control<QLineEdit>("Text2")->text(), "80");
    EXPECT_EQ(control<QLineEdit>("Text3")->text(), "2");
    auto* shown = form_->findChild<InstructionsWindow*>("frmInstructions");
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->text(), instructions);
    EXPECT_EQ(form_->lab().student, "Ana Horvat");
    auto* student = shown->findChild<QLabel*>("lblStudent");
    ASSERT_NE(student, nullptr);
    EXPECT_TRUE(student->text().contains("Ana Horvat")) << student->text().toStdString();
    walkPass("Command2", 3, 300);
    EXPECT_EQ(form_->state().passes.back().ruler, 80);
    // The first save asks for a file of the student's own.
    EXPECT_EQ(suggestedSave([this] { trigger("actSaveLab"); }).value(0),
              "vjezba-Ana-Horvat.ravnalo");
    const QString mine = dir_.filePath("ana.ravnalo");
    saveThrough([this] { trigger("actSaveLab"); }, mine);

    // Opened again, the name is known: no question.
    restartWindow();
    ModalAnswer noName([](QWidget* modal) { modal->close(); },
                       [](QWidget* modal) { return modal->objectName() == "dlgStudent"; });
    ASSERT_TRUE(openLab(mine));
    EXPECT_FALSE(noName.answered());
    EXPECT_EQ(form_->lab().student, "Ana Horvat");
    EXPECT_EQ(form_->state().passes.back().points.size(), 3u);
    ASSERT_NE(form_->findChild<InstructionsWindow*>("frmInstructions"), nullptr);
}

TEST_F(LabWindow, WorkAProgramLeftBehindIsOfferedBackAndADeclinedOneStaysUntilACleanClose) {
    ASSERT_TRUE(form_->loadPicture(savePicture(coast(5), "obala.png")));
    walkPass("Command2", 4, 300);
    form_->lab().waitForRecovery();
    const QString written = form_->lab().recoveryPath();
    ASSERT_TRUE(QFileInfo::exists(written));
    {
        // with the separator its entries were typed with, for a start in another language
        QFile file(written);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const labs::LabReading reading = labs::readLab(file.readAll());
        ASSERT_TRUE(reading.lab) << reading.problem.toStdString();
        EXPECT_EQ(reading.lab->entrySeparator, QLocale().decimalPoint().toStdString());
    }
    // As a killed program leaves it: the file without its lock.
    const QString left = QFileInfo(written).absolutePath() + "/nespremljeno-ostavljeno.ravnalo";
    ASSERT_TRUE(QFile::copy(written, left));
    const std::vector<PassRecord> walked = form_->state().passes;

    // Declined: it stays, until the next clean close.
    restartWindow();
    ModalAnswer decline(
        [](QWidget* modal) { modal->findChild<QPushButton*>("cmdDeclineRecovery")->click(); },
        [](QWidget* modal) { return modal->objectName() == "dlgRecovery"; });
    EXPECT_FALSE(form_->offerRecovery());
    EXPECT_TRUE(decline.answered());
    EXPECT_TRUE(form_->state().passes.empty());
    EXPECT_TRUE(QFileInfo::exists(left));

    // Taken: the walk is back as it stood, and the file left behind goes.
    restartWindow();
    QString offered;
    ModalAnswer take(
        [&offered](QWidget* modal) {
            auto* button = modal->findChild<QPushButton*>("cmdRecover");
            offered = button->text();
            button->click();
        },
        [](QWidget* modal) { return modal->objectName() == "dlgRecovery"; });
    EXPECT_TRUE(form_->offerRecovery());
    EXPECT_TRUE(offered.startsWith("Vrati nespremljeni rad od ")) << offered.toStdString();
    EXPECT_EQ(form_->state().passes, walked);
    EXPECT_FALSE(QFileInfo::exists(left));
    // Not saved yet: the window's own recovery file keeps it now.
    form_->lab().waitForRecovery();
    EXPECT_TRUE(QFileInfo::exists(form_->lab().recoveryPath()));

    // Declined again in another start, then closed cleanly: gone.
    ASSERT_TRUE(QFile::copy(form_->lab().recoveryPath(), left));
    restartWindow();
    ModalAnswer declineAgain(
        [](QWidget* modal) { modal->findChild<QPushButton*>("cmdDeclineRecovery")->click(); },
        [](QWidget* modal) { return modal->objectName() == "dlgRecovery"; });
    form_->offerRecovery();
    EXPECT_TRUE(QFileInfo::exists(left));
    form_->close();
    EXPECT_FALSE(QFileInfo::exists(left));
}

// A vector line's lab opened in a window grown since: the line is drawn on a picture of the
// size it was walked on, so that every point lies where it lay and the walk goes on.
TEST_F(LabWindow, AVectorLabOpensOnItsOwnPictureInAGrownWindow) {
    const QString line = dir_.filePath("koch.geojson");
    samples::writeText(line.toStdString(),
                       samples::lineGeoJson(samples::kochInMetres(5, 78000.0).points, 3765));
    ASSERT_TRUE(form_->loadPictureFile(QFile::encodeName(line)));
    typeInto("Text2", "90");
    walkPass("Command2", 4, 200);
    const MeasuredPicture walkedOn = form_->state().picture;
    const std::vector<PassRecord> passes = form_->state().passes;
    const QString lab = dir_.filePath("koch.ravnalo");
    saveThrough([this] { trigger("actSaveLab"); }, lab);

    restartWindow();
    form_->resize(form_->size() + QSize(300, 200));
    QCoreApplication::processEvents();
    ASSERT_NE(form_->state().view.area, (AreaSize{638, 478})) << "the window did not grow";
    ASSERT_TRUE(openLab(lab)) << warnings_.join("\n").toStdString();
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.join("\n").toStdString();
    EXPECT_EQ(form_->state().picture.width, walkedOn.width);
    EXPECT_EQ(form_->state().picture.height, walkedOn.height);
    EXPECT_EQ(form_->state().passes, passes);
}

// Each item of "Vježba" has an access key of its own, so that one key chooses it.
TEST_F(LabWindow, TheLabMenusAccessKeysAreEachItsOwn) {
    auto* open = form_->findChild<QAction*>("actOpen");
    ASSERT_NE(open, nullptr);
    auto* menu = qobject_cast<QMenu*>(open->parent());
    ASSERT_NE(menu, nullptr);
    QStringList keys;
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            continue;
        }
        const QString text = action->text();
        const qsizetype amp = text.indexOf(u'&');
        ASSERT_GE(amp, 0) << text.toStdString() << " has no access key";
        const QString key = text.mid(amp + 1, 1).toLower();
        EXPECT_FALSE(keys.contains(key))
            << text.toStdString() << " shares its key " << key.toStdString();
        keys << key;
    }
    EXPECT_EQ(keys.size(), 9);
}

// A student's lab as the program writes it: two passes over a picture file, so that the
// class has a D for it.
QByteArray classLab(const std::string& student, int seed) {
    LabContents lab;
    lab.student = student;
    lab.saved = "2026-12-24T10:00:00Z";
    FinishedMeasurement& m = lab.current.record;
    m.picture = MeasuredPicture{"obala.png", 900, 700, 0};
    m.view = PictureView{0, 0, 1.0, AreaSize{638, 478}};
    m.scale = MapScale{2.5, true};
    PassRecord first{90, {}, 1.0};
    PassRecord second{30, {}, 1.0};
    for (int k = 0; k < 8; ++k) {
        first.points.push_back(PicturePixel{20 + 88 * k, 300 + (k * seed) % 9});
    }
    for (int k = 0; k < 26 + seed % 3; ++k) {
        second.points.push_back(PicturePixel{20 + 29 * k, 300 + (k * seed) % 11});
    }
    m.passes = {first, second};
    lab.current.origin.kind = PictureOrigin::Kind::File;
    lab.current.origin.file = LabFile{"obala.png", 1234, std::string(64, 'b')};
    lab.walk = LabWalk{PassMode::Idle,
                       false,
                       3,
                       static_cast<std::int16_t>(first.points.size()),
                       static_cast<std::int16_t>(second.points.size()),
                       true,
                       {}};
    return labs::labJson(lab, QStringLiteral("Ravnalo"));
}

TEST_F(LabWindow, TheClassPoolsAFolderCountsARecordAddedTwiceOnceAndSavesItsTable) {
    QDir().mkpath(dir_.filePath("razred"));
    const auto write = [this](const QString& relative, const QByteArray& bytes) {
        QFile file(dir_.filePath(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    const std::vector<std::string> students = {"Ana Horvat", "Ivo Šimić", "Đurđa Kovač"};
    for (std::size_t k = 0; k < students.size(); ++k) {
        write(QStringLiteral("razred/ucenik-%1.ravnalo").arg(k + 1),
              classLab(students[k], static_cast<int>(k) + 2));
    }
    write("razred/pokvarena.ravnalo", classLab("Mato", 9).left(200));
    // Ivo's lab again under another name, as a student who handed it in twice.
    write("ivo-opet.ravnalo", classLab(students[1], 3));

    trigger("actClass");
    auto* window = form_->findChild<frmClass*>();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    {
        FileDialogAnswer folder({dir_.filePath("razred")});
        ModalAnswer damaged(
            [this](QWidget* box) {
                warnings_ << static_cast<QMessageBox*>(box)->text();
                box->close();
            },
            [](QWidget* modal) { return qobject_cast<QMessageBox*>(modal) != nullptr; });
        window->findChild<QPushButton*>("cmdAddFolder")->click();
        EXPECT_EQ(folder.used(), 1);
        ASSERT_EQ(warnings_.size(), 1);
        EXPECT_TRUE(warnings_[0].contains("pokvarena.ravnalo")) << warnings_[0].toStdString();
    }
    auto* rows = window->findChild<QTableWidget*>("tblClass");
    ASSERT_EQ(rows->rowCount(), 3);
    QStringList shown;
    for (int r = 0; r < rows->rowCount(); ++r) {
        shown << rows->item(r, 0)->text();
        EXPECT_FALSE(rows->item(r, 4)->text().isEmpty()) << "no D in row " << r;
        // d to four places, as D.
        EXPECT_TRUE(
            QRegularExpression("^1[.,][0-9]{4}$").match(rows->item(r, 3)->text()).hasMatch())
            << rows->item(r, 3)->text().toStdString();
    }
    shown.sort();
    EXPECT_EQ(shown, (QStringList{QString::fromUtf8("Ana Horvat"), QString::fromUtf8("Ivo Šimić"),
                                  QString::fromUtf8("Đurđa Kovač")}));
    {
        FileDialogAnswer again({dir_.filePath("ivo-opet.ravnalo")});
        window->findChild<QPushButton*>("cmdAddLabs")->click();
        EXPECT_EQ(again.used(), 1);
    }
    EXPECT_EQ(rows->rowCount(), 3) << "a record added twice counts once";
    EXPECT_TRUE(window->findChild<QLabel*>("lblClassSummary")->text().startsWith("Prosjek D"));

    const QString csv = dir_.filePath("razred.csv");
    {
        FileDialogAnswer name({csv});
        window->findChild<QPushButton*>("cmdSaveCsv")->click();
    }
    QFile saved(csv);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << "no byte-order mark";
    for (const std::string& student : students) {
        EXPECT_TRUE(bytes.contains(QByteArray::fromStdString(student))) << student;
    }
}

} // namespace
} // namespace ravnalo::testing

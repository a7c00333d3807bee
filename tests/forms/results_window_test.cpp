// The lab record through the window: undo, the status line, the results window that
// follows the walk, the record copied, saved as CSV and as a picture, and the keys.

#include "core/record/lab_record.h"
#include "core/walk/Module1.h"
#include "core/walk/measurement_record.h"
#include "forms/results/frmResults.h"
#include "forms/results/plot/richardson_plot.h"
#include "forms/results/walk_picture.h"
#include "tests/forms/results_test.h"
#include "tests/support/small_disk.h"
#include "tests/support/window_test.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImageReader>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <algorithm>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ravnalo::testing {
namespace {

constexpr QRgb kRed = 0xFFFF0000;

// The record of the walk in the results window.
class LabRecord : public ResultsTest {};

// Each undo takes one point: the walk of four goes to three by the button, two by Backspace and
// one by Ctrl+Z. The same two keys must leave the walk alone while an entry has the focus.
TEST_F(LabRecord, UndoByButtonAndKeysTakesBackTheLastPoint) {
    typeInto("Text2", "60");
    walkPass("Command2", 4);
    ASSERT_EQ(listLines().size(), 4);
    clickControl("Command6");
    EXPECT_EQ(listLines().size(), 3);

    // not in an entry: Backspace and Ctrl+Z undo
    picture()->setFocus();
    // The key goes to the window, which passes it to the widget with the focus; that is why the
    // focus is moved first.
    QTest::keyClick(form_->windowHandle(), Qt::Key_Backspace);
    EXPECT_EQ(listLines().size(), 2);
    QTest::keyClick(form_->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(listLines(), QStringList{"Tocka 1: (10, 100)"});
    // The first segment ran from x = 10 to 70, so x = 40 is its middle and must show the
    // background again.
    EXPECT_EQ(shownAt(40, 100), picture()->background().rgb()) << "a removed segment stayed";

    // in an entry they edit the entry
    auto* ruler = control<QLineEdit>("Text2");
    ruler->setFocus();
    // The cursor goes to the end with nothing selected, so Backspace takes the 0 alone and leaves
    // 6.
    ruler->end(false);
    QTest::keyClick(form_->windowHandle(), Qt::Key_Backspace);
    EXPECT_EQ(ruler->text(), "6");
    EXPECT_EQ(listLines().size(), 1);
    QTest::keyClick(form_->windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ruler->text(), "60");
    EXPECT_EQ(listLines().size(), 1);

    // The focus is still in the entry, yet Alt+P reaches the undo button and takes the first point
    // too.
    pressAlt(Qt::Key_P);
    EXPECT_TRUE(waitUntil([&] { return listLines().isEmpty(); }));
    EXPECT_EQ(form_->state().awaitingFirstPoint, 1);
}

TEST_F(LabRecord, StatusLineSaysWhereTheWalkStands) {
    EXPECT_EQ(labelText("Label8"), QString::fromUtf8("Učitajte sliku i pokrenite n-tu iteraciju."));
    typeInto("Text2", "90");
    walkPass("Command2", 3);
    EXPECT_EQ(labelText("Label8"),
              QString::fromUtf8("n-ta iteracija \u00B7 duljina linije 90 px \u00B7 točaka: 3"));
    // No point is clicked between these, yet each click begins a pass: the ruler goes from 90 to
    // 30 to 10. Both later passes stay without segments, hence N = 0 and N1 = 0 at the end, with S
    // = 3.
    clickControl("Command4");
    clickControl("Command4");
    EXPECT_TRUE(labelText("Label8").startsWith("(n+1)-va iteracija, 3. prolaz"));
    EXPECT_TRUE(labelText("Label8").contains("duljina linije 10 px"));
    clickControl("Command3");
    EXPECT_TRUE(labelText("Label8").startsWith("Kraj: N = 0, N1 = 0, S = 3"));
    EXPECT_TRUE(labelText("Label8").contains(QString::fromUtf8("nijedan segment")));

    // a picture larger than the area, shown by its corner
    QImage large(1000, 700, QImage::Format_RGB32);
    large.fill(Qt::gray);
    const QString path = dir_.filePath("velika.png");
    ASSERT_TRUE(large.save(path));
    ViewChangeAnswer question;
    ASSERT_TRUE(form_->loadPicture(path));
    // At 1 : 1 the area shows 639 by 479 pixels of the picture, numbered from 0, so the last ones
    // are 638 and 478.
    EXPECT_TRUE(labelText("Label8").endsWith(
        QString::fromUtf8("\nprikaz 1 : 1, x 0\u2013638, y 0\u2013478 od 1000 \u00D7 700")));
}

// The results window is opened before the first point, so every row, label and mark checked here
// must come from an update and not from the window being filled on opening.
TEST_F(LabRecord, ResultsWindowFollowsTheWalkLive) {
    typeInto("Text2", "90");
    pressAlt(Qt::Key_R);
    ASSERT_TRUE(waitUntil([&] { return results() != nullptr && results()->isVisible(); }));
    EXPECT_TRUE(form_->isEnabled()) << "the main window stays usable beside the results";

    walkPass("Command2", 3);
    EXPECT_EQ(tableRow(0), (QStringList{"1", "90", "3", "2", "180"}));
    // Six segments of 30 cover the same 180 as two of 90. The count grows threefold as the ruler
    // shrinks to a third, so d = ln 3 / ln 3 = 1, and the line through the two points has D = 1 as
    // well.
    walkPass("Command4", 7);
    EXPECT_EQ(tableRow(1), (QStringList{"2", "30", "7", "6", "180"}));
    EXPECT_EQ(inResults<QLabel>("lblTwoPass")->text(), "Dvije posljednje iteracije: d = 1");
    EXPECT_TRUE(inResults<QLabel>("lblFit")->text().startsWith(
        QString("Richardsonov pravac kroz N: D = ") +
        QString::fromStdString(fixedText(1.0, 4, QLocale().decimalPoint().toStdString()))));
    EXPECT_EQ(inResults<RichardsonPlot>("Plot")->marks().size(), 2u);

    // Undo takes the seventh point: five segments are left, 5 · 30 = 150.
    clickControl("Command6");
    EXPECT_EQ(tableRow(1), (QStringList{"2", "30", "6", "5", "150"}));
    walkPass("Command4", 19);
    EXPECT_EQ(table()->rowCount(), 3);
    EXPECT_EQ(inResults<RichardsonPlot>("Plot")->marks().size(), 3u);
    // 30 / 10 is S exactly: no word about the rulers
    EXPECT_FALSE(inResults<QLabel>("lblRatioNote")->isVisible());

    // a new n-th pass starts a new record
    walkPass("Command2", 2);
    EXPECT_EQ(table()->rowCount(), 1);
}

// Checks which signals the model sends, not only what it holds: a new pass inserts a row, a point
// or an undo changes that pass's row alone, and only a new measurement resets the table.
TEST_F(LabRecord, TableHasTheRecordsColumnsAndFollowsTheWalkRowByRow) {
    typeInto("Text2", "90");
    clickControl("Command7");
    ASSERT_NE(results(), nullptr);
    QStringList headers;
    for (int c = 0; c < table()->columnCount(); ++c) {
        headers << table()->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString();
    }
    // The comma is the decimal mark; the fields themselves are parted by semicolons, which is why
    // the header is found and split by them.
    const QStringList csv = QString::fromStdString(recordCsv(form_->state(), ",")).split('\n');
    const auto header = std::find_if(
        csv.begin(), csv.end(), [](const QString& line) { return line.startsWith("Prolaz;"); });
    ASSERT_NE(header, csv.end());
    EXPECT_EQ(headers, header->split(';'));

    // The spies start after the window is open, so they count only what the walk causes.
    QSignalSpy resets(table(), &QAbstractItemModel::modelReset);
    QSignalSpy inserted(table(), &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(table(), &QAbstractItemModel::dataChanged);
    // The rows the steps told the views of, as "first-last", each once.
    const auto changedRows = [&] {
        QStringList rows;
        for (const QList<QVariant>& signal : changed) {
            rows << QString("%1-%2")
                        .arg(signal[0].toModelIndex().row())
                        .arg(signal[1].toModelIndex().row());
        }
        changed.clear();
        // Several clicks in one pass tell of the same row several times; which rows were told
        // matters here, not how often.
        rows.removeDuplicates();
        return rows;
    };
    walkPass("Command2", 3);
    EXPECT_EQ(inserted.size(), 1);
    EXPECT_EQ(changedRows(), QStringList{"0-0"}) << "a capture changes its pass's row";
    walkPass("Command4", 4);
    // Stops the test if the second row never came, since the next line reads the second signal.
    // Its argument 1 is the first row inserted.
    ASSERT_EQ(inserted.size(), 2);
    EXPECT_EQ(inserted[1][1].toInt(), 1);
    EXPECT_EQ(changedRows(), QStringList{"1-1"});
    clickControl("Command6");
    EXPECT_EQ(changedRows(), QStringList{"1-1"});
    EXPECT_EQ(tableRow(1), (QStringList{"2", "30", "3", "2", "60"}));
    // The first Command2 met an empty table and only inserted a row; the one below replaces a
    // record and must reset.
    EXPECT_EQ(resets.size(), 0);

    walkPass("Command2", 2);
    EXPECT_EQ(resets.size(), 1) << "a new measurement is a new table";
    EXPECT_EQ(table()->rowCount(), 1);
    EXPECT_EQ(tableRow(0), (QStringList{"1", "90", "2", "1", "90"}));
}

// Counts the paints of a widget that cover only part of it.
class PartialPaints : public QObject {
public:
    int count = 0;

protected:
    // Only looks on: returning false lets every event go on to the widget, so the plot still
    // paints itself.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint &&
            static_cast<QPaintEvent*>(event)->rect() != static_cast<QWidget*>(watched)->rect()) {
            ++count;
        }
        return false;
    }
};

// The plot repaints only where a mark moved while the axes stay: what the screen shows must
// be the plot drawn anew after every step, with the marks beside the one that moved, and two
// passes at one point sharing a mark.
TEST_F(LabRecord, PlotOnScreenIsThePlotDrawnAnew) {
    // One ruler throughout, so no line: the marks alone change.
    typeInto("Text2", "20");
    // A ratio of 1 keeps the ruler at 20 in every pass, so all marks share one x and differ only
    // in height.
    typeInto("Text3", "1");
    clickControl("Command7");
    ASSERT_NE(results(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(results()));
    auto* plot = inResults<RichardsonPlot>("Plot");
    // It is destroyed before the results window, and Qt drops an event filter when the filter
    // object goes.
    PartialPaints partial;
    plot->installEventFilter(&partial);
    int step = 0;
    const auto expectShownAsDrawnAnew = [&] {
        ++step;
        // Lets the event loop deliver the repaint; without it the screen would still show the step
        // before.
        QTest::qWait(10);
        // The screen is grabbed by the results window, so the plot's place is needed in that
        // window's coordinates.
        const QRect where(plot->mapTo(results(), QPoint()), plot->size());
        const QImage onScreen = results()
                                    ->screen()
                                    ->grabWindow(results()->winId(), where.x(), where.y(),
                                                 where.width(), where.height())
                                    .toImage()
                                    .convertToFormat(QImage::Format_RGB32);
        // grab() paints the whole plot into a picture of its own, so it shows no leftovers and
        // adds nothing to the partial paints. Both pictures get the same format, so that they
        // compare by their pixels.
        const QImage anew = plot->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(onScreen.size(), anew.size());
        EXPECT_EQ(onScreen, anew) << "after step " << step;
    };
    // The axes: N = 20 at the top, N = 1 at the bottom.
    walkPass("Command2", 21);
    // Two points make one segment, so this pass marks N = 1, while the first pass with its 21
    // points marks N = 20.
    walkPass("Command4", 2, 150);
    // The third pass's mark climbs from the second pass's point to a few pixels past the
    // first pass's, and back.
    clickControl("Command4");
    clickAt(10, 200);
    // At k = 1 the third pass shares the second's mark, at k = 20 the first's, and at k = 21 it
    // stands just above it. Sharing and parting are both drawn on the way up and again on the way
    // down.
    for (int k = 1; k <= 21; ++k) {
        clickAt(10 + 20 * k - 10, 200);
        expectShownAsDrawnAnew();
    }
    for (int k = 21; k >= 1; --k) {
        clickControl("Command6");
        expectShownAsDrawnAnew();
    }
    // After 21 undos the third pass has only its first point. With N = 0 there is no logarithm to
    // plot, so two marks remain.
    ASSERT_EQ(plot->marks().size(), 2u);
    // There are 42 steps in all; the bound leaves room for some that repaint everything, as when
    // the axes change.
    EXPECT_GT(partial.count, 30) << "the steps repainted the whole plot";
}

// A third of 10 is 3.33, and a ruler is a whole number of pixels, so the second pass walks with 3.
// The note must then give the true ratio, 10 / 3, written as 3.33 with the locale's decimal mark.
TEST_F(LabRecord, RatioNoteWhenRoundingMovedTheRulers) {
    typeInto("Text2", "10");
    walkPass("Command2", 3);
    walkPass("Command4", 3);
    clickControl("Command7");
    ASSERT_NE(results(), nullptr);
    auto* note = inResults<QLabel>("lblRatioNote");
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().startsWith(QString("Ravnala 10 i 3 px stoje u omjeru ") +
                                        QLocale().toString(10.0 / 3.0, 'f', 2)))
        << note->text().toStdString();
}

TEST_F(LabRecord, CopyPutsTheTableOnTheClipboard) {
    typeInto("Text2", "90");
    walkPass("Command2", 3);
    walkPass("Command4", 7);
    clickControl("Command7");
    clickInResults("cmdCopy");
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_EQ(copied, QString::fromStdString(
                          recordTable(form_->state(), QLocale().decimalPoint().toStdString())));
    // Ruler and length each appear twice, in the area's pixels and in the picture's; without a
    // picture the two are equal.
    EXPECT_TRUE(copied.contains("\n1\t90\t90\t3\t2\t180\t180\tda\t"));
}

TEST_F(LabRecord, SavedRecordReadsBackAsTheWalk) {
    typeInto("Text2", "90");
    walkPass("Command2", 3);
    walkPass("Command4", 7);
    clickControl("Command7");
    const QString path = dir_.filePath("mjerenje.csv");
    saveAs("cmdSave", path);
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(saved.readAll()).split('\n');
    // The points follow their own header line. indexOf gives -1 when it is missing, which the
    // check below catches before the lines after it are read.
    const qsizetype points =
        lines.indexOf(QString::fromUtf8("Prolaz;Ravnalo r (px);r na slici (px);Točka;x na slici;"
                                        "y na slici;Izvan slike"));
    ASSERT_GE(points, 0);
    // Without a picture the area's pixels are the picture's.
    QStringList expected;
    // A ruler of 90 puts the points at x = 10, 100 and 190; the 30 below puts seven at 10, 40 and
    // so on to 190. Together they are the ten lines compared.
    for (int k = 0; k < 3; ++k) {
        expected << QString("1;90;90;%1;%2;100;").arg(k + 1).arg(10 + 90 * k);
    }
    for (int k = 0; k < 7; ++k) {
        expected << QString("2;30;30;%1;%2;100;").arg(k + 1).arg(10 + 30 * k);
    }
    EXPECT_EQ(lines.mid(points + 1, 10), expected);
    // This is the row of the pass table: 7 points, 6 segments, 180 long. The seventh point's own
    // line starts alike but goes on with x = 190, so it cannot match.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString& line) {
        return line.startsWith("2;30;30;7;6;180;180;da;");
    }));
}

TEST_F(LabRecord, SavedFigureShowsEveryPassInItsColour) {
    typeInto("Text2", "90");
    walkPass("Command2", 3);
    walkPass("Command4", 7, 200);
    clickControl("Command7");
    const QString path = dir_.filePath("hod.png");
    saveAs("cmdSaveFigure", path);
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join("\n").toStdString();
    QImageReader reader(path);
    const QImage figure = reader.read();
    ASSERT_FALSE(figure.isNull()) << reader.errorString().toStdString();
    // The part walked, x 10 to 190 and y 100 to 200, with a margin of a quarter of the
    // largest ruler, 22 px: picture pixels 0 to 212 and 78 to 222, the legend beneath.
    EXPECT_GE(figure.width(), 213);
    // Rows 78 to 222 are 145 high, so anything more is the legend's.
    EXPECT_GT(figure.height(), 145);
    // The figure begins at picture row 78, so the walk at y = 100 is in row 22 and the one at 200
    // in row 122. Row 72 lies between them and must be bare background. The left edge is at 0, so
    // x needs no shift.
    EXPECT_EQ(figure.pixel(150, 100 - 78), passColour(0).rgb());
    EXPECT_EQ(figure.pixel(150, 200 - 78), passColour(1).rgb());
    EXPECT_EQ(figure.pixel(150, 150 - 78), picture()->background().rgb());
}

// Names that cannot be saved to are refused in the dialog, each with its reason, and what
// they name is left as it was.
TEST_F(LabRecord, NamesThatCannotBeSavedToAreRefusedWithTheirReasons) {
    walkPass("Command2", 2);
    clickControl("Command7");
    const QByteArray dir = QFile::encodeName(dir_.path());
    // Opening a named pipe for writing waits for a reader, so a save that merely tried it would
    // hang here.
    ASSERT_EQ(::mkfifo((dir + "/cijev.csv").constData(), 0600), 0);
    // Writing through this link would seem to succeed and lose the record, so the refusal has to
    // come from what the link leads to.
    ASSERT_EQ(::symlink("/dev/null", (dir + "/nula.csv").constData()), 0);
    const struct {
        QString name;
        const char* reason;
    } refused[] = {
        {dir_.filePath("nema-mape/mjerenje.csv"), "Ta mapa ne postoji."},
        {dir_.filePath("cijev.csv"), "To nije obična datoteka: to je imenovana cijev."},
        {dir_.filePath("nula.csv"), "To nije obična datoteka: to je uređaj."},
        {dir_.filePath(QString(252, 'n') + ".csv"),
         "Naziv datoteke je predugačak: ima 256 bajtova, a smije ih imati najviše 255."},
    };
    for (const auto& name : refused) {
        saveAs("cmdSave", name.name);
        // The warning has three lines: what failed, the full path and the reason. The size is
        // checked before they are read by index.
        const QStringList message = saveWarning();
        ASSERT_EQ(message.size(), 3) << messages_.join("\n").toStdString();
        EXPECT_EQ(message[0], "Datoteku nije moguće spremiti:");
        EXPECT_EQ(message[1], name.name);
        EXPECT_EQ(message[2].toStdString(), name.reason);
    }
    struct stat info {};
    ASSERT_EQ(::lstat((dir + "/cijev.csv").constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    // lstat looks at the link itself; stat would follow it to the device and could not tell
    // whether the link was still there.
    ASSERT_EQ(::lstat((dir + "/nula.csv").constData(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_FALSE(QFile::exists(dir_.filePath("nema-mape")));
}

// On a disk that is full, where the machine lets the test mount one: the record and the
// picture are refused with the reason, and the record saved before stays whole.
TEST_F(LabRecord, SaveOnAFullDiskWarnsAndKeepsTheEarlierFile) {
    SmallDisk disk(QFile::encodeName(dir_.filePath("disk")), 64 * 1024);
    if (!disk.failure().isEmpty()) {
        GTEST_SKIP() << disk.failure().toStdString();
    }
    walkPass("Command2", 5);
    clickControl("Command7");
    const QString record = QFile::decodeName(disk.path() + "/mjerenje.csv");
    saveAs("cmdSave", record);
    ASSERT_TRUE(messages_.isEmpty()) << messages_.join("\n").toStdString();
    QFile saved(record);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Read before the disk is filled, to be compared byte for byte after the failed save.
    const QByteArray old = saved.readAll();
    // Closed so that the same object can be opened again after the failed save and read from the
    // start.
    saved.close();
    ASSERT_TRUE(disk.leaveFree(0));

    // The walk grows, so the new record would differ from the file, and equal bytes below mean
    // that the old one was kept.
    walkPass("Command4", 7);
    saveAs("cmdSave", record, true);
    // Replacing was asked about and answered with Yes, so the save failed for want of space and
    // not because it was declined.
    EXPECT_EQ(questions_.size(), 1);
    ASSERT_EQ(saveWarning().size(), 3);
    EXPECT_EQ(saveWarning()[2], "Na disku nema dovoljno mjesta.");
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), old);

    const QString figure = QFile::decodeName(disk.path() + "/hod.png");
    saveAs("cmdSaveFigure", figure);
    ASSERT_EQ(saveWarning().size(), 3);
    EXPECT_EQ(saveWarning()[2], "Na disku nema dovoljno mjesta.");
    // Hidden names are listed too, so an unfinished picture or a temporary file left behind would
    // show here.
    EXPECT_EQ(QDir(QFile::decodeName(disk.path()))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"mjerenje.csv", "punilo"}));
}

// A folder and a file whose names are not UTF-8, chosen as the dialog shows them: the
// record goes into that folder, and replaces that file after the question, never a new
// file of another name beside it.
TEST_F(LabRecord, SaveKeepsNamesThatAreNotUtf8AsTheirOwnBytes) {
    walkPass("Command2", 3);
    clickControl("Command7");
    // The byte FF occurs in no valid UTF-8 text, so the name survives only if the save turns it
    // back into exactly these bytes.
    const QByteArray folder = QFile::encodeName(dir_.path()) + "/karte-\xFF";
    ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
    saveAs("cmdSave", QFile::decodeName(folder + "/nova.csv"));
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join("\n").toStdString();
    struct stat info {};
    EXPECT_EQ(::stat((folder + "/nova.csv").constData(), &info), 0);

    const QByteArray old = folder + "/stara-\xFE.csv";
    ASSERT_EQ(::rename((folder + "/nova.csv").constData(), old.constData()), 0);
    // Emptied, so that any size above 0 after the save proves that this very file was written
    // anew.
    ASSERT_EQ(::truncate(old.constData(), 0), 0);
    saveAs("cmdSave", QFile::decodeName(old), true);
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join("\n").toStdString();
    ASSERT_EQ(questions_.size(), 1) << "no question about replacing it";
    EXPECT_TRUE(questions_.first().contains("stara-")) << questions_.first().toStdString();
    ASSERT_EQ(::stat(old.constData(), &info), 0);
    EXPECT_GT(info.st_size, 0) << "not replaced";
    DIR* listing = ::opendir(folder.constData());
    ASSERT_NE(listing, nullptr);
    QList<QByteArray> names;
    // Read with readdir to get the names as raw bytes, without a conversion that could hide a
    // changed one.
    while (const dirent* entry = ::readdir(listing)) {
        names << QByteArray(entry->d_name);
    }
    ::closedir(listing);
    names.removeAll(".");
    names.removeAll("..");
    EXPECT_EQ(names, QList<QByteArray>{"stara-\xFE.csv"}) << "a file beside it";
}

TEST_F(LabRecord, KeysForTheListAndTheHelp) {
    walkPass("Command2", 2);
    control<QWidget>("List1")->setFocus();
    // With the focus in the list Ctrl+C copies every line, one under another, with none selected
    // first.
    QTest::keyClick(form_->windowHandle(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), listLines().join('\n'));

    auto* help = control<QWidget>("Picture2");
    control<QWidget>("Text2")->setFocus();
    QTest::keyClick(form_->windowHandle(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), help);
    // Taken with the focus moved away, as the picture to compare with; the help must look
    // different once it has the focus again.
    const QImage unfocused = [&] {
        control<QWidget>("Text2")->setFocus();
        return help->grab().toImage();
    }();
    help->setFocus();
    EXPECT_NE(help->grab().toImage(), unfocused) << "the focus does not show";
    // Space opens the help only from the focused control. The tip then becomes the active window
    // and the main window stays disabled behind it.
    QTest::keyClick(form_->windowHandle(), Qt::Key_Space);
    EXPECT_TRUE(waitUntil([] {
        QWidget* tip = QApplication::activeWindow();
        return tip != nullptr && tip->objectName() == "frmTip";
    }));
    EXPECT_FALSE(form_->isEnabled());
}

TEST_F(LabRecord, NewControlsFillFreeSpaceAndComeLastInTheTabOrder) {
    const char* added[] = {"Label8",   "Command6",  "Command9", "Command7",
                           "Command8", "Command10", "Command11"};
    const QStringList captions{QString::fromUtf8("&Poništi"),    "P&onovi",
                               QString::fromUtf8("&Rezultati…"), "&Cijela slika",
                               QString::fromUtf8("&Mjerilo…"),   QString::fromUtf8("&Vježba")};
    // undo and redo share the width of one button
    const int full = control<QWidget>("Command1")->width();
    for (const char* name : added) {
        const QRect mine = control<QWidget>(name)->geometry();
        EXPECT_TRUE(form_->rect().contains(mine)) << name;
        // Only direct children are compared, since their geometry is in the same coordinates.
        // Hidden ones take up no space, and Label1 is left out of the comparison.
        for (QWidget* other :
             form_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (other->objectName() != name && other->objectName() != "Label1" &&
                other->isVisible()) {
                EXPECT_FALSE(mine.intersects(other->geometry()))
                    << name << " overlaps " << other->objectName().toStdString();
            }
        }
    }
    // The label comes first in added and has no caption here, so caption k belongs to added[k +
    // 1].
    for (int k = 0; k < 6; ++k) {
        auto* button = control<QPushButton>(added[k + 1]);
        EXPECT_EQ(button->text(), captions[k]);
        // The first two buttons stand side by side with 3 px between them: a full width of 83
        // would give each 40.
        EXPECT_EQ(button->width(), k < 2 ? (full - 3) / 2 : full);
        EXPECT_EQ(button->font(), control<QWidget>("Command1")->font());
    }
    // Tab reaches the added controls last, the disabled ones passed over
    control<QWidget>("Picture2")->setFocus();
    // Tab skips disabled controls, so these are enabled to have their places in the order seen.
    for (const char* name : {"Command6", "Command9", "Command8"}) {
        control<QWidget>(name)->setEnabled(true);
    }
    QStringList after;
    // Six Tabs go through the added buttons; the seventh comes round to Picture1, which shows that
    // nothing follows Command11.
    for (int k = 0; k < 7; ++k) {
        QTest::keyClick(form_->windowHandle(), Qt::Key_Tab);
        after << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(after.join(' ').toStdString(),
              "Command6 Command9 Command7 Command8 Command10 Command11 Picture1");
}

} // namespace
} // namespace ravnalo::testing

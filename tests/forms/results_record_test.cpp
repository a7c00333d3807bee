// The results window over the record of every measurement: earlier ones kept and shown on
// request, the question before closing with unsaved work, the trace tool's clicks and the
// reference walk beside the hand passes, the fit's choices, the plot saved as PNG and SVG,
// the examples of known dimension, the save dialogs' names and folders, and where the window
// opens and how its table grows with it.

#include "app/main_window_start.h"
#include "core/record/example_shapes.h"
#include "core/record/lab_record.h"
#include "core/walk/measurement_record.h"
#include "forms/qt_croatian.h"
#include "forms/results/plot/richardson_plot.h"
#include "tests/forms/results_test.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImageReader>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QTranslator>
#include <QWindow>

#include <cmath>

namespace ravnalo::testing {
namespace {

// A file that cannot be opened reads as an empty string, so a save that wrote nothing fails the
// caller's text checks.
QString readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class ResultsRecord : public ResultsTest {
protected:
    // A picture saved in the test's folder and opened in the window.
    void openPicture(const QImage& image, const QString& name) {
        const QString path = dir_.filePath(name);
        // The fatal assertions end only this helper; the calling test runs on with the picture it
        // had before. A folder within the name must exist already, as saving does not create it.
        ASSERT_TRUE(image.save(path));
        ASSERT_TRUE(form_->loadPicture(path));
    }

    // A dark island with a rough coast on white, its coast crossing x = 320 at y = 239 - r(0).
    static QImage island() {
        QImage image(638, 478, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPolygonF coast;
        // A point every half degree, about 12 to a wave of the fastest term. The radius stays
        // within 150 + 25 + 12 + 6 = 193, so the coast keeps between rows 46 and 432 of the 478.
        // At angle 0 all sines are 0 and the point is (470, 239).
        for (int k = 0; k < 720; ++k) {
            const double angle = 2 * M_PI * k / 720;
            const double r = 150 + 25 * std::sin(7 * angle) + 12 * std::sin(23 * angle) +
                             6 * std::sin(61 * angle);
            // The sine is subtracted because rows count downwards.
            coast << QPointF(320 + r * std::cos(angle), 239 - r * std::sin(angle));
        }
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawPolygon(coast);
        return image;
    }

    void trigger(const char* action) {
        // Triggers the action itself, so no menu has to be opened. The action is looked up by its
        // object name below the results window.
        QAction* found = results()->findChild<QAction*>(QString::fromLatin1(action));
        ASSERT_NE(found, nullptr) << action;
        found->trigger();
    }

    // The user's tick in the table's "U pravcu" for a row: a click on the cell, then Space.
    void toggleFitTick(int row) {
        auto* view = inResults<QTableView>("tblPasses");
        // The column is found by its header, so the test does not depend on the order of columns.
        const QModelIndex cell = table()->index(row, column("U pravcu"));
        // visualRect is in the viewport's coordinates, so the click goes to the viewport and not
        // to the view around it. It makes the cell current, which Space then acts on.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          view->visualRect(cell).center());
        QTest::keyClick(view->viewport(), Qt::Key_Space);
    }

    QString label(const char* name) const { return inResults<QLabel>(name)->text(); }
};

TEST_F(ResultsRecord, EveryMeasurementIsKeptAndTheEarlierOnesShownOnRequest) {
    typeInto("Text2", "90");
    walkPass("Command2", 3);
    walkPass("Command4", 7);
    openResults();
    auto* selector = inResults<QComboBox>("cboMeasurement");
    EXPECT_EQ(selector->count(), 1);

    // A new n-th pass keeps the first measurement.
    walkPass("Command2", 4);
    ASSERT_EQ(form_->state().finished.size(), 1u);
    EXPECT_EQ(selector->count(), 2);
    EXPECT_EQ(selector->currentIndex(), 1) << "the current one is shown";
    EXPECT_TRUE(selector->currentText().endsWith("(trenutno)"));
    EXPECT_EQ(table()->rowCount(), 1);

    selector->setFocus();
    QTest::keyClick(selector, Qt::Key_Up);
    EXPECT_EQ(selector->currentIndex(), 0);
    ASSERT_EQ(table()->rowCount(), 2);
    EXPECT_EQ(tableRow(1), (QStringList{"2", "30", "7", "6", "180"}));
    const QModelIndex tick = table()->index(0, column("U pravcu"));
    EXPECT_TRUE(table()->flags(tick) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(table()->flags(tick) & Qt::ItemIsEnabled) << "an earlier one is read-only";
    EXPECT_FALSE(inResults<QPushButton>("cmdTrace")->isEnabled());
    EXPECT_EQ(label("lblTwoPass"), "Dvije posljednje iteracije: d = 1");
    // The walk goes on in the current one while the earlier one is shown.
    clickAt(400, 100);
    EXPECT_EQ(table()->rowCount(), 2);

    // Kopiraj copies the one shown, Spremi… saves them all.
    clickInResults("cmdCopy");
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith("Mjerenje\t1\n")) << copied.toStdString();
    EXPECT_TRUE(copied.contains("\n2\t30\t30\t7\t6\t180\t180\t"));
    const QString path = dir_.filePath("sva.csv");
    saveAs("cmdSave", path);
    const QString saved = readAll(path);
    EXPECT_TRUE(saved.contains("Mjerenje;1\n"));
    EXPECT_TRUE(saved.contains("\nMjerenje;2\n"));
    // A byte-order mark first, so that spreadsheets read it as UTF-8.
    QFile bytes(path);
    ASSERT_TRUE(bytes.open(QIODevice::ReadOnly));
    EXPECT_EQ(bytes.readAll(),
              "\xEF\xBB\xBF" + QByteArray::fromStdString(recordCsv(
                                   form_->state(), QLocale().decimalPoint().toStdString())));

    // Undo reaches back into the first one, which is current again.
    for (int k = 0; k < 6; ++k) {
        clickControl("Command6");
    }
    EXPECT_EQ(form_->state().finished.size(), 0u);
    EXPECT_EQ(selector->count(), 1);
    EXPECT_EQ(table()->rowCount(), 2);
}

// The question before closing: under Qt's Croatian catalogue, as the program installs it.
class ClosingQuestion : public ResultsRecord {
protected:
    void TearDown() override {
        // installCroatianTranslation is given the application object, where the translators are
        // found as children. Deleting a QTranslator also uninstalls it, so the Croatian texts do
        // not reach later tests. findChildren returns a list of its own, which deleting does not
        // disturb.
        for (auto* translator : qApp->findChildren<QTranslator*>()) {
            delete translator;
        }
        ResultsRecord::TearDown();
    }

    // Closes the main window as Alt+F4 does and answers the question with `answer`, keeping
    // the buttons' texts; false when no question came.
    bool closeAnswering(QMessageBox::StandardButton answer) {
        // Leaves only the last question's texts, and none if no question came.
        buttons_.clear();
        ModalAnswer reply(
            [this, answer](QWidget* modal) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                // The texts are read before the click, because the click ends the question.
                for (auto button : {QMessageBox::Save, QMessageBox::Discard, QMessageBox::Cancel}) {
                    buttons_ << box->button(button)->text();
                }
                box->button(answer)->click();
            },
            [](QWidget* modal) { return modal->objectName() == "dlgUnsaved"; });
        form_->close();
        return reply.answered();
    }
    QStringList buttons_;
};

TEST_F(ClosingQuestion, AsksOnlyWithUnsavedPointsAndDoesAsAnswered) {
    installCroatianTranslation(*QCoreApplication::instance());
    EXPECT_FALSE(closeAnswering(QMessageBox::Cancel)) << "nothing walked: no question";
    EXPECT_FALSE(form_->isVisible());
    form_->show();

    walkPass("Command2", 3);
    EXPECT_TRUE(closeAnswering(QMessageBox::Cancel));
    // Each with an access key of its own: S, O and D.
    EXPECT_EQ(buttons_, (QStringList{"&Spremi", "&Odbaci", "O&dustani"}));
    EXPECT_TRUE(form_->isVisible()) << "Odustani keeps the window";
    EXPECT_EQ(form_->state().passes.back().points.size(), 3u);

    EXPECT_TRUE(closeAnswering(QMessageBox::Discard));
    EXPECT_FALSE(form_->isVisible()) << "Odbaci closes";
    form_->show();

    // A save cancelled in its dialog keeps the program open.
    {
        ModalAnswer cancelSave(
            [](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); },
            [](QWidget* modal) { return qobject_cast<QFileDialog*>(modal) != nullptr; });
        EXPECT_TRUE(closeAnswering(QMessageBox::Save));
        EXPECT_TRUE(cancelSave.answered());
        EXPECT_TRUE(form_->isVisible());
    }

    // Spremi saves the lab through Ctrl+S's own dialog, then closes.
    const QString path = dir_.filePath("izlaz.ravnalo");
    saveThrough([this] { EXPECT_TRUE(closeAnswering(QMessageBox::Save)); }, path);
    EXPECT_FALSE(form_->isVisible());
    EXPECT_TRUE(readAll(path).startsWith("{\"format\":\"ravnalo-lab\""));
    form_->show();
    EXPECT_FALSE(closeAnswering(QMessageBox::Cancel)) << "saved since the last change";
    form_->show();

    // A copy keeps the measurement copied; a point after it does not.
    clickAt(300, 100);
    openResults();
    clickInResults("cmdCopy");
    EXPECT_FALSE(closeAnswering(QMessageBox::Cancel));
    form_->show();
    clickAt(400, 100);
    EXPECT_TRUE(closeAnswering(QMessageBox::Cancel));
    EXPECT_TRUE(form_->isVisible());

    // Once the lab has its file, Spremi saves into it without a dialog.
    EXPECT_TRUE(closeAnswering(QMessageBox::Save));
    EXPECT_FALSE(form_->isVisible());
    EXPECT_TRUE(readAll(path).contains("[10,100,110,100,210,100,310,100,410,100]"))
        << readAll(path).toStdString();
}

TEST_F(ResultsRecord, TraceToolsClicksCaptureNoPointAndItsLineLiesOverThePicture) {
    openPicture(island(), "otok.png");
    typeInto("Text2", "80");
    walkPass("Command2", 2, 40);
    openResults();
    // Taken before the tool is chosen, to show afterwards that its click added no line to the
    // list.
    const QStringList walked = listLines();

    trigger("actTraceEdge");
    EXPECT_EQ(label("lblTrace"), "Kliknite rub obale (ili područja) na slici.");
    // The point of the coast at angle 0, where the radius is exactly 150.
    clickAt(320 + 150, 239);
    // The trace is not there as soon as the click returns, so the state is read only after
    // waiting.
    ASSERT_TRUE(waitForResults());
    ASSERT_EQ(form_->state().traceClicks, 0) << label("lblTrace").toStdString();
    EXPECT_EQ(listLines(), walked) << "the trace's click captured a point";
    EXPECT_EQ(form_->state().passes.back().points.size(), 2u);
    ASSERT_TRUE(form_->state().trace.has_value());
    // A copy, compared at the end with the trace left after a search that finds nothing.
    const TracedLine trace = *form_->state().trace;
    EXPECT_TRUE(trace.closed);
    EXPECT_TRUE(label("lblTrace").startsWith("Trag: zatvorena linija"));

    // Drawn over the picture: the area's pixels, which the marker samples, are the picture's.
    const QImage plain = picture()->pictureWithoutMarks();
    const QImage shown = picture()->imageWithMarks();
    const QImage onScreen = picture()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int overlaid = 0;
    int samePixels = 0;
    for (std::size_t i = 0; i < trace.points.size(); i += 10) {
        const QPoint at(static_cast<int>(std::lround(trace.points[i].x)),
                        static_cast<int>(std::lround(trace.points[i].y)));
        // The widget has a border of one pixel, so area pixel (x, y) is painted at (x + 1, y + 1).
        overlaid += onScreen.pixel(at + QPoint(1, 1)) != shown.pixel(at) ? 1 : 0;
        samePixels += shown.pixel(at) == plain.pixel(at) ? 1 : 0;
    }
    // The number of points visited in steps of ten, rounded up: 25 points give indexes 0, 10 and
    // 20, and (25 + 9) / 10 = 3.
    const int sampled = static_cast<int>((trace.points.size() + 9) / 10);
    EXPECT_GT(overlaid, sampled * 9 / 10) << "the trace does not show";
    EXPECT_EQ(samePixels, sampled) << "the trace went into the picture's pixels";
    clickInResults("chkShowTrace");
    EXPECT_EQ(
        picture()->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(1, 1, 638, 478),
        shown)
        << "hidden, the area shows the picture and the walk alone";
    // Shows the trace again for the checks that follow.
    clickInResults("chkShowTrace");

    // The reference series beside the hand passes: its spread over the starts as error bars,
    // the passes beside the reference walk of their rulers.
    walkPass("Command4", 5, 40);
    ASSERT_TRUE(waitForResults());
    const auto& series = inResults<RichardsonPlot>("Plot")->referencePoints();
    ASSERT_GE(series.size(), 5u);
    // One point with a visible spread is enough, since the starts may agree at some rulers.
    EXPECT_TRUE(std::any_of(series.begin(), series.end(), [](const auto& p) {
        return p.high - p.low > 1e-3;
    })) << "no error bars";
    EXPECT_TRUE(label("lblReference").startsWith("Referentni hod po tragu, 20 početaka"));
    const int reference = column("Referentni N");
    // A missing column gives a negative index, so the test stops here instead of reading a wrong
    // cell.
    ASSERT_GE(reference, 0);
    bool ok = false;
    // toInt returns 0 for text that is no number; ok tells whether the cell held one at all.
    EXPECT_GT(table()->index(1, reference).data().toString().toInt(&ok), 0);
    EXPECT_TRUE(ok);
    // With the remainders, the fit says it goes through N + f.
    clickInResults("chkRemainder");
    EXPECT_TRUE(label("lblFit").startsWith("Richardsonov pravac kroz N + f: "))
        << label("lblFit").toStdString();

    // A drawn line: two clicks; nothing there: the reason, and the trace as it was.
    trigger("actTraceLine");
    EXPECT_EQ(label("lblTrace"), "Kliknite početak linije na slici.");
    clickAt(20, 460);
    EXPECT_EQ(label("lblTrace"), "Kliknite kraj linije.");
    // Row 460 is white from end to end, as the coast reaches row 432 at most, so the search has no
    // dark line to find.
    clickAt(600, 460);
    ASSERT_TRUE(waitForResults());
    EXPECT_TRUE(label("lblTrace").startsWith("Trag nije pronađen: na tom mjestu nema tamne linije"))
        << label("lblTrace").toStdString();
    EXPECT_EQ(form_->state().trace, trace);
    EXPECT_EQ(form_->state().traceClicks, 0);
    // The list holds the five points of the last pass only, so a captured click would make it
    // longer.
    EXPECT_EQ(listLines().size(), 5) << "a click of the line tool captured a point";
}

TEST_F(ResultsRecord, AMapsScaleKeepsWhatItDrawsTooFineOutOfTheBand) {
    openPicture(island(), "otok.png");
    // 1 : 25000 scanned at 1200 dpi: 0.2 mm of the map is 9.45 of its pixels.
    ModalAnswer scale([](QWidget* dialog) {
        dialog->findChild<QLineEdit*>("txtMapRatio")->setText("1 : 25000");
        dialog->findChild<QLineEdit*>("txtResolution")->setText("1200");
        dialog->findChild<QAbstractButton*>("cmdMapRatio")->click();
    });
    pressAlt(Qt::Key_M);
    ASSERT_TRUE(waitUntil([&] { return form_->state().scale.has_value(); }));
    openResults();
    trigger("actTraceEdge");
    clickAt(320 + 150, 239);
    ASSERT_TRUE(waitForResults());
    ASSERT_TRUE(form_->state().trace.has_value());
    const double pixels = 0.2 / 25.4 * 1200;
    const QString text = label("lblReference");
    EXPECT_TRUE(text.contains(
        QString::fromUtf8("0,2 mm karte (9,4 px)").replace(',', QLocale().decimalPoint())))
        << text.toStdString();
    const auto& band = inResults<RichardsonPlot>("Plot")->band();
    ASSERT_TRUE(band.has_value());
    EXPECT_NEAR(std::exp(band->low), pixels, 1e-6);
}

TEST_F(ResultsRecord, FitTakesThePassesTickedAndDrawsTheOthersHollow) {
    typeInto("Text2", "90");
    walkPass("Command2", 3);
    walkPass("Command4", 7);
    walkPass("Command4", 19, 150);
    openResults();
    EXPECT_TRUE(label("lblFit").contains("prolaza: 3"));
    toggleFitTick(1);
    EXPECT_EQ(form_->state().fitIncluded, (FitTicks{FitTick(), false}));
    EXPECT_TRUE(label("lblFit").contains("prolaza: 2")) << label("lblFit").toStdString();
    const QModelIndex tick = table()->index(1, column("U pravcu"));
    EXPECT_EQ(tick.data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
    EXPECT_EQ(tick.data(Qt::ToolTipRole).toString(), "ne: isključen");
    const auto& marks = inResults<RichardsonPlot>("Plot")->marks();
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks[1].included, false);
    EXPECT_EQ(marks[0].included, true);
    // The two left are 90 and 10 px: a factor of 9, two rulers, the largest two segments.
    EXPECT_EQ(label("lblWarnings").count("Upozorenje:"), 3);
    const QString path = dir_.filePath("izbor.csv");
    saveAs("cmdSave", path);
    EXPECT_TRUE(readAll(path).contains(QString::fromUtf8(";ne: isključen;")));
    toggleFitTick(1);
    EXPECT_TRUE(label("lblFit").contains("prolaza: 3"));
    EXPECT_EQ(inResults<RichardsonPlot>("Plot")->marks()[1].included, true);
}

TEST_F(ResultsRecord, PlotSavesAsPngAtTwiceItsPixelsAndAsSvgWithItsMarks) {
    typeInto("Text2", "90");
    walkPass("Command2", 3);
    walkPass("Command4", 7);
    walkPass("Command4", 19, 150);
    openResults();
    auto* plot = inResults<RichardsonPlot>("Plot");
    const QString png = dir_.filePath("graf.png");
    saveAs("cmdSavePlot", png);
    // Checked before the file is read, so that a failed save is reported with the program's own
    // message.
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join("\n").toStdString();
    QImageReader reader(png);
    const QImage figure = reader.read();
    ASSERT_FALSE(figure.isNull()) << reader.errorString().toStdString();
    // Twice the width and twice the height, so four times the pixels of the plot on the screen.
    EXPECT_EQ(figure.size(), plot->size() * 2);

    const QString svg = dir_.filePath("graf.svg");
    saveAs("cmdSavePlot", svg);
    const QString text = readAll(svg);
    ASSERT_TRUE(text.contains("<svg"));
    // A dot per mark and one in the legend.
    EXPECT_GE(text.count("<ellipse") + text.count("<circle"), 4) << text.left(2000).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("D = ")));
    EXPECT_TRUE(text.contains(QStringLiteral("ln N")));
}

TEST_F(ResultsRecord, ExamplesOpenAsPicturesWithTheirLineAndTheirTrueDimension) {
    openResults();
    trigger("actExample-koch");
    ASSERT_EQ(form_->state().picture.fileName, "primjer-koch");
    // The walk along the trace goes on off the window's thread; the window says so meanwhile.
    EXPECT_EQ(label("lblReference"), QString::fromUtf8("Referentni hod po tragu: računa se…"));
    const std::optional<ExampleShape> koch = exampleShape("koch");
    ASSERT_TRUE(koch.has_value());
    EXPECT_EQ(form_->state().trace, koch->shape.line);
    ASSERT_TRUE(waitForResults());
    const QString reference = label("lblReference");
    const QString exact = QString::fromStdString(
        fixedText(koch->shape.dimension, 4, QLocale().decimalPoint().toStdString()));
    EXPECT_TRUE(reference.contains("Kochova krivulja, prava D = ln 4 / ln 3 = " + exact))
        << reference.toStdString();
    EXPECT_TRUE(reference.contains("Jednim hodom od početka linije tim ravnalima D = " + exact))
        << reference.toStdString();
    // the rulers that meet its vertices, named
    EXPECT_TRUE(reference.contains("Ravnala koja pogađaju njezine vrhove: 66,4 / 22,1 / 7,4 px") ||
                reference.contains("Ravnala koja pogađaju njezine vrhove: 66.4 / 22.1 / 7.4 px"))
        << reference.toStdString();
    EXPECT_FALSE(inResults<RichardsonPlot>("Plot")->referencePoints().empty());
    // Drawn dark where the line runs, white far from it.
    EXPECT_EQ(qGray(picture()->pictureWithoutMarks().pixel(5, 5)), 255);

    // With a walk on the view, the view-change question comes first; kept, nothing changes.
    walkPass("Command2", 2);
    {
        ViewChangeAnswer keep(false);
        trigger("actExample-krug");
        EXPECT_TRUE(keep.asked());
    }
    EXPECT_EQ(form_->state().picture.fileName, "primjer-koch");

    // From the command line.
    CommandLine command;
    command.example = "kvadratni-koch";
    const std::unique_ptr<Form1> other = openMainWindow(command);
    EXPECT_EQ(other->state().picture.fileName, "primjer-kvadratni-koch");
    EXPECT_TRUE(other->state().trace.has_value());
}

TEST_F(ResultsRecord, ThePlotShadesTheBandOfRulersTrustedAndDrawsTheStraightPart) {
    openResults();
    trigger("actExample-zmaj");
    ASSERT_TRUE(waitForResults());
    auto* plot = inResults<RichardsonPlot>("Plot");
    ASSERT_TRUE(plot->band().has_value());
    const plot::BandMarks& band = *plot->band();
    EXPECT_NEAR(std::exp(band.low), 3.0, 1e-9) << "the smallest ruler trusted: a few pixels";
    EXPECT_LT(band.low, band.high);
    ASSERT_EQ(band.straight.size(), 1u);
    EXPECT_FALSE(band.bent);
    EXPECT_GE(band.straight.front().from, band.low - 1e-9);
    EXPECT_LE(band.straight.front().to, band.high + 1e-9);
    EXPECT_TRUE(label("lblReference").contains(" za ravnala "))
        << label("lblReference").toStdString();
    const QImage drawn = plot->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int shaded = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            shaded += drawn.pixel(x, y) == plot::kBandColour.rgb() ? 1 : 0;
        }
    }
    EXPECT_GT(shaded, drawn.width() * drawn.height() / 50) << "the band is not shaded";
    // The trace over the picture coloured by D along it: rough, so warm, not the plain blue.
    ASSERT_TRUE(form_->state().trace.has_value());
    const TracedLine& trace = *form_->state().trace;
    const QImage onScreen = picture()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int warm = 0;
    for (std::size_t i = 0; i < trace.points.size(); i += 10) {
        const QRgb at = onScreen.pixel(static_cast<int>(std::lround(trace.points[i].x)) + 1,
                                       static_cast<int>(std::lround(trace.points[i].y)) + 1);
        warm += qRed(at) > qBlue(at) + 60 ? 1 : 0;
    }
    EXPECT_GT(warm, static_cast<int>(trace.points.size() / 10) / 2) << "the trace is not coloured";
    EXPECT_TRUE(label("lblReference").contains("obojen je po lokalnom D"));

    // Too few rulers in the band to judge the plot straight: no straight part drawn.
    trigger("actExample-koch");
    ASSERT_TRUE(waitForResults());
    ASSERT_TRUE(plot->band().has_value());
    EXPECT_TRUE(plot->band()->straight.empty());
    EXPECT_TRUE(label("lblReference").contains("premalo ravnala"))
        << label("lblReference").toStdString();

    // A family at a number the user chooses: the Cesàro–Koch curve at 30 degrees.
    ModalAnswer angle(
        [](QWidget* modal) {
            auto* input = qobject_cast<QInputDialog*>(modal);
            input->setIntValue(30);
            input->accept();
        },
        [](QWidget* modal) { return qobject_cast<QInputDialog*>(modal) != nullptr; });
    trigger("actExample-cesaro-koch-broj");
    ASSERT_TRUE(angle.answered());
    const std::optional<ExampleShape> cesaro = exampleShape("cesaro-koch:30");
    ASSERT_TRUE(cesaro.has_value());
    EXPECT_EQ(form_->state().trace, cesaro->shape.line);
    ASSERT_TRUE(waitForResults());
    EXPECT_TRUE(label("lblReference").contains(QString::fromUtf8("\u03B8 = 30\u00B0")))
        << label("lblReference").toStdString();
}

TEST_F(ResultsRecord, SaveDialogsSuggestThePicturesNameAndStartWhereTheUserWas) {
    openResults();
    EXPECT_EQ(suggestedSave([this] { clickInResults("cmdSave"); }).value(0), "mjerenje.csv");
    ASSERT_TRUE(QDir(dir_.path()).mkpath("karte"));
    ASSERT_TRUE(QDir(dir_.path()).mkpath("izvjestaji"));
    QImage image(200, 150, QImage::Format_RGB32);
    image.fill(Qt::white);
    openPicture(image, "karte/obala.png");
    const QString maps = QDir(dir_.filePath("karte")).absolutePath();
    EXPECT_EQ(suggestedSave([this] { clickInResults("cmdSave"); }),
              (QStringList{"obala.csv", maps}));
    EXPECT_EQ(suggestedSave([this] { clickInResults("cmdSaveFigure"); }),
              (QStringList{"obala-hod.png", maps}));
    EXPECT_EQ(suggestedSave([this] { clickInResults("cmdSavePlot"); }),
              (QStringList{"obala-graf.png", maps}));
    walkPass("Command2", 2);
    saveAs("cmdSave", dir_.filePath("izvjestaji/obala.csv"));
    const QString reports = QDir(dir_.filePath("izvjestaji")).absolutePath();
    EXPECT_EQ(suggestedSave([this] { clickInResults("cmdSaveFigure"); }).value(1), reports);
    // Ctrl+S in the results window saves the lab, as in the main window.
    QApplication::setActiveWindow(results());
    EXPECT_EQ(suggestedSave([this] {
                  QTest::keyClick(results()->windowHandle(), Qt::Key_S, Qt::ControlModifier);
              }).value(0),
              "obala.ravnalo");
    // Escape closes it.
    QApplication::setActiveWindow(results());
    ASSERT_TRUE(QTest::qWaitForWindowActive(results()));
    QTest::keyClick(results()->windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(results()->isVisible());
}

TEST_F(ResultsRecord, BeforeASecondPassTheResultsSayWhatIsStillNeeded) {
    openResults();
    EXPECT_EQ(label("lblTwoPass"),
              "Dvije posljednje iteracije: d se još ne može izračunati: pokrenite n-tu iteraciju");
    typeInto("Text2", "90");
    walkPass("Command2", 3);
    EXPECT_EQ(label("lblTwoPass"), "Dvije posljednje iteracije: d se još ne može izračunati: "
                                   "potrebna je (n+1)-va iteracija");
    // Starts the second pass and ends it at once, which leaves a pass with no points in the
    // record.
    clickControl("Command4");
    clickControl("Command3");
    // A last pass without a point: no segment, never minus one.
    EXPECT_TRUE(labelText("Label8").startsWith("Kraj: N = 2, N1 = 0, S = 3"));
    EXPECT_TRUE(labelText("Label8").contains("jedna od iteracija nema nijedan segment"));
    // The ruler is still 90 / 3 = 30. Points, segments and length are all 0; the dimension would
    // need ln(0 / 2), which has no value, hence the text in its place.
    EXPECT_EQ(tableRow(1), (QStringList{"2", "30", "0", "0", "0"}));
    EXPECT_EQ(label("lblTwoPass"),
              "Dvije posljednje iteracije: d = ERROR: jedna od iteracija nema nijedan segment");
}

TEST_F(ResultsRecord, PointsOffThePictureAreNamedInTheTable) {
    QImage small(200, 150, QImage::Format_RGB32);
    small.fill(Qt::white);
    openPicture(small, "mala.png");
    typeInto("Text2", "100");
    walkPass("Command2", 3);
    openResults();
    // The cell names the point, it does not count: only point 3 is outside. Two steps of 100 px
    // are as long as the picture is wide, and its columns end at 199.
    EXPECT_EQ(table()->index(0, column("Izvan slike")).data().toString(), "3");
    EXPECT_TRUE(labelText("Label8").contains("točka 3 je izvan slike"));
}

TEST_F(ResultsRecord, WindowOpensOnTheScreenAndItsTableGrowsWithIt) {
    openResults();
    const QRect screen = results()->screen()->availableGeometry();
    // frameGeometry includes the title bar, and availableGeometry leaves out panels and task bars,
    // so the whole window must be within reach.
    EXPECT_TRUE(screen.contains(results()->frameGeometry())) << "off the screen";
    auto* table = inResults<QTableView>("tblPasses");
    const int before = table->height();
    results()->resize(results()->width(), results()->height() + 200);
    // Lets the event loop carry out the new layout before the height is read.
    QTest::qWait(20);
    EXPECT_GT(table->height(), before);
    // Shrunk below its contents, they scroll: every control stays reachable.
    results()->resize(300, 260);
    QTest::qWait(20);
    auto* scroll = inResults<QWidget>("Scroll");
    // The contents keep their height instead of being squeezed into the scroll area.
    EXPECT_GE(results()->findChild<QWidget*>("Contents")->height(), scroll->height());
}

} // namespace
} // namespace ravnalo::testing

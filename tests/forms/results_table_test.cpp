// The results window's pass table as the screen shows it: the cells each step tells the view
// to show anew (a tick its cell, a comparison every column of the reference), numbers at the
// precision they carry with the full value in the tooltip and the record, no cell cut, the
// columns the user chooses, and controls that stay under the pointer while passes are ticked.

#include "core/numbers/numeric_conventions.h"
#include "core/record/reference_report.h"
#include "core/views/map_scale.h"
#include "core/walk/measurement_record.h"
#include "forms/results/pass_table_model.h"
#include "tests/forms/results_test.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QTest>

namespace ravnalo::testing {
namespace {

std::string separator() {
    return QLocale().decimalPoint().toStdString();
}

class ResultsTable : public ResultsTest {
protected:
    QTableView* view() const { return inResults<QTableView>("tblPasses"); }

    // The user's tick in "U pravcu": a click on the cell, then Space.
    void toggleFitTick(int row) {
        const QModelIndex cell = table()->index(row, column("U pravcu"));
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          view()->visualRect(cell).center());
        QTest::keyClick(view()->viewport(), Qt::Key_Space);
    }

    // Three passes of 90, 30 and 10 px: with the second left out the fit has two rulers a
    // factor of 9 apart, and warns of it.
    void walkThreePasses() {
        typeInto("Text2", "90");
        walkPass("Command2", 3);
        walkPass("Command4", 7);
        walkPass("Command4", 19, 150);
    }

    // Where a widget of the results window stands on the screen.
    QRect onScreen(QWidget* widget) const {
        return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    }
};

// A tick changes its pass's "U pravcu" alone: that cell is told, and nothing else.
TEST_F(ResultsTable, ATickTellsTheViewItsCellAndNoOther) {
    walkThreePasses();
    openResults();
    ToldCells told(table());
    const int inFit = column("U pravcu");
    for (const Qt::CheckState now : {Qt::Unchecked, Qt::Checked}) {
        toggleFitTick(1);
        EXPECT_EQ(table()->index(1, inFit).data(Qt::CheckStateRole).value<Qt::CheckState>(), now);
        EXPECT_EQ(told.take(), ToldCells::cells(1, 1, inFit, inFit)) << "after the tick to " << now;
    }
    // A capture tells its pass's row, the running one.
    clickAt(10 + 10 * 19, 150);
    EXPECT_EQ(told.take(), ToldCells::cells(2, 2, 0, table()->columnCount() - 1));
}

// The reference walk of the passes comes in after them: every column of the reference is
// told for each pass whose comparison changed, and none for the others.
TEST_F(ResultsTable, AComparisonTellsEveryColumnOfTheReference) {
    ASSERT_TRUE(form_->openExample("koch"));
    typeInto("Text2", "90");
    walkPass("Command2", 4, 440);
    walkPass("Command4", 10, 440);
    const MeasureState& state = form_->state();
    ASSERT_TRUE(state.trace.has_value());
    PassTableModel model(state);
    ToldCells told(&model);
    const int first = model.columnOf(PassColumn::ReferenceSteps);
    const int last = model.columnOf(PassColumn::Remainder);
    ASSERT_GE(first, 0);
    ASSERT_EQ(model.columnOf(PassColumn::Difference), first + 1);
    ASSERT_EQ(last, first + 2);

    std::vector<std::optional<HandComparison>> comparisons =
        compareHandPasses(*state.trace, state.passes);
    ASSERT_TRUE(comparisons[0] && comparisons[1]);
    model.setComparisons(comparisons);
    EXPECT_EQ(told.take(), ToldCells::cells(0, 1, first, last));
    EXPECT_EQ(model.index(1, first + 1).data().toString().toInt(),
              9 - comparisons[1]->referenceSteps)
        << "N less the reference's";
    model.setComparisons(comparisons);
    EXPECT_TRUE(told.take().empty()) << "the same comparisons again";
    comparisons[1]->handRemainder += 0.5;
    model.setComparisons(comparisons);
    EXPECT_EQ(told.take(), ToldCells::cells(1, 1, first, last));
}

// On a reduced view with a scale, a ruler and a length in the picture's pixels and the unit
// carry four significant digits on the screen; the tooltip, the clipboard and the CSV keep
// the whole value.
TEST_F(ResultsTable, NumbersShowTheirPrecisionAndTheFullValueStaysAtHand) {
    QImage large(1000, 700, QImage::Format_RGB32);
    large.fill(Qt::white);
    const QString path = dir_.filePath("karta.png");
    ASSERT_TRUE(large.save(path));
    ASSERT_TRUE(form_->loadPicture(path));
    clickControl("Command8");
    form_->waitForView();
    ASSERT_GT(form_->state().view.scale, 1.0);
    typeInto("Text2", "61");
    walkPass("Command2", 3);
    openResults();

    const double ruler = picturePixels(form_->state().view, 61);
    const QModelIndex cell = table()->index(0, column("r na slici (px)"));
    const QString shown = QString::fromStdString(significantText(ruler, 4, separator()));
    const QString full = QString::fromStdString(decimalText(ruler, separator()));
    ASSERT_NE(shown, full);
    EXPECT_EQ(cell.data().toString(), shown);
    EXPECT_EQ(cell.data().toString().size(), 5) << "95,61: four digits and the separator";
    EXPECT_EQ(cell.data(Qt::ToolTipRole).toString(), full);
    EXPECT_FALSE(view()->isColumnHidden(cell.column())) << "a reduced view shows them";
    EXPECT_TRUE(table()->index(0, column("Ravnalo r (px)")).data(Qt::ToolTipRole).isNull())
        << "a whole number is shown whole";
    clickInResults("cmdCopy");
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains("\t" + full + "\t"));
}

// With the picture's scale and a reduced view, the table gives the rulers and lengths in the
// picture's pixels and the unit, its headers from the record's list, and a pass's points in
// both pixels under its point count.
TEST_F(ResultsTable, RulersInPicturePixelsAndTheScalesUnit) {
    QImage scan(1276, 956, QImage::Format_RGB32);
    scan.fill(Qt::white);
    const QString path = dir_.filePath("karta.png");
    ASSERT_TRUE(scan.save(path));
    ASSERT_TRUE(form_->loadPicture(path));
    clickControl("Command8");
    form_->waitForView();
    ASSERT_EQ(form_->state().view, (PictureView{0, 0, 2}));
    {
        ModalAnswer scale([](QWidget* dialog) {
            dialog->findChild<QLineEdit*>("txtMapRatio")->setText("1 : 25000");
            dialog->findChild<QLineEdit*>("txtResolution")->setText("300");
            dialog->findChild<QAbstractButton*>("cmdMapRatio")->click();
        });
        clickControl("Command10");
        ASSERT_TRUE(waitUntil([&] { return scale.answered(); }));
    }
    ASSERT_TRUE(form_->state().scale.has_value());
    typeInto("Text2", "90");
    walkPass("Command2", 3, 10);
    openResults();

    QStringList headers;
    for (int c = 0; c < table()->columnCount(); ++c) {
        headers << table()->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString();
    }
    QStringList fromRecord;
    for (const PassColumn column : passColumns(partsOf(form_->state()))) {
        fromRecord << QString::fromStdString(columnHeader(column, form_->state().scale));
    }
    EXPECT_EQ(headers, fromRecord);
    const auto cell = [&](const char* header) {
        return table()->index(0, column(header)).data().toString();
    };
    const double metres = form_->state().scale->metresPerPixel;
    EXPECT_EQ(cell("r na slici (px)"), "180");
    EXPECT_EQ(cell("r (km)"),
              QString::fromStdString(significantText(180 * metres / 1000, 4, separator())));
    EXPECT_EQ(cell("N · r (km)"),
              QString::fromStdString(significantText(360 * metres / 1000, 4, separator())));
    const QString points = table()->index(0, column("Točaka")).data(Qt::ToolTipRole).toString();
    EXPECT_TRUE(points.startsWith("1: (20, 20)\n")) << points.toStdString();
}

// What a cell shows fits its column, the headers too, however the walk has gone on, and the
// headers stand on two lines.
TEST_F(ResultsTable, NoCellIsCut) {
    walkThreePasses();
    openResults();
    // Narrow and low, so that columns and rows out of sight change too: the user scrolls to
    // them.
    results()->resize(420, 700);
    inResults<QSplitter>("Split")->setSizes({110, 590});
    QTest::qWait(20);
    toggleFitTick(1);
    // The points off the area listed in the last column, out of sight while they come.
    inResults<QPushButton>("cmdColumns")->menu()->actions().back()->trigger();
    ASSERT_FALSE(view()->isColumnHidden(column("Izvan slike")));
    QScrollBar* across = view()->horizontalScrollBar();
    ASSERT_GT(across->maximum(), 0) << "every column in sight";
    across->setValue(0);
    clickControl("Command4"); // a ruler of 3 px
    clickAt(1, 300);
    for (int k = 0; k < 10; ++k) {
        clickAt(0, 300 + k % 2); // every other point a pixel or two left of the area
    }
    ASSERT_GE(table()->index(3, column("Izvan slike")).data().toString().size(), 10);
    // A pass without a segment yet, which cannot count, at the start.
    across->setValue(across->maximum());
    clickControl("Command4");
    clickAt(10, 200);
    // As the user scrolls across and down.
    QScrollBar* down = view()->verticalScrollBar();
    ASSERT_GT(down->maximum(), 0) << "every row in sight";
    for (int row = 0; row <= down->maximum(); ++row) {
        down->setValue(row);
        for (int at = across->maximum(); at >= 0; at -= std::max(1, across->pageStep() / 2)) {
            across->setValue(at);
        }
        for (int at = 0; at <= across->maximum(); at += std::max(1, across->pageStep() / 2)) {
            across->setValue(at);
        }
    }
    const QHeaderView* header = view()->horizontalHeader();
    for (int c = 0; c < table()->columnCount(); ++c) {
        if (view()->isColumnHidden(c)) {
            continue;
        }
        EXPECT_GE(view()->columnWidth(c), header->sectionSizeHint(c))
            << table()->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString().toStdString();
        for (int r = 0; r < table()->rowCount(); ++r) {
            const QModelIndex cell = table()->index(r, c);
            EXPECT_GE(view()->columnWidth(c), view()->sizeHintForIndex(cell).width())
                << cell.data().toString().toStdString() << " in row " << r;
        }
    }
    EXPECT_EQ(table()->index(4, column("U pravcu")).data().toString(), "ne: nema segmenta");
    EXPECT_EQ(table()->headerData(column("Duljina N · r (px)"), Qt::Horizontal).toString(),
              "Duljina\nN · r (px)");
}

// "Stupci" lists every column, the table's choice ticked; a column chosen away leaves the
// table, not the record, and stays away in the next measurement.
TEST_F(ResultsTable, TheUserChoosesTheColumnsShown) {
    walkThreePasses();
    openResults();
    auto* menu = inResults<QPushButton>("cmdColumns")->menu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), table()->columnCount());
    const auto entry = [&](const char* header) {
        const QList<QAction*> all = menu->actions();
        const auto found = std::find_if(all.begin(), all.end(), [&](QAction* action) {
            return action->text() == QString::fromUtf8(header);
        });
        return found == all.end() ? nullptr : *found;
    };
    ASSERT_NE(entry("Točaka"), nullptr);
    EXPECT_FALSE(entry("Točaka")->isChecked());
    EXPECT_TRUE(view()->isColumnHidden(column("Točaka")));
    ASSERT_NE(entry("Lokalni D"), nullptr);
    EXPECT_TRUE(entry("Lokalni D")->isChecked());

    entry("Točaka")->trigger();
    entry("Lokalni D")->trigger();
    EXPECT_FALSE(view()->isColumnHidden(column("Točaka")));
    EXPECT_TRUE(view()->isColumnHidden(column("Lokalni D")));
    walkPass("Command2", 3);
    ASSERT_EQ(table()->rowCount(), 1);
    EXPECT_FALSE(view()->isColumnHidden(column("Točaka")));
    EXPECT_TRUE(view()->isColumnHidden(column("Lokalni D")));
    EXPECT_TRUE(entry("Točaka")->isChecked());
    EXPECT_TRUE(results()->tableText().contains("Lokalni D")) << "the record keeps every column";
}

// Ticking a pass adds warnings and changes the fit's text: the tick, the table and the
// controls under it stay where the pointer is, in a window that has the room and in one
// whose contents scroll.
TEST_F(ResultsTable, TickingMovesNoControlUnderThePointer) {
    walkThreePasses();
    openResults();
    for (const QSize size : {QSize(620, 900), QSize(480, 420)}) {
        results()->resize(size);
        QTest::qWait(20);
        const auto places = [&] {
            const QRect cell = view()->visualRect(table()->index(1, column("U pravcu")));
            return std::vector<QRect>{
                QRect(view()->viewport()->mapToGlobal(cell.topLeft()), cell.size()),
                onScreen(inResults<QCheckBox>("chkRemainder")),
                onScreen(inResults<QPushButton>("cmdColumns")), onScreen(view())};
        };
        const std::vector<QRect> before = places();
        const QString warned = inResults<QLabel>("lblWarnings")->text();
        toggleFitTick(1);
        QTest::qWait(20);
        ASSERT_NE(inResults<QLabel>("lblWarnings")->text(), warned) << "the tick warned of nothing";
        EXPECT_EQ(places(), before) << "in a window of " << size.width() << " x " << size.height();
        toggleFitTick(1);
        QTest::qWait(20);
        EXPECT_EQ(places(), before) << "ticked again, " << size.width() << " x " << size.height();
    }
}

} // namespace
} // namespace ravnalo::testing

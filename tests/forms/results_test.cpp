/*
 * Drives the main window and its results window with simulated clicks and keys, and reads back
 * what they show. A modal dialog holds up the click that opened it, so its ModalAnswer is set up
 * before the click and checked after it. saveAs hands its click to saveThrough, which sorts the
 * boxes it meets into messages_ and questions_ for the test to read afterwards. Both lists are
 * cleared at the start of a save, so they tell of the last one alone.
 */
#include "tests/forms/results_test.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace ravnalo::testing {

ToldCells::ToldCells(QAbstractItemModel* model) : QObject(model), model_(model) {
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) {
                told_.merge(cells(from.row(), to.row(), from.column(), to.column()));
            });
    // With no rows the last row is -1, so cells() runs no loop and adds nothing.
    const auto all = [this] {
        told_.merge(cells(0, model_->rowCount() - 1, 0, model_->columnCount() - 1));
    };
    connect(model, &QAbstractItemModel::modelReset, this, all);
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) {
                told_.merge(cells(first, last, 0, model_->columnCount() - 1));
            });
}

std::set<std::pair<int, int>> ToldCells::take() {
    return std::exchange(told_, {});
}

std::set<std::pair<int, int>> ToldCells::cells(int firstRow, int lastRow, int firstColumn,
                                               int lastColumn) {
    std::set<std::pair<int, int>> cells;
    // Both ends are included, as in Qt's own signals: rows 0 to 1 and columns 0 to 2 give six
    // cells.
    for (int r = firstRow; r <= lastRow; ++r) {
        for (int c = firstColumn; c <= lastColumn; ++c) {
            cells.emplace(r, c);
        }
    }
    return cells;
}

void ResultsTest::walkPass(const char* command, int points, int row) {
    clickControl(command);
    // Read after the command, which can change the ruler: a pass begun with Command4 may walk with
    // a shorter one.
    const int ruler = form_->state().rulerLength();
    clickAt(10, row);
    for (int k = 1; k < points; ++k) {
        // A click gives only the direction, and the point lands a whole ruler from the last. With
        // a ruler of 90 the clicks at 55 and 145 make the points 100 and 190.
        clickAt(10 + ruler * k - ruler / 2, row);
    }
}

void ResultsTest::clickInResults(const char* name) {
    auto* target = inResults<QWidget>(name);
    QTest::mouseClick(target, Qt::LeftButton);
}

void ResultsTest::openResults() {
    clickControl("Command7");
    ASSERT_NE(results(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(results()));
}

void ResultsTest::saveAs(const char* button, const QString& name, bool replace) {
    saveThrough([this, button] { clickInResults(button); }, name, replace);
}

void ResultsTest::saveThrough(const std::function<void()>& act, const QString& name, bool replace) {
    messages_.clear();
    questions_.clear();
    // The boxes run their own event loops inside act(), where no line of this function gets a
    // turn; the timer still fires there.
    QTimer boxes;
    boxes.setInterval(10);
    QObject::connect(&boxes, &QTimer::timeout, [this, replace] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || box->objectName() == QStringLiteral("dlgUnsaved")) {
            return;
        }
        // A box with a Yes button is a question; one without is a message.
        QAbstractButton* yes = box->button(QMessageBox::Yes);
        (yes != nullptr ? questions_ : messages_) << box->text();
        if (yes != nullptr && replace) {
            yes->click();
        } else {
            box->close();
        }
    });
    boxes.start();
    ModalAnswer type(
        [&name](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
            EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
            auto* entry = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(entry, nullptr);
            entry->setText(name);
            QTest::keyClick(entry, Qt::Key_Return);
            // Without this a dialog that refused the name would stay open, and act() would never
            // return.
            if (dialog->isVisible()) {
                dialog->reject();
            }
        },
        [](QWidget* modal) { return qobject_cast<QFileDialog*>(modal) != nullptr; });
    act();
    ASSERT_TRUE(type.answered());
}

QStringList ResultsTest::suggestedSave(const std::function<void()>& act) {
    QStringList seen;
    ModalAnswer look([&seen](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        auto* entry = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(entry, nullptr);
        seen << entry->text() << dialog->directory().absolutePath();
        dialog->reject();
    });
    act();
    EXPECT_TRUE(look.answered());
    return seen;
}

QStringList ResultsTest::saveWarning() const {
    // A missing message fails here and gives an empty list, so callers check the size before they
    // index the lines.
    EXPECT_EQ(messages_.size(), 1) << messages_.join("\n--\n").toStdString();
    return messages_.isEmpty() ? QStringList() : messages_.first().split('\n');
}

QAbstractItemModel* ResultsTest::table() const {
    return inResults<QTableView>("tblPasses")->model();
}

int ResultsTest::column(const char* header) const {
    for (int c = 0; c < table()->columnCount(); ++c) {
        if (table()->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString() ==
            QString::fromUtf8(header)) {
            return c;
        }
    }
    return -1;
}

QStringList ResultsTest::tableRow(int row) const {
    QStringList cells;
    for (const char* header :
         {"Prolaz", "Ravnalo r (px)", "Točaka", "Segmenata N", "Duljina N \u00B7 r (px)"}) {
        cells << table()->index(row, column(header)).data().toString();
    }
    return cells;
}

bool ResultsTest::waitForResults() const {
    // The results window must be open already, since the condition calls into it.
    return waitUntil([this] { return !results()->working(); }, 20000);
}

} // namespace ravnalo::testing

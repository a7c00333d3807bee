#pragma once
// The main window with its results window, and what a user does in the results: walks of a
// few passes, clicks on its controls, saves through its dialogs, reads its table; and the
// cells a table model tells its views to show anew (ToldCells).

#include "forms/results/frmResults.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/window_test.h"

#include <QAbstractItemModel>
#include <QStringList>

#include <functional>
#include <set>
#include <utility>

namespace ravnalo::testing {

// The cells a model told its views to show anew, as (row, column): each cell of a
// dataChanged range, every cell after a reset and the cells of inserted rows. A view repaints
// no more: what is not told keeps showing what it showed.
class ToldCells : public QObject {
public:
    explicit ToldCells(QAbstractItemModel* model);
    // The cells told since the last take, and none after.
    std::set<std::pair<int, int>> take();
    // The cells of rows from..to and columns from..to.
    static std::set<std::pair<int, int>> cells(int firstRow, int lastRow, int firstColumn,
                                               int lastColumn);

private:
    QAbstractItemModel* model_;
    std::set<std::pair<int, int>> told_;
};

class ResultsTest : public WindowTest {
protected:
    // A pass of `points` points along a row, a ruler apart, from x = 10.
    void walkPass(const char* command, int points, int row = 100);

    frmResults* results() const { return form_->findChild<frmResults*>("frmResults"); }

    template <typename Control> Control* inResults(const char* name) const {
        auto* found = results()->findChild<Control*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    void clickInResults(const char* name);
    // "Rezultati…", and the results window shown.
    void openResults();

    // Answers the save dialog with name as the user types it, pressing Return, and every
    // message box that follows, in the dialog or after it, keeping their texts: the
    // question about replacing a file with Yes when replace is set (else No), any other
    // box by closing it. A dialog still open after them (a name refused) is cancelled.
    // The dialog is the one `act` opens, by default the results window's button.
    void saveAs(const char* button, const QString& name, bool replace = false);
    void saveThrough(const std::function<void()>& act, const QString& name, bool replace = false);
    // The name the save dialog that `act` opens suggests, and the folder it starts in; the
    // dialog is cancelled.
    QStringList suggestedSave(const std::function<void()>& act);

    // The one warning of a failed save, as its three lines.
    QStringList saveWarning() const;

    QStringList messages_;
    QStringList questions_;

    QAbstractItemModel* table() const;
    // The column under a header (as its tooltip names it whole), or -1.
    int column(const char* header) const;
    // The cells of a row under the pass table's first columns: pass, ruler, points,
    // segments and walked length, in the area's pixels.
    QStringList tableRow(int row) const;

    // Waits for the reference walk and any trace to be worked out.
    bool waitForResults() const;

    TemporaryFolder dir_;
};

} // namespace ravnalo::testing

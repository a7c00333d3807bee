#pragma once
// PassTableView, the results window's view of the pass table: its headers on two lines,
// each column as wide as what it has shown (never narrower while a measurement is walked, so
// that a capture moves no column under the pointer and no cell is cut), and the columns the user
// chooses to show through "Stupci" or the header's menu, kept while the program runs. Without
// a choice the table shows the columns a walk is read by: the rulers, N, the length, the tick,
// the local D, with a scale the unit's and with a trace the reference's; on a view not at
// natural size the picture's pixels too.

#include "core/record/pass_rows.h"

#include <QTableView>

#include <map>
#include <set>
#include <vector>

class QMenu;

namespace ravnalo {

class PassTableModel;

// Whether a column is shown before the user chooses.
bool shownByDefault(PassColumn column, const MeasurementParts& measurement);

class PassTableView : public QTableView {
    Q_OBJECT

public:
    PassTableView(PassTableModel* model, QWidget* parent);

    // The checkable list of the table's columns.
    QMenu* columnMenu() const { return menu_; }
    bool shows(PassColumn column) const;
    void setShown(PassColumn column, bool shown);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // After a new table: the columns chosen, the menu's entries and the widths of all.
    void showColumns();
    // Widens the columns of the cells from..to where what they now show needs it; a row or a
    // column out of sight is measured once it comes into sight, its texts not even worked
    // out till then.
    void widen(int firstRow, int lastRow, int firstColumn, int lastColumn);
    void widenWhatCameIntoSight();
    bool columnInSight(int column) const;
    bool rowInSight(int row) const;

    PassTableModel* model_;
    QMenu* menu_;
    // The longest text each column has been measured for: a text no longer than that (the
    // digits have one width) needs no measuring.
    std::vector<qsizetype> measured_;
    // Columns out of sight whose cells changed since they were measured, and rows.
    std::vector<bool> unmeasured_;
    std::set<int> unmeasuredRows_;
    std::map<PassColumn, bool> chosen_;
};

} // namespace ravnalo

/*
 * Keeps the columns wide enough for their texts while measuring as few cells as it can. A reset of
 * the model builds the menu and all widths anew; between resets the widths the view sets by itself
 * only grow. Changed cells in sight are measured at once, while rows and columns out of sight are
 * noted and caught up with when scrolling, a resize or a change of the header brings them in. The
 * user's choices of columns outlive every reset.
 */
#include "forms/results/pass_table_view.h"

#include "forms/results/pass_table_model.h"

#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>

namespace ravnalo {

bool shownByDefault(PassColumn column, const MeasurementParts& measurement) {
    switch (column) {
    case PassColumn::Points:
    case PassColumn::Outside:
        // The status line names points outside; the point count's tooltip lists the points.
        return false;
    case PassColumn::RulerOnPicture:
    case PassColumn::WalkedOnPicture:
        // At natural size they repeat the area's pixels.
        return measurement.view.scale != 1.0;
    default:
        return true;
    }
}

PassTableView::PassTableView(PassTableModel* model, QWidget* parent)
    : QTableView(parent), model_(model), menu_(new QMenu(this)) {
    // Must come before the connections below: slots run in the order they were connected, so the
    // view and its headers already know of new rows when widen asks where they are.
    setModel(model);
    menu_->setObjectName(QStringLiteral("mnuColumns"));
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(horizontalHeader(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { menu_->popup(horizontalHeader()->mapToGlobal(at)); });
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setWordWrap(false);
    connect(model, &QAbstractItemModel::modelReset, this, &PassTableView::showColumns);
    connect(model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) {
                widen(from.row(), to.row(), from.column(), to.column());
            });
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) {
                widen(first, last, 0, model_->columnCount() - 1);
            });
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
        connect(bar, &QScrollBar::valueChanged, this, &PassTableView::widenWhatCameIntoSight);
    }
    connect(horizontalHeader(), &QHeaderView::geometriesChanged, this,
            &PassTableView::widenWhatCameIntoSight);
    // The model was filled before the connections were made, so no reset will announce what it
    // holds now.
    showColumns();
}

bool PassTableView::shows(PassColumn column) const {
    const auto chosen = chosen_.find(column);
    return chosen != chosen_.end() ? chosen->second : shownByDefault(column, model_->shownParts());
}

void PassTableView::setShown(PassColumn column, bool shown) {
    // Kept even when the table has no such column at present; showColumns applies it once a later
    // table has one.
    chosen_[column] = shown;
    const int at = model_->columnOf(column);
    if (at >= 0) {
        setColumnHidden(at, !shown);
        if (shown) {
            resizeColumnToContents(at);
            // widen passes over hidden columns without noting them, so the longest text is caught
            // up with here over every row.
            for (int r = 0; r < model_->rowCount(); ++r) {
                measured_[static_cast<std::size_t>(at)] = std::max(
                    measured_[static_cast<std::size_t>(at)], model_->shownText(r, at).size());
            }
        }
    }
}

void PassTableView::showColumns() {
    menu_->clear();
    for (int c = 0; c < model_->columnCount(); ++c) {
        const PassColumn column = model_->columnAt(c);
        setColumnHidden(c, !shows(column));
        QAction* entry =
            menu_->addAction(model_->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString());
        entry->setCheckable(true);
        // Set before the connection is made. Otherwise toggled would reach setShown, which would
        // record a mere default as the user's choice and index measured_ before it has its new
        // size.
        entry->setChecked(shows(column));
        connect(entry, &QAction::toggled, this,
                [this, column](bool shown) { setShown(column, shown); });
    }
    // The one place where columns may also become narrower, since a new table owes nothing to the
    // widths of the last.
    resizeColumnsToContents();
    measured_.assign(static_cast<std::size_t>(model_->columnCount()), 0);
    unmeasured_.assign(static_cast<std::size_t>(model_->columnCount()), false);
    unmeasuredRows_.clear();
    for (int c = 0; c < model_->columnCount(); ++c) {
        for (int r = 0; r < model_->rowCount(); ++r) {
            measured_[static_cast<std::size_t>(c)] =
                std::max(measured_[static_cast<std::size_t>(c)], model_->shownText(r, c).size());
        }
    }
}

void PassTableView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    widenWhatCameIntoSight();
}

// A column partly in sight counts. In a viewport 300 wide, a column 50 wide at -40 still shows 10
// pixels and is in sight; at -50 it is not.
bool PassTableView::columnInSight(int column) const {
    const int left = columnViewportPosition(column);
    return left < viewport()->width() && left + columnWidth(column) > 0;
}

bool PassTableView::rowInSight(int row) const {
    const int top = rowViewportPosition(row);
    return top < viewport()->height() && top + rowHeight(row) > 0;
}

void PassTableView::widen(int firstRow, int lastRow, int firstColumn, int lastColumn) {
    // The grid line takes a pixel of the column that the cell's size hint does not include.
    const int grid = showGrid() ? 1 : 0;
    std::vector<int> rows;
    for (int r = std::max(0, firstRow); r <= lastRow && r < model_->rowCount(); ++r) {
        if (rowInSight(r)) {
            rows.push_back(r);
        } else {
            // A row noted here is measured later in all columns, whichever of them changed.
            unmeasuredRows_.insert(r);
        }
    }
    if (rows.empty()) {
        return;
    }
    for (int c = std::max(0, firstColumn); c <= lastColumn && c < model_->columnCount(); ++c) {
        if (isColumnHidden(c)) {
            continue;
        }
        const auto at = static_cast<std::size_t>(c);
        if (!columnInSight(c)) {
            unmeasured_[at] = true;
            continue;
        }
        int wanted = columnWidth(c);
        for (const int r : rows) {
            const qsizetype length = model_->shownText(r, c).size();
            // Only a text longer than any before is measured in pixels. With 5 characters measured
            // so far, a text of 6 is measured and raises the mark to 6, and the next one of 6 is
            // passed over.
            if (length > measured_[at]) {
                measured_[at] = length;
                wanted = std::max(wanted, sizeHintForIndex(model_->index(r, c)).width() + grid);
            }
        }
        if (wanted > columnWidth(c)) {
            setColumnWidth(c, wanted);
        }
    }
}

// Rows are taken out of the set before widen is called, because widen may put them back and a new
// column width can move the scroll bars or the header and so lead in here again.
void PassTableView::widenWhatCameIntoSight() {
    std::vector<int> rows;
    for (auto r = unmeasuredRows_.begin(); r != unmeasuredRows_.end();) {
        // The table has shrunk since this row was noted.
        if (*r >= model_->rowCount()) {
            r = unmeasuredRows_.erase(r);
        } else if (rowInSight(*r)) {
            rows.push_back(*r);
            r = unmeasuredRows_.erase(r);
        } else {
            ++r;
        }
    }
    for (const int r : rows) {
        widen(r, r, 0, model_->columnCount() - 1);
    }
    for (int c = 0; c < model_->columnCount(); ++c) {
        const auto at = static_cast<std::size_t>(c);
        // The size is tested because a signal may arrive before showColumns has fitted unmeasured_
        // to the model's columns.
        if (at < unmeasured_.size() && unmeasured_[at] && columnInSight(c)) {
            unmeasured_[at] = false;
            // The mark does not say which rows changed, so the whole column is gone through; rows
            // out of sight are noted again for later.
            widen(0, model_->rowCount() - 1, c, c);
        }
    }
}

} // namespace ravnalo

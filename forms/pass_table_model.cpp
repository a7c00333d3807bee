/*
 * Feeds a table view from a measurement record held by reference: cells are worked out at each
 * request, while rows_, columns_ and fitIncluded_ hold what the views were last told. After the
 * record changes, followStep compares it with those three and announces the difference, or resets
 * everything through showAll. shown_ chooses between the current measurement and a finished one
 * for cells, flags and headers alike. A tick travels the other way: setData only emits
 * fitChoiceChanged, and followStep repaints the column once the record holds the new choice.
 */
#include "forms/pass_table_model.h"

#include "core/walk/measurement_record.h"

#include <QLocale>

#include <algorithm>

namespace ravnalo {

namespace {

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

// Members are initialised in the order they are declared, so state_ and the empty shown_ are ready
// when wantedColumns reads them for columns_.
PassTableModel::PassTableModel(const MeasureState& state, QObject* parent)
    : QAbstractTableModel(parent), state_(state), rows_(static_cast<int>(state.passes.size())),
      columns_(wantedColumns()) {}

// shown_ must index an existing finished measurement here: showMeasurement checks it on the way
// in, and followStep again after a step.
MeasurementParts PassTableModel::shownParts() const {
    return shown_ ? partsOf(state_.finished[*shown_]) : partsOf(state_);
}

const std::vector<PassRecord>& PassTableModel::shownPasses() const {
    return shown_ ? state_.finished[*shown_].passes : state_.passes;
}

std::vector<PassColumn> PassTableModel::wantedColumns() const {
    return passColumns(shownParts());
}

int PassTableModel::columnOf(PassColumn column) const {
    const auto found = std::find(columns_.begin(), columns_.end(), column);
    return found == columns_.end() ? -1 : static_cast<int>(found - columns_.begin());
}

int PassTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int PassTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant PassTableModel::data(const QModelIndex& index, int role) const {
    const int row = index.row();
    // A view may ask for a row of the last step it was told of, which a later step took.
    if (!index.isValid() || row >= static_cast<int>(shownPasses().size()) ||
        index.column() >= static_cast<int>(columns_.size())) {
        return {};
    }
    const PassColumn column = columns_[static_cast<std::size_t>(index.column())];
    const auto pass = static_cast<std::size_t>(row);
    switch (role) {
    case Qt::DisplayRole: {
        const MeasurementParts parts = shownParts();
        // The comparisons may be empty or fewer than the passes; a pass beyond their end has none.
        const std::optional<HandComparison> comparison =
            pass < comparisons_.size() ? comparisons_[pass] : std::nullopt;
        return fromUtf8(cellText(column, passRow(parts, pass, comparison, band_),
                                 QLocale().decimalPoint().toStdString()));
    }
    case Qt::CheckStateRole:
        if (column == PassColumn::InFit && countsInFit(shownPasses()[pass])) {
            const bool ticked = fitTicked(shownPasses(), shownParts().fitIncluded, pass, band_);
            return ticked ? Qt::Checked : Qt::Unchecked;
        }
        // An empty value, unlike Unchecked, leaves the cell without a check box.
        return {};
    case Qt::ToolTipRole:
        // Each point of the pass, in the area's pixels and the picture's.
        if (column == PassColumn::Points && !shownPasses()[pass].points.empty()) {
            constexpr std::size_t kListed = 20;
            return fromUtf8(
                pointLines(shownParts(), pass, kListed, QLocale().decimalPoint().toStdString()));
        }
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    default:
        return {};
    }
}

Qt::ItemFlags PassTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() < static_cast<int>(columns_.size()) &&
        columns_[static_cast<std::size_t>(index.column())] == PassColumn::InFit &&
        index.row() < static_cast<int>(shownPasses().size()) &&
        countsInFit(shownPasses()[static_cast<std::size_t>(index.row())])) {
        flags |= Qt::ItemIsUserCheckable;
        // Earlier measurements are read as they were.
        if (shown_) {
            // The box and its tick stay visible but greyed, since the cell is still checkable and
            // only no longer enabled.
            flags &= ~Qt::ItemIsEnabled;
        }
    }
    return flags;
}

bool PassTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || shown_ || !(flags(index) & Qt::ItemIsUserCheckable)) {
        return false;
    }
    // The record is not written here; the receiver of the signal has to do that.
    emit fitChoiceChanged(static_cast<std::size_t>(index.row()),
                          value.value<Qt::CheckState>() == Qt::Checked);
    return true;
}

QVariant PassTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= static_cast<int>(columns_.size())) {
        // Row headers and other roles fall to the base class, which numbers the rows from 1.
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return fromUtf8(columnHeader(columns_[static_cast<std::size_t>(section)], shownParts().scale));
}

void PassTableModel::showMeasurement(std::optional<std::size_t> finished) {
    if (finished && *finished >= state_.finished.size()) {
        finished.reset();
    }
    shown_ = finished;
    // The comparisons go by pass index, so those of the measurement shown before would land on the
    // wrong rows.
    comparisons_.clear();
    showAll();
}

void PassTableModel::setComparisons(std::vector<std::optional<HandComparison>> comparisons) {
    comparisons_ = std::move(comparisons);
    const int first = columnOf(PassColumn::ReferenceSteps);
    if (rows_ > 0 && first >= 0) {
        emit dataChanged(index(0, first), index(rows_ - 1, columnCount() - 1));
    }
}

void PassTableModel::setBand(FitBand band) {
    // Equal means both absent, or both present with the same two ends; the ends are read only once
    // both are known to exist.
    if (band.has_value() == band_.has_value() &&
        (!band || (band->smallest == band_->smallest && band->largest == band_->largest))) {
        return;
    }
    band_ = band;
    if (rows_ > 0) {
        emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
    }
}

int PassTableModel::followStep() {
    // A measurement taken back by undo from among the finished ones is current again.
    if (shown_ && *shown_ >= state_.finished.size()) {
        showMeasurement(std::nullopt);
        return kAllRows;
    }
    if (shown_) {
        return kNoRow; // nothing of a finished measurement changes
    }
    if (wantedColumns() != columns_) {
        showAll();
        return kAllRows;
    }
    // No return follows: a changed tick repaints its column, and the passes are still compared
    // below.
    if (state_.fitIncluded != fitIncluded_) {
        fitIncluded_ = state_.fitIncluded;
        const int inFit = columnOf(PassColumn::InFit);
        if (rows_ > 0 && inFit >= 0) {
            emit dataChanged(index(0, inFit), index(rows_ - 1, inFit));
        }
    }
    const int passes = static_cast<int>(state_.passes.size());
    // With 3 rows known and 4 passes recorded, row 3 is inserted and returned. rows_ changes
    // between begin and end, so that rowCount agrees with what the views are told.
    if (passes == rows_ + 1) {
        beginInsertRows(QModelIndex(), rows_, rows_);
        rows_ = passes;
        endInsertRows();
        return passes - 1;
    }
    if (passes == rows_ && passes > 0) {
        emit dataChanged(index(passes - 1, 0), index(passes - 1, columnCount() - 1));
        return passes - 1;
    }
    // Left are fewer passes than rows, several more at once, or none before and after: from 4 rows
    // to 2 passes, say, the table is reset.
    showAll();
    return kAllRows;
}

// All three remembered values are renewed inside the reset, so the next followStep compares
// against what the views now show.
void PassTableModel::showAll() {
    beginResetModel();
    rows_ = static_cast<int>(shownPasses().size());
    columns_ = wantedColumns();
    fitIncluded_ = shownParts().fitIncluded;
    endResetModel();
}

} // namespace ravnalo

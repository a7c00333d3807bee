/*
 * Turns the record of the measurements, which it reads but never writes, into table cells, each
 * worked out only when something asks for it. Rows and cell texts are cached; a change drops the
 * cached rows first and then tells the views, so whatever they ask for next is worked out anew.
 * The record changes outside this class, and the row count the views know follows only when follow
 * or showAll runs, so the two can differ in between. A tick by the user goes out as a signal and
 * comes back as news of the record.
 */
#include "forms/results/pass_table_model.h"

#include "core/walk/measurement_record.h"

#include <QLocale>

#include <algorithm>

namespace ravnalo {

namespace {

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The decimal point of the program's default locale, asked for at each call, in the form the
// core's text functions take.
std::string separator() {
    return QLocale().decimalPoint().toStdString();
}

// A header of more than a short word on two lines, so that its column is no wider than its
// cells need: broken at the space that makes the longer line shortest, never beside a "·"
// nor before a "−" (they join the letters beside them).
QString onTwoLines(const QString& header) {
    constexpr qsizetype kShort = 8;
    if (header.size() <= kShort) {
        return header;
    }
    qsizetype best = -1;
    for (qsizetype i = 1; i + 1 < header.size(); ++i) {
        const QChar before = header[i - 1];
        const QChar after = header[i + 1];
        if (header[i] != QLatin1Char(' ') || before == QChar(0x00B7) || after == QChar(0x00B7) ||
            after == QChar(0x2212)) {
            continue;
        }
        // The longer of the two lines if broken here. "ab cd efgh" has spaces at 2 and 5: breaking
        // at 2 leaves 7 letters on the second line, breaking at 5 leaves 5 and 4, so 5 wins. On a
        // tie the earlier space stays.
        const qsizetype longest = std::max(i, header.size() - i - 1);
        if (best < 0 || longest < std::max(best, header.size() - best - 1)) {
            best = i;
        }
    }
    if (best < 0) {
        return header;
    }
    QString wrapped = header;
    wrapped[best] = QLatin1Char('\n');
    return wrapped;
}

} // namespace

// The order of the members in the class matters: wantedColumns reads state_ and shown_, so both
// must be declared before columns_. The rows start empty and are filled by rowOf.
PassTableModel::PassTableModel(const MeasureState& state, QObject* parent)
    : QAbstractTableModel(parent), state_(state), columns_(wantedColumns()),
      rows_(state.passes.size()) {}

// Needs shown_ to be below the count of finished measurements, which is not checked here;
// showMeasurement and follow drop an index that has run past the end.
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
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int PassTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

// Fills the cache on first use, from the record, the comparison and the band as they stand at that
// moment; a change of any of them has to reset the row or it goes on showing the old values. The
// comparisons may be fewer than the rows, and a row past their end has none. The reference
// returned holds until the row is reset or rows_ changes size.
PassTableModel::ShownRow& PassTableModel::rowOf(std::size_t index) const {
    std::optional<ShownRow>& row = rows_[index];
    if (!row) {
        const std::optional<HandComparison> comparison =
            index < comparisons_.size() ? comparisons_[index] : std::nullopt;
        row = ShownRow{passRow(shownParts(), index, comparison, band_),
                       std::vector<QString>(columns_.size()),
                       std::vector<bool>(columns_.size(), false)};
    }
    return *row;
}

// Row and column must be in range, for nothing is checked here. The text lives in the cached row,
// so the reference is not to be kept across a change.
const QString& PassTableModel::shownText(int row, int column) const {
    ShownRow& shown = rowOf(static_cast<std::size_t>(row));
    const auto at = static_cast<std::size_t>(column);
    if (!shown.known[at]) {
        // A pass that can count has its tick, which says it all; one that cannot says why.
        const bool ticked = columns_[at] == PassColumn::InFit &&
                            countsInFit(shownPasses()[static_cast<std::size_t>(row)]);
        shown.cells[at] =
            ticked ? QString() : fromUtf8(shownCellText(columns_[at], shown.row, separator()));
        shown.known[at] = true;
    }
    return shown.cells[at];
}

QVariant PassTableModel::data(const QModelIndex& index, int role) const {
    // A view may ask for a row of the last step it was told of, which a later step took.
    if (!index.isValid() || index.row() >= static_cast<int>(rows_.size()) ||
        index.row() >= static_cast<int>(shownPasses().size()) ||
        index.column() >= static_cast<int>(columns_.size())) {
        return {};
    }
    const PassColumn column = columnAt(index.column());
    const auto pass = static_cast<std::size_t>(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return shownText(index.row(), index.column());
    case Qt::CheckStateRole:
        if (column == PassColumn::InFit && countsInFit(shownPasses()[pass])) {
            // Only the user's choice and the band untick a pass that can count; with whatever else
            // exclusion holds, the box stays ticked.
            const FitExclusion exclusion = rowOf(pass).row.exclusion;
            return exclusion == FitExclusion::ExcludedByUser ||
                           exclusion == FitExclusion::OutsideBand
                       ? Qt::Unchecked
                       : Qt::Checked;
        }
        return {};
    case Qt::ToolTipRole: {
        // Each point of the pass, in the area's pixels and the picture's.
        if (column == PassColumn::Points && !shownPasses()[pass].points.empty()) {
            constexpr std::size_t kListed = 20;
            return fromUtf8(pointLines(shownParts(), pass, kListed, separator()));
        }
        if (column == PassColumn::InFit) {
            return fromUtf8(exclusionText(rowOf(pass).row.exclusion));
        }
        // A number shown shorter than it is, in full.
        const QString full = fromUtf8(cellText(column, rowOf(pass).row, separator()));
        // An invalid QVariant means no tooltip, so a cell that already shows its whole value pops
        // up nothing.
        return full != shownText(index.row(), index.column()) ? QVariant(full) : QVariant();
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    default:
        return {};
    }
}

Qt::ItemFlags PassTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() < static_cast<int>(columns_.size()) &&
        columnAt(index.column()) == PassColumn::InFit &&
        index.row() < static_cast<int>(shownPasses().size()) &&
        countsInFit(shownPasses()[static_cast<std::size_t>(index.row())])) {
        flags |= Qt::ItemIsUserCheckable;
        // Earlier measurements are read as they were.
        if (shown_) {
            flags &= ~Qt::ItemIsEnabled;
        }
    }
    return flags;
}

// Stores nothing: it only passes the wish on through fitChoiceChanged. The box moves once the
// record has changed and follow is told of the tick, since data reads the exclusion from the
// record's row. Anything but Qt::Checked counts as leaving the pass out.
bool PassTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || shown_ || !(flags(index) & Qt::ItemIsUserCheckable)) {
        return false;
    }
    emit fitChoiceChanged(static_cast<std::size_t>(index.row()),
                          value.value<Qt::CheckState>() == Qt::Checked);
    return true;
}

QVariant PassTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 ||
        section >= static_cast<int>(columns_.size()) ||
        (role != Qt::DisplayRole && role != Qt::ToolTipRole)) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    // The tooltip keeps the header on one line, and the column menu of PassTableView takes its
    // entries from there.
    const QString header = fromUtf8(columnHeader(columnAt(section), shownParts().scale));
    return role == Qt::DisplayRole ? onTwoLines(header) : header;
}

void PassTableModel::showMeasurement(std::optional<std::size_t> finished) {
    if (finished && *finished >= state_.finished.size()) {
        finished.reset();
    }
    shown_ = finished;
    // The comparisons belong to the measurement shown until now; left in place they would be set
    // beside the wrong passes. Those of the new one have to come through setComparisons
    // afterwards.
    comparisons_.clear();
    showAll();
}

// Drops the cached rows before telling the views, which may ask for them at once. A firstColumn of
// -1, as columnOf gives for a column the table lacks, ends it here, so callers need not test for
// that. The last row is clamped: from 3 to 9 in a table of 5 rows tells rows 3 and 4. An empty
// table must leave first, as its size less one would wrap around.
void PassTableModel::rowsChanged(std::size_t from, std::size_t to, int firstColumn,
                                 int lastColumn) {
    if (rows_.empty() || firstColumn < 0 || lastColumn < firstColumn) {
        return;
    }
    to = std::min(to, rows_.size() - 1);
    if (from > to) {
        return;
    }
    for (std::size_t i = from; i <= to; ++i) {
        rows_[i].reset();
    }
    emit dataChanged(index(static_cast<int>(from), firstColumn),
                     index(static_cast<int>(to), lastColumn));
}

void PassTableModel::setComparisons(std::vector<std::optional<HandComparison>> comparisons) {
    // After the swap the member holds the new comparisons and the parameter the old ones. It has
    // to come before rowsChanged, because the rows worked out from then on read the member.
    std::swap(comparisons_, comparisons);
    // Everything from this column to the last is told, so the reference's columns have to stay
    // together at the end of the table.
    const int first = columnOf(PassColumn::ReferenceSteps);
    const int last = static_cast<int>(columns_.size()) - 1;
    // Runs of rows whose comparison changed, each told in every column of the reference.
    const auto comparisonOf = [](const std::vector<std::optional<HandComparison>>& all,
                                 std::size_t i) { return i < all.size() ? all[i] : std::nullopt; };
    std::size_t i = 0;
    while (i < rows_.size()) {
        if (comparisonOf(comparisons, i) == comparisonOf(comparisons_, i)) {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < rows_.size() &&
               comparisonOf(comparisons, end) != comparisonOf(comparisons_, end)) {
            ++end;
        }
        // If rows 2, 3 and 5 changed, the views hear of 2 to 3 and then of 5 alone; row 4 keeps
        // its cache.
        rowsChanged(i, end - 1, first, last);
        i = end;
    }
}

void PassTableModel::setBand(FitBand band) {
    const bool same =
        band.has_value() == band_.has_value() &&
        (!band || (band->smallest == band_->smallest && band->largest == band_->largest));
    if (same) {
        return;
    }
    // Each row is worked out with the band, so a new one makes all of them stale, in every column.
    band_ = band;
    if (!rows_.empty()) {
        rowsChanged(0, rows_.size() - 1, 0, static_cast<int>(columns_.size()) - 1);
    }
}

void PassTableModel::follow(const RecordChange& change) {
    // A measurement taken back by undo from among the finished ones is current again.
    if (change.everything || (shown_ && *shown_ >= state_.finished.size())) {
        if (shown_ && *shown_ >= state_.finished.size()) {
            shown_.reset();
            comparisons_.clear();
        }
        showAll();
        return;
    }
    if (shown_) {
        return; // nothing of a finished measurement changes
    }
    const std::size_t passes = state_.passes.size();
    const std::size_t known = rows_.size();
    if (change.passesFrom != RecordChange::kNone) {
        const std::size_t from = change.passesFrom;
        // Removal comes first, then the rows that stay, then the new ones, so each range fits the
        // table at that moment. From 5 rows to 3 with news from 2: rows 3 and 4 go, row 2 is told.
        // From 5 to 7 with news from 4: row 4 is told, rows 5 and 6 are added. The resize sits
        // between begin and end because rowCount reads rows_.
        if (passes < known) {
            beginRemoveRows(QModelIndex(), static_cast<int>(passes), static_cast<int>(known) - 1);
            rows_.resize(passes);
            endRemoveRows();
        }
        if (from < std::min(passes, known)) {
            rowsChanged(from, std::min(passes, known) - 1, 0, columnCount() - 1);
        }
        if (passes > known) {
            beginInsertRows(QModelIndex(), static_cast<int>(known), static_cast<int>(passes) - 1);
            rows_.resize(passes);
            endInsertRows();
        }
    }
    if (change.ticksFrom != RecordChange::kNone) {
        // Done after the rows are added or removed, so that the ticks' range is clamped to the new
        // count.
        const int inFit = columnOf(PassColumn::InFit);
        rowsChanged(change.ticksFrom, change.ticksTo, inFit, inFit);
    }
    // Steps the news did not name would leave rows the record no longer has.
    if (rows_.size() != passes) {
        showAll();
    }
}

// Columns and rows must change together inside the reset, since each cached row has as many cells
// as there are columns. Apart from the constructor this alone sets columns_, so a step that
// changes which columns there are needs it.
void PassTableModel::showAll() {
    beginResetModel();
    columns_ = wantedColumns();
    rows_.assign(shownPasses().size(), std::nullopt);
    endResetModel();
}

} // namespace ravnalo

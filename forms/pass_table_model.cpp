#include "forms/pass_table_model.h"

#include "core/lab_record.h"

namespace ravnalo {

PassTableModel::PassTableModel(const MeasureState& state, QObject* parent)
    : QAbstractTableModel(parent), state_(state), rows_(static_cast<int>(state.passes.size())) {}

int PassTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int PassTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(kPassColumns.size());
}

QVariant PassTableModel::data(const QModelIndex& index, int role) const {
    const int row = index.row();
    // A view may ask for a row of the last step it was told of, which a later step took.
    if (!index.isValid() || row >= static_cast<int>(state_.passes.size())) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole: {
        const PassRecord& pass = state_.passes[static_cast<std::size_t>(row)];
        return QString::number(
            passCells(passSummary(pass, row + 1)).at(static_cast<std::size_t>(index.column())));
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    default:
        return {};
    }
}

QVariant PassTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= static_cast<int>(kPassColumns.size())) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    const std::string_view header = kPassColumns[static_cast<std::size_t>(section)];
    return QString::fromUtf8(header.data(), static_cast<qsizetype>(header.size()));
}

int PassTableModel::followStep() {
    const int passes = static_cast<int>(state_.passes.size());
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
    showAll();
    return kAllRows;
}

void PassTableModel::showAll() {
    beginResetModel();
    rows_ = static_cast<int>(state_.passes.size());
    endResetModel();
}

} // namespace ravnalo

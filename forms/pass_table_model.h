#pragma once
// The pass table of the results window: a row per pass of the measurement, read straight
// from its record, with the columns and headers of the lab record.

#include "core/Module1.h"

#include <QAbstractTableModel>

namespace ravnalo {

class PassTableModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    // state is the owner's record of the measurement, which outlives this model.
    explicit PassTableModel(const MeasureState& state, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // Follows one step of the core, which changes the record only at its end: the running
    // pass's row (a point captured or taken back), a row added (a further pass), or the
    // whole record (a new measurement). Gives the row that changed, or kAllRows.
    static constexpr int kAllRows = -1;
    int followStep();
    // Everything anew, after steps this model did not follow.
    void showAll();

private:
    const MeasureState& state_;
    // The rows the views know of.
    int rows_ = 0;
};

} // namespace ravnalo

#pragma once
// PassTableModel, the pass table of the results window: a row per pass of the measurement
// shown (the current one, live, or a finished one), with the columns and headers of the lab
// record. Each row is worked out once per change of its pass and kept; the news of a step
// (RecordChange) says which rows and ticks changed, and the views are told exactly those.
// Cells show each number at the precision it carries, with the full value in the tooltip.
// The column "U pravcu" has a check box per pass that can count, which lets it into the fit
// or leaves it out (read-only for an earlier measurement), and says why a pass cannot.

#include "core/record/pass_rows.h"
#include "core/record/record_change.h"
#include "core/record/reference_report.h"
#include "core/walk/Module1.h"

#include <QAbstractTableModel>

#include <optional>
#include <vector>

namespace ravnalo {

class PassTableModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    // state is the owner's record of the measurements, which outlives this model.
    explicit PassTableModel(const MeasureState& state, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Which measurement the table shows: an index into the finished ones, or none for the
    // current one.
    void showMeasurement(std::optional<std::size_t> finished);
    std::optional<std::size_t> shownFinished() const { return shown_; }
    MeasurementParts shownParts() const;
    // The reference walks of the shown measurement's passes, once known (empty before): the
    // rows whose comparison changed are told, in every column of the reference.
    void setComparisons(std::vector<std::optional<HandComparison>> comparisons);
    // The band of rulers the fit keeps to by default, once the reference walk is known.
    void setBand(FitBand band);
    const std::vector<std::optional<HandComparison>>& comparisons() const { return comparisons_; }

    // Follows the news of one step of the current measurement: the rows of the passes it
    // changed, added or took away, and the ticks. A finished measurement shown does not
    // change; everything anew when the news says so.
    void follow(const RecordChange& change);
    // Everything anew.
    void showAll();

    // A cell's text as the table shows it, worked out once after each change of its pass.
    const QString& shownText(int row, int column) const;

    // The column a kind of cell stands in, or -1, and the kind of a column.
    int columnOf(PassColumn column) const;
    PassColumn columnAt(int column) const { return columns_[static_cast<std::size_t>(column)]; }

signals:
    // The user ticked or unticked pass `index` of the current measurement.
    void fitChoiceChanged(std::size_t index, bool included);

private:
    const std::vector<PassRecord>& shownPasses() const;
    std::vector<PassColumn> wantedColumns() const;
    // A row as it was worked out: its numbers, and each cell's text once asked for.
    struct ShownRow {
        PassRow row;
        std::vector<QString> cells;
        std::vector<bool> known;
    };
    // The row of pass `index`, worked out once after each change of it.
    ShownRow& rowOf(std::size_t index) const;
    // Rows from..to (both included) of the columns from..to told to the views.
    void rowsChanged(std::size_t from, std::size_t to, int firstColumn, int lastColumn);

    const MeasureState& state_;
    std::optional<std::size_t> shown_;
    std::vector<PassColumn> columns_;
    // One per row the views know of; none until asked for after a change.
    mutable std::vector<std::optional<ShownRow>> rows_;
    std::vector<std::optional<HandComparison>> comparisons_;
    FitBand band_;
};

} // namespace ravnalo
